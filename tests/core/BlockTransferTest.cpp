#include "core/BlockTransfer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>

namespace daverar {

// Steps and outcomes as a failing check shows them.
void PrintTo(const BlockTransfer::Outcome& outcome, std::ostream* os) {
  static const char* const kNames[] = {"completed", "bad data", "timed out", "refused"};
  *os << kNames[static_cast<int>(outcome.kind)] << ' ' << ::testing::PrintToString(outcome.badData);
}

void PrintTo(const BlockTransfer::Step& step, std::ostream* os) {
  *os << "{send " << ::testing::PrintToString(step.send) << ", progress " << step.progress << ", outcome "
      << ::testing::PrintToString(step.outcome) << '}';
}

}  // namespace daverar

using namespace daverar;
using Step = BlockTransfer::Step;
using Outcome = BlockTransfer::Outcome;
using Kind = Outcome::Kind;

namespace {

DeviceImage patterned() {
  DeviceImage image;
  for (int i = 0; i < layout::kImageSize; ++i) image[i] = static_cast<Byte>(i * 7 + 3);
  image[8] = 0x0A;
  image[9] = 0xFF;
  return image;
}

std::string hex(const DeviceImage& image, int address) {
  std::string s;
  char d[3];
  for (int k = 0; k < 8; ++k) {
    std::snprintf(d, sizeof d, "%02X", static_cast<unsigned>(image[address + k]));
    s += d;
  }
  return s;
}

// A well-behaved dialer: echo of the line, then the acknowledgement; reads answered from `held`.
std::string goodAnswer(const std::string& command, const DeviceImage& held, int& selected) {
  const std::string line = command.substr(0, command.size() - 2);
  if (line.rfind("SA:", 0) == 0) {
    selected = std::stoi(line.substr(3), nullptr, 16);
    return line + "\r\nSA: OK\r\n";
  }
  if (line.rfind("WR:", 0) == 0) return line + "\r\nWR: OK\r\n";
  return line + "\r\nRD: " + hex(held, selected) + "\r\n";
}

// How the answer's bytes reach the engine: whole, byte by byte, or in random pieces.
using Splitter = std::function<std::vector<std::string>(const std::string&)>;

std::vector<std::string> whole(const std::string& s) { return {s}; }
std::vector<std::string> byteByByte(const std::string& s) {
  std::vector<std::string> parts;
  for (char c : s) parts.emplace_back(1, c);
  return parts;
}
Splitter randomPieces(unsigned seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](const std::string& s) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < s.size();) {
      const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 7)(*rng);
      parts.push_back(s.substr(i, n));
      i += n;
    }
    return parts;
  };
}

struct TransferRun {
  std::vector<std::string> commands;
  std::vector<Outcome> outcomes;  // every outcome reported, in order
};

// Runs a whole transfer against a good dialer, the answers split as given.
TransferRun runTransfer(LinkMode mode, DeviceImage& image, const DeviceImage& held, const Splitter& split) {
  BlockTransfer t(mode, image);
  TransferRun run;
  int selected = 0;
  std::string command = t.start(0).send;
  while (!command.empty()) {
    run.commands.push_back(command);
    std::string next;
    for (const std::string& part : split(goodAnswer(command, held, selected))) {
      // One command per answer; the answer's closing LF may come after it.
      const Step step = t.receive(part, 0);
      if (step.outcome) run.outcomes.push_back(*step.outcome);
      if (step.send.empty()) continue;
      EXPECT_FALSE(step.outcome) << "a command sent with the end";
      EXPECT_TRUE(next.empty()) << "sent twice for one answer";
      next = step.send;
    }
    command = next;
    if (run.commands.size() > 5000) break;
  }
  return run;
}

const Outcome kCompleted{Kind::kCompleted, {}};

}  // namespace

TEST(BlockTransfer, WriteSendsEveryBlockOnceWhenAllIsGood) {
  const DeviceImage source = patterned();
  for (const Splitter& split : {Splitter(whole), Splitter(byteByByte), randomPieces(7)}) {
    DeviceImage image = source;
    const TransferRun run = runTransfer(LinkMode::kWrite, image, source, split);
    EXPECT_EQ(run.outcomes, std::vector<Outcome>{kCompleted});
    ASSERT_EQ(run.commands.size(), 1202u);
    EXPECT_EQ(run.commands[0], "SA:0000\r\n");
    EXPECT_EQ(run.commands[1], "WR:" + hex(source, 0) + "\r\n");
    EXPECT_EQ(run.commands[2], "SA:0008\r\n");
    EXPECT_EQ(run.commands[3].substr(0, 7), "WR:0AFF");  // bytes 8 and 9
    EXPECT_EQ(run.commands[1200], "SA:12C0\r\n");
    EXPECT_EQ(run.commands[1201], "WR:" + hex(source, 4800) + "\r\n");
    EXPECT_EQ(image, source);
  }
}

