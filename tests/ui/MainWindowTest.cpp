/*
 * Tests a MainWindow built over a TextTable and a ScriptedDialogs: its fixed client area and named
 * controls, the default settings it shows, how the menu resets them, its menu items and keys, and
 * how it closes. The ScriptedDialogs stands in for every question and file dialog the window
 * raises and records each one, so the tests check its saveQuestions, fileDialogs, printDialogs and
 * shown lists instead of real dialogs. The checks never click anything, so a question cannot block
 * a test. Most tests share the fixture's window; the key test builds a fresh window and recorder
 * for each case.
 */
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "support/ScriptedDialogs.h"
#include "ShownText.h"

// Lets googletest print a failed shortcut comparison as quoted portable text, such as
// "Ctrl+Shift+S", instead of raw bytes.
inline void PrintTo(const QKeySequence& keys, std::ostream* os) {
  *os << '"' << keys.toString(QKeySequence::PortableText).toStdString() << '"';
}

using daverar::shown_text::shown;
using namespace daverar;

namespace {

// The members are built in the order they are declared, so texts and dialogs exist before the
// window that receives them is built.
struct MainWindowTest : ::testing::Test {
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};
};

}  // namespace

TEST_F(MainWindowTest, ClientAreaIsFixedAndEveryNamedControlExists) {
  EXPECT_EQ(menu.centralWidget()->size(), QSize(791, 547));
  // A minimum size equal to the maximum size keeps the operator from resizing the window.
  EXPECT_EQ(menu.minimumSize(), menu.maximumSize());
  EXPECT_FALSE(menu.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

  const char* names[] = {"Edithaslo", "ComboBoxTypTelefonu", "EditPIN", "EditCentrumSMS", "ButtonEra",
                         "ButtonIdea", "ButtonPlus", "MaskEditTimeA", "MaskEditTimeH", "ComboBoxUzbrajanie",
                         "CheckBoxLinia7", "CheckBoxLinia6", "SpinEditMaxEvent", "TabControlTelefony", "EditNumer",
                         "SpinEditDzwonPrzez", "SpinEditPrzerwa", "SpinEditIleRazy", "ComboBoxWarunek",
                         "ComboBoxReakcja", "ComboBoxTelSMS", "EditSMS", "StringGridReakcje", "GroupBoxUstawienia",
                         "GroupBoxTest"};
  for (const char* name : names) EXPECT_NE(menu.findChild<QWidget*>(name), nullptr) << name;

  // These controls must still exist, because the window looks them up by name, but they must never
  // appear.
  for (const char* hidden : {"CheckBoxGlosne", "CheckBoxOut3Time", "SpinEditOut3Time", "SpinEditCzasSyreny"}) {
    auto* w = menu.findChild<QWidget*>(hidden);
    ASSERT_NE(w, nullptr) << hidden;
    EXPECT_TRUE(w->isHidden()) << hidden;
  }
}

TEST_F(MainWindowTest, ShowsTheDefaultConfiguration) {
  EXPECT_EQ(menu.Edithaslo->text(), "58203");
  EXPECT_EQ(menu.EditPIN->text(), "????");
  EXPECT_EQ(menu.EditCentrumSMS->text(), "+48");
  // An empty time mask shows its placeholders rather than an empty string.
  EXPECT_EQ(menu.MaskEditTime[0]->displayText(), "__:__");
  EXPECT_EQ(menu.ComboBoxTypTelefonu->currentText(), "Nokia 5110");
  EXPECT_EQ(menu.ComboBoxUzbrajanie->currentText(), "Impulsem");
  EXPECT_TRUE(menu.CheckBoxLinia7->isChecked());
  EXPECT_FALSE(menu.CheckBoxLinia6->isChecked());
  EXPECT_EQ(menu.SpinEditMaxEvent->value(), 30);
  EXPECT_EQ(menu.SpinEditDzwonPrzez->value(), 30);
  EXPECT_EQ(menu.TabControlTelefony->count(), 8);
  EXPECT_EQ(menu.TabControlTelefony->currentIndex(), 0);
  EXPECT_EQ(menu.ComboBoxTelSMS->count(), 8);
  // One subscriber entry per phone tab, with none chosen until a reaction row is loaded.
  EXPECT_EQ(menu.ComboBoxTelSMS->currentIndex(), -1);
  EXPECT_EQ(menu.ComboBoxWarunek->count(), 24);
  EXPECT_EQ(menu.ComboBoxWarunek->currentIndex(), -1);

  QTableWidget* grid = menu.StringGridReakcje;
  EXPECT_EQ(grid->rowCount(), 64);
  EXPECT_EQ(grid->columnCount(), 5);
  // Column 0 holds the row numbers, counted from 1.
  EXPECT_EQ(grid->item(0, 0)->text(), "1");
  EXPECT_EQ(grid->item(63, 0)->text(), "64");
  EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "CLIP / SMS do");
  EXPECT_EQ(grid->columnWidth(1), 116);
  EXPECT_EQ(grid->rowHeight(10), 18);
  // The grid is read-only in place; rows change only through the combo boxes and the SMS editor
  // beneath it.
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(MainWindowTest, NewSettingsFromTheMenuResetsWhatTheWindowShows) {
  MainWindowModel& m = menu.model();
  DialerSettings s = m.settings();
  s.pin = "1234";
  s.reactions[0] = {"Uzbrojenie", "SMS", "Ab1: +48", "alarm"};
  s.testTimes[1] = "07:30";
  s.password = "9999";
  // The settings are put in the document and given a file name, then mirrorModel copies them into
  // the widgets; without that call the widgets would still show the defaults.
  m.document().replaceSettings(s);
  m.document().savedAs("x.MVL");
  menu.mirrorModel();
  EXPECT_EQ(menu.StringGridReakcje->item(0, 4)->text(), "alarm");
  EXPECT_EQ(menu.MaskEditTime[1]->text(), "07:30");

  // The New command clears the PIN, the reactions, the test times and the file name. The password
  // field still shows 9999, the password set above, not the 58203 the window starts with.
  menu.Nowe1->trigger();
  EXPECT_EQ(menu.EditPIN->text(), "????");
  EXPECT_EQ(menu.StringGridReakcje->item(0, 4)->text(), "");
  EXPECT_EQ(menu.MaskEditTime[1]->displayText(), "__:__");
  EXPECT_EQ(menu.Edithaslo->text(), "9999");
  EXPECT_TRUE(m.document().fileName().empty());
}

TEST_F(MainWindowTest, MenuHasEveryItemAndKeysOnlyForFileAndEditCommands) {
  const QList<QAction*> top = menu.menuBar()->actions();
  ASSERT_EQ(top.size(), 4);
  EXPECT_EQ(shown(top[0]->text()), "Plik");
  EXPECT_EQ(shown(top[1]->text()), "Edycja");
  EXPECT_EQ(shown(top[2]->text()), "Programowanie");
  EXPECT_EQ(shown(top[3]->text()), "Pomoc");
  EXPECT_EQ(menu.Cofnij1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(menu.Ponow1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
  // Redo keeps Ctrl+Y as its main key and also accepts Ctrl+Shift+Z.
  EXPECT_TRUE(menu.Ponow1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  // The file and edit commands have their keys (below); the rest are reached through the menus alone.
  for (QAction* a : {menu.Otworzobraz1, menu.Podgladwydruku1, menu.Odczyt1, menu.Weryfikacja1, menu.Sprawdz1,
                     menu.Programuj1, menu.Podpowiedzi1, menu.Oprogramie1})
    EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
  EXPECT_EQ(shown(menu.Zapiszustawieniajako1->text()), "Zapisz ustawienia jako...");
  // An image file opens beside the settings files.
  const QList<QAction*> file = menu.Plik1->actions();
  // The image command must sit directly after the open-settings command in the File menu.
  EXPECT_EQ(file.indexOf(menu.Otworzobraz1), file.indexOf(menu.Odczytajustawienia1) + 1);
  EXPECT_EQ(shown(menu.Otworzobraz1->text()), "Otw\u00F3rz obraz dialera...");
  EXPECT_EQ(menu.Otworzobraz1->objectName(), "Otworzobraz1");
}

TEST_F(MainWindowTest, CaptionWithAmpersandShowsIt) {
  // Only the MENU_NEW entry gets the new caption; its single ampersand must come out as a visible
  // character.
  for (const KeyEntry& e : keyTable())
    if (e.key == "MENU_NEW") menu.applyEntry(e, "New & clear");
  EXPECT_EQ(shown(menu.Nowe1->text()), "New & clear");
}

TEST_F(MainWindowTest, ExitAsksOnlyAboutUnsavedChanges) {
  menu.show();
  // With no unsaved change, Close hides the window without asking.
  menu.Zamknij1->trigger();
  EXPECT_FALSE(menu.isVisible());
  EXPECT_TRUE(dialogs.saveQuestions.empty());

  menu.show();
  menu.model().setPin("5555");  // unsaved change
  // The scripted question returns cancel here, so the window stays open and no message follows.
  menu.Zamknij1->trigger();     // and the operator cancels
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(dialogs.saveQuestions.size(), 1u);
  EXPECT_TRUE(dialogs.shown.empty());
}

// Each file command's key, pressed in the shown window where the operator
// would press it, runs the command; the menu shows the same key.
TEST_F(MainWindowTest, FileCommandKeysRunTheirCommandsAndShowInTheMenu) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString saved = dir.filePath("saved.MVL");

  struct Case {
    const char* name;
    // A pointer to a member, so that each case can pick its action from the fresh window built for
    // it.
    QAction* MainWindow::*action;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* shown;  // the key as the menu shows it
    bool unsavedEdit;   // the window holds an edit not yet saved
    std::function<void(MainWindow&, ScriptedDialogs&)> ran;
  };
  const Case cases[] = {
      {"New settings", &MainWindow::Nowe1, Qt::Key_N, Qt::ControlModifier, "Ctrl+N", true,
       [](MainWindow&, ScriptedDialogs& d) {
         EXPECT_EQ(d.saveQuestions.size(), 1u);
         EXPECT_TRUE(d.fileDialogs.empty());
       }},
      {"Open", &MainWindow::Odczytajustawienia1, Qt::Key_O, Qt::ControlModifier, "Ctrl+O", false,
       [](MainWindow&, ScriptedDialogs& d) {
         ASSERT_EQ(d.fileDialogs.size(), 1u);
         EXPECT_FALSE(d.fileDialogs[0].save);
       }},
      {"Save", &MainWindow::Zapiszustawienia1, Qt::Key_S, Qt::ControlModifier, "Ctrl+S", true,
       [&saved](MainWindow& w, ScriptedDialogs& d) {
         EXPECT_TRUE(d.fileDialogs.empty());  // the settings have a file already
         EXPECT_TRUE(QFile::exists(saved));
         EXPECT_FALSE(w.model().modified());
       }},
      {"Save as", &MainWindow::Zapiszustawieniajako1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
       "Ctrl+Shift+S", true,
       [&saved](MainWindow& w, ScriptedDialogs& d) {
         ASSERT_EQ(d.fileDialogs.size(), 1u);
         EXPECT_TRUE(d.fileDialogs[0].save);
         // The scripted save dialog is cancelled, so nothing is written and the edit stays
         // unsaved.
         EXPECT_FALSE(QFile::exists(saved));  // the dialog was cancelled
         EXPECT_TRUE(w.model().modified());
       }},
      {"Print", &MainWindow::Drukuj1, Qt::Key_P, Qt::ControlModifier, "Ctrl+P", false,
       [](MainWindow&, ScriptedDialogs& d) { EXPECT_EQ(d.printDialogs, 1); }},
      {"Close", &MainWindow::Zamknij1, Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q", false,
       [](MainWindow& w, ScriptedDialogs& d) {
         EXPECT_FALSE(w.isVisible());
         EXPECT_TRUE(d.saveQuestions.empty());
       }},
      {"Close with an unsaved edit", &MainWindow::Zamknij1, Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q", true,
       [](MainWindow& w, ScriptedDialogs& d) {
         EXPECT_EQ(d.saveQuestions.size(), 1u);
         EXPECT_TRUE(w.isVisible());  // the question was cancelled
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is removed first, so the Save case's check shows what its own key wrote, not an
    // earlier case's file.
    QFile::remove(saved);
    // A new recorder and window for each case, so every recorded count starts at zero and no case
    // sees another's edits or closed window.
    ScriptedDialogs d;
    MainWindow w{texts, d};
    EXPECT_EQ((w.*c.action)->shortcut(), QKeySequence(QString::fromLatin1(c.shown)));
    // The native form must match the portable string too, because the menu shows the native form.
    EXPECT_EQ((w.*c.action)->shortcut().toString(QKeySequence::NativeText), QString::fromLatin1(c.shown));

    // With a file name set, Save writes straight to saved.MVL with no dialog.
    w.model().document().savedAs(saved.toStdString());
    // Changing the PIN marks the settings modified, so New and Close raise their save question.
    if (c.unsavedEdit) w.model().setPin("5555");
    w.show();
    // The key is sent only once the window is active, so it reaches the window and its shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The key goes to the focused control, or to the window when nothing has focus, the same as an
    // operator's key press.
    QWidget* focused = w.focusWidget() ? w.focusWidget() : &w;  // where the key lands
    QTest::keyClick(focused, c.key, c.modifiers);
    c.ran(w, d);
    w.hide();
  }
}
