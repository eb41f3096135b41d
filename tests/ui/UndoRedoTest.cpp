// Undo and redo in the window: every change of the settings made there can be
// taken back and made again, with the keys every editor has, and the caption's
// mark of unsaved changes follows the settings back to the saved ones.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "core/SettingsFile.h"
#include "platform/TextCodec.h"
#include "support/ScriptedDialogs.h"
#include "ui/MainWindow.h"

using namespace daverar;

namespace {

using Answer = Dialogs::UnsavedChanges;

QByteArray contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct UndoRedoTest : ::testing::Test {
  QTemporaryDir dir;
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    menu.startWithNewSettings();
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  }

  QString path(const char* name) const { return dir.filePath(name); }

  // Types into a box as the operator does: the box takes the focus first.
  void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // A list choice as the operator makes it.
  static void choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  // A key pressed wherever the focus is.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &menu;
    QTest::keyClick(focused, key, modifiers);
  }

  struct Snapshot {
    DialerSettings settings;
    std::string fileName;
  };
  Snapshot now() const { return {menu.model().settings(), menu.model().document().fileName()}; }

  // The settings as the window shows them: what undo brought back is on screen.
  void expectShown(const Snapshot& s) {
    EXPECT_EQ(menu.EditPIN->text(), toQt(s.settings.pin));
    EXPECT_EQ(menu.EditCentrumSMS->text(), toQt(s.settings.smsCentre));
    const int k = menu.model().currentSubscriber;
    EXPECT_EQ(menu.TabControlTelefony->currentIndex(), k - 1);
    EXPECT_EQ(menu.EditNumer->text(), toQt(s.settings.subscribers[static_cast<std::size_t>(k - 1)].number));
    EXPECT_EQ(menu.SpinEditDzwonPrzez->value(), s.settings.subscribers[static_cast<std::size_t>(k - 1)].ringTime);
    for (int r = 0; r < 6; ++r) {
      const ReactionRow& row = s.settings.reactions[static_cast<std::size_t>(r)];
      EXPECT_EQ(menu.StringGridReakcje->item(r, 1)->text(), toQt(row.event)) << "row " << r + 1;
      EXPECT_EQ(menu.StringGridReakcje->item(r, 3)->text(), toQt(row.target)) << "row " << r + 1;
      EXPECT_EQ(menu.StringGridReakcje->item(r, 4)->text(), toQt(row.smsText)) << "row " << r + 1;
    }
  }
};

void expectEqual(const DialerSettings& a, const DialerSettings& b) {
  EXPECT_TRUE(a == b) << "PIN " << a.pin << " / " << b.pin << ", centre " << a.smsCentre << " / " << b.smsCentre
                      << ", number 3 " << a.subscribers[2].number << " / " << b.subscribers[2].number
                      << ", row 1 " << a.reactions[0].event << "|" << a.reactions[0].target << "|"
                      << a.reactions[0].smsText << " / " << b.reactions[0].event << "|" << b.reactions[0].target
                      << "|" << b.reactions[0].smsText;
}

}  // namespace

// A sequence of edits across the basic settings, a subscriber, reaction rows,
// a row deletion and New settings, undone one step at a time back to the
// start and made again to the end, the model equal to what it was at each step.
TEST_F(UndoRedoTest, UndoAndRedoWalkEveryStepBackAndForth) {
  EXPECT_FALSE(menu.Cofnij1->isEnabled());  // the settings the program starts with
  EXPECT_FALSE(menu.Ponow1->isEnabled());

  std::vector<Snapshot> states{now()};
  auto step = [&](const char* what, const std::function<void()>& edit) {
    SCOPED_TRACE(what);
    edit();
    states.push_back(now());
    ASSERT_FALSE(states.back().settings == states[states.size() - 2].settings) << what << " changed nothing";
  };

  step("PIN typed, four keys", [&] { type(menu.EditPIN, "1234"); });
  step("SMS centre typed", [&] { type(menu.EditCentrumSMS, "+48601000310"); });
  step("subscriber 3's number typed", [&] {
    menu.TabControlTelefony->setCurrentIndex(2);
    type(menu.EditNumer, "+48600100200");
  });
  step("subscriber 3's ring time spun", [&] {
    menu.SpinEditDzwonPrzez->setFocus();
    QTest::keyClick(menu.SpinEditDzwonPrzez, Qt::Key_Down);
    QTest::keyClick(menu.SpinEditDzwonPrzez, Qt::Key_Down);
  });
  step("row 2: event chosen", [&] {
    menu.StringGridReakcje->setCurrentCell(1, 1);
    choose(menu.ComboBoxWarunek, 3);
  });
  step("row 2: reaction chosen", [&] { choose(menu.ComboBoxReakcja, 2); });
  step("row 2: subscriber 3 chosen", [&] { choose(menu.ComboBoxTelSMS, 2); });
  step("row 2: SMS text typed", [&] { type(menu.EditSMS, "Alarm w garazu"); });
  step("row 1 deleted", [&] {
    menu.StringGridReakcje->setFocus();
    menu.StringGridReakcje->setCurrentCell(0, 1);
    QTest::keyClick(menu.StringGridReakcje, Qt::Key_Delete);
  });
  step("New settings, the edits discarded", [&] {
    dialogs.saveAnswers.push_back(Answer::kDiscard);
    menu.Nowe1->trigger();
  });
  ASSERT_EQ(states.size(), 11u);  // one step per edit: typing in a box is one

  // Back, with the key, from whatever box has the focus.
  menu.EditPIN->setFocus();
  for (std::size_t i = states.size() - 1; i-- > 0;) {
    SCOPED_TRACE("undo to state " + std::to_string(i));
    ASSERT_TRUE(menu.Cofnij1->isEnabled());
    press(Qt::Key_Z, Qt::ControlModifier);
    expectEqual(menu.model().settings(), states[i].settings);
    EXPECT_EQ(menu.model().document().fileName(), states[i].fileName);
    expectShown(states[i]);
  }
  EXPECT_FALSE(menu.Cofnij1->isEnabled());
  EXPECT_FALSE(menu.model().modified());  // back where the program started
  EXPECT_FALSE(menu.windowTitle().contains(QStringLiteral("* – ")));

  // Forward, with both redo keys.
  for (std::size_t i = 1; i < states.size(); ++i) {
    SCOPED_TRACE("redo to state " + std::to_string(i));
    ASSERT_TRUE(menu.Ponow1->isEnabled());
    if (i % 2)
      press(Qt::Key_Y, Qt::ControlModifier);
    else
      press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    expectEqual(menu.model().settings(), states[i].settings);
    expectShown(states[i]);
  }
  EXPECT_FALSE(menu.Ponow1->isEnabled());
}