TEST(BlockTransfer, ReadStoresEveryBlock) {
  const DeviceImage held = patterned();
  for (const Splitter& split : {Splitter(whole), Splitter(byteByByte), randomPieces(11)}) {
    DeviceImage image;
    const TransferRun run = runTransfer(LinkMode::kRead, image, held, split);
    EXPECT_EQ(run.outcomes, std::vector<Outcome>{kCompleted});
    EXPECT_EQ(run.commands.size(), 1202u);
    EXPECT_EQ(run.commands[1], "RD:\r\n");
    EXPECT_EQ(image, held);
  }
}

TEST(BlockTransfer, AnswersAndWhatFollowsThem) {
  struct Case {
    const char* name;
    LinkMode mode;
    std::vector<std::string> reads;  // after "SA:0000" was sent
    std::string expected;            // what the last read makes the engine send
  };
  const std::string wr0 = "WR:" + hex(DeviceImage{}, 0) + "\r\n";
  const Case cases[] = {
      {"acknowledged", LinkMode::kWrite, {"SA:0000\r\nSA: OK\r\n"}, wr0},
      {"lower case accepted", LinkMode::kWrite, {"sa:0000\r\nsa: ok\r\n"}, wr0},
      {"negative answer: same SA", LinkMode::kWrite, {"SA:0000\r\nERROR\r\n"}, "SA:0000\r\n"},
      {"one CR is not complete", LinkMode::kWrite, {"SA:0000\r\nSA: OK"}, ""},
      {"three CRs in one read complete", LinkMode::kWrite, {"SA:0000\r\nSA: OK\r\n\r\n"}, wr0},
      {"one CR, then two more", LinkMode::kWrite, {"SA:0000\r\n", "SA: OK\r\n\r\n"}, wr0},
      {"a zero byte cuts the rest of its read", LinkMode::kWrite, {"SA:0000\r\nSA: OK", std::string("\0\r\n", 3)}, ""},
      {"bytes after a zero are lost, later reads count", LinkMode::kWrite,
       {std::string("SA:0000\r\nSA: OK\0xx", 18), "\r\n"}, wr0},
      {"noise before the echo is passed over", LinkMode::kWrite, {"x\rSA:0000\r\nSA: OK\r\n"}, wr0},
      {"an answer without the echo is refused", LinkMode::kWrite, {"SA:000\r\nSA: OK\r\n"}, "SA:0000\r\n"},
      {"reading: acknowledged address", LinkMode::kRead, {"SA:0000\r\nSA: OK\r\n"}, "RD:\r\n"},
  };
  for (const Case& c : cases) {
    DeviceImage image;
    BlockTransfer t(c.mode, image);
    ASSERT_EQ(t.start(0).send, "SA:0000\r\n");
    Step step;
    for (const std::string& read : c.reads) step = t.receive(read, 0);
    EXPECT_EQ(step, (Step{c.expected, 0, std::nullopt})) << c.name;
  }
}

TEST(BlockTransfer, NegativeDataAnswerResendsDataCommandAlone) {
  DeviceImage image = patterned();
  BlockTransfer t(LinkMode::kWrite, image);
  t.start(0);
  const std::string wr = t.receive("SA:0000\r\nSA: OK\r\n", 0).send;
  EXPECT_EQ(t.receive(wr.substr(0, wr.size() - 2) + "\r\nWR: NO\r\n", 0).send, wr);
  EXPECT_EQ(t.receive(wr.substr(0, wr.size() - 2) + "\r\nwr: ok\r\n", 0).send, "SA:0008\r\n");

  DeviceImage readInto;
  BlockTransfer r(LinkMode::kRead, readInto);
  r.start(0);
  r.receive("SA:0000\r\nSA: OK\r\n", 0);
  EXPECT_EQ(r.receive("RD:\r\nERROR\r\n", 0).send, "RD:\r\n");
}

