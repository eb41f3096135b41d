// DAVERAR: the configuration tool of the GSM alarm dialer.
//
//   daverar [FILE.MVL]   starts with that settings file open
//   daverar --version    prints the version
//   daverar --help       prints how to start it

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/InstallPaths.h"
#include "ui/StartUp.h"

namespace {

constexpr const char* kUsage =
    "Usage: daverar [FILE.MVL]\n"
    "The configuration tool of the DAVERAR GSM alarm dialer; starts with the settings file FILE.MVL open, if given.\n"
    "\n"
    "  --version   print the version and exit\n"
    "  --help      print this text and exit\n"
    "\n"
    "The language file Jezyk.DAN is read from the working directory, otherwise from\n"
    "share/daverar beside the installation; the options file lies beside the language\n"
    "file in the working directory, otherwise in ~/.config/daverar.\n";

// 0 when what was printed reached standard output, else 1 with the reason
// (a full disk, a file-size limit) on standard error.
int printed() {
  if (std::fflush(stdout) == 0) return 0;
  std::perror("daverar");
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before anything is written, even the usage text.
  daverar::reportWritesPastTheSizeLimit();
  // Answered before any window system is asked for: these work without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("daverar %s\n", DAVERAR_VERSION);
      return printed();
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return printed();
    }
  }

  QApplication app(argc, argv);  // takes Qt's own options (-platform, ...) out of the arguments
  QApplication::setApplicationName(QStringLiteral("daverar"));
  QApplication::setApplicationVersion(QStringLiteral(DAVERAR_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.daverar.Daverar"));

  QStringList files = app.arguments().mid(1);
  if (files.size() > 1) {
    std::fputs("daverar: one settings file at a time\n", stderr);
    std::fputs(kUsage, stderr);
    return 2;
  }
  // A file named relative to where the program was started.
  const QString file = files.isEmpty() ? QString() : QDir::current().absoluteFilePath(files.front());

  daverar::QtDialogs dialogs;
  auto windows = daverar::startUp(
      dialogs, daverar::findFilePlaces(QDir::currentPath(), daverar::programDirectory(), daverar::userConfigFolder()));
  if (!windows) return 1;

  windows->mainWindow->show();
  windows->mainWindow->centreOnScreen();
  // The file named is where the installer starts: nothing before it to undo.
  if (!file.isEmpty() && windows->mainWindow->openSettingsFile(file)) windows->mainWindow->forgetEdits();
  return app.exec();
}
