// Whole-file reads and writes against real faults: a file-size limit in the
// middle of a write, FIFOs and devices in place of files, links.

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/FileSizeLimit.h"
#include "support/Succeeded.h"

using namespace daverar;

namespace {

// Fixture over a fresh temporary folder; entries lists everything in it, hidden names included, so
// any file left behind by a write is caught.
struct Files : ::testing::Test {
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
  // The ASSERT inside this void helper ends only the helper, so a failed write also shows up in
  // the test's later comparisons.
  void put(const char* name, const std::string& data) {
    ASSERT_TRUE(succeeded(writeWholeFile(path(name), data)));
  }
  // A failed read comes back as "<reason>", so a comparison with the expected content prints the
  // error instead of an empty string.
  std::string get(const char* name) {
    const Result<QByteArray> data = readWholeFile(path(name));
    return data ? std::string(bytesOf(*data)) : "<" + data.error().toStdString() + ">";
  }
};

}  // namespace

TEST_F(Files, FailedWriteIsReportedAndKeepsTheOldFileWhole) {
  const std::string old(3000, 'o');
  // Sizes below the write buffer, at it and above it: each has failed differently.
  for (std::size_t size : {4808u, 16384u, 100000u}) {
    put("target", old);
    // The lambda scopes FileSizeLimit, so the limit is lifted before the checks run and before the
    // next round's put restores the old content.
    const Result<> written = [&] {
      FileSizeLimit limit(1024);
      return writeWholeFile(path("target"), std::string(size, 'n'));
    }();
    ASSERT_FALSE(written) << size;
    EXPECT_FALSE(written.error().isEmpty()) << size;
    // The target must still hold all 3000 bytes of 'o', not a truncated or partly replaced
    // version.
    EXPECT_EQ(get("target"), old) << size;
    EXPECT_EQ(entries(), QStringList{"target"}) << "no temporary file left behind, " << size;
  }
}

// checkWritable is a trial write: under a 1024-byte limit it refuses 4808 bytes but allows 512,
// allows 4808 once the limit is gone, leaves no file behind, and fails when the parent folder is
// missing.
TEST_F(Files, TrialWriteFindsTheLimitBeforeTheRealOne) {
  {
    FileSizeLimit limit(1024);
    EXPECT_FALSE(checkWritable(path("image"), 4808));
    EXPECT_TRUE(succeeded(checkWritable(path("image"), 512)));
  }
  EXPECT_TRUE(succeeded(checkWritable(path("image"), 4808)));
  EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
  EXPECT_FALSE(checkWritable(path("no-folder/image"), 4808));
}

TEST_F(Files, WhatIsNotARegularFileIsNeverReadNorReplaced) {
  // A named pipe with mode 0600; reading it with no writer would block.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  for (const QString& p : {path("fifo"), path("folder"), QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
    QElapsedTimer clock;
    clock.start();
    const Result<QByteArray> read = readWholeFile(p);
    ASSERT_FALSE(read) << p.toStdString();  // a FIFO would block, /dev/zero never end
    EXPECT_EQ(read.error(), "not a regular file") << p.toStdString();
    // The 5-second bound catches a read that blocked or streamed before refusing.
    EXPECT_LT(clock.elapsed(), 5000);
    // Writes are tried only on the test's own FIFO and folder, never on the system devices.
    if (p.startsWith(dir.path())) {
      EXPECT_FALSE(writeWholeFile(p, "x")) << p.toStdString();
      EXPECT_FALSE(checkWritable(p, 1)) << p.toStdString();
    }
  }
  // After the refused writes the FIFO and the folder must still be what they were, not replaced by
  // regular files.
  EXPECT_FALSE(QFileInfo(path("fifo")).isFile());
  EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

// The second argument is a byte limit: a 100-byte file passes with a limit of 100, fails with 99,
// and the error names the limit.
TEST_F(Files, ReadsStopAtTheLimit) {
  put("f", std::string(100, 'x'));
  const Result<QByteArray> whole = readWholeFile(path("f"), 100);
  ASSERT_TRUE(succeeded(whole));
  EXPECT_EQ(whole->size(), 100);
  const Result<QByteArray> over = readWholeFile(path("f"), 99);
  ASSERT_FALSE(over);
  EXPECT_TRUE(over.error().contains("99")) << over.error().toStdString();
}