TEST(BlockTransfer, LateLineFeedOfThePreviousAnswerIsDropped) {
  DeviceImage image;
  BlockTransfer t(LinkMode::kWrite, image);
  t.start(0);
  const std::string wr = t.receive("SA:0000\r\nSA: OK\r", 0).send;  // complete at the second CR
  ASSERT_EQ(wr.substr(0, 3), "WR:");
  EXPECT_EQ(t.receive("\n", 0).send, "");
  EXPECT_EQ(t.receive(wr.substr(0, wr.size() - 2) + "\r\nWR: OK\r\n", 0).send, "SA:0008\r\n");
  EXPECT_EQ(t.commandsSent(), 3);
}

TEST(BlockTransfer, BytesBeforeTheEchoDoNotLockTheStreamOutOfStep) {
  // Noise with a CR in it, or the rest of an earlier answer, ahead of the
  // echo: counted from the front, every later answer would be refused and the
  // transfer would resend for ever. Read from the echo on, it goes on.
  DeviceImage image;
  BlockTransfer t(LinkMode::kRead, image);
  t.start(0);
  ASSERT_EQ(t.receive("SA:0000\r\nSA: OK\r\n", 0).send, "RD:\r\n");
  EXPECT_EQ(t.receive("x\rRD:\r", 0).send, "");  // two CRs, but only the echo counts
  EXPECT_EQ(t.receive("\nRD: 0102030405060708\r\n", 0).send, "SA:0008\r\n");
  EXPECT_EQ(image[7], 0x08);

  ASSERT_EQ(t.receive("SA:0008\r\nSA: OK\r\n", 0).send, "RD:\r\n");
  EXPECT_EQ(t.receive("\nRD: 1111111111111111\r\n", 0).send, "");  // an earlier answer's rest...
  EXPECT_EQ(t.receive("RD:\r\nRD: A1A2A3A4A5A6A7A8\r\n", 0).send, "SA:0010\r\n");  // ...then this one's
  EXPECT_EQ(image[8], 0xA1);
  EXPECT_EQ(t.commandsSent(), 5);  // not one resend
}

TEST(BlockTransfer, ReadDataInEitherCase) {
  DeviceImage image;
  BlockTransfer t(LinkMode::kRead, image);
  t.start(0);
  t.receive("SA:0000\r\nSA: OK\r\n", 0);
  EXPECT_EQ(t.receive("RD:\r\nrd: 00ff10a5C3077E01\r\n", 0).send, "SA:0008\r\n");
  const Byte expected[] = {0x00, 0xFF, 0x10, 0xA5, 0xC3, 0x07, 0x7E, 0x01};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(image[k], expected[k]);
}

// Read answers that a lost, doubled or garbled byte made into no data.
struct BadReadAnswer {
  const char* name;
  const char* answer;
  const char* offending;  // what the operator is shown when the block never comes right
};
const BadReadAnswer kBadReadAnswers[] = {
    {"a digit lost", "RD:\r\nRD: 00FF10A5C3077E0\r\n", "0\r"},
    {"a digit and the CR lost, the next answer runs on", "RD:\r\nRD: 00FF10A5C3077E0\nRD:\r\n", "0\n"},
    {"a digit doubled", "RD:\r\nRD: 000FF10A5C3077E01\r\n", "1"},
    {"a character after the digits", "RD:\r\nRD: 00FF10A5C3077E01x\r\n", "x"},
    {"a digit garbled", "RD:\r\nRD: 00FF1GA5C3077E01\r\n", "1G"},
    {"a space among the digits", "RD:\r\nRD: 00FF10A5 3077E01\r\n", " 3"},
    {"too short", "RD:\r\nRD: 00\r\n", "\r\n"},
    {"no digits", "RD:\r\nRD: \r\n\r\n", "\r\n"},
};

TEST(BlockTransfer, BadReadAnswerReadsTheBlockAgain) {
  const Byte expected[] = {0x00, 0xFF, 0x10, 0xA5, 0xC3, 0x07, 0x7E, 0x01};
  for (const BadReadAnswer& c : kBadReadAnswers) {
    SCOPED_TRACE(c.name);
    DeviceImage image;
    image.bytes.fill(0x55);
    BlockTransfer t(LinkMode::kRead, image);
    t.start(0);
    ASSERT_EQ(t.receive("SA:0000\r\nSA: OK\r\n", 0).send, "RD:\r\n");
    // The block is addressed again and read again; nothing of the bad answer is kept.
    EXPECT_EQ(t.receive(c.answer, 0), (Step{"SA:0000\r\n", 0, std::nullopt}));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(image[k], 0x55);
    EXPECT_EQ(t.receive("SA:0000\r\nSA: OK\r\n", 0).send, "RD:\r\n");
    EXPECT_EQ(t.receive("RD:\r\nRD: 00FF10A5C3077E01\r\n", 0).send, "SA:0008\r\n");
    for (int k = 0; k < 8; ++k) EXPECT_EQ(image[k], expected[k]) << k;
    EXPECT_EQ(t.commandsSent(), 5);
  }
}

