// The programs as a package installs them: binaries in usr/bin, the language
// file in usr/share/daverar, started from a folder that holds nothing of theirs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/DeviceImage.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing fixture shows up later as a
// failed comparison rather than a crash.
QByteArray contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only if the file opens truncated and every byte is written; a short write counts as a
// failure.
bool writeFile(const QString& file, const QByteArray& data) {
  QFile f(file);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

struct ProgramRun {
  int exitCode;
  QString out;
  QString err;
};

// Each test gets a fresh temporary root laid out like an install prefix: SetUp copies the built
// binaries into usr/bin, the language file into usr/share/daverar and a settings fixture into
// work, the folder the programs are started from.
struct InstalledLayout : ::testing::Test {
  QTemporaryDir root;

  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(path("usr/bin")) && QDir().mkpath(path("usr/share/daverar")) &&
                QDir().mkpath(path("work")));
    // DAVERAR_CLI, DAVERAR_GUI and DAVERAR_SOURCE_DIR come from the build; the GUI binary is
    // installed under the name daverar.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAVERAR_CLI), path("usr/bin/daverar-cli")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAVERAR_GUI), path("usr/bin/daverar")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAVERAR_SOURCE_DIR "/lang/Jezyk.DAN"), path("usr/share/daverar/Jezyk.DAN")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAVERAR_SOURCE_DIR "/tests/fixtures/default.MVL"), path("work/default.MVL")));
  }

  QString path(const QString& name) const { return root.filePath(name); }

  // Starts the installed program with work as its current folder and waits up to 60 seconds; a
  // timeout is reported with the arguments, but the exit code and output read so far are still
  // returned.
  ProgramRun run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(path("work"));
    p.start(path("usr/bin/" + program), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }
};

}  // namespace

TEST_F(InstalledLayout, CommandLineFindsTheShippedLanguageFileFromAnyFolder) {
  // The image of a settings file the dialer accepts.
  QByteArray data = contents(path("work/default.MVL"));
  // Both replacements need the fixture to hold these exact texts, CR LF included; otherwise the
  // data stays unchanged and encoding may fail.
  data.replace("PIN=????", "PIN=1234");
  data.replace("CENTRUM=+48\r\n", "CENTRUM=+48601000310\r\n");
  ASSERT_TRUE(writeFile(path("work/default.MVL"), data));

  const ProgramRun encoded = run("daverar-cli", {"encode", "default.MVL", "out.img"});
  EXPECT_EQ(encoded.exitCode, 0) << encoded.err.toStdString();
  // The written image must be exactly the device image size declared in core/DeviceImage.h.
  EXPECT_EQ(QFile(path("work/out.img")).size(), daverar::layout::kImageSize);

  // The texts are the shipped file's (Polish); a folder's own file goes first (here English).
  data.replace("PIN=1234", "PIN=????");
  // Putting the placeholder PIN back makes check exit with 1 and start its output with the
  // invalid-PIN message.
  ASSERT_TRUE(writeFile(path("work/bad.MVL"), data));
  const ProgramRun polish = run("daverar-cli", {"check", "bad.MVL"});
  EXPECT_EQ(polish.exitCode, 1);
  EXPECT_TRUE(polish.out.startsWith(QStringLiteral("Nieprawidłowy PIN"))) << polish.out.toStdString();

  QByteArray english = contents(path("usr/share/daverar/Jezyk.DAN"));
  english.replace("DEF_LENG=POLSKI", "DEF_LENG=ENGLISH");
  // A Jezyk.DAN in the working folder wins over the shipped one, so a copy there with DEF_LENG
  // switched turns the messages English.
  ASSERT_TRUE(writeFile(path("work/Jezyk.DAN"), english));
  const ProgramRun local = run("daverar-cli", {"check", "bad.MVL"});
  EXPECT_TRUE(local.out.startsWith(QStringLiteral("Invalid PIN"))) << local.out.toStdString();
}

// Both programs tell their version without a language file or a display.
TEST_F(InstalledLayout, BothProgramsPrintTheirVersion) {
  // With the shipped language file gone, --version must still succeed, and the GUI must answer it
  // without a display.
  ASSERT_TRUE(QFile::remove(path("usr/share/daverar/Jezyk.DAN")));
  for (const QString& program : {QStringLiteral("daverar"), QStringLiteral("daverar-cli")}) {
    const ProgramRun r = run(program, {"--version"});
    EXPECT_EQ(r.exitCode, 0) << program.toStdString();
    // Expected output is the program name, a space, the build's DAVERAR_VERSION and a newline, on
    // standard output alone.
    EXPECT_EQ(r.out, program + QStringLiteral(" " DAVERAR_VERSION "\n"));
  }
}
