/*
 * Tests a simulated dialer that opens a terminal device under /dev and answers line commands on
 * it, plus TransferRunner's handling of a port lost during a write. Each test opens the dialer,
 * opens its device path as a Port, sends CR LF terminated commands and compares the bytes read
 * back with the echo followed by the answer. SimulatorOptions switch in faults: refusals, dropped
 * bytes, pacing, silence, slow answers, lost digits and changed characters. The dialer's counters
 * and its emulator's address and image show what was carried out. Every wait runs through the Qt
 * event loop, bounded by kWaitMs.
 */
#include "platform/SimulatedDialer.h"

#include <gtest/gtest.h>

#include "platform/TransferRunner.h"
#include "support/Succeeded.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace daverar;

namespace {

// Upper bound for every wait, so a hanging dialer fails a test after ten seconds instead of
// stalling it.
constexpr int kWaitMs = 10000;

// The tool's end of the line: the terminal opened as a serial port.
class Port {
 public:
  // O_NOCTTY keeps the terminal from becoming the process's controlling terminal, and O_NONBLOCK
  // makes reads return at once when nothing waits; a failed open leaves fd_ negative, which isOpen
  // reports.
  explicit Port(const QString& path)
      : fd_(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
  ~Port() {
    if (fd_ >= 0) ::close(fd_);
  }
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  void send(const std::string& bytes) {
    // A short or failed write fails the current test.
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything waiting now, without blocking.
  std::string readWaiting() {
    std::string bytes;
    char buffer[256];
    ssize_t count;
    while ((count = ::read(fd_, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(count));
    return bytes;
  }
  // Reads until `size` bytes have come, or the bound has passed.
  std::string receive(std::size_t size) {
    std::string bytes;
    // qWaitFor processes events between polls, so Qt-driven work can run while the test waits for
    // the bytes.
    const bool complete = QTest::qWaitFor([&] { bytes += readWaiting(); return bytes.size() >= size; }, kWaitMs);
    EXPECT_TRUE(complete) << "only " << bytes.size() << " of " << size << " bytes came";
    return bytes;
  }

 private:
  int fd_;
};

// A failed open or an unexpected path is only recorded, and the dialer is returned anyway, so
// later steps report the failure too.
std::unique_ptr<SimulatedDialer> openedDialer(const SimulatorOptions& options) {
  auto dialer = std::make_unique<SimulatedDialer>(options);
  EXPECT_TRUE(succeeded(dialer->open()));
  EXPECT_TRUE(dialer->devicePath().startsWith("/dev/")) << dialer->devicePath().toStdString();
  return dialer;
}

}  // namespace

TEST(SimulatedDialer, AnswersOnItsTerminal) {
  struct Case {
    const char* name;
    SimulatorOptions options;
    std::string sent;
    std::string expected;
    int commands;
  };
  // Three commands: set the address to 8, write eight bytes, read them back; each reply repeats
  // the command line first and then gives the answer.
  const std::string session = "SA:0008\r\nWR:0011223344556677\r\nRD:\r\n";
  const std::string answered =
      "SA:0008\r\nSA: OK\r\nWR:0011223344556677\r\nWR: OK\r\nRD:\r\nRD: 0011223344556677\r\n";
  // With lowercase the echo and answer come back in lower case, and reading memory never written
  // gives all FF; with nakRate 1.0 every answer is ERROR, but the echo still comes.
  const Case cases[] = {
      {"plain", {}, "SA:0008\r\n", "SA:0008\r\nSA: OK\r\n", 1},
      {"session", {}, session, answered, 3},
      {"chunked", {.seed = 7, .chunked = true}, session, answered, 3},
      {"lowercase", {.lowercase = true}, "SA:12C0\r\nRD:\r\n",
       "sa:12c0\r\nsa: ok\r\nrd:\r\nrd: ffffffffffffffff\r\n", 2},
      {"refusing", {.nakRate = 1.0}, "SA:0008\r\nRD:\r\n", "SA:0008\r\nERROR\r\nRD:\r\nERROR\r\n", 2},
      {"paced and slow", {.latencyMs = 5, .paceBaud = 9600}, session, answered, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialer = openedDialer(c.options);
    Port port(dialer->devicePath());
    ASSERT_TRUE(port.isOpen());
    port.send(c.sent);
    EXPECT_EQ(port.receive(c.expected.size()), c.expected);
    // Both counters equal the number of lines sent, ERROR answers included.
    EXPECT_EQ(dialer->commandsReceived(), c.commands);
    EXPECT_EQ(dialer->commandsAnswered(), c.commands);
  }
}

TEST(SimulatedDialer, RefusedCommandsAreNotCarriedOut) {
  auto dialer = openedDialer({.nakRate = 1.0});
  Port port(dialer->devicePath());
  const std::string expected = "SA:0010\r\nERROR\r\nWR:0000000000000000\r\nERROR\r\n";
  port.send("SA:0010\r\nWR:0000000000000000\r\n");
  EXPECT_EQ(port.receive(expected.size()), expected);
  // After the refusals the address stays 0 and the first byte keeps its initial 0xFF, so ERROR
  // means nothing was carried out.
  EXPECT_EQ(dialer->emulator().address(), 0);
  EXPECT_EQ(dialer->emulator().image()[0], 0xFF);
}

TEST(SimulatedDialer, PacedOutputTakesTheLinesTime) {
  // 16 + 29 + 28 bytes of output at 2400 baud, 10 bits a byte: about 300 ms.
  auto dialer = openedDialer({.paceBaud = 2400});
  Port port(dialer->devicePath());
  const std::string expected =
      "SA:0008\r\nSA: OK\r\nWR:0011223344556677\r\nWR: OK\r\nRD:\r\nRD: 0011223344556677\r\n";
  QElapsedTimer clock;
  clock.start();
  port.send("SA:0008\r\nWR:0011223344556677\r\nRD:\r\n");
  EXPECT_EQ(port.receive(expected.size()), expected);
  // Lower bound is bytes × 10 bits × 1000 / baud: 73 × 10 × 1000 / 2400 = 304 ms in integer
  // division.
  EXPECT_GE(clock.elapsed(), static_cast<qint64>(expected.size()) * 10 * 1000 / 2400);
}

TEST(SimulatedDialer, LostBytesNeverArrive) {
  auto dialer = openedDialer({.dropRate = 1.0});
  Port port(dialer->devicePath());
  // No bytes come back to wait for, so the spy waits for the commandAnswered signal instead.
  QSignalSpy answered(dialer.get(), &SimulatedDialer::commandAnswered);
  port.send("SA:0008\r\n");
  ASSERT_TRUE(answered.wait(kWaitMs));
  // Lets any pending output reach the terminal before checking that nothing arrived.
  QCoreApplication::processEvents();
  EXPECT_EQ(port.readWaiting(), "");
  EXPECT_EQ(dialer->emulator().address(), 8);  // carried out all the same
}

TEST(SimulatedDialer, FallsSilentAfterSoManyAnswers) {
  // With silentAfter 1 the first command is echoed and answered; later ones get neither echo nor
  // answer.
  auto dialer = openedDialer({.silentAfter = 1});
  Port port(dialer->devicePath());
  const std::string first = "SA:0008\r\nSA: OK\r\n";
  port.send("SA:0008\r\n");
  EXPECT_EQ(port.receive(first.size()), first);

  QSignalSpy received(dialer.get(), &SimulatedDialer::commandReceived);
  port.send("SA:0010\r\nRD:\r\n");
  // Two more commands are received but not answered, so the totals become 3 received and 1
  // answered.
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 2; }, kWaitMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(port.readWaiting(), "");
  EXPECT_EQ(dialer->commandsReceived(), 3);
  EXPECT_EQ(dialer->commandsAnswered(), 1);
  EXPECT_EQ(dialer->emulator().address(), 8);  // a silent dialer carries nothing out
}

// The terminal is opened and closed twice; the dialer must keep serving after the tool's end has
// been closed.
TEST(SimulatedDialer, StaysUpWhenThePortIsClosedAndOpenedAgain) {
  auto dialer = openedDialer({});
  for (const char* address : {"0008", "0010"}) {
    Port port(dialer->devicePath());
    ASSERT_TRUE(port.isOpen());
    const std::string command = std::string("SA:") + address;
    const std::string expected = command + "\r\nSA: OK\r\n";
    port.send(command + "\r\n");
    EXPECT_EQ(port.receive(expected.size()), expected);
  }
}

// slowRate 1.0 delays every answer by slowMs, while the echo comes at once.
TEST(SimulatedDialer, SlowDialerEchoesAtOnceAndAnswersAfterItsThinkTime) {
  constexpr int kSlowMs = 1000;
  auto dialer = openedDialer({.slowRate = 1.0, .slowMs = kSlowMs});
  Port port(dialer->devicePath());
  QElapsedTimer clock;
  clock.start();
  port.send("SA:0008\r\n");
  // 9 bytes is the echo "SA:0008\r\n"; the 8 read next are "SA: OK\r\n".
  EXPECT_EQ(port.receive(9), "SA:0008\r\n");
  EXPECT_LT(clock.elapsed(), kSlowMs);
  EXPECT_EQ(dialer->commandsAnswered(), 0);
  EXPECT_EQ(port.receive(8), "SA: OK\r\n");
  EXPECT_GE(clock.elapsed(), kSlowMs);
  EXPECT_EQ(dialer->commandsAnswered(), 1);
  EXPECT_EQ(dialer->commandsWhileThinking(), 0);

  // A command sent before the answer came is counted: it was sent too early.
  clock.restart();
  port.send("SA:0010\r\n");
  EXPECT_EQ(port.receive(9), "SA:0010\r\n");
  // This copy arrives while the first is still being thought over, so it counts once in
  // commandsWhileThinking; both still get answers, three answered in all.
  port.send("SA:0010\r\n");
  EXPECT_EQ(port.receive(8 + 9 + 8), "SA: OK\r\nSA:0010\r\nSA: OK\r\n");
  EXPECT_GE(clock.elapsed(), kSlowMs);
  EXPECT_EQ(dialer->commandsAnswered(), 3);
  EXPECT_EQ(dialer->commandsWhileThinking(), 1);
}

TEST(SimulatedDialer, ReadAnswersLoseOneDigitOnALossyLine) {
  auto dialer = openedDialer({.dropDigitRate = 1.0});
  Port port(dialer->devicePath());
  const std::string digits = "0123456789ABCDEF";
  port.send("SA:0008\r\nWR:" + digits + "\r\nRD:\r\nRD:\r\n");
  const std::string untouched = "SA:0008\r\nSA: OK\r\nWR:" + digits + "\r\nWR: OK\r\n";
  // A read answer missing one digit is "RD:\r\n" (5) + "RD: " (4) + 15 of the 16 hex digits + CR
  // LF (2) = 26 bytes.
  const std::size_t readAnswer = 5 + 4 + 15 + 2;
  const std::string got = port.receive(untouched.size() + 2 * readAnswer);
  ASSERT_EQ(got.size(), untouched.size() + 2 * readAnswer);
  EXPECT_EQ(got.substr(0, untouched.size()), untouched);  // only read answers lose digits
  for (int i = 0; i < 2; ++i) {
    const std::string answer = got.substr(untouched.size() + i * readAnswer, readAnswer);
    EXPECT_EQ(answer.substr(0, 9), "RD:\r\nRD: ");
    EXPECT_EQ(answer.substr(9 + 15), "\r\n");
    // All 16 digits differ, so at most one removal position can match the 15 received; exactly one
    // match proves a single digit was dropped.
    int ways = 0;  // the digits with exactly one of them taken out
    for (std::size_t k = 0; k < digits.size(); ++k)
      if (std::string(digits).erase(k, 1) == answer.substr(9, 15)) ++ways;
    EXPECT_EQ(ways, 1) << answer;
  }
  // Addresses 8 and 15 hold the first and last bytes written, 0x01 and 0xEF, so the loss is on the
  // line only.
  EXPECT_EQ(dialer->emulator().image()[8], 0x01);  // the memory keeps every digit
  EXPECT_EQ(dialer->emulator().image()[15], 0xEF);
}

// Noise on the line to the dialer: each command arrives with one character
// changed, and the dialer answers, and stores, what arrived, as a dialer
// given that command would.
TEST(SimulatedDialer, ChangedCommandsAreCarriedOutAndEchoedAsTheyArrived) {
  // The fixed seed makes the random character changes repeat from run to run.
  auto dialer = openedDialer({.seed = 3, .commandNoiseRate = 1.0});
  Port port(dialer->devicePath());
  // A separate emulator fed the echoed lines predicts what the simulated dialer should answer and
  // store.
  DialerEmulator expected;  // given what the simulated dialer echoes
  int validChanged = 0;
  for (int k = 0; k < 40; ++k) {
    const std::string command = k % 2 == 0 ? "SA:0008" : "WR:0011223344556677";
    port.send(command + "\r\n");
    std::string reply;  // the echo and the answer, each ended by CR LF
    ASSERT_TRUE(QTest::qWaitFor([&] {
      reply += port.readWaiting();
      return std::count(reply.begin(), reply.end(), '\n') == 2;
    }, kWaitMs)) << reply;
    // The echo is everything before the first CR; it must be as long as the command and differ
    // from it in exactly one character.
    const std::string line = reply.substr(0, reply.find('\r'));
    ASSERT_EQ(line.size(), command.size()) << reply;
    int changed = 0;
    for (std::size_t i = 0; i < command.size(); ++i) changed += line[i] != command[i];
    EXPECT_EQ(changed, 1) << line;
    // answer both builds the reference reply and carries the changed command out on the reference
    // emulator, which is why its address and image can be compared at the end.
    EXPECT_EQ(reply, expected.answer(line));
    if (reply.find("ERROR") == std::string::npos) ++validChanged;
  }
  EXPECT_EQ(dialer->commandsChanged(), 40);
  EXPECT_GT(validChanged, 0);  // some changes still made a command the dialer took
  EXPECT_EQ(dialer->emulator().address(), expected.address());
  EXPECT_EQ(dialer->emulator().image(), expected.image());
  // Changed data went to memory.
  EXPECT_TRUE(std::any_of(expected.image().bytes.begin(), expected.image().bytes.end(), [](Byte b) { return b != 0xFF; }));
}

namespace {

// A port whose system fails the write of one command at once and reports the
// port's loss from inside the write, as a serial driver on Windows does.
class PortLostInWrite : public SerialPort {
 public:
  // Writes are counted from 1; the write with number lostAtWrite closes the port and emits lost
  // instead of sending anything.
  explicit PortLostInWrite(int lostAtWrite) : lostAtWrite_(lostAtWrite) {}
  // The port is closed first and lost is emitted from inside the call, so the runner learns of the
  // loss while it is still writing.
  void write(const std::string& bytes) override {
    if (++writes_ == lostAtWrite_) {
      close();
      emit lost(QStringLiteral("the device was removed"));
      return;
    }
    SerialPort::write(bytes);
  }
  int writes() const { return writes_; }

 private:
  int lostAtWrite_;
  int writes_ = 0;
};

}  // namespace

// lostAtWrite 1 fails during startOn; 40 fails deep in a write transfer; with silentAfter 2 the
// dialer stops answering after two commands, and the fourth write is, as the case name says, a
// command sent again after that silence.
TEST(TransferRunner, PortLostWhileACommandIsWrittenEndsTheTransfer) {
  struct Case {
    const char* name;
    SimulatorOptions options;
    int lostAtWrite;
  };
  const Case cases[] = {
      {"the first command", {}, 1},
      {"a command after an answer", {}, 40},
      {"a command sent again after silence", {.silentAfter = 2}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialer = openedDialer(c.options);
    auto port = std::make_unique<PortLostInWrite>(c.lostAtWrite);
    // The reference is taken before the port moves into the runner, so the write count can be read
    // afterwards; it stays valid only while the runner owns the port.
    const PortLostInWrite& failing = *port;
    TransferRunner runner(std::move(port));
    std::vector<std::pair<TransferRunner::Outcome, QString>> finished;
    QObject::connect(&runner, &TransferRunner::finished,
                     [&](TransferRunner::Outcome outcome, const QString& detail) { finished.emplace_back(outcome, detail); });
    // The transfer writes the dialer's own current image.
    DeviceImage image = dialer->emulator().image();
    const PortResult started = runner.startOn(LinkMode::kWrite, image, dialer->devicePath());
    // A loss on the first write comes back as startOn's error, and finished is never emitted.
    if (c.lostAtWrite == 1) {
      // Said like a port that cannot be opened: no transfer began.
      ASSERT_FALSE(started);
      EXPECT_EQ(started.error(), "the device was removed");
    } else {
      ASSERT_TRUE(succeeded(started));
      ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.empty(); }, kWaitMs));
      EXPECT_EQ(finished[0].first, TransferRunner::Outcome::kPortLost);
      EXPECT_EQ(finished[0].second, "the device was removed");
    }
    EXPECT_FALSE(runner.running());
    // The commands before the lost one arrived; nothing is written after it,
    // and the end is told once at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialer->commandsReceived() == c.lostAtWrite - 1; }, kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(failing.writes(), c.lostAtWrite);
    // finished is emitted exactly once when the transfer started, and never when startOn failed.
    EXPECT_EQ(finished.size(), c.lostAtWrite == 1 ? 0u : 1u);
  }
}
