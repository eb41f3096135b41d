#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace daverar {

namespace {

QString notRegularReason() { return QStringLiteral("not a regular file"); }

// Every byte handed to the system, unbuffered, so a short write (a full disk,
// a file-size limit) is seen here and not lost in a buffer flushed later.
bool writeAll(QFileDevice& file, std::string_view data) {
  qint64 done = 0;
  const auto size = static_cast<qint64>(data.size());
  while (done < size) {
    const qint64 n = file.write(data.data() + done, size - done);
    if (n <= 0) return false;
    done += n;
  }
  return file.error() == QFileDevice::NoError;
}

// On disk, not only in the system's cache: a full disk may show only here.
bool syncToDisk(QFileDevice& file, QString* reason) {
#ifdef Q_OS_UNIX
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
    if (reason) *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
#else
  if (!file.flush()) {
    if (reason) *reason = file.errorString();
    return false;
  }
#endif
  return true;
}

// The target when `path` is a link: the file it names is replaced, the link kept.
QString resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) {
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    return info.symLinkTarget();  // dangling: the file is created where the link points
  }
  return path;
}

// The folder takes no new file: rewrite the file's own bytes, and put the old
// ones back if the new ones cannot all be written.
bool rewriteInPlace(const QString& path, std::string_view data, QString* reason) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    if (reason) *reason = file.errorString();
    return false;
  }
  const QByteArray old = file.readAll();
  QString syncReason;
  if (file.error() == QFileDevice::NoError && file.seek(0) && writeAll(file, data) &&
      file.resize(static_cast<qint64>(data.size())) && syncToDisk(file, &syncReason))
    return true;
  if (reason) *reason = syncReason.isEmpty() ? file.errorString() : syncReason;
  file.unsetError();
  if (file.seek(0) && writeAll(file, bytesOf(old))) file.resize(old.size());
  QString ignored;
  syncToDisk(file, &ignored);
  return false;
}

}  // namespace

std::optional<QByteArray> readWholeFile(const QString& path, QString* reason, qint64 maxSize) {
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    if (reason) *reason = notRegularReason();
    return std::nullopt;
  }
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    QByteArray data = file.read(maxSize + 1);
    if (file.error() == QFileDevice::NoError) {
      if (data.size() <= maxSize) return data;
      if (reason) *reason = QStringLiteral("the file is larger than %1 bytes").arg(maxSize);
      return std::nullopt;
    }
  }
  if (reason) *reason = file.errorString();
  return std::nullopt;
}

bool writeWholeFile(const QString& path, std::string_view data, QString* reason) {
  const QString target = resolvedTarget(path);
  const QFileInfo info(target);
  if (info.exists() && !info.isFile()) {
    if (reason) *reason = notRegularReason();
    return false;
  }

  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // Typically a folder that takes no new file, holding a file that may be written.
    if (info.exists() && info.isWritable()) return rewriteInPlace(target, data, reason);
    if (reason) *reason = file.errorString();
    return false;
  }
  QString syncReason;
  if (writeAll(file, data) && syncToDisk(file, &syncReason) && file.commit()) return true;
  if (reason) *reason = syncReason.isEmpty() ? file.errorString() : syncReason;
  file.cancelWriting();  // the temporary file is removed; the old file stays
  return false;
}

bool checkWritable(const QString& path, qint64 size, QString* reason) {
  const QString target = resolvedTarget(path);
  const QFileInfo info(target);
  if (info.exists() && !info.isFile()) {
    if (reason) *reason = notRegularReason();
    return false;
  }
  const QDir folder = info.absoluteDir();
  if (!folder.exists()) {
    if (reason) *reason = QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder.path()));
    return false;
  }
  // A trial of the full size, written as writeWholeFile would and then dropped.
  QSaveFile trial(target);
  if (trial.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const std::string zeros(static_cast<std::size_t>(size), '\0');
    QString syncReason;
    const bool written = writeAll(trial, zeros) && syncToDisk(trial, &syncReason);
    if (!written && reason) *reason = syncReason.isEmpty() ? trial.errorString() : syncReason;
    trial.cancelWriting();
    return written;
  }
  if (info.exists() && info.isWritable()) {
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) return true;
    if (reason) *reason = file.errorString();
    return false;
  }
  if (reason) *reason = trial.errorString();
  return false;
}

bool sameFile(const QString& a, const QString& b) {
#ifdef Q_OS_UNIX
  struct stat sa {};
  struct stat sb {};
  if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
  const QFileInfo ia(a);
  const QFileInfo ib(b);
  if (ia.exists() && ib.exists()) return ia.canonicalFilePath() == ib.canonicalFilePath();
  return ia.absoluteFilePath() == ib.absoluteFilePath();
}

}  // namespace daverar
