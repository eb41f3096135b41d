#pragma once
// The settings report of a document on a QPrinter: the one print
// path of the window's "Drukuj", its preview and daverar-cli report; and the
// date every printout of the program carries.

#include <QString>

#include "core/DialerDocument.h"
#include "core/TextTable.h"
#include "platform/Result.h"

class QPrinter;

namespace daverar {

// Fails, with the reason, when the printing system refused the report or
// could not finish it. A printer that prints to a PDF file replaces that file
// only with a complete report: on failure an existing file keeps its bytes.
Result<> printSettingsReport(QPrinter& printer, const DialerDocument& document, const TextTable& texts);

// The date a printout carries: today, written the way the interface's
// language writes it.
QString printDate();

}  // namespace daverar
