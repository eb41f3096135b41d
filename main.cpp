// DAVERAR: the configuration tool of the GSM alarm dialer.

#include <QApplication>
#include <QDir>

#include "platform/Dialogs.h"
#include "ui/StartUp.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  daverar::QtDialogs dialogs;
  auto windows = daverar::startUp(dialogs, QDir::currentPath());
  if (!windows) return 1;

  windows->mainWindow->show();
  windows->mainWindow->centreOnScreen();
  return app.exec();
}
