// The main window's editors used as an operator uses them: keys typed, tabs
// and rows clicked, list entries chosen, Delete pressed.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <functional>

#include "support/ScriptedDialogs.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"

using namespace daverar;

namespace {

// Settings changed as a whole, as a file brings them; they enter the
// document under the same rules as a file's.
template <class Change>
void edit(MainWindowModel& m, Change change) {
  DialerSettings s = m.settings();
  change(s);
  m.document().replaceSettings(std::move(s));
}

struct EditingRules : ::testing::Test {
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};

  void SetUp() override {
    menu.show();
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  }

  // Types each character as a key press carrying it, as a keyboard would (Polish letters too).
  static void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &release);
    }
  }

  void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    type(edit, text);
  }

  void clickTab(int index) {
    QTabBar* tabs = menu.TabControlTelefony;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  }

  void clickRow(int row) {  // row 1..64
    QTableWidget* grid = menu.StringGridReakcje;
    grid->scrollToItem(grid->item(row - 1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row - 1, 2)).center());
  }

  // Chooses entry i of a list as the operator does: the list's own "activated".
  void choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  QString cell(int row, int column) { return menu.StringGridReakcje->item(row - 1, column)->text(); }
};

}  // namespace

TEST_F(EditingRules, CharacterFiltersAndLimits) {
  retype(menu.EditNumer, "+48a60b1-2 ");
  EXPECT_EQ(menu.EditNumer->text(), "+486012");
  retype(menu.EditCentrumSMS, "x+48 601");
  EXPECT_EQ(menu.EditCentrumSMS->text(), "+48601");
  retype(menu.EditPIN, "+12a34");
  EXPECT_EQ(menu.EditPIN->text(), "1234");
  EXPECT_EQ(menu.model().settings().pin, "1234");

  retype(menu.EditPIN, "12345678901234567890");  // the dialer keeps eight digits
  EXPECT_EQ(menu.EditPIN->text(), "12345678");
  EXPECT_EQ(menu.model().settings().pin, "12345678");
  retype(menu.Edithaslo, "ąę <b>x</b> 1234567890");
  EXPECT_EQ(menu.Edithaslo->text(), QStringLiteral("ąę <b>x</b> 1234"));
  EXPECT_EQ(menu.model().settings().password, fromQt(QStringLiteral("ąę <b>x</b> 1234")));

  // Pasting goes through the same filter.
  QGuiApplication::clipboard()->setText("+48 601-000-111");
  retype(menu.EditNumer, "");
  QTest::keySequence(menu.EditNumer, QKeySequence::Paste);
  EXPECT_EQ(menu.EditNumer->text(), "+48601000111");

  // Text the program loads is neither filtered nor cut.
  MainWindowModel& m = menu.model();
  edit(m, [](DialerSettings& s) {
    s.pin = "12-34";
    s.reactions[0].smsText = std::string(60, 'x');
  });
  m.reloadRowEditors();
  menu.mirrorModel();
  EXPECT_EQ(menu.EditPIN->text(), "12-34");
  EXPECT_EQ(menu.EditSMS->text().size(), 60);
  EXPECT_EQ(menu.EditSMS->cursorPosition(), 0);  // shown from its start
  menu.EditSMS->setFocus();
  menu.EditSMS->end(false);
  QTest::keyClicks(menu.EditSMS, "y");  // full already: nothing more is typed
  EXPECT_EQ(m.settings().reactions[0].smsText, std::string(60, 'x'));
}

TEST_F(EditingRules, OperatorButtonPutsTheLanguageNumberIn) {
  texts.set("NR2_SET", "+48501000222");
  QTest::mouseClick(menu.ButtonIdea, Qt::LeftButton);
  EXPECT_EQ(menu.EditCentrumSMS->text(), "+48501000222");
  EXPECT_EQ(menu.model().settings().smsCentre, "+48501000222");
  QTest::mouseClick(menu.ButtonEra, Qt::LeftButton);  // no NR1_SET in the language file
  EXPECT_EQ(menu.EditCentrumSMS->text(), "");
  EXPECT_EQ(menu.model().settings().smsCentre, "");
}