// Writing through a symlink changes the target and keeps the link; sameFile compares identity, so
// the symlink, a hard link and a "./" path match, while a missing path and a distinct file with
// equal content do not.
TEST_F(Files, LinksAreFollowedAndKept) {
  put("real", "old");
  ASSERT_TRUE(QFile::link(path("real"), path("link")));
  put("link", "new");
  EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
  EXPECT_EQ(get("real"), "new");

  ASSERT_EQ(::link(QFile::encodeName(path("real")).constData(), QFile::encodeName(path("hard")).constData()), 0);
  EXPECT_TRUE(sameFile(path("real"), path("link")));
  EXPECT_TRUE(sameFile(path("real"), path("hard")));
  EXPECT_TRUE(sameFile(path("real"), dir.path() + "/./real"));
  EXPECT_FALSE(sameFile(path("real"), path("other")));
  put("other", "new");
  EXPECT_FALSE(sameFile(path("real"), path("other")));
}

// makeFolder creates missing parents and succeeds on an existing folder without touching what is
// inside it.
TEST_F(Files, FolderIsMadeWithWhatIsMissingAboveIt) {
  EXPECT_TRUE(succeeded(makeFolder(path("a/b/c"))));
  EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
  EXPECT_TRUE(succeeded(makeFolder(path("a/b/c"))));  // already there
  put("a/b/c/kept", "x");
  EXPECT_TRUE(succeeded(makeFolder(path("a/b/c"))));
  EXPECT_EQ(get("a/b/c/kept"), "x");

  // A file where the folder or one above it should be is left as it is.
  put("file", "old");
  // "file/below" fails because a regular file sits where a parent folder should be; in both cases
  // that file keeps its content.
  for (const char* name : {"file", "file/below"}) {
    const Result<> made = makeFolder(path(name));
    ASSERT_FALSE(made) << name;
    EXPECT_FALSE(made.error().isEmpty()) << name;
    EXPECT_EQ(get("file"), "old") << name;
  }
}

// A path that names an open descriptor is written through it as it stands: an
// append descriptor appends and its file is never replaced; a descriptor open
// only for reading is refused before anything is written.
TEST_F(Files, DescriptorsNamedByPathAreWrittenThrough) {
  // namedDescriptor accepts only /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N; another
  // process's fd path, "-", a trailing component and a relative path all give nullopt.
  const struct { const char* path; std::optional<int> fd; } names[] = {
      {"/dev/stdout", 1}, {"/dev/stderr", 2}, {"/dev/fd/7", 7}, {"/proc/self/fd/12", 12},
      {"/dev/fd/x", std::nullopt}, {"/proc/1/fd/1", std::nullopt}, {"-", std::nullopt},
      {"/dev/stdout/x", std::nullopt}, {"fd/1", std::nullopt},
  };
  for (const auto& n : names) EXPECT_EQ(namedDescriptor(QString::fromLatin1(n.path)), n.fd) << n.path;

  put("log", "the log so far\n");
  const QByteArray name = QFile::encodeName(path("log"));
  // Two descriptors on one file: one for appending writes, one for reading only.
  const int append = ::open(name.constData(), O_WRONLY | O_APPEND);
  const int readOnly = ::open(name.constData(), O_RDONLY);
  ASSERT_GE(append, 0);
  ASSERT_GE(readOnly, 0);
  // The inode is recorded before writing, to prove afterwards that the file was appended to and
  // not replaced.
  struct stat before {};
  ASSERT_EQ(::stat(name.constData(), &before), 0);
  // Each path form writes once through the append descriptor, two added lines in all; both the
  // trial and the real write through the read-only descriptor are refused.
  for (const QString& through : {QStringLiteral("/dev/fd/%1"), QStringLiteral("/proc/self/fd/%1")}) {
    EXPECT_TRUE(succeeded(checkWritable(through.arg(append), 4808)));
    EXPECT_TRUE(succeeded(writeWholeFile(through.arg(append), "one line more\n")));
    EXPECT_FALSE(checkWritable(through.arg(readOnly), 4808));
    EXPECT_FALSE(writeWholeFile(through.arg(readOnly), "lost\n"));
  }
  struct stat after {};
  ASSERT_EQ(::stat(name.constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one renamed over it";
  // One added line per path form; "lost" never appears.
  EXPECT_EQ(get("log"), "the log so far\none line more\none line more\n");
  EXPECT_EQ(entries(), QStringList{"log"});
  ::close(append);
  ::close(readOnly);
}
