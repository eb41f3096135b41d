#include "platform/InstallPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/LanguageFile.h"

namespace daverar {

namespace {

QString languageFileName() {
  return QString::fromLatin1(kLanguageFileName.data(), static_cast<int>(kLanguageFileName.size()));
}

}  // namespace

FilePlaces findFilePlaces(const QString& workingDirectory, const QString& programDirectory,
                          const QString& configFolder) {
  const QString own = QDir(workingDirectory).filePath(languageFileName());
  if (!QFileInfo::exists(own) && !programDirectory.isEmpty()) {
    const QString shipped =
        QDir::cleanPath(QDir(programDirectory).filePath(QStringLiteral("../share/daverar/") + languageFileName()));
    if (QFileInfo(shipped).isFile()) return {shipped, configFolder, true};
  }
  // The working directory's file, or none: then the error names the file the program looked for first.
  return {own, workingDirectory, false};
}

QString programDirectory() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString userConfigFolder() {
  // ~/.config (or $XDG_CONFIG_HOME) and the program's own folder in it,
  // named alike with or without an application object.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("daverar"));
}

}  // namespace daverar
