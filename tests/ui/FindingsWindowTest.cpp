// The list of findings: what its lines show, going from a line to its field,
// printing and saving the list; Verify's box that opens it.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QPrinter>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "support/ScriptedDialogs.h"
#include "support/Succeeded.h"
#include "core/DialerDocument.h"
#include "platform/Files.h"
#include "platform/ReportPrinting.h"
#include "ui/FindingsWindow.h"
#include "ui/MainWindow.h"
#include "WindowFixtures.h"
#include "ShownText.h"

using daverar::shown_text::shown;
using namespace daverar;
using Editor = FocusTarget::Editor;
using Kind = Finding::Kind;

namespace {

// A double-click as the mouse makes it: a press and release, then the second press.
void doubleClick(QTableWidget& t, int row) {
  // The single click comes first so the view gets a press and release that make the line current,
  // then the double-click at the same point, the centre of the line's first cell, as a real mouse
  // would deliver it.
  const QPoint at = t.visualItemRect(t.item(row, 0)).center();
  QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(t.viewport(), Qt::LeftButton, {}, at);
}

// Where the operator sees the focused field on screen: the current line of a
// table, the whole of another editor.
QRect fieldOnScreen(QWidget* field) {
  // For a table only the current line counts: the first and last cells of the current row are
  // joined, clipped to the viewport, then mapped to global coordinates so the result can be
  // compared with the list's frame geometry. A line scrolled out of the viewport gives an empty
  // rectangle, which intersects nothing.
  if (auto* table = qobject_cast<QTableWidget*>(field)) {
    const int row = table->currentRow();
    const QRect line = table->visualItemRect(table->item(row, 0))
                           .united(table->visualItemRect(table->item(row, table->columnCount() - 1)))
                           .intersected(table->viewport()->rect());
    return {table->viewport()->mapToGlobal(line.topLeft()), line.size()};
  }
  // Any other editor counts whole, from its top left corner in global coordinates.
  return {field->mapToGlobal(QPoint(0, 0)), field->size()};
}

QString pdfText(const QString& pdf) {
  QProcess p;
  // -layout keeps the printed columns side by side on one text line and "-" sends the text to
  // standard output; pdftotext must be on the PATH. A timeout of 30 s or a non-zero exit fails the
  // test but still returns whatever output was read, possibly empty.
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF where pdftotext finds them, in points from the top left
// of their page.
struct PdfWord {
  int page;
  QRectF box;
  QString text;
};
struct PdfWords {
  QSizeF page;
  std::vector<PdfWord> words;
  int pages = 0;
};

PdfWords pdfWords(const QString& pdf) {
  QProcess p;
  // -bbox writes one <page width height> tag per page and one <word xMin yMin xMax yMax> tag per
  // word; the regexes below read those attributes in that order.
  p.start("pdftotext", {"-bbox", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpression pageBox(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
  const QRegularExpression wordBox(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  PdfWords found;
  // Splitting at "<page " leaves the text before the first page as element 0, hence mid(1); each
  // remaining piece holds one page.
  for (const QString& page : boxes.split(QStringLiteral("<page ")).mid(1)) {
    ++found.pages;
    // The split removed the tag's start, so it is put back for the page pattern to match.
    const auto size = pageBox.match(QStringLiteral("<page ") + page);
    // The size is overwritten on every page, so the last page's size is kept; the comparisons
    // below treat all pages as one paper size.
    found.page = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    for (auto it = wordBox.globalMatch(page); it.hasNext();) {
      const auto w = it.next();
      // found.pages has just been incremented, so words carry 1-based page numbers. Word text is
      // taken as pdftotext writes it, without unescaping entities.
      found.words.push_back({found.pages,
                             QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                    QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                             w.captured(5)});
    }
  }
  return found;
}

// Three differences and a problem-free note, with Polish letters on the way.
std::vector<Finding> differences() {
  // Each line is kind, label, value in the window, value in the dialer, note, and the field to go
  // to. The second line's dialer value is an empty time held as spaces.
  return {
      {Kind::kDifference, "Niezgodny PIN", "1234", "4321", "", {Editor::kPin}},
      {Kind::kDifference, "Niezgodny czas testu C", "20:00", "  :  ", "Czas nieu\xBFywany", {Editor::kTestTime, 0, 0, 2}},
      {Kind::kDifference, "Niezgodne zdarzenie w reakcji nr 7", "Uzbrojenie", "", "", {Editor::kRow, 7}},
  };
}

struct FindingsList : ::testing::Test {
  // Folder for saved and printed files, removed with the fixture.
  QTemporaryDir dir;
  TextTable texts;
  ScriptedDialogs dialogs;
  // Every target the list's callback receives, in order, so a test counts its navigations by the
  // size.
  std::vector<FocusTarget> wentTo;

  // A QDialog is never copied: the window is made in its caller's variable.
  FindingsWindow make(std::vector<Finding> findings, const QString& settingsFile = QString()) {
    // The callback only records the target; no main window is involved. An empty settings file is
    // the default.
    return FindingsWindow(QStringLiteral("Wszystkie niezgodności"), std::move(findings),
                          FindingsSubject::kVerification, settingsFile, texts, dialogs,
                          [this](const FocusTarget& f) { wentTo.push_back(f); });
  }

  // Cell texts left to right, for comparing a whole line with one QStringList.
  static QStringList row(const QTableWidget& t, int r) {
    QStringList cells;
    for (int c = 0; c < t.columnCount(); ++c) cells << t.item(r, c)->text();
    return cells;
  }
  static QStringList headings(const QTableWidget& t) {
    QStringList cells;
    for (int c = 0; c < t.columnCount(); ++c) cells << t.horizontalHeaderItem(c)->text();
    return cells;
  }
};

}  // namespace

TEST_F(FindingsList, DifferencesShowBothValuesProblemsOnlyTheirNote) {
  FindingsWindow list = make(differences());
  const QTableWidget& t = *list.table();
  EXPECT_EQ(headings(t), QStringList({"Pole / komunikat", "W oknie", "W dialerze", "Uwaga"}));
  ASSERT_EQ(t.rowCount(), 3);
  // The note, passed as narrow-encoded bytes, must appear as the Polish text here, so the window
  // converts finding text before showing it.
  EXPECT_EQ(row(t, 1), QStringList({"Niezgodny czas testu C", "20:00", "  :  ", "Czas nieużywany"}));
  EXPECT_EQ(row(t, 2), QStringList({"Niezgodne zdarzenie w reakcji nr 7", "Uzbrojenie", "", ""}));
  EXPECT_EQ(list.windowTitle(), "Wszystkie niezgodności");
  EXPECT_EQ(shown(list.printButton()->text()), "Drukuj");
  EXPECT_EQ(shown(list.saveButton()->text()), "Zapisz jako tekst");
  EXPECT_EQ(shown(list.closeButton()->text()), "Zamknij");

  // With problems and notes only, the two value columns are dropped, leaving label and note; a
  // problem without a note shows an empty note cell.
  const std::vector<Finding> problems{
      {Kind::kProblem, "Nieprawid\xB3owy PIN", "", "", "", {Editor::kPin}},
      {Kind::kNote, "Czas testu C", "", "", "nie jest programowany", {Editor::kTestTime, 0, 0, 2}},
  };
  FindingsWindow problemList = make(problems);
  EXPECT_EQ(headings(*problemList.table()), QStringList({"Pole / komunikat", "Uwaga"}));
  EXPECT_EQ(row(*problemList.table(), 0), QStringList({"Nieprawidłowy PIN", ""}));
  EXPECT_EQ(row(*problemList.table(), 1), QStringList({"Czas testu C", "nie jest programowany"}));
}

TEST_F(FindingsList, DoubleClickAndEnterGoToTheLinesField) {
  FindingsWindow list = make(differences());
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QTableWidget& t = *list.table();

  doubleClick(t, 2);
  ASSERT_EQ(wentTo.size(), 1u);
  EXPECT_EQ(wentTo[0], (FocusTarget{Editor::kRow, 7}));

  t.setFocus();
  t.setCurrentCell(1, 0);
  QTest::keyClick(&t, Qt::Key_Return);
  QTest::keyClick(&t, Qt::Key_Enter);
  ASSERT_EQ(wentTo.size(), 3u);
  EXPECT_EQ(wentTo[1], (FocusTarget{Editor::kTestTime, 0, 0, 2}));
  EXPECT_EQ(wentTo[2], wentTo[1]);
  EXPECT_TRUE(list.isVisible());  // Enter presses no button: the list stays open beside the window
  // Neither key reached the print button.
  EXPECT_EQ(dialogs.printDialogs, 0);

  list.closeButton()->click();
  EXPECT_FALSE(list.isVisible());
}

TEST_F(FindingsList, SavedAsUtf8TextAndPrinted) {
  FindingsWindow list = make(differences());
  // No file answer is scripted, so the save dialog is cancelled.
  list.saveButton()->click();  // cancelled: nothing written
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_TRUE(dialogs.fileDialogs[0].save);
  EXPECT_EQ(dialogs.fileDialogs[0].defaultSuffix, "txt");
  EXPECT_EQ(dialogs.fileDialogs[0].filters.first(), "Pliki tekstowe [*.txt] (*.txt *.TXT)");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  dialogs.fileAnswers.push_back(dir.filePath("lista.txt"));
  list.saveButton()->click();
  // valueOr gives an empty array when the file cannot be read, and the comparison then fails
  // instead of the test stopping.
  const QString saved = QString::fromUtf8(readWholeFile(dir.filePath("lista.txt")).valueOr(QByteArray()));
  // Title line, tab-separated headings, then one line per finding; empty cells stay as adjacent
  // tabs and every line ends in a newline.
  EXPECT_EQ(saved, QStringLiteral("Wszystkie niezgodności\n"
                                  "Pole / komunikat\tW oknie\tW dialerze\tUwaga\n"
                                  "Niezgodny PIN\t1234\t4321\t\n"
                                  "Niezgodny czas testu C\t20:00\t  :  \tCzas nieużywany\n"
                                  "Niezgodne zdarzenie w reakcji nr 7\tUzbrojenie\t\t\n"));
  // A successful save shows no box.
  EXPECT_TRUE(dialogs.shown.empty());

  // A path inside a folder that does not exist makes the write fail and must show one error box.
  dialogs.fileAnswers.push_back(dir.filePath("no-such-folder/lista.txt"));
  list.saveButton()->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].isError);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Nie można zapisać pliku „")) << dialogs.shown[0].text.toStdString();

  // The scripted print dialog prints into this PDF instead of to a printer.
  dialogs.printToPdf = dir.filePath("lista.pdf");
  list.printButton()->click();
  EXPECT_EQ(dialogs.printDialogs, 1);
  const QString printed = pdfText(dialogs.printToPdf);
  EXPECT_TRUE(printed.contains("Wszystkie niezgodności")) << printed.toStdString();
  // In the layout text the columns come out separated by " | "; the empty time "  :  " shows up as
  // a lone colon because its spaces merge with the separator's.
  EXPECT_TRUE(printed.contains(QRegularExpression("Niezgodny czas testu C +\\| +20:00 +\\| +: +\\| +Czas nieużywany")))
      << printed.toStdString();
  // Printing added no box.
  EXPECT_EQ(dialogs.shown.size(), 1u);

  // An unwritable PDF path gives the second error box.
  dialogs.printToPdf = dir.filePath("no-such-folder/lista.pdf");
  list.printButton()->click();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[1].isError);
  EXPECT_TRUE(dialogs.shown[1].text.startsWith("Nie można wydrukować")) << dialogs.shown[1].text.toStdString();
}

// A long list printed on the printer's default paper keeps to the margins of
// the settings report printed on the same paper, on every page; its heading
// names the settings file, the date and what was compared.
TEST_F(FindingsList, PrintedWithinTheReportsMarginsUnderAHeading) {
  // 120 lines for ring times of subscribers 1 to 8 (i % 8 + 1); only every third one, where i % 3
  // is zero, has the long note that wraps, e.g. i = 3 for subscriber 4.
  std::vector<Finding> many;
  for (int i = 1; i <= 120; ++i)
    many.push_back({Kind::kDifference, "Niezgodny czas dzwonienia (CLIP) abonenta " + std::to_string(i % 8 + 1),
                    "30 s", "45 s", i % 3 ? "" : "Uwaga do tej niezgodno\x9C" "ci, na tyle d\xB3uga, \xBF" "e "
                                                  "zawija si\xEA na papierze w drugi wiersz, a mo\xBF" "e i trzeci",
                    {Editor::kRingTime, 0, i % 8 + 1}});
  // Polish letters and a space in the file name, which the heading shows with native separators.
  const QString file = dir.filePath(QStringLiteral("Łódź sklep.MVL"));
  FindingsWindow list = make(many, file);
  dialogs.printToPdf = dir.filePath("lista.pdf");
  list.printButton()->click();
  ASSERT_TRUE(dialogs.shown.empty());

  const QString text = pdfText(dialogs.printToPdf);
  // The heading's date in the default locale's short format, computed the same way here.
  const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  for (const QString& line : {QStringLiteral("Wszystkie niezgodności"), "Plik ustawień: " + QDir::toNativeSeparators(file),
                              "Wydrukowano: " + date,
                              QStringLiteral("Porównano ustawienia w oknie z ustawieniami odczytanymi z dialera")})
    EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.left(600).toStdString();

  // The report on the same paper: its text block is where the list's must be.
  DialerDocument document;
  // The settings report of an empty document, printed on the same default paper, supplies the
  // reference text block.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("report.pdf"));
  ASSERT_TRUE(succeeded(printSettingsReport(printer, document, texts)));
  const PdfWords report = pdfWords(dir.filePath("report.pdf"));
  ASSERT_FALSE(report.words.empty());
  // Bounds start at the page's extremes so the first word narrows them; right starts at zero and
  // only grows.
  double left = report.page.width(), top = report.page.height(), right = 0;
  for (const PdfWord& w : report.words) {
    left = std::min(left, w.box.left());
    top = std::min(top, w.box.top());
    right = std::max(right, w.box.right());
  }

  const PdfWords printed = pdfWords(dialogs.printToPdf);
  // Equal page sizes show both went to the same paper.
  EXPECT_EQ(printed.page, report.page);
  // At least three pages, so the margins are checked on continuation pages and not only the first.
  ASSERT_GE(printed.pages, 3);
  for (int page = 1; page <= printed.pages; ++page) {
    SCOPED_TRACE(page);
    double pageLeft = printed.page.width(), pageTop = printed.page.height();
    for (const PdfWord& w : printed.words) {
      if (w.page != page) continue;
      pageLeft = std::min(pageLeft, w.box.left());
      pageTop = std::min(pageTop, w.box.top());
      // The right margin is the report's left margin mirrored, with half a point of tolerance.
      EXPECT_LE(w.box.right(), printed.page.width() - left + 0.5) << w.text.toStdString();
    }
    // On every page the leftmost word lies within 0.5 pt of the report's left edge and the topmost
    // within 1 pt of its top.
    EXPECT_NEAR(pageLeft, left, 0.5);
    EXPECT_NEAR(pageTop, top, 1.0);
  }
  EXPECT_GT(right, printed.page.width() / 2);  // the report reaches across the page: its margins are both sides'
}

// ---- where the list stands ----------------------------------------------------

TEST(ListPlacement, BesideTheOwner) {
  // Arguments are the list's size, its least size, the owner and the screen. For example, the
  // first owner ends at x 1359, and the 560 pixels to the right take the 500-wide list at x 1360
  // and the owner's top.
  const QRect wide(0, 0, 1920, 1080);
  const QSize list(500, 400);
  const QSize minimum(300, 150);
  struct Case {
    const char* name;
    QRect owner;
    QRect screen;
    QRect expected;
  };
  // Worked cases: an owner top of 900 would push the list to 1300, so it rises to 1080 − 400 =
  // 680; 20 pixels on the right but 1100 on the left gives x 1100 − 500 = 600; 370 pixels on the
  // right is above the least width of 300, so the list narrows to 370. In the last case no side
  // has 150 or 300 pixels, and the list rests on the screen's bottom at y 200.
  const Case cases[] = {
      {"right, at the owner's top", {560, 240, 800, 600}, wide, {1360, 240, 500, 400}},
      {"right, raised to stay on the screen", {560, 900, 800, 100}, wide, {1360, 680, 500, 400}},
      {"left, no room right", {1100, 100, 800, 600}, wide, {600, 100, 500, 400}},
      {"below, no room either side", {0, 0, 1920, 500}, wide, {0, 500, 500, 400}},
      {"above, no room below", {0, 600, 1920, 480}, wide, {0, 200, 500, 400}},
      {"right, narrowed to the room there", {0, 0, 1550, 1080}, wide, {1550, 0, 370, 400}},
      {"no side has room: where it covers least of the owner", {5, 0, 791, 570}, {0, 0, 800, 600},
       {5, 200, 500, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect placed = list_placement::besideOwner(list, minimum, c.owner, c.screen);
    EXPECT_EQ(placed, c.expected);
    // Every placement stays wholly on the screen.
    EXPECT_TRUE(c.screen.contains(placed));
  }
}

TEST(ListPlacement, ClearOfTheField) {
  const QRect wide(0, 0, 1920, 1080);
  const QRect small(0, 0, 800, 600);
  const QSize minimum(300, 150);
  struct Case {
    const char* name;
    QRect list;
    QRect field;
    QRect screen;
    QRect expected;
  };
  // Worked case 2: the list covers the field from y 300 to 324; moving down to y 325 costs 75
  // pixels, less than any other side. Case 3: below the field, y 280 to 599, leaves 320 pixels,
  // above the least height of 150, so the list shrinks to 320. Case 4: each side has only 100
  // pixels, so the list keeps its size below the field and runs off the screen.
  const Case cases[] = {
      {"not covering it: stays", {1360, 240, 500, 400}, {600, 300, 200, 25}, wide, {1360, 240, 500, 400}},
      {"covering it: the shortest way off it, whole", {500, 250, 500, 400}, {600, 300, 200, 25}, wide,
       {500, 325, 500, 400}},
      {"no side has room for it whole: shrunk where most of it stays", {0, 0, 600, 500}, {250, 250, 300, 30}, small,
       {0, 280, 600, 320}},
      {"no side has room for its least: beside the field, off the screen", {150, 150, 500, 400},
       {100, 100, 600, 400}, small, {150, 500, 500, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect placed = list_placement::clearOfField(c.list, minimum, c.field, c.screen);
    EXPECT_EQ(placed, c.expected);
    // However it is placed, the list never overlaps the field.
    EXPECT_FALSE(placed.intersects(c.field));
  }
}

// An owner narrow enough for the list to stand beside it on this screen.
TEST_F(FindingsList, OpensBesideItsOwnerAndLeavesTheFieldInView) {
  QWidget owner;
  // A narrow owner at the screen's origin so the 500-wide list has room on its right; the
  // assertion after showing stops the test on a screen too small for that.
  owner.setFixedSize(180, 300);
  auto* field = new QLineEdit(&owner);
  field->setGeometry(20, 200, 140, 25);
  owner.move(0, 0);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  // The owner is passed as the list's owner; going to any line focuses the one field.
  FindingsWindow list(QStringLiteral("Wszystkie niezgodności"), differences(), FindingsSubject::kVerification,
                      QString(), texts, dialogs, [&](const FocusTarget&) { field->setFocus(); }, &owner);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  const QRect screen = owner.screen()->availableGeometry();
  ASSERT_GE(screen.width() - owner.frameGeometry().width(), list.frameGeometry().width());

  // frameGeometry().right() is inclusive, so the list starts at the first pixel after the owner.
  EXPECT_EQ(list.frameGeometry().left(), owner.frameGeometry().right() + 1);
  EXPECT_FALSE(list.frameGeometry().intersects(owner.frameGeometry()));
  EXPECT_TRUE(screen.contains(list.frameGeometry()));
  doubleClick(*list.table(), 1);
  EXPECT_EQ(owner.focusWidget(), field);
  EXPECT_FALSE(list.frameGeometry().intersects(fieldOnScreen(field)));
}

// ---- Verify's box and the list of every difference -------------------------

namespace {

// Messages come out as their key names, with any number appended, so expectations such as
// "MSG_V_TN 5" name the key that was shown.
struct ShowAll : window_fixtures::ShownWindowWithKeyNamedMessages {

  // Settings the dialer holds as they stand, programmed into the image.
  void programmed() {
    MainWindowModel& m = menu.model();
    // The settings are replaced as a whole and then encoded; the encoder must report nothing, so
    // the image holds exactly these settings.
    DialerSettings s = m.settings();
    s.pin = "1234";
    s.smsCentre = "+48601000111";
    s.testTimes[0] = "06:15";
    s.subscribers[1].number = "+48601000222";
    s.subscribers[6].number = "+48601000777";
    s.reactions[0] = {"Uzbrojenie", "SMS", "Ab2: +48601000222", "Czuwanie"};
    s.reactions[40] = {"Test o godz A", "CLIP", "Ab7: +48601000777", ""};
    m.document().replaceSettings(s);
    ASSERT_FALSE(m.encode(texts));
    m.showSubscriber(1);
    menu.mirrorModel();
  }

  // The dialer differs in a subscriber's ring time, a row's event and a test
  // time; subscriber 5 has a number that no row calls.
  void plantDifferences() {
    // These writes go to the image only, so the window keeps ring time 30, event "Test o godz A"
    // and time 06:15 while the dialer shows 45, disarmed and 06:20.
    DeviceImage& im = menu.model().document().image();
    TimingRecord<DeviceImage>{im, 7}.setRingTime(45);
    ReactionRecord<DeviceImage>{im, 41}.setEvent(EventCode::kDisarmed);
    TestTimeWord<DeviceImage>{im, 0}.setText("06:20");
    menu.model().showSubscriber(5);
    // This number changes the window's settings, not the image, so this difference lies on the
    // window's side.
    menu.model().setNumberText("+48601000555");
    menu.model().showSubscriber(1);
    // Mirrored last, so the editors show the model after every change above.
    menu.mirrorModel();
  }

  static QString lineOf(const QTableWidget& t, int r) {
    QStringList cells;
    for (int c = 0; c < t.columnCount(); ++c) cells << t.item(r, c)->text();
    // Cells joined with tabs, as the saved text holds them.
    return cells.join('\t');
  }
};

}  // namespace

TEST_F(ShowAll, BoxOffersTheListWhichHasEveryDifference) {
  programmed();
  menu.showVerification();  // all equal: the box as it always was, no list
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "MSG_V_OK");
  // With no differences the box offers no extra button.
  EXPECT_TRUE(dialogs.shown[0].button.isEmpty());
  EXPECT_EQ(menu.findingsWindow(), nullptr);

  plantDifferences();
  menu.showVerification();  // OK pressed: the first difference, no list
  ASSERT_EQ(dialogs.shown.size(), 2u);
  // The first difference is subscriber 5's number, and the box offers the list under MSG_V_ALL; no
  // answer is scripted, so that button is not pressed.
  EXPECT_EQ(dialogs.shown[1].text, "MSG_V_TN 5");
  EXPECT_EQ(dialogs.shown[1].button, "MSG_V_ALL");
  EXPECT_EQ(menu.findingsWindow(), nullptr);
  // The box still focuses the field of its first difference.
  EXPECT_EQ(menu.focusWidget(), menu.EditNumer);

  // This scripted answer presses the box's extra button, which opens the list.
  dialogs.buttonAnswers.push_back(true);
  menu.showVerification();
  FindingsWindow* list = menu.findingsWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->windowTitle(), "MSG_V_LIST (4)");
  const QTableWidget& t = *list->table();
  ASSERT_EQ(t.rowCount(), 4);
  // Number first, then ring time, row event and test time, each with its window value before its
  // dialer value.
  EXPECT_EQ(lineOf(t, 0), "MSG_V_TN 5\t+48601000555\t+48\tMSG_V_N_AB");
  EXPECT_EQ(lineOf(t, 1), "MSG_V_TR 7\t30 s\t45 s\t");
  EXPECT_EQ(lineOf(t, 2), "MSG_V_LW 41\tTest o godz A\tRozbrojenie\t");
  EXPECT_EQ(lineOf(t, 3), "MSG_V_LT A\t06:15\t06:20\t");
  // The box's first difference is still brought into view.
  EXPECT_EQ(menu.TabControlTelefony->currentIndex(), 4);

  // A later verify replaces the list.
  menu.showVerification();
  // The old list goes away only once pending events run; this verify pressed no button, so no new
  // list replaces it.
  QApplication::processEvents();
  EXPECT_EQ(menu.findingsWindow(), nullptr);
}

TEST_F(ShowAll, LineBringsItsFieldIntoViewAndFocusesItsEditor) {
  programmed();
  plantDifferences();
  dialogs.buttonAnswers.push_back(true);
  menu.showVerification();
  FindingsWindow* list = menu.findingsWindow();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  QTableWidget& t = *list->table();

  // Subscriber 7's ring time, by double-click: its tab shown, its spin box focused.
  doubleClick(t, 1);
  // Tab 6 holds subscriber 7; the spin box shows the window's 30, not the dialer's 45.
  EXPECT_EQ(menu.TabControlTelefony->currentIndex(), 6);
  EXPECT_EQ(menu.SpinEditDzwonPrzez->value(), 30);
  EXPECT_EQ(menu.focusWidget(), menu.SpinEditDzwonPrzez);
  EXPECT_TRUE(list->isVisible());

  // Row 41's event, by Enter: the row selected and its editors loaded.
  t.setFocus();
  t.setCurrentCell(2, 0);
  QTest::keyClick(&t, Qt::Key_Return);
  // The grid counts rows from 0, the model from 1: grid row 40 is reaction row 41.
  EXPECT_EQ(menu.StringGridReakcje->currentRow(), 40);
  EXPECT_EQ(menu.model().currentRow, 41);
  EXPECT_EQ(menu.ComboBoxWarunek->currentText(), "Test o godz A");
  EXPECT_EQ(menu.focusWidget(), menu.StringGridReakcje);

  // Test time A.
  t.setCurrentCell(3, 0);
  QTest::keyClick(&t, Qt::Key_Enter);
  // Test time A is the first time box.
  EXPECT_EQ(menu.focusWidget(), menu.MaskEditTime[0]);

  // Subscriber 5's number, back on another tab.
  doubleClick(t, 0);
  // Subscriber 5's tab, with the number typed into the window.
  EXPECT_EQ(menu.TabControlTelefony->currentIndex(), 4);
  EXPECT_EQ(menu.EditNumer->text(), "+48601000555");
  EXPECT_EQ(menu.focusWidget(), menu.EditNumer);
}

// Wherever the main window stands, the list opens beside it where a side of
// the screen has room for it, and over it where none has; either way it
// leaves uncovered the field the box showed first and every field a line
// brings into view.
TEST_F(ShowAll, ListLeavesEveryFieldItBringsIntoViewUncovered) {
  programmed();
  plantDifferences();
  const QRect screen = menu.screen()->availableGeometry();
  struct Case {
    const char* name;
    int top;      // the main window's
    bool beside;  // a side of the screen has room for the list
  };
  const Case cases[] = {
      {"at the top of the screen: room below it", screen.top(), true},
      {"in the middle: no room above or below it", screen.top() + (screen.height() - menu.frameGeometry().height()) / 2,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu.move(screen.left(), c.top);
    dialogs.buttonAnswers.push_back(true);
    menu.showVerification();
    FindingsWindow* list = menu.findingsWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const QRect window = menu.frameGeometry();
    // Neither the left nor the right has room even for the list's least width, so only above,
    // below or over the window remain; a wider screen stops the test here.
    ASSERT_LT(std::max(screen.right() - window.right(), window.left() - screen.left()),
              list->minimumSizeHint().width());
    // Beside the window means not overlapping it; over it means overlapping.
    EXPECT_EQ(list->frameGeometry().intersects(window), !c.beside);
    EXPECT_TRUE(screen.contains(list->frameGeometry()));

    ASSERT_EQ(menu.focusWidget(), menu.EditNumer);
    EXPECT_FALSE(list->frameGeometry().intersects(fieldOnScreen(menu.EditNumer)));
    QTableWidget& t = *list->table();
    // Row 2 comes twice, reached again after the other lines have moved the window to other tabs.
    for (int row : {1, 2, 3, 0, 2}) {
      SCOPED_TRACE(row);
      doubleClick(t, row);
      QWidget* field = menu.focusWidget();
      ASSERT_NE(field, nullptr);
      // The field must lie inside the main window and outside the list.
      EXPECT_TRUE(window.contains(fieldOnScreen(field)));
      EXPECT_FALSE(list->frameGeometry().intersects(fieldOnScreen(field)))
          << field->objectName().toStdString() << " under the list";
    }
    // Each case closes its list and lets it go before the next verify opens a fresh one.
    list->close();
    QApplication::processEvents();
  }
}

// The list of differences, printed, says that the settings were compared with the dialer's.
TEST_F(ShowAll, PrintedListSaysTheSettingsWereComparedWithTheDialers) {
  QTemporaryDir dir;
  programmed();
  plantDifferences();
  dialogs.buttonAnswers.push_back(true);
  menu.showVerification();
  FindingsWindow* list = menu.findingsWindow();
  ASSERT_NE(list, nullptr);
  dialogs.printToPdf = dir.filePath("lista.pdf");
  list->printButton()->click();
  const QStringList lines = pdfText(dialogs.printToPdf).split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0].trimmed(), "MSG_V_LIST (4)");
  // A document never saved names its file with the untitled message.
  EXPECT_EQ(lines[1].trimmed(), "Plik ustawień: MSG_Q_UNTITLED");
  EXPECT_EQ(lines[3].trimmed(), QStringLiteral("Porównano ustawienia w oknie z ustawieniami odczytanymi z dialera"));
}
