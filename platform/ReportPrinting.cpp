#include "platform/ReportPrinting.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QPdfWriter>
#include <QPrinter>

#include "core/SettingsReport.h"
#include "platform/Files.h"
#include "platform/QtPrinter.h"
#include "platform/TextCodec.h"

namespace daverar {

namespace {

// Qt's PDF engine neither reports a write that fails nor keeps the old file:
// the report is drawn into memory with the printer's page and resolution, and
// the bytes go to the file through the complete-or-untouched writer.
Result<> printToPdfFile(QPrinter& printer, const ReportInput& input) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setResolution(printer.resolution());
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    QtPrinter device(pdf);
    if (!printSettingsReport(input, device)) return Failure{QStringLiteral("the PDF could not be drawn")};
  }
  return writeWholeFile(printer.outputFileName(), bytesOf(buffer.data()));
}

}  // namespace

QString printDate() { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }

Result<> printSettingsReport(QPrinter& printer, const DialerDocument& document, const TextTable& texts) {
  const QString file = QDir::toNativeSeparators(QString::fromStdString(document.fileName()));
  const ReportInput input{document.settings(), document.lists(), document.targetList(), texts, fromQt(file),
                          fromQt(printDate())};
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return printToPdfFile(printer, input);

  QtPrinter device(printer);
  if (printSettingsReport(input, device)) return {};
  return Failure{QStringLiteral("the printing system did not take the report")};
}

}  // namespace daverar