TEST(BlockTransfer, SixBadReadAnswersInARowEndTheRead) {
  for (const BadReadAnswer& c : kBadReadAnswers) {
    SCOPED_TRACE(c.name);
    DeviceImage image;
    BlockTransfer t(LinkMode::kRead, image);
    t.start(0);
    // The first block comes right on its sixth reading; the count starts again for the next.
    for (int address : {0, 8}) {
      char sa[16];
      std::snprintf(sa, sizeof sa, "SA:%04X\r\n", static_cast<unsigned>(address));
      const std::string saAnswer = std::string(sa, 7) + "\r\nSA: OK\r\n";
      ASSERT_EQ(t.receive(saAnswer, 0).send, "RD:\r\n");
      for (int bad = 1; bad <= 5; ++bad) {
        ASSERT_EQ(t.receive(c.answer, 0).send, sa) << bad;
        ASSERT_EQ(t.receive(saAnswer, 0).send, "RD:\r\n");
      }
      if (address == 0) {
        ASSERT_EQ(t.receive("RD:\r\nRD: 0102030405060708\r\n", 0).send, "SA:0008\r\n");
      }
    }
    // The sixth bad answer in a row for block 8: the read ends there, nothing more is sent.
    EXPECT_EQ(t.receive(c.answer, 0), (Step{"", 0, Outcome{Kind::kBadData, c.offending}}));
    EXPECT_FALSE(t.deadline());
    EXPECT_EQ(t.blockAddress(), 8);
    EXPECT_EQ(image[7], 0x08);
  }
}

TEST(BlockTransfer, ReadOverALineThatLosesDigitsBringsTheDialersBytes) {
  // The first answer of every block loses one of its digits, a different one
  // from block to block; some blocks lose one on the second answer too.
  const DeviceImage held = patterned();
  DeviceImage image;
  BlockTransfer t(LinkMode::kRead, image);
  int selected = 0;
  std::map<int, int> readings;  // per block
  Step step = t.start(0);
  while (!step.send.empty() && t.commandsSent() < 5000) {
    std::string answer = goodAnswer(step.send, held, selected);
    if (step.send == "RD:\r\n") {
      const int reading = ++readings[selected];
      if (reading == 1 || (reading == 2 && selected % 24 == 0))
        answer.erase(9 + static_cast<std::size_t>(selected / 8 + reading) % 16, 1);
    }
    step = t.receive(answer, 0);
  }
  EXPECT_EQ(step.outcome, kCompleted);
  EXPECT_EQ(image, held);
  EXPECT_EQ(t.commandsSent(), 601 * 4 + 201 * 2);
}

TEST(BlockTransfer, GaugeFollowsTheNextBlockAddress) {
  DeviceImage image;
  const DeviceImage held;
  BlockTransfer t(LinkMode::kRead, image);
  int selected = 0;
  Step step = t.start(0);
  EXPECT_EQ(step.progress, 0);
  std::vector<int> afterBlock;  // gauge after each block
  while (!step.send.empty()) {
    const bool data = step.send.rfind("RD:", 0) == 0;
    const int before = step.progress;
    step = t.receive(goodAnswer(step.send, held, selected), 0);
    if (data) afterBlock.push_back(step.progress);
    else EXPECT_EQ(step.progress, before);  // an address acknowledged moves nothing
  }
  EXPECT_EQ(step.outcome, kCompleted);
  ASSERT_EQ(afterBlock.size(), 601u);
  EXPECT_EQ(afterBlock[0], 0);
  EXPECT_EQ(afterBlock[4], 0);
  EXPECT_EQ(afterBlock[5], 1);          // the sixth block
  EXPECT_EQ(afterBlock[4744 / 8], 99);
  EXPECT_EQ(afterBlock[4792 / 8], 100);
  EXPECT_EQ(afterBlock[600], 100);
}