// Typing in one box is one step until the operator goes to another control;
// a new edit after an undo drops what could have been made again.
TEST_F(UndoRedoTest, TypingIsOneStepUntilTheFocusMoves) {
  const std::string start = menu.model().settings().pin;
  type(menu.EditPIN, "12");
  menu.EditCentrumSMS->setFocus();
  menu.EditPIN->setFocus();
  menu.EditPIN->end(false);
  QTest::keyClicks(menu.EditPIN, "34");
  EXPECT_EQ(menu.model().settings().pin, "1234");

  menu.Cofnij1->trigger();
  EXPECT_EQ(menu.model().settings().pin, "12");
  EXPECT_EQ(menu.EditPIN->text(), "12");
  menu.Cofnij1->trigger();
  EXPECT_EQ(menu.model().settings().pin, start);

  menu.Ponow1->trigger();
  type(menu.EditCentrumSMS, "+48");  // a new edit: "34" cannot be made again
  EXPECT_FALSE(menu.Ponow1->isEnabled());
  EXPECT_EQ(menu.model().settings().pin, "12");
}

// Undoing an Open gives back the settings and the file they came from, so a
// save writes them there, never over the file that was opened; the caption's
// mark follows the settings back to the saved ones.
TEST_F(UndoRedoTest, UndoneOpenNeverSavesOverTheOpenedFile) {
  DialerSettings other;
  other.pin = "4321";
  const std::string otherData = writeSettingsFile(other, ItemLists());
  {
    QFile f(path("other.MVL"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(otherData.data(), static_cast<qint64>(otherData.size()));
  }

  dialogs.fileAnswers.push_back(path("mine.MVL"));
  menu.Zapiszustawieniajako1->trigger();
  type(menu.EditPIN, "1234");  // unsaved
  EXPECT_TRUE(menu.windowTitle().contains(QStringLiteral("* – ")));

  dialogs.saveAnswers.push_back(Answer::kDiscard);
  dialogs.fileAnswers.push_back(path("other.MVL"));
  menu.Odczytajustawienia1->trigger();
  ASSERT_EQ(menu.model().settings().pin, "4321");
  EXPECT_FALSE(menu.windowTitle().contains(QStringLiteral("* – ")));

  menu.Cofnij1->trigger();  // the open taken back
  EXPECT_EQ(menu.model().settings().pin, "1234");
  EXPECT_EQ(QString::fromStdString(menu.model().document().fileName()), path("mine.MVL"));
  EXPECT_TRUE(menu.windowTitle().contains(QStringLiteral("* – ")));  // the PIN typed was never saved

  menu.Zapiszustawienia1->trigger();
  EXPECT_EQ(contents(path("other.MVL")).toStdString(), otherData);
  EXPECT_NE(contents(path("mine.MVL")).indexOf("1234"), -1);
  EXPECT_FALSE(menu.windowTitle().contains(QStringLiteral("* – ")));

  menu.Cofnij1->trigger();  // the PIN typed before the save: now unsaved again
  EXPECT_TRUE(menu.model().modified());
  menu.Ponow1->trigger();  // and forward to what was saved
  EXPECT_FALSE(menu.model().modified());
  EXPECT_FALSE(menu.windowTitle().contains(QStringLiteral("* – ")));

  menu.Ponow1->trigger();  // the open made again: its file too
  EXPECT_EQ(menu.model().settings().pin, "4321");
  EXPECT_EQ(QString::fromStdString(menu.model().document().fileName()), path("other.MVL"));
}
