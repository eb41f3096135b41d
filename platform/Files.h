#pragma once
// Whole files in and out.
//
// Reading takes regular files only (a FIFO or a device such as /dev/zero would
// block or never end) and no more than the largest size the file can validly
// have. Writing goes to a temporary file beside the target that replaces it
// only when every byte is on disk, so a failure (a full disk, a file-size
// limit) never destroys the old file and is always reported. Failures come
// back as a Result with the system's reason.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

#include "platform/Result.h"

namespace daverar {

// Largest sizes read. A settings file holds 315 short lines and a language
// file some 400; both limits leave ample room for long texts.
inline constexpr qint64 kSettingsFileLimit = 1 << 20;
inline constexpr qint64 kLanguageFileLimit = 1 << 20;
inline constexpr qint64 kOptionsFileLimit = 64 << 10;

// A write past the file-size limit (`ulimit -f`) fails with EFBIG and is
// reported like a full disk, instead of SIGXFSZ ending the program before
// anything is said or kept. Both programs call this first.
void reportWritesPastTheSizeLimit();

// The open descriptor an output path names (/dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N), or nothing for a file's own name. Such an
// output is written through the descriptor, never replaced: appending to it
// (`>> log.txt`) then appends.
std::optional<int> namedDescriptor(const QString& path);

Result<QByteArray> readWholeFile(const QString& path, qint64 maxSize = kSettingsFileLimit);

// Complete or untouched. A path that names a descriptor is written through
// it, as it stands. An existing target that is not a regular file is
// refused; a link is followed and the file it names is replaced. When the
// folder cannot take a temporary file but the file itself is writable, the
// file is rewritten in place, and put back as it was if that fails.
Result<> writeWholeFile(const QString& path, std::string_view data);

// Whether writeWholeFile(path, ...) of `size` bytes can succeed now: the
// target's folder takes a file of that size (full disks and size limits show
// up here), or the target is a writable regular file. Writes nothing lasting.
Result<> checkWritable(const QString& path, qint64 size);

// The folder, and any folder above it that is missing; a folder already there
// is fine. Fails with the system's reason (a file in the way, no permission).
Result<> makeFolder(const QString& path);

// Both paths name one file (the same path, a link to it or a hard link).
bool sameFile(const QString& a, const QString& b);

inline std::string_view bytesOf(const QByteArray& data) {
  return std::string_view(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace daverar
