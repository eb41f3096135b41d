// Write-then-read cycles through a real pseudo-terminal against the
// simulated dialer, with the faults of real lines. Every cycle must end in
// one of two ways: the image read back equals the one written, or a command
// says its transfer did not complete. Never a wrong image, never a hang. The
// tool gets over every fault but a dialer that falls silent or refuses one
// command many times in a row, so those cycles must bring the image back; and
// it never sends to a dialer that is still thinking over an answer it has
// echoed. A device that refuses every command is given up after a few refusals.

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>
#include <random>

#include "core/DeviceImage.h"
#include "platform/Files.h"
#include "support/Succeeded.h"

using namespace daverar;

namespace {

constexpr int kCommandBoundMs = 180000;  // far past any transfer that still progresses

enum class Ending { kImageBack, kNotCompleted };

struct Cycle {
  unsigned seed;
  QStringList faults;
  Ending ending;
};

QString runCli(const QString& dir, const QStringList& args, int* exitCode) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(QStringLiteral(DAVERAR_CLI), args);
  const bool ended = p.waitForFinished(kCommandBoundMs);
  EXPECT_TRUE(ended) << "hung: " << args.join(' ').toStdString();
  if (!ended) p.kill();
  *exitCode = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardError());
}

// Starts `daverar-cli simulate` with these options; the port it serves.
QString startDialer(QProcess& dialer, const QStringList& options) {
  dialer.start(QStringLiteral(DAVERAR_CLI), QStringList{"simulate"} + options);
  EXPECT_TRUE(dialer.waitForStarted(10000));
  while (!dialer.canReadLine() && dialer.waitForReadyRead(10000)) {
  }
  return QString::fromLocal8Bit(dialer.readLine()).trimmed();
}

// Stops the dialer; its last line, the commands it counted.
QString stopDialer(QProcess& dialer) {
  dialer.terminate();
  EXPECT_TRUE(dialer.waitForFinished(10000));
  return QString::fromLocal8Bit(dialer.readAllStandardOutput()).trimmed().section('\n', -1);
}

}  // namespace

