// The main window by keyboard alone: Tab and Shift+Tab through every
// control, the reaction table's arrows, a row edited and the table left with
// Tab, and Alt with each label's or button's key.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include "platform/TextCodec.h"
#include "support/ScriptedDialogs.h"
#include "ui/MainWindow.h"

#include "ShippedLanguage.h"

using namespace daverar;

namespace {

QString focusName() {
  const QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QStringLiteral("(none)");
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

bool activate(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Every control of the window that Tab can reach: shown, enabled, taking
// focus by Tab, and not a part of another control.
QStringList tabReachable(QWidget& window) {
  QStringList names;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->window() == &window && w->isVisibleTo(&window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        !w->focusProxy() && !w->objectName().startsWith(QLatin1String("qt_")))
      names << w->objectName();
  names.sort();
  return names;
}

// The order Tab takes: the left column's groups from the top, then the right
// column's; in the reaction group the table, then the editors of its row.
const QStringList kTabOrder = {
    "Edithaslo",          "ComboBoxTypTelefonu", "EditPIN",         "EditCentrumSMS",  "ButtonEra",
    "ButtonIdea",         "ButtonPlus",          "MaskEditTimeA",   "MaskEditTimeB",   "MaskEditTimeC",
    "MaskEditTimeD",      "MaskEditTimeE",       "MaskEditTimeF",   "MaskEditTimeG",   "MaskEditTimeH",
    "ComboBoxUzbrajanie", "CheckBoxLinia7",      "CheckBoxLinia6",  "SpinEditMaxEvent", "TabControlTelefony",
    "EditNumer",          "SpinEditDzwonPrzez",  "SpinEditPrzerwa", "SpinEditIleRazy", "StringGridReakcje",
    "ComboBoxWarunek",    "ComboBoxReakcja",     "ComboBoxTelSMS",  "EditSMS",
};

struct Keyboard : ::testing::Test {
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};

  void SetUp() override { ASSERT_TRUE(activate(menu)); }

  void focusRow(int row) {
    menu.StringGridReakcje->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Home, Qt::ControlModifier);
    for (int r = 1; r < row; ++r) press(Qt::Key_Down);
    ASSERT_EQ(menu.model().currentRow, row);
  }
};

}  // namespace

TEST_F(Keyboard, TabVisitsEveryControlInReadingOrderAndShiftTabGoesBack) {
  QStringList expected = kTabOrder;
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(tabReachable(menu), expected) << "a control Tab should reach is missing from the order, or one too many";

  menu.Edithaslo->setFocus(Qt::TabFocusReason);
  QStringList forward{focusName()};
  for (int i = 0; i < kTabOrder.size(); ++i) {
    press(Qt::Key_Tab);
    forward << focusName();
  }
  EXPECT_EQ(forward, kTabOrder + QStringList{kTabOrder.first()});  // and round again

  QStringList backward{focusName()};
  for (int i = 0; i < kTabOrder.size(); ++i) {
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    backward << focusName();
  }
  std::reverse(forward.begin(), forward.end());
  EXPECT_EQ(backward, forward);
}

// The table keeps the arrows and gives up Tab: each way out leads to the
// row's editors or back to the subscriber group, the row staying chosen.
TEST_F(Keyboard, TabLeavesTheReactionTableEitherWay) {
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* reached;
  };
  const Case cases[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier, "ComboBoxWarunek"},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "SpinEditIleRazy"},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, "ComboBoxWarunek"},
      {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "SpinEditIleRazy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    focusRow(7);
    press(c.key, c.modifiers);
    EXPECT_EQ(focusName(), c.reached);
    EXPECT_EQ(menu.model().currentRow, 7);
    EXPECT_EQ(menu.StringGridReakcje->currentRow(), 6);
  }
}

TEST_F(Keyboard, ArrowsWalkEveryRowAndLoadItsEditors) {
  MainWindowModel& m = menu.model();
  DialerSettings s = m.settings();
  for (int r = 0; r < kReactionRowCount; ++r) s.reactions[r].smsText = "row " + std::to_string(r + 1);
  m.document().replaceSettings(s);
  m.reloadRowEditors();
  menu.mirrorModel();

  focusRow(1);
  EXPECT_EQ(menu.EditSMS->text(), "row 1");
  for (int row = 2; row <= kReactionRowCount; ++row) {
    press(Qt::Key_Down);
    ASSERT_EQ(m.currentRow, row);
    EXPECT_EQ(menu.StringGridReakcje->currentRow(), row - 1);
    EXPECT_EQ(menu.EditSMS->text(), QStringLiteral("row %1").arg(row));
  }
  press(Qt::Key_Down);  // the last row stays: no way round to the first
  EXPECT_EQ(m.currentRow, kReactionRowCount);
  EXPECT_EQ(focusName(), "StringGridReakcje");

  press(Qt::Key_PageUp);
  const int pageUp = m.currentRow;
  EXPECT_LT(pageUp, kReactionRowCount - 1);
  EXPECT_EQ(menu.EditSMS->text(), QStringLiteral("row %1").arg(pageUp));
  press(Qt::Key_PageDown);
  EXPECT_GT(m.currentRow, pageUp);
  // Home and End move along the row, never onto the row numbers.
  for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left}) {
    const int row = m.currentRow;
    press(key);
    EXPECT_EQ(m.currentRow, row);
    EXPECT_GE(menu.StringGridReakcje->currentColumn(), 1);
  }
  press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(m.currentRow, 1);
  press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(m.currentRow, kReactionRowCount);
  press(Qt::Key_Up);
  EXPECT_EQ(m.currentRow, kReactionRowCount - 1);
  EXPECT_EQ(menu.EditSMS->text(), QStringLiteral("row %1").arg(kReactionRowCount - 1));
}

