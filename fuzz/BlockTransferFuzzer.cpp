// The transfer engine against the simulated dialer over a line that the
// input makes faulty. The first byte picks the direction and the memory
// contents; the rest decides, answer by answer, what reaches the engine:
// the dialer's answer as it is, whole or in pieces; with stray bytes in
// front; with bytes lost; with a byte doubled; with a zero byte inside; with
// a byte changed; nothing at all (the command or its answer lost, so the
// engine's timer has to fire); a refusal; an answer that comes after the
// engine's timer has already sent the command again; or the command itself
// changed on its way to the dialer, which carries out, echoes and answers
// what arrived. A command is changed only while it is the one command on the
// line: a changed copy of a command sent again after silence may do its harm
// after the engine has taken the true copy's answer and moved on, which only
// reading the dialer back can find. Once the input is used up every answer is delivered as the
// dialer gave it, so every run ends.
//
// Every answer that reaches the engine makes it send one command, so the
// commands a fault put on the line in excess stay there: the protocol has no
// way to tell an answer to an earlier copy of a command. With n commands on
// the line a block takes n answers instead of one; to keep runs short, faults
// that can add commands are only made while the line holds at most two.
//
// Checked:
//  - with faultless answers the engine keeps moving: the answer to its
//    current command is at most the length of the line away (no hang);
//  - a silent line makes the engine send the same command again, or give up,
//    after 1 s of silence, or after 5 s once the command's echo has come;
//  - a read answer that lost some of its digits or has one twice, judged on
//    its own, is never stored: the block is read again (or the read ends as
//    bad data);
//  - the gauge never goes back and stands at 100 at the end;
//  - writing never changes the image being written;
//  - only a damaged answer, or a changed command, can end a transfer as bad
//    data, and only a faulty line as refused;
//  - if the engine reports the transfer complete, and every answer it acted
//    on was one the dialer really gave, untouched and with nothing left over
//    from an earlier answer in front of it, then the two memories agree:
//    reading, the engine's copy equals the dialer's; writing, the dialer's
//    equals the source. Commands changed on the way count for nothing here:
//    the dialer's answers to them are true ones, and the engine must see from
//    their echoes that they were not its commands. Addressing a block again
//    after a damaged answer is no acting on it.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/BlockTransfer.h"
#include "core/DeviceImage.h"
#include "core/DialerEmulator.h"

namespace {

using namespace daverar;
using namespace daverar::layout;
using Step = BlockTransfer::Step;
using Kind = BlockTransfer::Outcome::Kind;

void require(bool ok) {
  if (!ok) std::abort();
}

// Faults that may add commands to the line are made only while it holds at most this many.
constexpr std::size_t kMaxLineForFaults = 2;
constexpr std::size_t kMaxGarbage = 12;
// The 16 data digits of a read answer, 0-based: "RD:" CR LF "RD: " then the digits.
constexpr std::size_t kFirstDigit = 9;
constexpr std::size_t kDigitsEnd = kFirstDigit + 2 * kBlockSize;

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

enum class Fault {
  kNone,
  kGarbageBefore,
  kDropBytes,
  kRepeatByte,
  kZeroByte,
  kReplaceByte,
  kSilent,
  kRefused,
  kLate,
  kChangedCommand,
  kMaxValue = kChangedCommand,
};

DeviceImage memoryFrom(std::uint8_t choice, std::uint32_t seed) {
  DeviceImage image;
  if (choice & 2) {
    // A pseudo-random image from the seed.
    std::uint32_t x = seed | 1;
    for (Byte& b : image.bytes) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      b = static_cast<Byte>(x);
    }
  } else {
    for (int i = 0; i < kImageSize; ++i) image[i] = static_cast<Byte>(i * 7 + (seed & 0xFF));
  }
  return image;
}

DeviceImage complementOf(const DeviceImage& image) {
  DeviceImage out;
  for (int i = 0; i < kImageSize; ++i) out[i] = static_cast<Byte>(~image[i]);
  return out;
}