TEST(FaultCycles, EveryCycleEndsCorrectOrReported) {
  const Cycle cycles[] = {
      {11, {"--nak-rate", "0.3", "--lowercase"}, Ending::kImageBack},
      // Half of all commands refused: nine refusals of one command in a row
      // come within a few hundred blocks, and the device is given up.
      {12, {"--nak-rate", "0.5"}, Ending::kNotCompleted},
      {21, {"--chunked"}, Ending::kImageBack},
      {31, {"--garbage-rate", "0.05"}, Ending::kImageBack},
      {32, {"--garbage-rate", "0.2", "--lowercase"}, Ending::kImageBack},
      {41, {"--zero-rate", "0.003"}, Ending::kImageBack},
      {51, {"--drop-rate", "0.0002"}, Ending::kImageBack},
      {61, {"--silent-after", "700"}, Ending::kNotCompleted},
      {71, {"--nak-rate", "0.1", "--lowercase", "--chunked", "--garbage-rate", "0.02", "--zero-rate", "0.001",
            "--drop-rate", "0.0001"},
       Ending::kImageBack},
      // A slow dialer: some answers come seconds after their echo.
      {81, {"--slow-rate", "0.003", "--slow-ms", "2500"}, Ending::kImageBack},
      // A line that loses a digit of one read answer in twenty.
      {91, {"--drop-digit-rate", "0.05", "--lowercase"}, Ending::kImageBack},
      // A line that changes one character of one command in twenty-five on
      // its way to the dialer, which carries out and echoes what arrived.
      {101, {"--command-noise-rate", "0.04"}, Ending::kImageBack},
      {102, {"--command-noise-rate", "0.04", "--lowercase", "--chunked", "--nak-rate", "0.05"}, Ending::kImageBack},
  };
  int matched = 0, reported = 0;
  for (const Cycle& c : cycles) {
    SCOPED_TRACE(c.seed);
    QTemporaryDir dir;
    std::mt19937 rng(c.seed);
    // Random bytes under the header constants every image has: write programs nothing else.
    DeviceImage image;
    for (Byte& b : image.bytes) b = static_cast<Byte>(rng());
    ImageHeader<DeviceImage>(image).setConstants();
    const std::string written(image.bytes.begin(), image.bytes.end());
    ASSERT_TRUE(succeeded(writeWholeFile(dir.filePath("written.img"), written)));

    QProcess dialer;
    const QString port = startDialer(dialer, QStringList{"--seed", QString::number(c.seed)} + c.faults);
    ASSERT_FALSE(port.isEmpty());

    int writeExit = -1, readExit = -1;
    const QString writeErr = runCli(dir.path(), {"write", "written.img", "--port", port}, &writeExit);
    QString outcome;
    if (writeExit == 0) {
      const QString readErr = runCli(dir.path(), {"read", "read.img", "--port", port}, &readExit);
      if (readExit == 0) {
        const Result<QByteArray> back = readWholeFile(dir.filePath("read.img"));
        ASSERT_TRUE(succeeded(back));
        EXPECT_EQ(bytesOf(*back), written) << "a completed read brought a wrong image";
        outcome = "image read back equals the image written";
        ++matched;
      } else {
        EXPECT_EQ(readExit, 1);
        EXPECT_TRUE(readErr.contains("did not complete")) << readErr.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("read.img")));
        outcome = "read reported not completed: " + readErr.trimmed().section('\n', -1);
        ++reported;
      }
    } else {
      EXPECT_EQ(writeExit, 1);
      EXPECT_TRUE(writeErr.contains("did not complete")) << writeErr.toStdString();
      // Every dialer here answers the first commands, so blocks were written before the write ended.
      EXPECT_TRUE(writeErr.contains("mix of old and new settings")) << writeErr.toStdString();
      outcome = "write reported not completed: " + writeErr.trimmed().section('\n', -2, -2);
      ++reported;
    }
    EXPECT_EQ(outcome.startsWith("image read back"), c.ending == Ending::kImageBack) << outcome.toStdString();

    // Stopped, the dialer counts what it was sent.
    const QString counts = stopDialer(dialer);
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("^(\\d+) commands received, (\\d+) answered, (\\d+) while a slow answer was due$"))
            .match(counts);
    ASSERT_TRUE(count.hasMatch()) << counts.toStdString();
    EXPECT_EQ(count.captured(3), "0") << "commands sent while the dialer was still thinking over an answer";
    std::cout << "cycle seed " << c.seed << " [" << c.faults.join(' ').toStdString() << "]: " << outcome.toStdString()
              << "; dialer: " << counts.toStdString() << std::endl;
  }
  std::cout << std::size(cycles) << " cycles: " << matched << " read back equal, " << reported
            << " reported as not completed" << std::endl;
  EXPECT_EQ(matched + reported, static_cast<int>(std::size(cycles)));
}

// A device that refuses every command (a modem on the wrong port answers
// ERROR to each) ends each command after a few refusals, with what to check.
TEST(FaultCycles, RefusingDeviceEndsTheTransferSoon) {
  struct Case {
    const char* name;
    QStringList args;
    int commands;  // that reach the device: the first one and its resends
  };
  const int oneTransfer = 1 + 8;
  const Case cases[] = {
      {"write", {"write", "written.img"}, oneTransfer},
      {"read", {"read", "read.img"}, oneTransfer},
      {"write after a backup", {"write", "written.img", "--backup", "old.img"}, oneTransfer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    // Any image with the header constants every dialer image has.
    std::string image(4808, '\x5A');
    image.replace(1, 3, "\x03\x37\x50");
    image[7] = '\x80';
    ASSERT_TRUE(succeeded(writeWholeFile(dir.filePath("written.img"), image)));
    QProcess dialer;
    const QString port = startDialer(dialer, {"--nak-rate", "1"});
    ASSERT_FALSE(port.isEmpty());
    int exitCode = -1;
    const QString err = runCli(dir.path(), c.args + QStringList{"--port", port}, &exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(err.contains("refuses the dialer's commands; check that the dialer is on this port; the transfer "
                             "did not complete")) << err.toStdString();
    // Not one address was taken, so nothing was written.
    EXPECT_FALSE(err.contains("mix of old and new")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("read.img")));
    EXPECT_FALSE(QFile::exists(dir.filePath("old.img")));
    const QString counts = stopDialer(dialer);
    EXPECT_TRUE(counts.startsWith(QStringLiteral("%1 commands received, ").arg(c.commands))) << counts.toStdString();
  }
}