TEST_F(Keyboard, RowEditedByKeyboardAloneAndTheTableLeftWithTab) {
  // From the first box, back round to the table, and down to row 10.
  menu.Edithaslo->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 5; ++i) press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(focusName(), "StringGridReakcje");
  press(Qt::Key_Home, Qt::ControlModifier);
  for (int i = 1; i < 10; ++i) press(Qt::Key_Down);
  ASSERT_EQ(menu.model().currentRow, 10);

  press(Qt::Key_Tab);
  ASSERT_EQ(focusName(), "ComboBoxWarunek");
  for (int i = 0; i < 3; ++i) press(Qt::Key_Down);  // the third event
  press(Qt::Key_Tab);
  ASSERT_EQ(focusName(), "ComboBoxReakcja");
  for (int i = 0; i < 2; ++i) press(Qt::Key_Down);  // the second reaction
  press(Qt::Key_Tab);
  ASSERT_EQ(focusName(), "ComboBoxTelSMS");
  for (int i = 0; i < 3; ++i) press(Qt::Key_Down);  // the third subscriber
  press(Qt::Key_Tab);
  ASSERT_EQ(focusName(), "EditSMS");
  QTest::keyClicks(menu.EditSMS, "Alarm strefa 2");
  press(Qt::Key_Tab);
  EXPECT_EQ(focusName(), "Edithaslo");

  const MainWindowModel& m = menu.model();
  const ReactionRow& row = m.settings().reactions[9];
  EXPECT_EQ(row.event, m.lists().events[2]);
  EXPECT_EQ(row.reaction, m.lists().reactions[1]);
  EXPECT_EQ(row.target, m.targetList()[2]);
  EXPECT_EQ(row.smsText, "Alarm strefa 2");
  EXPECT_EQ(menu.StringGridReakcje->item(9, 1)->text(), toQt(m.lists().events[2]));
  EXPECT_EQ(menu.StringGridReakcje->item(9, 4)->text(), "Alarm strefa 2");
  for (int r = 0; r < kReactionRowCount; ++r) {
    if (r == 9) continue;
    EXPECT_EQ(m.settings().reactions[r].event, "") << "row " << r + 1;
  }
}

// Alt and a label's key go to its editor; Alt and a button's key press it;
// Alt and a title's key open its menu. In both languages of the shipped file.
TEST(KeyboardAltKeys, ReachEveryLabelledEditorPressEveryButtonAndOpenEveryMenu) {
  using namespace shipped_language;
  for (const char* section : kSections) {
    SCOPED_TRACE(section);
    StartedIn started(section);
    ASSERT_TRUE(started.windows);
    MainWindow& m = *started.windows->mainWindow;
    ASSERT_TRUE(activate(m));
    const auto altKey = [](const QString& held) {
      const QKeySequence key = QKeySequence::mnemonic(held);
      return key.isEmpty() ? Qt::Key(0) : key[0].key();
    };
    const auto pressAlt = [&m](Qt::Key key) {
      QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &m;
      QTest::keyClick(at, key, Qt::AltModifier);
    };
    // A button's key shows the button pressed for a moment, then clicks it.
    const auto pressAltFor = [&](QAbstractButton* button) {
      QSignalSpy clicked(button, &QAbstractButton::clicked);
      pressAlt(altKey(button->text()));
      EXPECT_TRUE(clicked.wait(5000));
    };

    int labels = 0;
    for (QLabel* label : m.findChildren<QLabel*>()) {
      if (!label->buddy() || !label->isVisibleTo(&m)) continue;
      SCOPED_TRACE(label->objectName().toStdString());
      const Qt::Key key = altKey(label->text());
      ASSERT_NE(key, 0);
      // From a control in another group.
      (label->buddy() == m.Edithaslo ? m.EditSMS : m.Edithaslo)->setFocus(Qt::OtherFocusReason);
      pressAlt(key);
      EXPECT_EQ(QApplication::focusWidget(), label->buddy());
      ++labels;
    }
    EXPECT_EQ(labels, 14);  // every shown label that names an editor

    // The check boxes toggle their settings; the operator buttons fill the SMS centre.
    const bool line7 = m.model().settings().line7Delayed;
    for (QCheckBox* box : {m.CheckBoxLinia7, m.CheckBoxLinia6}) {
      SCOPED_TRACE(box->objectName().toStdString());
      const bool before = box->isChecked();
      pressAltFor(box);
      EXPECT_NE(box->isChecked(), before);
      EXPECT_EQ(QApplication::focusWidget(), box);
    }
    EXPECT_NE(m.model().settings().line7Delayed, line7);
    struct Operator {
      QPushButton* button;
      TextKey number;
    };
    const Operator operators[] = {
        {m.ButtonEra, "NR1_SET"}, {m.ButtonIdea, "NR2_SET"}, {m.ButtonPlus, "NR3_SET"}};
    for (const auto& [button, number] : operators) {
      SCOPED_TRACE(button->objectName().toStdString());
      pressAltFor(button);
      EXPECT_EQ(m.EditCentrumSMS->text(), toQt(started.windows->texts->text(number)));
    }

    for (QAction* title : m.menuBar()->actions()) {
      SCOPED_TRACE(title->text().toStdString());
      m.Edithaslo->setFocus(Qt::OtherFocusReason);
      pressAlt(altKey(title->text()));
      EXPECT_TRUE(title->menu()->isVisible());
      title->menu()->close();
      EXPECT_FALSE(title->menu()->isVisible());
    }
  }
}
