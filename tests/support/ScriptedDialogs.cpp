/*
 * Stands in for the two print dialogs: each call is counted, an empty PDF path acts as the
 * operator cancelling, and otherwise the output goes into that PDF file.
 */
#include "support/ScriptedDialogs.h"

#include <QPrinter>

namespace daverar {

bool ScriptedDialogs::choosePrinter(QWidget*, QPrinter& printer) {
  ++printDialogs;
  if (printToPdf.isEmpty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printToPdf);
  return true;
}

void ScriptedDialogs::showPrintPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  ++previews;
  if (previewToPdf.isEmpty()) return;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(previewToPdf);
  paint(&printer);
}

}  // namespace daverar