// A write that ends early leaves the dialer partly programmed only once a
// "WR:" may have reached it; until then it holds its old settings whole.
TEST(BlockTransfer, DataWrittenOnceTheFirstWriteCommandGoesOut) {
  struct Case {
    const char* name;
    LinkMode mode;
    std::vector<std::string> reads;  // after "SA:0000" was sent
    bool dataWritten;
  };
  const std::string wr0 = "WR:" + hex(DeviceImage{}, 0);
  const Case cases[] = {
      {"first address awaited", LinkMode::kWrite, {}, false},
      {"first address refused", LinkMode::kWrite, {"SA:0000\r\nERROR\r\n"}, false},
      {"first address answered in part", LinkMode::kWrite, {"SA:0000\r\nSA: O"}, false},
      {"first write command sent", LinkMode::kWrite, {"SA:0000\r\nSA: OK\r\n"}, true},
      {"first write command refused", LinkMode::kWrite, {"SA:0000\r\nSA: OK\r\n", wr0 + "\r\nERROR\r\n"}, true},
      {"first block written", LinkMode::kWrite, {"SA:0000\r\nSA: OK\r\n", wr0 + "\r\nWR: OK\r\n"}, true},
      {"reading never writes", LinkMode::kRead, {"SA:0000\r\nSA: OK\r\n"}, false},
  };
  for (const Case& c : cases) {
    DeviceImage image;
    BlockTransfer t(c.mode, image);
    t.start(0);
    for (const std::string& read : c.reads) t.receive(read, 0);
    EXPECT_EQ(t.dataWritten(), c.dataWritten) << c.name;
  }

  // Silence before the first answer: the transfer gives up with nothing written.
  DeviceImage image;
  BlockTransfer silent(LinkMode::kWrite, image);
  silent.start(0);
  Step step;
  for (std::int64_t now = 1000; !step.outcome && now < 60000; now += 1000) step = silent.onTimer(now);
  EXPECT_EQ(step.outcome, (Outcome{Kind::kTimedOut, {}}));
  EXPECT_FALSE(silent.dataWritten());
}

TEST(BlockTransfer, BlocksDoneCountsAcknowledgedBlocks) {
  const DeviceImage held = patterned();
  for (LinkMode mode : {LinkMode::kWrite, LinkMode::kRead}) {
    DeviceImage image = held;
    BlockTransfer t(mode, image);
    int selected = 0;
    Step step = t.start(0);
    std::vector<int> afterEachAnswer;
    while (!step.send.empty()) {
      step = t.receive(goodAnswer(step.send, held, selected), 0);
      afterEachAnswer.push_back(t.blocksDone());
    }
    EXPECT_EQ(step.outcome, kCompleted);
    ASSERT_EQ(afterEachAnswer.size(), 1202u);
    EXPECT_EQ(afterEachAnswer[0], 0);    // the address acknowledged
    EXPECT_EQ(afterEachAnswer[1], 1);    // the first block
    EXPECT_EQ(afterEachAnswer[598], 299);
    EXPECT_EQ(afterEachAnswer[1200], 600);
    EXPECT_EQ(afterEachAnswer[1201], 601);
    EXPECT_EQ(t.dataWritten(), mode == LinkMode::kWrite);
  }
}

TEST(BlockTransfer, AbandonedReadKeepsWhatItRead) {
  DeviceImage image;
  image.bytes.fill(0x55);
  const DeviceImage held = patterned();
  BlockTransfer t(LinkMode::kRead, image);
  int selected = 0;
  std::string command = t.start(0).send;
  for (int exchange = 0; exchange < 599; ++exchange) command = t.receive(goodAnswer(command, held, selected), 0).send;
  // 299 blocks read and the 300th address acknowledged; the operator stops here.
  EXPECT_EQ(command, "RD:\r\n");
  EXPECT_EQ(t.blockAddress(), 299 * 8);
  for (int i = 0; i < 299 * 8; ++i) ASSERT_EQ(image[i], held[i]) << i;
  for (int i = 299 * 8; i < layout::kImageSize; ++i) ASSERT_EQ(image[i], 0x55) << i;
}

