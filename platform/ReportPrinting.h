#pragma once
// The settings report of a main-window model on a QPrinter: the one print
// path of the window's "Drukuj", its preview and daverar-cli report.

#include <QString>

#include "core/MainWindowModel.h"
#include "core/TextTable.h"

class QPrinter;

namespace daverar {

// False, with the reason, when the printing system refused the report or
// could not finish it. A printer that prints to a PDF file replaces that file
// only with a complete report: on failure an existing file keeps its bytes.
bool printSettingsReport(QPrinter& printer, const MainWindowModel& model, const TextTable& texts, QString* reason);

}  // namespace daverar
