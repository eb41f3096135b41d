#pragma once
// Start-up: the three windows created in their order, the texts brought in
// from the language file, and the settings reset once more so that the
// file's prefix and lists take effect.

#include <QString>
#include <memory>

#include "core/TextTable.h"
#include "platform/InstallPaths.h"
#include "ui/MainWindow.h"
#include "ui/AboutWindow.h"
#include "ui/ProgrammingWindow.h"

namespace daverar {

class Dialogs;

// The main window goes before the texts it refers to, and takes its dialogs
// with it: they are its children.
struct Windows {
  std::unique_ptr<TextTable> texts;
  std::unique_ptr<MainWindow> mainWindow;
  ProgrammingWindow* programming = nullptr;  // owned by mainWindow
  AboutWindow* about = nullptr;              // owned by mainWindow
};

// Runs start-up with the language file and the options file where `places`
// says. When the language file cannot be read, the error is shown through
// dialogs and nothing is returned: the program must end before any window is shown.
std::unique_ptr<Windows> startUp(Dialogs& dialogs, const FilePlaces& places);
// The same with both files in the given working directory.
std::unique_ptr<Windows> startUp(Dialogs& dialogs, const QString& workingDirectory);

}  // namespace daverar
