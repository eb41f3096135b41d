#pragma once
// The model shown in the main window's controls. Each control's change
// signal is blocked while it is set, so mirroring never runs an editing rule.

#include "core/MainWindowModel.h"
#include "ui/MainWindowForm.h"

namespace daverar {

// Everything: settings, lists, the subscriber and row editors, the table.
void mirrorModel(const MainWindowModel& model, MainWindowForm& form);

// The list editors, the subscriber tabs and the row editors' choices.
void mirrorLists(const MainWindowModel& model, MainWindowForm& form);

// The reaction table's column captions.
void mirrorHeader(const MainWindowModel& model, MainWindowForm& form);

}  // namespace daverar
