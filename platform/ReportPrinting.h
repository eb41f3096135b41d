#pragma once
// The settings report of a main-window model on a QPrinter: the one print
// path of the window's "Drukuj", its preview and daverar-cli report.

#include "core/MainWindowModel.h"
#include "core/TextTable.h"

class QPrinter;

namespace daverar {

// False when the printing system refused the document.
bool printSettingsReport(QPrinter& printer, const MainWindowModel& model, const TextTable& texts);

}  // namespace daverar
