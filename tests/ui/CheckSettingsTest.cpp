// Check settings: the list of every problem and note, each line bringing its
// field into view; Program's box that stops at the first problem and opens
// the same list.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "support/ScriptedDialogs.h"
#include "ui/FindingsWindow.h"
#include "ui/MainWindow.h"
#include "WindowFixtures.h"
#include "ShownText.h"

using daverar::shown_text::shown;
using namespace daverar;

namespace {

// A double-click as the mouse makes it: a press and release, then the second press.
void doubleClick(QTableWidget& t, int row) {
  const QPoint at = t.visualItemRect(t.item(row, 0)).center();
  QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(t.viewport(), Qt::LeftButton, {}, at);
}

void pressEnter(QTableWidget& t, int row) {
  t.setFocus();
  t.setCurrentCell(row, 0);
  QTest::keyClick(&t, Qt::Key_Return);
}

QStringList linesOf(const QTableWidget& t) {
  QStringList lines;
  for (int r = 0; r < t.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < t.columnCount(); ++c) cells << t.item(r, c)->text();
    lines << cells.join('\t');
  }
  return lines;
}

struct CheckSettings : window_fixtures::ShownWindowWithKeyNamedMessages {

  // Independent problems: the PIN, row 3's missing SMS text and row 6's
  // subscriber 4 without a valid number; subscriber 7's number reaches no row.
  void plantProblems() {
    DialerSettings s = menu.model().settings();
    s.pin = "12a";
    s.smsCentre = "+48601000111";
    s.subscribers[1].number = "+48601000222";
    s.subscribers[3].number = "+4860";
    s.subscribers[6].number = "+48601000777";
    s.reactions[2] = {"Uzbrojenie", "SMS", "Ab2: +48601000222", ""};
    s.reactions[5] = {"Rozbrojenie", "CLIP", "Ab4: +4860", ""};
    menu.model().document().replaceSettings(s);
    menu.mirrorModel();
  }

  const QStringList planted = {"MSG_D_PIN\t", "MSG_D_SMS 3\t", "MSG_D_TEL 6\t", "MSG_N_TN 7\tMSG_N"};
};

}  // namespace

TEST_F(CheckSettings, MenuItemStandsBeforeProgram) {
  const QList<QAction*> items = menu.Programowanie1->actions();
  const qsizetype program = items.indexOf(menu.Programuj1);
  ASSERT_GT(program, 0);
  EXPECT_EQ(items[program - 1], menu.Sprawdz1);
  EXPECT_EQ(menu.Sprawdz1->objectName(), "Sprawdz1");
  EXPECT_EQ(shown(menu.Sprawdz1->text()), QStringLiteral("Sprawdź ustawienia"));
  EXPECT_TRUE(menu.Sprawdz1->shortcut().isEmpty());
  for (const KeyEntry& e : keyTable())
    if (e.key == "MENU_PROG_CHECK") menu.applyEntry(e, "Check settings");
  EXPECT_EQ(shown(menu.Sprawdz1->text()), "Check settings");
}

