// Alt+letter keys chosen from the captions as they stand: the choice itself,
// the windows in both languages of the shipped file, and choosing again when
// captions change.

#include "ui/Mnemonics.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <map>
#include <vector>

#include "core/TextTable.h"
#include "platform/TextCodec.h"
#include "support/ScriptedDialogs.h"
#include "ui/FindingsWindow.h"
#include "ui/MainWindow.h"
#include "ui/ProgrammingWindow.h"

#include "ShippedLanguage.h"
#include "ShownText.h"

using daverar::shown_text::shown;
using namespace daverar;

namespace {

// The key Qt itself reads from a held caption; 0 when it has none.
int keyOf(const QString& held) {
  const QKeySequence key = QKeySequence::mnemonic(held);
  return key.isEmpty() ? 0 : key[0].key();
}

// The captions of one place where Alt+letter is looked up, by what they say.
using Scope = std::map<QString, QString>;  // object name -> held caption

// Each caption of `scope` has a key, no two the same, each key a letter of
// its own shown text.
void expectKeyedAndUnique(const Scope& scope, const std::string& where) {
  std::map<int, QString> holders;
  for (const auto& [name, held] : scope) {
    SCOPED_TRACE(where + ": " + name.toStdString() + " \"" + held.toStdString() + "\"");
    const int key = keyOf(held);
    EXPECT_NE(key, 0);
    if (key == 0) continue;
    EXPECT_TRUE(shown(held).toUpper().contains(QChar(key))) << "key " << QChar(key).toLatin1();
    const auto [it, added] = holders.emplace(key, name);
    EXPECT_TRUE(added) << "the same key as " << it->second.toStdString();
  }
}

Scope menuScope(const QList<QAction*>& actions) {
  Scope scope;
  for (QAction* a : actions)
    if (!a->isSeparator()) scope[a->menu() ? a->menu()->objectName() : a->objectName()] = a->text();
  return scope;
}

// The main window's titles and controls: they share Alt+letter.
Scope windowScope(MainWindow& m) {
  Scope scope = menuScope(m.menuBar()->actions());
  for (QLabel* label : m.findChildren<QLabel*>())
    if (label->buddy() && label->isVisibleTo(&m)) scope[label->objectName()] = label->text();
  for (QAbstractButton* button : m.findChildren<QAbstractButton*>())
    if (!button->text().isEmpty() && button->isVisibleTo(&m)) scope[button->objectName()] = button->text();
  return scope;
}

}  // namespace

// ---- the choice -------------------------------------------------------------