class Line {
 public:
  Line(BlockTransfer& engine, DialerEmulator& dialer, FuzzedDataProvider& input)
      : engine_(engine), dialer_(dialer), input_(input) {}

  void run() {
    const Step first = engine_.start(now_);
    require(first.progress == 0 && !first.outcome);
    sent(first.send, false);
    while (engine_.running()) {
      // Faultless, the engine's current command is answered and taken within
      // one pass over the line (one more after a reply spoilt by earlier faults).
      if (!faulty() && ++stepsWithoutProgress_ > 2 * (toDialer_.size() + 2)) __builtin_trap();
      if (toDialer_.empty()) {
        timerFires();
        continue;
      }
      exchange();
    }
  }

  bool actedOnFaultyAnswer() const { return actedOnFaulty_; }
  // How the transfer ended.
  const std::optional<BlockTransfer::Outcome>& outcome() const { return outcome_; }

 private:
  bool faulty() const { return input_.remaining_bytes() > 0; }

  // The engine sent a command: it goes on the line to the dialer, and the
  // engine's reply starts afresh.
  void sent(const std::string& command, bool afterReply) {
    require(command.size() >= 5 && command.substr(command.size() - 2) == "\r\n");
    if (afterReply && command != lastCommand_) {
      // Addressing the block again after a damaged answer stores nothing.
      const bool addressedAgain = command.starts_with("SA:") && engine_.blockAddress() == blockOfLastCommand_;
      if (replyFaulty_ && !addressedAgain) actedOnFaulty_ = true;
      stepsWithoutProgress_ = 0;
    }
    if (command != lastCommand_) sentAgainByTimer_ = false;
    lastCommand_ = command;
    blockOfLastCommand_ = engine_.blockAddress();
    ++commands_;
    require(engine_.commandsSent() == commands_);
    toDialer_.push_back(command);
    replyEmpty_ = true;
    replyFaulty_ = false;
    replyBytes_.clear();
  }

  // Every step tells the gauge; it never goes back. An outcome is told once,
  // with nothing to send, and ends the transfer.
  void checkStep(const Step& step) {
    require(step.progress >= gauge_ && step.progress <= 100);
    gauge_ = step.progress;
    if (step.outcome) {
      require(!outcome_ && step.send.empty() && !engine_.running() && !engine_.deadline());
      outcome_ = step.outcome;
    } else {
      require(engine_.running());
    }
  }

  // Nothing arrived: the engine's timer fires at its deadline.
  void timerFires() {
    const std::optional<std::int64_t> deadline = engine_.deadline();
    require(deadline.has_value() && *deadline >= now_);
    // Everything happened at now_: the wait is the short one until the
    // command's echo (CR included, either case) has come, the long one after.
    const std::string echo = upper(lastCommand_.substr(0, lastCommand_.size() - 1));
    const bool echoed = upper(replyBytes_).find(echo) != std::string::npos;
    require(*deadline == now_ + (echoed ? BlockTransfer::kAnswerWaitMs : BlockTransfer::kSilenceMs));
    now_ = *deadline;
    const Step step = engine_.onTimer(now_);
    checkStep(step);
    if (step.send.empty()) {
      require(step.outcome && step.outcome->kind == Kind::kTimedOut);
      return;
    }
    require(step.send == lastCommand_);  // a resend, never a step forward
    sent(step.send, false);
    sentAgainByTimer_ = true;
  }

