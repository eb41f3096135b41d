#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
Result<> syncToDisk(QFileDevice& file) {
#ifdef Q_OS_UNIX
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
    return Failure{QString::fromLocal8Bit(std::strerror(errno))};
#else
  if (!file.flush()) return Failure{file.errorString()};
#endif
  return {};
}

// Every byte written and on disk, or why not.
Result<> writeAndSync(QFileDevice& file, std::string_view data) {
  if (!writeAll(file, data)) return Failure{file.errorString()};
  return syncToDisk(file);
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
Result<> rewriteInPlace(const QString& path, std::string_view data) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return Failure{file.errorString()};
  const QByteArray old = file.readAll();
  if (file.error() != QFileDevice::NoError || !file.seek(0)) return Failure{file.errorString()};
  const Result<> written = [&]() -> Result<> {
    if (!writeAll(file, data) || !file.resize(static_cast<qint64>(data.size()))) return Failure{file.errorString()};
    return syncToDisk(file);
  }();
  if (written) return written;
  file.unsetError();
  if (file.seek(0) && writeAll(file, bytesOf(old))) file.resize(old.size());
  (void)syncToDisk(file);  // the old bytes back as far as they go; the failure reported is the first
  return written;
}

Result<> systemFailure() { return Failure{QString::fromLocal8Bit(std::strerror(errno))}; }

// Through the descriptor as it stands: its file is neither truncated nor
// replaced, and an append descriptor appends.
Result<> writeToDescriptor(int fd, std::string_view data) {
#ifdef Q_OS_UNIX
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return systemFailure();
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
#else
  Q_UNUSED(fd);
  Q_UNUSED(data);
  return Failure{notRegularReason()};
#endif
}

Result<> descriptorWritable(int fd) {
#ifdef Q_OS_UNIX
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return systemFailure();
  if ((flags & O_ACCMODE) == O_RDONLY) return Failure{QString::fromLocal8Bit(std::strerror(EBADF))};
  return {};
#else
  Q_UNUSED(fd);
  return Failure{notRegularReason()};
#endif
}

}  // namespace

void reportWritesPastTheSizeLimit() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::optional<int> namedDescriptor(const QString& path) {
#ifdef Q_OS_UNIX
  if (path == QLatin1String("/dev/stdout")) return STDOUT_FILENO;
  if (path == QLatin1String("/dev/stderr")) return STDERR_FILENO;
  static const QRegularExpression numbered(QStringLiteral("^/(?:dev|proc/self)/fd/(\\d{1,9})$"));
  if (const QRegularExpressionMatch m = numbered.match(path); m.hasMatch()) return m.captured(1).toInt();
#else
  Q_UNUSED(path);
#endif
  return std::nullopt;
}

Result<QByteArray> readWholeFile(const QString& path, qint64 maxSize) {
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) return Failure{notRegularReason()};
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    QByteArray data = file.read(maxSize + 1);
    if (file.error() == QFileDevice::NoError) {
      if (data.size() <= maxSize) return data;
      return Failure{QStringLiteral("the file is larger than %1 bytes").arg(maxSize)};
    }
  }
  return Failure{file.errorString()};
}

Result<> writeWholeFile(const QString& path, std::string_view data) {
  if (const std::optional<int> fd = namedDescriptor(path)) return writeToDescriptor(*fd, data);
  const QString target = resolvedTarget(path);
  const QFileInfo info(target);
  if (info.exists() && !info.isFile()) return Failure{notRegularReason()};

  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // Typically a folder that takes no new file, holding a file that may be written.
    if (info.exists() && info.isWritable()) return rewriteInPlace(target, data);
    return Failure{file.errorString()};
  }
  Result<> written = writeAndSync(file, data);
  if (written && !file.commit()) written = Failure{file.errorString()};
  if (!written) file.cancelWriting();  // the temporary file is removed; the old file stays
  return written;
}

Result<> checkWritable(const QString& path, qint64 size) {
  if (const std::optional<int> fd = namedDescriptor(path)) return descriptorWritable(*fd);
  const QString target = resolvedTarget(path);
  const QFileInfo info(target);
  if (info.exists() && !info.isFile()) return Failure{notRegularReason()};
  const QDir folder = info.absoluteDir();
  if (!folder.exists())
    return Failure{QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder.path()))};
  // A trial of the full size, written as writeWholeFile would and then dropped.
  QSaveFile trial(target);
  if (trial.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const Result<> written = writeAndSync(trial, std::string(static_cast<std::size_t>(size), '\0'));
    trial.cancelWriting();
    return written;
  }
  if (info.exists() && info.isWritable()) {
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) return {};
    return Failure{file.errorString()};
  }
  return Failure{trial.errorString()};
}

Result<> makeFolder(const QString& path) {
  std::error_code error;
  const std::filesystem::path folder(path.toStdU16String());
  std::filesystem::create_directories(folder, error);
  if (error) return Failure{QString::fromLocal8Bit(error.message())};
  // create_directories says nothing when a file of that name is there already.
  if (!std::filesystem::is_directory(folder, error))
    return Failure{QString::fromLocal8Bit(std::make_error_code(std::errc::not_a_directory).message())};
  return {};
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
