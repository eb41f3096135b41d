/*
 * Builds backup image names from a time and a settings file name, and finds a free path for a new
 * backup in a folder it makes when missing.
 */
#include "ui/DialerBackup.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Files.h"

namespace daverar {

namespace {

// Not a language text: file names stay the same whatever the language.
const QString kUnsavedSettingsName = QStringLiteral("dialer");
const QString kImageSuffix = QStringLiteral(".img");

// Only the file name is kept; an empty path gives kUnsavedSettingsName.
QString stem(const QDateTime& when, const QString& settingsFile) {
  const QString name = QFileInfo(settingsFile).fileName();
  return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QLatin1Char('_') +
         (name.isEmpty() ? kUnsavedSettingsName : name);
}

}  // namespace

QString backupFileName(const QDateTime& when, const QString& settingsFile) {
  return stem(when, settingsFile) + kImageSuffix;
}

Result<QString> newBackupPath(const QString& folder, const QDateTime& when, const QString& settingsFile) {
  // The folder is made first; if that fails, its error is passed on and no path is chosen.
  if (const Result<> made = makeFolder(folder); !made) return Failure{made.error()};
  const QDir dir(folder);
  QString path = dir.filePath(backupFileName(when, settingsFile));
  // The first name that is not yet taken is used, trying "_2" first, then "_3", and so on.
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir.filePath(stem(when, settingsFile) + QStringLiteral("_%1").arg(n) + kImageSuffix);
  return path;
}

}  // namespace daverar