TEST_F(CheckSettings, ListsEveryProblemThenTheNotesAndEachLineGoesToItsField) {
  plantProblems();
  menu.Sprawdz1->trigger();
  EXPECT_TRUE(dialogs.shown.empty());  // a list, no box
  FindingsWindow* list = menu.findingsWindow();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  EXPECT_EQ(list->windowTitle(), QStringLiteral("Sprawdź ustawienia (4)"));
  QTableWidget& t = *list->table();
  EXPECT_EQ(linesOf(t), planted);
  const int firstTab = menu.TabControlTelefony->currentIndex();
  EXPECT_EQ(firstTab, 0);

  // Row 6's subscriber, by double-click: the row selected, subscriber 4's tab
  // shown and its number box focused with the number in it.
  doubleClick(t, 2);
  EXPECT_EQ(menu.StringGridReakcje->currentRow(), 5);
  EXPECT_EQ(menu.TabControlTelefony->currentIndex(), 3);
  EXPECT_EQ(menu.EditNumer->text(), "+4860");
  EXPECT_EQ(menu.focusWidget(), menu.EditNumer);
  EXPECT_TRUE(list->isVisible());

  // Row 3, by Enter: the row selected, its editors loaded, the table focused.
  pressEnter(t, 1);
  EXPECT_EQ(menu.StringGridReakcje->currentRow(), 2);
  EXPECT_EQ(menu.model().currentRow, 3);
  EXPECT_EQ(menu.EditSMS->text(), "");
  EXPECT_EQ(menu.focusWidget(), menu.StringGridReakcje);

  // The note on subscriber 7's number, by Enter; then the PIN.
  pressEnter(t, 3);
  EXPECT_EQ(menu.TabControlTelefony->currentIndex(), 6);
  EXPECT_EQ(menu.EditNumer->text(), "+48601000777");
  EXPECT_EQ(menu.focusWidget(), menu.EditNumer);
  pressEnter(t, 0);
  EXPECT_EQ(menu.focusWidget(), menu.EditPIN);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CheckSettings, SettingsWithNothingToSayAreReadyToProgram) {
  plantProblems();
  menu.Sprawdz1->trigger();
  ASSERT_NE(menu.findingsWindow(), nullptr);

  DialerSettings s = menu.model().settings();
  s.pin = "1234";
  s.subscribers[3].number = "+48601000444";
  s.subscribers[6].number = "+48";
  s.reactions[2].smsText = "Alarm";
  menu.model().document().replaceSettings(s);
  menu.Sprawdz1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(dialogs.shown[0].isError);
  EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Sprawdź ustawienia"));
  EXPECT_EQ(dialogs.shown[0].text, "MSG_D_OK");
  EXPECT_TRUE(dialogs.shown[0].button.isEmpty());
  QApplication::processEvents();
  EXPECT_EQ(menu.findingsWindow(), nullptr);  // the list of what is mended is gone
}

TEST_F(CheckSettings, ProgramStopsAtTheFirstProblemAndItsBoxOpensTheSameList) {
  plantProblems();

  menu.Programuj1->trigger();  // OK: the first problem in view, no list
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, "MSG_D");
  EXPECT_EQ(dialogs.shown[0].text, "MSG_D_PIN");
  EXPECT_EQ(dialogs.shown[0].button, "MSG_V_ALL");
  EXPECT_EQ(menu.focusWidget(), menu.EditPIN);
  EXPECT_EQ(menu.findingsWindow(), nullptr);

  dialogs.buttonAnswers.push_back(true);  // Show all
  menu.Programuj1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, "MSG_D_PIN");
  EXPECT_EQ(menu.focusWidget(), menu.EditPIN);
  FindingsWindow* list = menu.findingsWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->windowTitle(), QStringLiteral("Sprawdź ustawienia (4)"));
  EXPECT_EQ(linesOf(*list->table()), planted);
}

// The printed list names the settings file it was made from and says that
// the settings were checked; settings never saved are named "untitled".
TEST_F(CheckSettings, PrintedListNamesItsFileAndSaysTheSettingsWereChecked) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QString file;
    QString fileLine;
  };
  const Case cases[] = {
      {"never saved", QString(), QStringLiteral("Plik ustawień: MSG_Q_UNTITLED")},
      {"saved", dir.filePath(QStringLiteral("sklep Żółw.MVL")),
       QStringLiteral("Plik ustawień: ") + QDir::toNativeSeparators(dir.filePath(QStringLiteral("sklep Żółw.MVL")))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plantProblems();
    if (!c.file.isEmpty()) menu.model().document().savedAs(c.file.toStdString());
    menu.Sprawdz1->trigger();
    FindingsWindow* list = menu.findingsWindow();
    ASSERT_NE(list, nullptr);
    dialogs.printToPdf = dir.filePath(QStringLiteral("%1.pdf").arg(c.name));
    list->printButton()->click();
    ASSERT_TRUE(dialogs.shown.empty());

    QProcess p;
    p.start("pdftotext", {"-enc", "UTF-8", dialogs.printToPdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Sprawdź ustawienia (4)"));
    EXPECT_EQ(lines[1], c.fileLine);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Wydrukowano: "))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("Sprawdzono ustawienia w oknie przed programowaniem dialera"));
  }
}
