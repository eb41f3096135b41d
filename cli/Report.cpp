#include "cli/Commands.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>

#include "cli/Session.h"
#include "cli/Usage.h"
#include "platform/ReportPrinting.h"

namespace daverar::cli {

// The one command that prints, and so the one that needs the widget library.
int runReport(int& argc, char** argv) {
  int exitCode = kOk;
  const auto p = parse(argc, argv, false, false, exitCode);
  if (!p) return exitCode;
  if (p->help) return commandHelp("report");
  if (wrongFileCount(*p, 2, "report", exitCode)) return exitCode;
  const QString output = outputPath(p->files[1]);
  if (outputIsInput(p->files[0], output) || outputRefused(output)) return kError;

  // Fonts and a painter need a GUI application, but never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Session s;
  if (!s.start() || !s.open(p->files[0])) return kError;

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(output);
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (const Result<> printed = printSettingsReport(printer, s.document, s.texts); !printed) {
    printError(QStringLiteral("cannot write %1: %2").arg(output, printed.error()));
    return kError;
  }
  return kOk;
}

}  // namespace daverar::cli