  // The dialer takes the next command off the line and its answer travels back.
  void exchange() {
    const std::string command = toDialer_.front();
    toDialer_.pop_front();
    dialer_.feed(command);
    std::optional<std::string> line = dialer_.nextCommand();
    require(line.has_value() && !dialer_.nextCommand());

    Fault fault = faulty() ? input_.ConsumeEnum<Fault>() : Fault::kNone;
    if (fault == Fault::kChangedCommand && (!toDialer_.empty() || sentAgainByTimer_)) fault = Fault::kNone;
    if (fault == Fault::kChangedCommand) {
      changeOneCharacter(*line);
      ++faults_;
      fault = Fault::kNone;  // the dialer's answer to what arrived, untouched
    }
    if (fault != Fault::kNone) ++faults_;
    if (toDialer_.size() > kMaxLineForFaults && fault != Fault::kSilent) fault = Fault::kNone;
    std::string answer;
    bool changed = false;
    bool digitsDamaged = false;  // a read answer's digits, one short or one too many
    switch (fault) {
      case Fault::kNone:
      case Fault::kChangedCommand:  // made above
        answer = dialer_.answer(*line);
        break;
      case Fault::kRefused:
        answer = dialer_.refuse(*line);
        break;
      case Fault::kSilent:
        if (input_.ConsumeBool()) dialer_.answer(*line);  // carried out, but the answer is lost
        return;
      case Fault::kLate:
        answer = dialer_.answer(*line);
        timerFires();
        if (!engine_.running()) return;
        break;
      case Fault::kGarbageBefore:
        answer = input_.ConsumeRandomLengthString(kMaxGarbage) + dialer_.answer(*line);
        changed = true;
        break;
      case Fault::kDropBytes: {
        answer = dialer_.answer(*line);
        const std::size_t at = input_.ConsumeIntegralInRange<std::size_t>(0, answer.size() - 1);
        const std::size_t count = input_.ConsumeIntegralInRange<std::size_t>(1, answer.size() - at);
        digitsDamaged = *line == "RD:" && at >= kFirstDigit && at + count <= kDigitsEnd;
        answer.erase(at, count);
        changed = true;
        break;
      }
      case Fault::kRepeatByte: {
        answer = dialer_.answer(*line);
        const std::size_t at = input_.ConsumeIntegralInRange<std::size_t>(0, answer.size() - 1);
        digitsDamaged = *line == "RD:" && at >= kFirstDigit && at < kDigitsEnd;
        answer.insert(at, 1, answer[at]);
        changed = true;
        break;
      }
      case Fault::kZeroByte: {
        answer = dialer_.answer(*line);
        answer.insert(input_.ConsumeIntegralInRange<std::size_t>(0, answer.size()), 1, '\0');
        changed = true;
        break;
      }
      case Fault::kReplaceByte: {
        answer = dialer_.answer(*line);
        const std::size_t at = input_.ConsumeIntegralInRange<std::size_t>(0, answer.size() - 1);
        answer[at] = static_cast<char>(input_.ConsumeIntegral<std::uint8_t>());
        changed = true;
        break;
      }
    }
    deliver(answer, changed, digitsDamaged);
  }

  // The answer reaches the engine whole or in pieces.
  void deliver(const std::string& answer, bool changed, bool digitsDamaged) {
    // Judged on its own, a read answer with a digit too few or too many never moves the engine on.
    const bool alone = replyEmpty_;
    const int block = engine_.blockAddress();
    ++deliveries_;
    const bool inPieces = faulty() && input_.ConsumeBool();
    std::size_t pos = 0;
    bool firstPiece = true;
    while (pos < answer.size()) {
      const std::size_t length =
          inPieces ? input_.ConsumeIntegralInRange<std::size_t>(1, 12) : answer.size() - pos;
      const std::string piece = answer.substr(pos, length);
      pos += piece.size();
      receive(piece, changed, firstPiece);
      firstPiece = false;
    }
    if (digitsDamaged && alone) {
      require(engine_.blockAddress() == block && !(outcome_ && outcome_->kind == Kind::kCompleted));
    }
  }