TEST(BlockTransfer, SilenceResendsThenGivesUp) {
  DeviceImage image;
  BlockTransfer t(LinkMode::kWrite, image);
  t.start(1000);
  EXPECT_EQ(t.deadline(), 2000);
  EXPECT_EQ(t.onTimer(1999), Step{});  // not yet
  t.receive("SA:00", 1500);             // bytes arrived: the wait starts again
  EXPECT_EQ(t.onTimer(2000), Step{});
  for (int i = 1; i <= 5; ++i) {
    const std::int64_t now = 1500 + 1000 * i;
    EXPECT_EQ(t.deadline(), now);
    EXPECT_EQ(t.onTimer(now).send, "SA:0000\r\n") << i;  // the same command, its answer started afresh
  }
  EXPECT_EQ(t.onTimer(7499), Step{});
  EXPECT_TRUE(t.running());
  EXPECT_EQ(t.onTimer(7500), (Step{"", 0, Outcome{Kind::kTimedOut, {}}}));  // silent after the fifth resend too
  EXPECT_FALSE(t.running());
  EXPECT_FALSE(t.deadline());
  EXPECT_EQ(t.commandsSent(), 6);
  // The end is told once; a late answer or tick afterwards asks for nothing.
  EXPECT_EQ(t.receive("SA:0000\r\nSA: OK\r\n", 7600), Step{});
  EXPECT_EQ(t.onTimer(9000), Step{});
  EXPECT_EQ(t.commandsSent(), 6);

  // A complete answer, even a negative one, starts the count again.
  BlockTransfer u(LinkMode::kWrite, image);
  u.start(0);
  for (int i = 1; i <= 4; ++i) u.onTimer(1000 * i);
  EXPECT_EQ(u.receive("SA:0000\r\nERROR\r\n", 4500).send, "SA:0000\r\n");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(u.onTimer(4500 + 1000 * i), (Step{"SA:0000\r\n", 0, std::nullopt}));
  EXPECT_TRUE(u.running());
}

TEST(BlockTransfer, OnceEchoedTheAnswerIsAwaitedLonger) {
  // "SA:0000" went out at 0. A dialer that has echoed the command is working
  // on it: its answer is given 5 s from the last byte before the command goes
  // again. Without the echo the command goes again after 1 s of silence.
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, std::string>> reads;  // time, bytes
    std::int64_t resendAt;
  };
  const Case cases[] = {
      {"nothing", {}, 1000},
      {"part of the echo", {{300, "SA:00"}}, 1300},
      {"the echo without its CR", {{300, "SA:0000"}}, 1300},
      {"the echo of another command", {{300, "SA:0008\r\n"}}, 1300},
      {"noise with a CR", {{300, "x\r"}}, 1300},
      {"the echo", {{300, "SA:0000\r"}}, 5300},
      {"the echo in lower case", {{300, "sa:0000\r\n"}}, 5300},
      {"the echo in pieces", {{100, "SA:"}, {200, "0000"}, {300, "\r\n"}}, 5300},
      {"noise, then the echo", {{100, "x\r"}, {300, "SA:0000\r\n"}}, 5300},
      {"the echo, then part of the answer", {{300, "SA:0000\r\n"}, {4000, "SA: "}}, 9000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceImage image;
    BlockTransfer t(LinkMode::kWrite, image);
    t.start(0);
    for (const auto& [at, bytes] : c.reads) EXPECT_EQ(t.receive(bytes, at), Step{});
    EXPECT_EQ(t.deadline(), c.resendAt);
    EXPECT_EQ(t.onTimer(c.resendAt - 1), Step{});
    EXPECT_EQ(t.onTimer(c.resendAt).send, "SA:0000\r\n");
    // The resend has not been echoed yet: 1 s again.
    EXPECT_EQ(t.deadline(), c.resendAt + 1000);
  }
}

TEST(BlockTransfer, SlowDialerThatEchoesAtOnceIsNotSentToWhileItThinks) {
  // Every answer comes 4.9 s after the echo: a whole transfer with not one resend.
  constexpr std::int64_t kThinkMs = 4900;
  const DeviceImage held = patterned();
  for (LinkMode mode : {LinkMode::kWrite, LinkMode::kRead}) {
    DeviceImage image = mode == LinkMode::kWrite ? held : DeviceImage{};
    BlockTransfer t(mode, image);
    int selected = 0;
    int resends = 0;
    std::int64_t now = 0;
    Step step = t.start(now);
    while (!step.send.empty() && t.commandsSent() < 5000) {
      const std::string answer = goodAnswer(step.send, held, selected);
      const std::size_t echoEnd = answer.find('\n') + 1;
      now += 10;
      ASSERT_EQ(t.receive(answer.substr(0, echoEnd), now).send, "");
      now += kThinkMs;
      if (t.deadline() <= now) {
        ++resends;
        t.onTimer(*t.deadline());
      }
      step = t.receive(answer.substr(echoEnd), now);
    }
    EXPECT_EQ(resends, 0);
    EXPECT_EQ(step.outcome, kCompleted);
    EXPECT_EQ(t.commandsSent(), 1202);
    EXPECT_EQ(image, held);
  }
}