TEST(Mnemonics, ChoosesFromEachTextByItsOwnLetters) {
  struct Case {
    const char* what;
    QStringList texts;
    QString taken;
    std::vector<int> positions;
    QString takenAfter;
  };
  const Case cases[] = {
      {"a word's first letter first", {"Save settings", "Save as"}, "", {0, 5}, "SA"},
      {"then any letter", {"Plik", "Pomoc"}, "", {0, 1}, "PO"},
      {"letter case does not count", {"plik", "Pomoc"}, "", {0, 1}, "PO"},
      {"keys in use are left alone", {"Plik"}, "P", {1}, "PL"},
      {"a letter before a digit", {"7a"}, "", {1}, "A"},
      {"a digit when no letter is free", {"L7", "L"}, "", {1, 0}, "7L"},
      {"Latin letters with marks are never keys", {"ść", "Łąka"}, "", {-1, 2}, "K"},
      {"letters of other scripts are", {"Файл"}, "", {0}, "Ф"},
      {"no free letter, no key", {"ab", "ab", "ab"}, "", {0, 1, -1}, "AB"},
      {"an earlier text moves to free a key", {"ab", "a"}, "", {1, 0}, "BA"},
      {"as few texts move as can", {"xz", "yv", "zw", "xy"}, "", {0, 1, 0, 1}, "XVZY"},
      {"a shortcut after a tab is no key", {"x\tC", "c"}, "", {0, 0}, "XC"},
      {"an empty text has none", {"", "E"}, "", {-1, 0}, "E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString taken = c.taken;
    EXPECT_EQ(chooseMnemonics(c.texts, taken), c.positions);
    QString sortedTaken = taken, sortedExpected = c.takenAfter;
    std::sort(sortedTaken.begin(), sortedTaken.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedTaken, sortedExpected);
  }
}

TEST(Mnemonics, MarkedTextShowsTheTextAsItStandsWithItsKey) {
  struct Case {
    QString text;
    int position;
    QString marked;
    char key;  // 0: none
  };
  const Case cases[] = {
      {"Nowe ustawienia", 0, "&Nowe ustawienia", 'N'},
      {"Save as", 5, "Save &as", 'A'},
      {"New & clear", 0, "&New && clear", 'N'},
      {"R&D", 2, "R&&&D", 'D'},
      {"a&b", -1, "a&&b", 0},
      {"&", -1, "&&", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QString marked = markedText(c.text, c.position);
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(shownText(marked), c.text);
    EXPECT_EQ(shown(marked), c.text);  // as a button shows it
    EXPECT_EQ(keyOf(marked), c.key);   // the key Qt reads from it
  }
}

// ---- the windows ------------------------------------------------------------

TEST(Mnemonics, MenusAndMainWindowHaveUniqueKeysFromTheirOwnTextsInBothLanguages) {
  using namespace shipped_language;
  // What the menus say, by the key that gives it: shown as the file has it.
  struct MenuText {
    const char* name;
    TextKey key;
  };
  const MenuText menuTexts[] = {
      {"Plik1", "MENU_FILE"},         {"Nowe1", "MENU_NEW"},          {"Odczytajustawienia1", "MENU_READ"},
      {"Otworzobraz1", "MENU_OPEN_IMAGE"}, {"Zapiszustawienia1", "MENU_SAVE"}, {"Zapiszustawieniajako1", "MENU_SAVEAS"},
      {"Drukuj1", "MENU_PRINT"},      {"Podgladwydruku1", "MENU_PREVIEW"}, {"Zamknij1", "MENU_EXIT"},
      {"Edycja1", "MENU_EDIT"},       {"Cofnij1", "MENU_UNDO"},       {"Ponow1", "MENU_REDO"},
      {"Programowanie1", "MENU_PROG"}, {"Odczyt1", "MENU_PROG_READ"}, {"Weryfikacja1", "MENU_PROG_VER"},
      {"Sprawdz1", "MENU_PROG_CHECK"}, {"Programuj1", "MENU_PROG_SAVE"}, {"Pomoc1", "MENU_HELP"},
      {"Podpowiedzi1", "MENU_HINT"},  {"Oprogramie1", "MENU_ABOUT"},
  };
  for (const char* section : kSections) {
    SCOPED_TRACE(section);
    StartedIn started(section);
    ASSERT_TRUE(started.windows);
    MainWindow& m = *started.windows->mainWindow;
    const TextTable& texts = *started.windows->texts;

    expectKeyedAndUnique(windowScope(m), "menu bar and window");
    for (QAction* title : m.menuBar()->actions())
      expectKeyedAndUnique(menuScope(title->menu()->actions()), title->menu()->objectName().toStdString());

    for (const auto& [name, key] : menuTexts) {
      QAction* action = m.findChild<QAction*>(name);
      if (auto* menu = m.findChild<QMenu*>(name)) action = menu->menuAction();
      ASSERT_NE(action, nullptr) << name;
      EXPECT_EQ(shown(action->text()), toQt(texts.text(key))) << name;
    }
    // A control the dialer model never shows takes no letter from the others.
    EXPECT_EQ(keyOf(m.CheckBoxGlosne->text()), 0);
    EXPECT_EQ(keyOf(m.LabelCzasSyreny->text()), 0);
  }
}

TEST(Mnemonics, ChosenAgainWhenACaptionChanges) {
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow m(texts, dialogs);
  const auto apply = [&m](std::string_view key, const std::string& value) {
    for (const KeyEntry& e : keyTable())
      if (e.key == key) m.applyEntry(e, value);
  };
  // A menu title that says what the password label says: the title keeps the
  // word's first letter, the label moves to another of its letters.
  ASSERT_EQ(keyOf(m.LabelHaslo->text()), 'H');
  apply("MENU_HELP", "Has\xB3o");  // Hasło
  EXPECT_EQ(keyOf(m.Pomoc1->menuAction()->text()), 'H');
  EXPECT_NE(keyOf(m.LabelHaslo->text()), 'H');
  expectKeyedAndUnique(windowScope(m), "after the help title");

  // Two menu items saying the same thing.
  apply("MENU_UNDO", "Pon\xF3w");  // Ponów
  expectKeyedAndUnique(menuScope(m.Edycja1->actions()), "Edycja1");
  EXPECT_EQ(shown(m.Cofnij1->text()), QStringLiteral("Ponów"));

  // A label's new text, with an "&" of its own.
  apply("PIN", "PIN & PUK");
  EXPECT_EQ(shown(m.LabelPIN->text()), "PIN & PUK");
  expectKeyedAndUnique(windowScope(m), "after the PIN label");
}

// A window of its own: the menu bar alone, a menu alone, and a dialog of the window left to its own call.
TEST(Mnemonics, WindowMenuBarAndMenuEachTheirOwnCall) {
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("Alpha"));
  file->setObjectName("file");
  QAction* open = file->addAction(QStringLiteral("Open"));
  QAction* other = file->addAction(QStringLiteral("Other"));
  QMenu* recent = file->addMenu(QStringLiteral("Open recent"));
  QAction* first = recent->addAction(QStringLiteral("One"));
  auto* central = new QWidget(&window);
  window.setCentralWidget(central);
  auto* able = new QPushButton(QStringLiteral("Able"), central);
  auto* dialog = new QDialog(&window);
  auto* dialogButton = new QPushButton(QStringLiteral("Apply"), dialog);

  assignMnemonics(&window);
  EXPECT_EQ(window.menuBar()->actions()[0]->text(), "&Alpha");  // the bar chooses first
  EXPECT_EQ(able->text(), "A&ble");
  EXPECT_EQ(open->text(), "&Open");
  EXPECT_EQ(other->text(), "O&ther");
  EXPECT_EQ(recent->menuAction()->text(), "Open &recent");
  EXPECT_EQ(first->text(), "&One");              // a submenu is a place of its own
  EXPECT_EQ(dialogButton->text(), "Apply");      // another window's

  // The menu bar alone: the window's controls keep their keys.
  file->setTitle(QStringLiteral("Beta"));
  able->setText(QStringLiteral("&Beta"));
  assignMnemonics(window.menuBar());
  EXPECT_EQ(able->text(), "&Beta");
  EXPECT_EQ(file->menuAction()->text(), "B&eta");

  // A menu alone, and a hidden item loses its key.
  other->setVisible(false);
  open->setText(QStringLiteral("Open"));
  assignMnemonics(file);
  EXPECT_EQ(open->text(), "&Open");
  EXPECT_EQ(other->text(), "Other");
}

TEST(Mnemonics, AboutAndFindingsWindowsButtonsTakeAltKeys) {
  using namespace shipped_language;
  for (const char* section : kSections) {
    SCOPED_TRACE(section);
    StartedIn started(section);
    ASSERT_TRUE(started.windows);
    auto* ok = started.windows->about->findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    expectKeyedAndUnique({{"OKButton", ok->text()}}, "about");

    const TextTable& texts = *started.windows->texts;
    FindingsWindow list(QStringLiteral("list"), {}, FindingsSubject::kCheck, QString(), texts,
                        started.dialogs, {});
    expectKeyedAndUnique({{"print", list.printButton()->text()},
                          {"save", list.saveButton()->text()},
                          {"close", list.closeButton()->text()}},
                         "findings");
    EXPECT_EQ(shown(list.closeButton()->text()), toQt(texts.text("LIST_CLOSE")));

    // Alt and the close button's key close the list (the button shows itself pressed first).
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QSignalSpy closed(list.closeButton(), &QAbstractButton::clicked);
    QTest::keyClick(&list, Qt::Key(keyOf(list.closeButton()->text())), Qt::AltModifier);
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_FALSE(list.isVisible());
  }
}

// The programming window's port label, backup switch and buttons take keys of
// their own for each command, the Close/Stop button's changing with its caption.
TEST(Mnemonics, ProgrammingWindowKeysFollowEachCommandsCaptions) {
  using namespace shipped_language;
  for (const char* section : kSections) {
    SCOPED_TRACE(section);
    StartedIn started(section);
    ASSERT_TRUE(started.windows);
    ProgrammingWindow& programming = *started.windows->programming;
    const TextTable& texts = *started.windows->texts;
    DeviceImage image;
    struct Command {
      LinkMode mode;
      TextKey caption;
    };
    for (const Command& command : {Command{LinkMode::kWrite, "PROG_DT"}, Command{LinkMode::kRead, "READ_DT"}}) {
      const LinkMode mode = command.mode;
      const std::string caption(command.caption.name());
      Scope scope;
      QTimer::singleShot(0, &programming, [&] {
        scope = {{"LabelCOM", programming.LabelCOM->text()},
                 {"ButtonProgramowanie", programming.ButtonProgramowanie->text()},
                 {"ButtonZamknij", programming.ButtonZamknij->text()}};
        if (mode == LinkMode::kWrite) scope["CheckBoxKopia"] = programming.CheckBoxKopia->text();
        if (mode == LinkMode::kWrite) scope["CheckBoxSprawdz"] = programming.CheckBoxSprawdz->text();
        EXPECT_EQ(programming.LabelCOM->buddy(), static_cast<QWidget*>(programming.ComboBoxRS));
        programming.onCloseOrStop();
      });
      programming.runDeviceOperation(mode, image, texts.text(command.caption));
      expectKeyedAndUnique(scope, caption);
      EXPECT_EQ(shown(scope["ButtonProgramowanie"]), toQt(texts.text(command.caption)));
      EXPECT_EQ(scope.count("CheckBoxKopia"), mode == LinkMode::kWrite ? 1u : 0u);
      EXPECT_EQ(scope.count("CheckBoxSprawdz"), mode == LinkMode::kWrite ? 1u : 0u);
    }
  }
}