TEST_F(EditingRules, TimeBoxesHoldSpacesForEmptyPlaces) {
  QLineEdit* a = menu.MaskEditTime[0];
  EXPECT_EQ(a->displayText(), "__:__");
  EXPECT_EQ(menu.model().settings().testTimes[0], "  :  ");
  a->setFocus();
  a->home(false);
  QTest::keyClicks(a, "0x73");
  EXPECT_EQ(a->displayText(), "07:3_");
  EXPECT_EQ(menu.model().settings().testTimes[0], "07:3 ");
}

TEST_F(EditingRules, SubscriberNumberFollowsIntoTargetsAndRows) {
  MainWindowModel& m = menu.model();
  edit(m, [](DialerSettings& s) {
    s.reactions[0] = {"Uzbrojenie", "SMS", "Ab3: +48", "a"};
    s.reactions[1] = {"Uzbrojenie", "SMS", "Ab4: +48", "b"};
  });
  menu.mirrorModel();
  choose(menu.ComboBoxTelSMS, 2);  // row 1 now targets subscriber 3 from the list

  clickTab(2);
  EXPECT_EQ(m.currentSubscriber, 3);
  retype(menu.EditNumer, "+48601000333");
  EXPECT_EQ(cell(1, 3), "Ab3: +48601000333");
  EXPECT_EQ(cell(2, 3), "Ab4: +48");
  EXPECT_EQ(menu.ComboBoxTelSMS->currentIndex(), 2);
  EXPECT_EQ(menu.ComboBoxTelSMS->currentText(), "Ab3: +48601000333");

  clickTab(0);
  EXPECT_EQ(menu.EditNumer->text(), "+48");
  clickTab(2);
  EXPECT_EQ(menu.EditNumer->text(), "+48601000333");
}

TEST_F(EditingRules, TabSwitchLoadsTheEditorsAndClampsLoadedValues) {
  MainWindowModel& m = menu.model();
  // as a settings file may hold them
  edit(m, [](DialerSettings& s) { s.subscribers[4] = {"+48605", 99, 2, 8, false}; });
  clickTab(4);
  EXPECT_EQ(menu.EditNumer->text(), "+48605");
  EXPECT_EQ(menu.SpinEditDzwonPrzez->value(), 60);
  EXPECT_EQ(menu.SpinEditPrzerwa->value(), 5);
  EXPECT_EQ(menu.SpinEditIleRazy->value(), 8);
  EXPECT_EQ(m.settings().subscribers[4].ringTime, 60);
  EXPECT_EQ(m.settings().subscribers[4].pauseTime, 5);

  // A number past the box's range cannot be typed at all.
  menu.SpinEditDzwonPrzez->setFocus();
  menu.SpinEditDzwonPrzez->selectAll();
  QTest::keyClicks(menu.SpinEditDzwonPrzez, "99");
  EXPECT_LE(m.settings().subscribers[4].ringTime, 60);
  EXPECT_GE(m.settings().subscribers[4].ringTime, 10);
  menu.SpinEditDzwonPrzez->selectAll();
  QTest::keyClicks(menu.SpinEditDzwonPrzez, "45");
  EXPECT_EQ(m.settings().subscribers[4].ringTime, 45);
}