TEST(BlockTransfer, DialerThatOnlyEchoesIsGivenUpAfterFiveResends) {
  DeviceImage image;
  BlockTransfer t(LinkMode::kRead, image);
  std::int64_t now = 0;
  const std::string command = t.start(now).send;
  int sent = 1;
  std::optional<Outcome> outcome;
  while (t.running()) {
    ASSERT_EQ(t.receive(command.substr(0, command.size() - 1), now + 10), Step{});  // echoed, never answered
    now = *t.deadline();
    EXPECT_EQ(now % 5010, 0);
    const Step step = t.onTimer(now);
    outcome = step.outcome;
    if (!step.send.empty()) {
      EXPECT_EQ(step.send, "SA:0000\r\n");
      ++sent;
    }
  }
  EXPECT_EQ(outcome, (Outcome{Kind::kTimedOut, {}}));
  EXPECT_EQ(sent, 6);
  EXPECT_EQ(now, 6 * 5010);
}

namespace {

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The engine with block 0 done, its command for block 8 sent.
struct AtSecondBlock {
  explicit AtSecondBlock(LinkMode mode) : transfer(mode, image) {
    for (int i = 0; i < layout::kImageSize; ++i) image[i] = static_cast<Byte>(i);
    transfer.start(0);
    transfer.receive("SA:0000\r\nSA: OK\r\n", 0);
    const std::string data = mode == LinkMode::kWrite ? "WR:" + hex(image, 0) : "RD:";
    const std::string answer = mode == LinkMode::kWrite ? "WR: OK" : "RD: 0001020304050607";
    EXPECT_EQ(transfer.receive(data + "\r\n" + answer + "\r\n", 0).send, "SA:0008\r\n");
  }
  DeviceImage image;
  BlockTransfer transfer;
};

}  // namespace