  void receive(const std::string& piece, bool changed, bool firstPiece) {
    // Line feeds alone at the start of a reply are what is left of the
    // previous answer's line end; they cannot shift anything.
    const bool lineFeedsOnly = std::all_of(piece.begin(), piece.end(), [](char c) { return c == '\n'; });
    if (!(replyEmpty_ && lineFeedsOnly)) {
      if (replyEmpty_) {
        replyDelivery_ = deliveries_;
        if (!firstPiece) replyFaulty_ = true;  // the rest of an answer the engine already acted on
      } else if (replyDelivery_ != deliveries_) {
        replyFaulty_ = true;  // two answers run together
      }
      if (changed) replyFaulty_ = true;
      replyEmpty_ = false;
    }
    if (!engine_.running()) {
      // Once ended, bytes still on the line ask for nothing.
      const Step step = engine_.receive(piece, now_);
      require(step.send.empty() && !step.outcome && step.progress == gauge_);
      return;
    }

    // What the engine keeps of a read: up to a zero byte.
    replyBytes_.append(piece.substr(0, piece.find('\0')));
    const Step step = engine_.receive(piece, now_);
    checkStep(step);
    if (!step.send.empty()) {
      sent(step.send, true);
    } else if (!step.outcome) {
      // The answer is not complete yet.
    } else if (step.outcome->kind == Kind::kCompleted) {
      if (replyFaulty_) actedOnFaulty_ = true;
      require(step.progress == 100);
    } else if (step.outcome->kind == Kind::kBadData) {
      // Only a damaged answer can hold no hexadecimal digits where the data
      // belong, and only a changed command has its echo changed.
      require(!step.outcome->badData.empty() && (replyFaulty_ || commandsChanged_ > 0));
    } else {
      require(step.outcome->kind == Kind::kRefused && faults_ > 0);
    }
  }

  // As a noisy line does: a hex digit into another one, anything else into
  // another visible character.
  void changeOneCharacter(std::string& line) {
    if (line.empty()) return;
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    char& c = line[input_.ConsumeIntegralInRange<std::size_t>(0, line.size() - 1)];
    if (const int value = hexDigitValue(c); value >= 0) {
      c = kHexDigits[(value + input_.ConsumeIntegralInRange<int>(1, 15)) % 16];
    } else {
      c = static_cast<char>(c == '!' ? '~' : c - 1);
    }
    ++commandsChanged_;
  }

  BlockTransfer& engine_;
  DialerEmulator& dialer_;
  FuzzedDataProvider& input_;

  std::int64_t now_ = 0;
  std::deque<std::string> toDialer_;  // commands on their way to the dialer
  std::string lastCommand_;
  int blockOfLastCommand_ = 0;
  int commands_ = 0;
  int gauge_ = 0;
  std::size_t stepsWithoutProgress_ = 0;
  std::optional<BlockTransfer::Outcome> outcome_;

  // What the engine's current reply is made of.
  int deliveries_ = 0;
  int replyDelivery_ = 0;
  bool replyEmpty_ = true;
  bool replyFaulty_ = false;
  bool actedOnFaulty_ = false;
  int faults_ = 0;           // of any kind, made so far
  int commandsChanged_ = 0;  // on their way to the dialer
  bool sentAgainByTimer_ = false;  // the last command, copies of it may be on the line
  std::string replyBytes_;  // delivered since the last command was sent
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  FuzzedDataProvider input(data + 1, size - 1);
  const LinkMode mode = choice & 1 ? LinkMode::kRead : LinkMode::kWrite;
  const DeviceImage memory = memoryFrom(choice, input.ConsumeIntegral<std::uint32_t>());

  // Every byte starts different on the two sides, so a block not moved shows.
  DeviceImage toolImage = mode == LinkMode::kWrite ? memory : complementOf(memory);
  DialerEmulator dialer(mode == LinkMode::kWrite ? complementOf(memory) : memory);

  BlockTransfer engine(mode, toolImage);
  Line line(engine, dialer, input);
  line.run();
  require(line.outcome().has_value());

  if (mode == LinkMode::kWrite) require(toolImage == memory);
  if (line.outcome()->kind == Kind::kCompleted && !line.actedOnFaultyAnswer()) {
    if (mode == LinkMode::kRead) {
      require(toolImage == dialer.image());
    } else {
      require(dialer.image() == memory);
    }
  }
  return 0;
}