TEST_F(EditingRules, RowsLoadTheirEditorsAndBrakBlanksOnlyTheTable) {
  MainWindowModel& m = menu.model();
  edit(m, [](DialerSettings& s) { s.reactions[1] = {"Rozbrojenie", "SMS + CLIP", "Ab1: +48", "disarmed"}; });
  menu.mirrorModel();

  clickRow(2);
  EXPECT_EQ(m.currentRow, 2);
  EXPECT_EQ(menu.EditSMS->text(), "disarmed");
  EXPECT_EQ(menu.ComboBoxWarunek->currentText(), "Rozbrojenie");
  EXPECT_EQ(menu.ComboBoxReakcja->currentText(), "SMS + CLIP");
  EXPECT_EQ(menu.ComboBoxTelSMS->currentIndex(), 0);
  const auto selected = menu.StringGridReakcje->selectionModel()->selectedIndexes();
  EXPECT_EQ(selected.size(), 4);  // columns 1..4, not the number

  choose(menu.ComboBoxReakcja, 0);  // "BRAK"
  EXPECT_EQ(cell(2, 2), "BRAK");
  EXPECT_EQ(cell(2, 3), "");
  EXPECT_EQ(cell(2, 4), "");
  EXPECT_EQ(menu.EditSMS->text(), "disarmed");
  EXPECT_EQ(menu.ComboBoxTelSMS->currentIndex(), 0);

  menu.EditSMS->end(false);  // the text is shown from its start; the operator goes to its end
  QTest::keyClicks(menu.EditSMS, "!");
  EXPECT_EQ(cell(2, 4), "disarmed!");

  clickRow(3);
  EXPECT_EQ(menu.EditSMS->text(), "");
  EXPECT_EQ(menu.ComboBoxReakcja->currentIndex(), -1);
  choose(menu.ComboBoxWarunek, 16);
  choose(menu.ComboBoxReakcja, 2);
  EXPECT_EQ(cell(3, 1), "Test o godz A");
  EXPECT_EQ(cell(3, 2), "CLIP");
}

TEST_F(EditingRules, DeleteMovesRowsUp) {
  MainWindowModel& m = menu.model();
  edit(m, [](DialerSettings& s) {
    s.reactions[0].smsText = "one";
    s.reactions[1].smsText = "two";
    s.reactions[63].smsText = "last";
  });
  menu.mirrorModel();
  clickRow(1);
  QTest::keyClick(menu.StringGridReakcje, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(cell(1, 4), "two");
  EXPECT_EQ(cell(63, 4), "last");
  EXPECT_EQ(cell(64, 4), "");
  EXPECT_EQ(cell(1, 0), "1");
  EXPECT_EQ(menu.EditSMS->text(), "two");

  clickRow(63);
  QTest::keyClick(menu.StringGridReakcje, Qt::Key_Delete);
  EXPECT_EQ(cell(63, 4), "");
  EXPECT_EQ(m.currentRow, 63);
}

TEST_F(EditingRules, EncoderFailuresShowOneBoxAndFocusTheEditor) {
  texts.set("MSG_D", "Data error");
  texts.set("MSG_D_PIN", "Bad PIN");
  texts.set("MSG_D_SMS", "No SMS text in row");
  texts.set("MSG_D_TEL", "Bad number in row");
  MainWindowModel& m = menu.model();

  menu.Programuj1->trigger();  // the default PIN "????"
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(dialogs.shown[0].isError);
  EXPECT_EQ(dialogs.shown[0].caption, "Data error");
  EXPECT_EQ(dialogs.shown[0].text, "Bad PIN");
  EXPECT_EQ(QApplication::focusWidget(), menu.EditPIN);

  retype(menu.EditPIN, "1234");
  retype(menu.EditCentrumSMS, "+48601000111");
  edit(m, [](DialerSettings& s) { s.reactions[6] = {"Uzbrojenie", "SMS", "Ab2: +48", ""}; });
  menu.mirrorModel();
  menu.Programuj1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, "No SMS text in row 7");
  EXPECT_EQ(m.currentRow, 7);
  EXPECT_EQ(menu.StringGridReakcje->currentRow(), 6);
  EXPECT_EQ(menu.ComboBoxReakcja->currentText(), "SMS");
  EXPECT_EQ(QApplication::focusWidget(), menu.StringGridReakcje);

  edit(m, [](DialerSettings& s) { s.reactions[6].smsText = "armed"; });
  menu.mirrorModel();
  menu.Programuj1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[2].text, "Bad number in row 7");
  EXPECT_EQ(menu.TabControlTelefony->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), menu.EditNumer);

  retype(menu.EditNumer, "+48601000222");
  menu.Programuj1->trigger();
  EXPECT_EQ(dialogs.shown.size(), 3u);  // encoded: no box
}