// The dialer echoes the command it received. An echo with other bytes means
// the line changed the command: the dialer took another address or stored
// other data, and says OK to that. The block is addressed again and its data
// command repeated; nothing counts until the echo is the command as sent.
TEST(BlockTransfer, ChangedEchoIsNoAcknowledgement) {
  DeviceImage source;  // what AtSecondBlock writes
  for (int i = 0; i < layout::kImageSize; ++i) source[i] = static_cast<Byte>(i);
  const std::string wr8 = "WR:" + hex(source, 8);
  std::string wr8Changed = wr8;
  wr8Changed[12] = wr8Changed[12] == '0' ? '1' : '0';  // one digit of byte 8+4
  struct Case {
    const char* name;
    LinkMode mode;
    bool answerAddressFirst;  // the changed echo is of the data command
    std::string changed;      // the dialer's echo and answer
  };
  const Case cases[] = {
      {"write: another address", LinkMode::kWrite, false, "SA:0018\r\nSA: OK\r\n"},
      {"write: another address, lower case", LinkMode::kWrite, false, "sa:0018\r\nsa: ok\r\n"},
      {"write: other data", LinkMode::kWrite, true, wr8Changed + "\r\nWR: OK\r\n"},
      {"write: other data, lower case", LinkMode::kWrite, true, lower(wr8Changed) + "\r\nwr: ok\r\n"},
      {"read: another address", LinkMode::kRead, false, "SA:0010\r\nSA: OK\r\n"},
      {"read: another address, lower case", LinkMode::kRead, false, "sa:0a08\r\nsa: ok\r\n"},
      {"read: another command", LinkMode::kRead, true, "RD;\r\nRD: 1111111111111111\r\n"},
      {"read: another command, lower case", LinkMode::kRead, true, "rd;\r\nrd: 1111111111111111\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtSecondBlock at(c.mode);
    BlockTransfer& t = at.transfer;
    const std::string data = c.mode == LinkMode::kWrite ? wr8 + "\r\n" : "RD:\r\n";
    if (c.answerAddressFirst) {
      ASSERT_EQ(t.receive("SA:0008\r\nSA: OK\r\n", 0).send, data);
    }
    const int sentBefore = t.commandsSent();

    EXPECT_EQ(t.receive(c.changed, 0), (Step{"SA:0008\r\n", 0, std::nullopt}));
    EXPECT_EQ(t.blocksDone(), 1);
    EXPECT_EQ(at.image[8], 8);  // a read stores nothing of it
    // Addressed again, the block's data command goes again, and its true echo counts.
    EXPECT_EQ(t.receive("SA:0008\r\nSA: OK\r\n", 0).send, data);
    const std::string answer = c.mode == LinkMode::kWrite ? "WR: OK" : "RD: A0A1A2A3A4A5A6A7";
    EXPECT_EQ(t.receive(data + answer + "\r\n", 0).send, "SA:0010\r\n");
    EXPECT_EQ(t.blocksDone(), 2);
    EXPECT_EQ(at.image[8], c.mode == LinkMode::kWrite ? 8 : 0xA0);
    EXPECT_EQ(t.commandsSent(), sentBefore + 3);
  }
}

TEST(BlockTransfer, EchoesChangedOverAndOverEndTheTransfer) {
  AtSecondBlock at(LinkMode::kWrite);
  BlockTransfer& t = at.transfer;
  const std::string changed = "SA:0018\r\nSA: OK\r\n";
  for (int k = 1; k <= BlockTransfer::kMaxDamagedAnswers; ++k) ASSERT_EQ(t.receive(changed, 0).send, "SA:0008\r\n") << k;
  EXPECT_EQ(t.receive(changed, 0), (Step{"", 0, Outcome{Kind::kBadData, "SA:0018"}}));
  EXPECT_FALSE(t.running());
  EXPECT_EQ(t.blocksDone(), 1);
}

// A device that refuses every command (a modem on the wrong port, a dialer
// that will not be programmed) is given up after a few refusals in a row,
// whether it echoes the command or not.
TEST(BlockTransfer, DeviceThatRefusesEveryCommandIsGivenUp) {
  struct Case {
    const char* name;
    LinkMode mode;
    std::function<std::string(const std::string&)> refusal;  // of the command line sent
    bool addressTaken;  // the first address is acknowledged, the data commands refused
  };
  const auto echoAndError = [](const std::string& line) { return line + "\r\nERROR\r\n"; };
  const Case cases[] = {
      {"write, ERROR after the echo", LinkMode::kWrite, echoAndError, false},
      {"read, ERROR after the echo", LinkMode::kRead, echoAndError, false},
      {"read, lower case", LinkMode::kRead, [](const std::string& line) { return lower(line) + "\r\nerror\r\n"; },
       false},
      {"write, ERROR without echo", LinkMode::kWrite, [](const std::string&) { return std::string("\r\nERROR\r\n"); },
       false},
      {"write, every data command refused", LinkMode::kWrite, echoAndError, true},
      {"read, every data command refused", LinkMode::kRead, echoAndError, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceImage image;
    BlockTransfer t(c.mode, image);
    Step step = t.start(0);
    if (c.addressTaken) step = t.receive("SA:0000\r\nSA: OK\r\n", 0);
    const std::string command = step.send;
    int sent = 1;
    while (t.running() && sent < 1000) {
      step = t.receive(c.refusal(command.substr(0, command.size() - 2)), 0);
      if (step.send.empty()) break;
      EXPECT_EQ(step.send, command);  // the same command, never a step on
      ++sent;
    }
    EXPECT_EQ(step, (Step{"", 0, Outcome{Kind::kRefused, {}}}));
    EXPECT_EQ(sent, 1 + BlockTransfer::kMaxRefusals);
    EXPECT_FALSE(t.deadline());
    EXPECT_EQ(t.dataWritten(), c.mode == LinkMode::kWrite && c.addressTaken);
  }
}

// Refusals count in a row: a dialer that refuses each command a few times
// before carrying it out is programmed and read whole.
TEST(BlockTransfer, RefusalsBetweenAcknowledgementsDoNotAddUp) {
  const DeviceImage held = patterned();
  for (LinkMode mode : {LinkMode::kWrite, LinkMode::kRead}) {
    SCOPED_TRACE(mode == LinkMode::kWrite ? "write" : "read");
    DeviceImage image = mode == LinkMode::kWrite ? held : DeviceImage{};
    BlockTransfer t(mode, image);
    int selected = 0;
    Step step = t.start(0);
    while (!step.send.empty() && t.commandsSent() < 20000) {
      const std::string line = step.send.substr(0, step.send.size() - 2);
      for (int k = 0; k < BlockTransfer::kMaxRefusals && !step.send.empty(); ++k)
        step = t.receive(line + "\r\nERROR\r\n", 0);
      step = t.receive(goodAnswer(step.send, held, selected), 0);
    }
    EXPECT_EQ(step.outcome, kCompleted);
    EXPECT_EQ(t.commandsSent(), 1202 * (1 + BlockTransfer::kMaxRefusals));
    EXPECT_EQ(image, held);
  }
}
