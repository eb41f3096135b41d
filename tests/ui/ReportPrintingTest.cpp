// The report printed through Qt into a real PDF, read back with pdftotext.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/DialerSettings.h"
#include "support/ScriptedDialogs.h"
#include "platform/Dialogs.h"
#include "platform/QtPrinter.h"
#include "platform/ReportPrinting.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "support/FileSizeLimit.h"
#include "support/Succeeded.h"

using namespace daverar;

namespace {

struct ReportPrinting : ::testing::Test {
  QTemporaryDir dir;
  TextTable texts;
  ScriptedDialogs dialogs;
  MainWindow menu{texts, dialogs};

  static QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

}  // namespace

TEST_F(ReportPrinting, PrintsToPdfAndThePreviewShowsTheSame) {
  menu.Drukuj1->trigger();  // dialog cancelled
  EXPECT_EQ(dialogs.printDialogs, 1);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  MainWindowModel& m = menu.model();
  DialerSettings s = m.settings();
  s.pin = "1234";
  s.subscribers[2] = {"+48601000333", 45, 20, 2, false};
  s.reactions[4] = {"Pobudzenie We 1", "SMS", "Ab3: +48601000333", "W\xB3" "amanie strefa \xBF\xF3\xB3ta"};
  m.document().replaceSettings(s);
  m.document().savedAs(dir.filePath("klient.MVL").toStdString());
  dialogs.printToPdf = dir.filePath("report.pdf");
  menu.Drukuj1->trigger();
  ASSERT_TRUE(QFile::exists(dialogs.printToPdf));
  const QString text = pdfText(dialogs.printToPdf);
  EXPECT_TRUE(text.contains("Ustawienia dialera DAVERAR " + dir.filePath("klient.MVL"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("3\\s+\\+48601000333\\s+45s\\s+20s\\s+2"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Włamanie strefa żółta"))) << text.toStdString();
  EXPECT_TRUE(text.contains("Strona 1 z 1"));

  dialogs.previewToPdf = dir.filePath("preview.pdf");
  menu.Podgladwydruku1->trigger();
  EXPECT_EQ(dialogs.previews, 1);
  EXPECT_EQ(pdfText(dialogs.previewToPdf), text);
}

TEST_F(ReportPrinting, UnwritableOutputIsReported) {
  dialogs.printToPdf = dir.filePath("no-such-folder/report.pdf");
  menu.Drukuj1->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].isError);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(toQt(texts.text("MSG_F_PRINT")) + "\n"));
  EXPECT_TRUE(dialogs.shown[0].text.contains("report.pdf"));
}

// Numbers of 60 digits on A6: the report ends, every page carries its footer,
// and no word stands outside the half-inch margins.
TEST_F(ReportPrinting, SixtyDigitNumbersOnA6EndAndStayOnThePage) {
  MainWindowModel& m = menu.model();
  const std::string number = "+48" + std::string("123456789012345678901234567890123456789012345678901234567");
  ASSERT_EQ(number.size(), 60u);
  DialerSettings s = m.settings();
  for (int k = 1; k <= 8; ++k) s.subscribers[k - 1].number = number;
  for (int row = 0; row < 64; row += 2)
    s.reactions[row] = {"Pobudzenie We 1", "SMS", targetText("Ab", row % 8 + 1, number),
                        "Alarm w strefie pierwszej, prosze sprawdzic czujki"};
  m.document().replaceSettings(s);  // the target list follows the numbers

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("a6.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A6));
  ASSERT_TRUE(succeeded(printSettingsReport(printer, m.document(), texts)));

  QProcess p;
  p.start("pdftotext", {"-bbox", dir.filePath("a6.pdf"), "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpression pageBox(R"re(<page width="([\d.]+)")re");
  const QRegularExpression wordBox(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  const double width = pageBox.match(boxes).captured(1).toDouble();
  EXPECT_NEAR(width, 297.6, 1.0);  // A6 in points
  int words = 0;
  for (auto it = wordBox.globalMatch(boxes); it.hasNext(); ++words) {
    const auto w = it.next();
    EXPECT_GE(w.captured(1).toDouble(), 36.0 - 1.0) << w.captured(3).toStdString();
    EXPECT_LE(w.captured(2).toDouble(), width - 36.0 + 1.0) << w.captured(3).toStdString();
  }
  EXPECT_GT(words, 100);

  const QString text = pdfText(dir.filePath("a6.pdf"));
  const int pages = static_cast<int>(text.count(QStringLiteral("\f")));
  ASSERT_GT(pages, 1);
  for (int page = 1; page <= pages; ++page)
    EXPECT_TRUE(text.contains(QStringLiteral("Strona %1 z %2").arg(page).arg(pages))) << page;
}

// A PIN far longer than the dialer takes, as only a settings file brings it:
// the report prints every digit of it, once and in order, over many lines.
TEST_F(ReportPrinting, LongPinIsPrintedWholeInOrder) {
  std::string pin;
  for (int i = 0; i < 5000; ++i) pin += static_cast<char>('0' + (i * 7 + 3) % 10);
  MainWindowModel& m = menu.model();
  DialerSettings s = m.settings();
  s.pin = pin;
  m.document().replaceSettings(s);
  ASSERT_EQ(m.document().settings().pin, pin);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("pin.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  ASSERT_TRUE(succeeded(printSettingsReport(printer, m.document(), texts)));
  // The words of digits alone, in order, without the page footers that
  // stand between the PIN's lines where a page ends inside it.
  QString text = pdfText(dir.filePath("pin.pdf"));
  text.remove(QRegularExpression(R"(Strona \d+ z \d+)"));
  QString digits;
  for (auto it = QRegularExpression(R"((?<!\S)\d+(?!\S))").globalMatch(text); it.hasNext();) digits += it.next().captured();
  EXPECT_TRUE(digits.contains(QString::fromStdString(pin))) << digits.toStdString();
}

// The report prints a file's field whole, so the window shows it whole too,
// however long: a line edit keeps only 32,767 characters unless told
// otherwise, and an edit of the box would then drop the rest.
TEST_F(ReportPrinting, TheWindowHoldsALongFieldAsWholeAsTheReportPrintsIt) {
  const std::string pin(40000, '7');
  const std::string sms(40000, 'x');
  MainWindowModel& m = menu.model();
  DialerSettings s = m.settings();
  s.pin = pin;
  s.reactions[1] = {"Uzbrojenie", "SMS", "Ab1: +48", sms};
  m.document().replaceSettings(s);
  m.selectRow(2);
  menu.mirrorModel();
  EXPECT_EQ(menu.EditPIN->text().size(), 40000);
  EXPECT_EQ(menu.EditSMS->text().size(), 40000);

  menu.show();
  menu.EditPIN->setFocus();
  menu.EditPIN->end(false);
  QTest::keyClick(menu.EditPIN, Qt::Key_Backspace);
  EXPECT_EQ(m.settings().pin, std::string(39999, '7'));
}

// The report finds the longest start of a text that fits a line by a search
// that takes a longer start never to be narrower than a shorter one. The
// report's face keeps to that for the Polish letters and the pairs a font
// kerns, at the resolutions of the preview, a printer and a PDF.
TEST(ReportFont, AStartOfATextIsNeverNarrowerThanAShorterOne) {
  std::string text = "AVAWAYTaToTeVaWaYoLTP.F,r.y.f\"L'Av'AT\xB3\xB9\xEA\xBF\x9F\xF3\x9C\xE6\xF1 \xA3\xA5\xCA\xAF\x8F\xD3\x8C\xC6\xD1";
  for (int c = 0x20; c <= 0xFF; ++c) text += static_cast<char>(c);
  for (const int dpi : {96, 300, 600, 1200}) {
    SCOPED_TRACE(dpi);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(dpi);
    QtPrinter printer(pdf);
    printer.setFont("Times New Roman", 10);
    int before = 0;
    for (std::size_t n = 1; n <= text.size(); ++n) {
      const int width = printer.textWidth(std::string_view(text).substr(0, n));
      EXPECT_GE(width, before) << n;
      before = width;
    }
  }
}

// A PDF that cannot be written whole (a size limit, as a full disk) is reported
// in the error box and the old PDF keeps every byte, from Print and from the
// print of the preview alike.
TEST_F(ReportPrinting, PdfCutShortIsReportedAndTheOldPdfKept) {
  MainWindowModel& m = menu.model();
  DialerSettings s = m.settings();
  for (int row = 0; row < 64; ++row) s.reactions[row] = {"Uzbrojenie", "SMS", "Ab1: +48", std::string(56, 'x')};
  m.document().replaceSettings(s);
  const QString pdf = dir.filePath("report.pdf");
  const QByteArray old = "%PDF-1.4 the report printed yesterday\n";
  struct Case {
    const char* name;
    QAction* action;
  };
  const Case cases[] = {{"print", menu.Drukuj1}, {"preview", menu.Podgladwydruku1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      QFile file(pdf);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(file.write(old), old.size());
    }
    dialogs.shown.clear();
    dialogs.printToPdf = pdf;
    dialogs.previewToPdf = pdf;
    {
      const FileSizeLimit limit(4096);  // a report of two pages is far larger
      c.action->trigger();
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].isError);
    EXPECT_TRUE(dialogs.shown[0].text.contains("report.pdf")) << dialogs.shown[0].text.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
  }

  // Without the limit the same report replaces the old one.
  dialogs.shown.clear();
  menu.Drukuj1->trigger();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(pdfText(pdf).contains(QRegularExpression("Strona 2 z [2-9]")));
}

// ---- the print preview ------------------------------------------------------

namespace {

// Boxes recorded as in every window test, but the print preview is the real one.
struct RealPreview : ScriptedDialogs {
  void showPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override {
    QtDialogs().showPrintPreview(parent, printer, paint);
  }
};

struct PdfPages {
  int count = 0;
  QSizeF size;  // of the first page, in points
};

PdfPages pdfPages(const QString& pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  EXPECT_TRUE(p.waitForFinished(30000));
  const QString info = QString::fromUtf8(p.readAllStandardOutput());
  const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
  const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
  EXPECT_TRUE(pages.hasMatch() && size.hasMatch()) << info.toStdString();
  return {pages.captured(1).toInt(), QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}

}  // namespace

// The paper chosen in the preview's page setup is what its print button
// prints on, even when the print dialog has meanwhile set the printer up for
// a printer of A4 portrait alone: the pages the preview showed, on their paper.
TEST(ReportPreview, PrintsOnThePaperOfThePagesItShowed) {
  struct Case {
    const char* name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
  };
  const Case cases[] = {
      {"A6", QPageSize::A6, QPageLayout::Portrait},
      {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
      {"A5 landscape", QPageSize::A5, QPageLayout::Landscape},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextTable texts;
    RealPreview dialogs;
    MainWindow menu{texts, dialogs};
    DialerSettings s = menu.model().settings();
    for (int row = 0; row < 40; ++row) s.reactions[row] = {"Uzbrojenie", "SMS", "Ab1: +48", "Alarm w strefie pierwszej"};
    menu.model().document().replaceSettings(s);
    const QString pdf = dir.filePath(QString::fromLatin1(c.name) + ".pdf");

    int shownPages = 0;
    QTimer::singleShot(0, &menu, [&] {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      auto* pages = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
      if (!pages) {
        ADD_FAILURE() << "no print preview";
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        return;
      }
      QPrinter& printer = *preview->printer();
      // The operator's page setup, and the preview drawn afresh.
      printer.setPageSize(QPageSize(c.size));
      printer.setPageOrientation(c.orientation);
      pages->updatePreview();
      shownPages = pages->pageCount();
      // The print dialog: a printer of A4 portrait, printing into a PDF file;
      // then what its Print does in the preview.
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPageOrientation(QPageLayout::Portrait);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      pages->print();
      preview->accept();
    });
    menu.Podgladwydruku1->trigger();
    EXPECT_EQ(dialogs.previews, 0);  // the real preview, not the scripted one
    EXPECT_TRUE(dialogs.shown.empty());

    ASSERT_GT(shownPages, 0);
    const PdfPages printed = pdfPages(pdf);
    QSizeF paper = QPageSize(c.size).size(QPageSize::Point);
    if (c.orientation == QPageLayout::Landscape) paper.transpose();
    EXPECT_NEAR(printed.size.width(), paper.width(), 1.0);
    EXPECT_NEAR(printed.size.height(), paper.height(), 1.0);
    EXPECT_EQ(printed.count, shownPages);
  }
}