// Values the encoder refuses rather than program something else: one box
// with the refusal, and the focus on the editor that shows the value.
TEST_F(EditingRules, RefusedValuesFocusTheirEditor) {
  struct Case {
    void (*change)(DialerSettings&);
    TextKey key;
    const char* focus;  // object name of the focused editor
    int tab;            // the subscriber tab shown afterwards, -1 when it does not matter
  };
  const Case cases[] = {
      {[](DialerSettings& s) { s.password = "Dom1"; }, "MSG_D_HASLO_ZNAK", "Edithaslo", -1},
      {[](DialerSettings& s) { s.phoneModel = -1; }, "MSG_D_MODEL", "ComboBoxTypTelefonu", -1},
      {[](DialerSettings& s) { s.armingMode = 7; }, "MSG_D_UZB", "ComboBoxUzbrajanie", -1},
      {[](DialerSettings& s) { s.pin = "123456789"; }, "MSG_D_PIN_LEN", "EditPIN", -1},
  };
  // Numbers out of their ranges never get this far in the window: the
  // document takes them in at the nearest limit (the encoder's own refusal of
  // them is covered with the encoder).
  MainWindowModel& m = menu.model();
  for (const Case& c : cases) {
    dialogs.saveAnswers = {Dialogs::UnsavedChanges::kDiscard};  // the last case's settings
    menu.Nowe1->trigger();
    edit(m, [&](DialerSettings& s) {
      s.password = "58203";  // New settings keeps the password
      s.pin = "1234";
      s.smsCentre = "+48601000111";
      c.change(s);
    });
    menu.mirrorModel();
    const std::size_t shown = dialogs.shown.size();
    menu.Programuj1->trigger();
    ASSERT_EQ(dialogs.shown.size(), shown + 1) << c.key.name();
    EXPECT_TRUE(dialogs.shown.back().text.startsWith(toQt(texts.text(c.key)))) << c.key.name();
    ASSERT_NE(QApplication::focusWidget(), nullptr) << c.key.name();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus) << c.key.name();
    if (c.tab >= 0) {
      EXPECT_EQ(menu.TabControlTelefony->currentIndex(), c.tab) << c.key.name();
    }
    // A PIN longer than the operator may type (from a file) is still shown whole.
    EXPECT_EQ(fromQt(menu.EditPIN->text()), m.settings().pin) << c.key.name();
  }
}

TEST_F(EditingRules, NewSettingsWithThePrefixShownKeepsTheTargetList) {
  clickTab(1);
  retype(menu.EditNumer, "+48601000222");
  clickTab(0);
  dialogs.saveAnswers.push_back(Dialogs::UnsavedChanges::kDiscard);
  menu.Nowe1->trigger();
  EXPECT_EQ(menu.ComboBoxTelSMS->itemText(1), "Ab2: +48601000222");
  EXPECT_EQ(menu.model().settings().subscribers[1].number, "+48");
}

// A number typed outside a spin box's range and left there becomes the
// nearest limit, not the value the box had before; the model gets it too.
TEST_F(EditingRules, SpinBoxNumberOutsideItsRangeBecomesTheNearestLimit) {
  struct Case {
    QSpinBox* spin;
    const char* typed;
    int expected;
    std::function<int()> modelValue;
  };
  const MainWindowModel& m = menu.model();
  const Case cases[] = {
      {menu.SpinEditDzwonPrzez, "5", 10, [&] { return m.settings().subscribers[0].ringTime; }},
      {menu.SpinEditDzwonPrzez, "99", 60, [&] { return m.settings().subscribers[0].ringTime; }},
      {menu.SpinEditPrzerwa, "2", 5, [&] { return m.settings().subscribers[0].pauseTime; }},
      {menu.SpinEditPrzerwa, "75", 60, [&] { return m.settings().subscribers[0].pauseTime; }},
      {menu.SpinEditIleRazy, "0", 1, [&] { return m.settings().subscribers[0].repeatCount; }},
      {menu.SpinEditIleRazy, "9", 8, [&] { return m.settings().subscribers[0].repeatCount; }},
      {menu.SpinEditMaxEvent, "7", 10, [&] { return m.settings().maxEventsPerHour; }},
      {menu.SpinEditMaxEvent, "300", 255, [&] { return m.settings().maxEventsPerHour; }},
  };
  for (const Case& c : cases) {
    const std::string name = c.spin->objectName().toStdString() + " typed " + c.typed;
    c.spin->setFocus();
    c.spin->selectAll();
    type(c.spin, QString::fromLatin1(c.typed));
    QTest::keyClick(c.spin, Qt::Key_Tab);
    EXPECT_FALSE(c.spin->hasFocus()) << name;
    EXPECT_EQ(c.spin->value(), c.expected) << name;
    EXPECT_EQ(c.spin->text(), QString::number(c.expected)) << name;
    EXPECT_EQ(c.modelValue(), c.expected) << name;
  }
}

// A test time box that holds no time of day is marked at once (colour and
// hint), whether a reaction uses it or not; one still being typed is judged
// when the installer leaves it.
TEST_F(EditingRules, TimeBoxThatHoldsNoTimeIsMarkedAtOnce) {
  QLineEdit* a = menu.MaskEditTime[0];
  const QColor normal = menu.MaskEditTime[1]->palette().color(QPalette::Base);
  const QString problem = toQt(texts.text("MSG_D_TIME_FORMAT"));
  auto marked = [&] { return a->palette().color(QPalette::Base) != normal && a->toolTip() == problem; };
  auto unmarked = [&] { return a->palette().color(QPalette::Base) == normal && a->toolTip().isEmpty(); };

  retype(a, "2599");
  EXPECT_EQ(a->text(), "25:99");
  EXPECT_TRUE(marked()) << "while still in the box";
  retype(a, "0815");
  EXPECT_TRUE(unmarked());
  retype(a, "1");
  EXPECT_TRUE(unmarked()) << "half typed, still in the box";
  QTest::keyClick(a, Qt::Key_Tab);
  EXPECT_TRUE(marked()) << "half typed and left";
  a->setFocus();
  a->clear();
  QTest::keyClick(a, Qt::Key_Tab);
  EXPECT_TRUE(unmarked()) << "an empty box is no time, and no fault";

  // A file's time is judged as it is loaded.
  edit(menu.model(), [](DialerSettings& s) { s.testTimes[0] = "24:00"; });
  menu.mirrorModel();
  EXPECT_TRUE(marked());
}

// Beside the SMS box: how many characters it may still take, as phones show it.
TEST_F(EditingRules, SmsBoxShowsTheCharactersLeft) {
  EXPECT_EQ(menu.LabelSMSZostalo->text(), QStringLiteral("zostało 56"));
  menu.EditSMS->setFocus();
  type(menu.EditSMS, QStringLiteral("Alarm ł"));
  EXPECT_EQ(menu.LabelSMSZostalo->text(), QStringLiteral("zostało 49"));
  type(menu.EditSMS, QString(60, QLatin1Char('x')));
  EXPECT_EQ(menu.EditSMS->text().size(), kSmsTextMaxLength);
  EXPECT_EQ(menu.LabelSMSZostalo->text(), QStringLiteral("zostało 0"));

  // A file's longer text is over the limit, and the count says by how much.
  edit(menu.model(), [](DialerSettings& s) { s.reactions[1] = {"Uzbrojenie", "SMS", "", std::string(60, 'y')}; });
  menu.model().selectRow(2);
  texts.set("SMS_LEFT", "%1 left");
  menu.mirrorModel();
  EXPECT_EQ(menu.LabelSMSZostalo->text(), "-4 left");
}
