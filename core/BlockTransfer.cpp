#include "core/BlockTransfer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace daverar {

using namespace layout;

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Characters first..last (1-based, inclusive) equal the text.
bool hasAt(const std::string& reply, int first, std::string_view text) {
  return reply.size() >= first - 1 + text.size() && std::string_view(reply).substr(first - 1, text.size()) == text;
}

}  // namespace

BlockTransfer::BlockTransfer(LinkMode mode, DeviceImage& image) : mode_(mode), image_(image) {}

std::string BlockTransfer::addressCommand() const {
  char text[16];
  std::snprintf(text, sizeof text, "SA:%04X", static_cast<unsigned>(address_));
  return text;
}

std::string BlockTransfer::dataCommand() const {
  if (mode_ == LinkMode::kRead) return "RD:";
  std::string command = "WR:";
  char digits[3];
  for (int k = 0; k < kBlockSize; ++k) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(image_[address_ + k]));
    command += digits;
  }
  return command;
}

BlockTransfer::Step BlockTransfer::send(std::string command, std::int64_t nowMs) {
  command += kCrLf;
  command_ = command;
  reply_.clear();
  echoed_ = false;
  lastActivityMs_ = nowMs;
  ++commandsSent_;
  return {std::move(command), progress_, std::nullopt};
}

BlockTransfer::Step BlockTransfer::end(Outcome::Kind kind, std::string badData) {
  running_ = false;
  return {{}, progress_, Outcome{kind, std::move(badData)}};
}

BlockTransfer::Step BlockTransfer::start(std::int64_t nowMs) {
  running_ = true;
  awaiting_ = Awaiting::kAddress;
  address_ = 0;
  progress_ = 0;
  dataWritten_ = false;
  silentResends_ = 0;
  damagedAnswers_ = 0;
  refusals_ = 0;
  return send(addressCommand(), nowMs);
}

BlockTransfer::Step BlockTransfer::receive(std::string_view bytes, std::int64_t nowMs) {
  if (!running_ || bytes.empty()) return nothing();
  lastActivityMs_ = nowMs;

  // A zero byte cuts off the rest of its read.
  if (auto zero = bytes.find('\0'); zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  // An answer never begins with a line feed: one that arrives late from the
  // previous answer would shift every position of this one.
  while (reply_.empty() && !bytes.empty() && bytes.front() == '\n') bytes.remove_prefix(1);
  reply_.append(bytes);

  // The answer starts with the echo of our command (with its CR, either case).
  const std::string echo = upper(std::string_view(command_).substr(0, command_.size() - 1));
  const std::size_t at = upper(reply_).find(echo);
  if (at != std::string::npos) echoed_ = true;

  // Complete at the second CR; more than two still completes, and the
  // position checks then decide.
  if (std::count(reply_.begin(), reply_.end(), '\r') < 2) return nothing();

  if (at == std::string::npos) return onReplyWithoutEcho(nowMs);
  // Bytes in front of the echo (line noise, the rest of an earlier answer)
  // would shift every position and, with every resend answered the same way,
  // never end: the answer is read from its echo on.
  if (at > 0) {
    reply_.erase(0, at);
    if (std::count(reply_.begin(), reply_.end(), '\r') < 2) return nothing();
  }
  return onCompleteReply(nowMs);
}

// Whatever follows, this is no answer to our command: the dialer acted on
// something else, or on nothing.
BlockTransfer::Step BlockTransfer::onReplyWithoutEcho(std::int64_t nowMs) {
  silentResends_ = 0;
  const std::string line = reply_.substr(0, reply_.find('\r'));
  // A line as long as the command is its echo with bytes changed on the way
  // to the dialer, which has then taken another address or stored other
  // bytes; a line of another length is noise or the answer to an earlier
  // command (one sent again), and the dialer may refuse for ever.
  if (line.size() == command_.size() - 2) return damaged(line, nowMs);
  return refused(nowMs);
}

BlockTransfer::Step BlockTransfer::onCompleteReply(std::int64_t nowMs) {
  silentResends_ = 0;
  const std::string answer = upper(reply_);

  if (awaiting_ == Awaiting::kAddress) {
    if (!hasAt(answer, 10, "SA: OK")) return refused(nowMs);
    refusals_ = 0;
    awaiting_ = Awaiting::kData;
    if (mode_ == LinkMode::kWrite) dataWritten_ = true;
    return send(dataCommand(), nowMs);
  }

  if (mode_ == LinkMode::kWrite) {
    if (!hasAt(answer, 22, "WR: OK")) return refused(nowMs);
    return nextBlock(nowMs);
  }

  if (!hasAt(answer, 6, "RD: ")) return refused(nowMs);
  Byte block[kBlockSize];
  // A byte lost or garbled on the line.
  if (std::string badData; !takeData(block, badData)) return damaged(std::move(badData), nowMs);
  for (int k = 0; k < kBlockSize; ++k) image_[address_ + k] = block[k];
  return nextBlock(nowMs);
}

// The same command again, exactly as after silence.
BlockTransfer::Step BlockTransfer::refused(std::int64_t nowMs) {
  if (++refusals_ > kMaxRefusals) return end(Outcome::Kind::kRefused);
  return send(command_.substr(0, command_.size() - 2), nowMs);
}

// The dialer's address may not be where we think, so the block is addressed
// again before its data command is repeated.
BlockTransfer::Step BlockTransfer::damaged(std::string badData, std::int64_t nowMs) {
  if (++damagedAnswers_ > kMaxDamagedAnswers) return end(Outcome::Kind::kBadData, std::move(badData));
  awaiting_ = Awaiting::kAddress;
  return send(addressCommand(), nowMs);
}

// Characters 10..25 of the answer as received, in either case, are the 8
// bytes, and character 26 is the answer's CR. An answer that lost a digit has
// its CR among the pairs; one with a digit too many has no CR after them: both
// are refused, so no shifted digits are ever stored.
bool BlockTransfer::takeData(Byte (&block)[kBlockSize], std::string& badData) const {
  constexpr std::size_t kFirst = 9;
  constexpr std::size_t kEnd = kFirst + 2 * kBlockSize;
  for (int k = 0; k < kBlockSize; ++k) {
    const std::size_t at = kFirst + 2 * static_cast<std::size_t>(k);
    const std::string pair = reply_.substr(std::min(at, reply_.size()), 2);
    const int high = pair.size() == 2 ? hexDigitValue(pair[0]) : -1;
    const int low = pair.size() == 2 ? hexDigitValue(pair[1]) : -1;
    if (high < 0 || low < 0) {
      badData = pair;
      return false;
    }
    block[k] = static_cast<Byte>(high << 4 | low);
  }
  if (reply_.size() > kEnd && reply_[kEnd] == '\r') return true;
  const std::size_t cr = reply_.find('\r', kEnd);
  badData = reply_.substr(std::min(kEnd, reply_.size()), cr == std::string::npos ? std::string::npos : cr - kEnd);
  return false;
}

BlockTransfer::Step BlockTransfer::nextBlock(std::int64_t nowMs) {
  damagedAnswers_ = 0;
  refusals_ = 0;
  address_ += kBlockSize;
  progress_ = address_ * 100 / (kImageSize - kBlockSize);
  if (address_ > kImageSize - kBlockSize) return end(Outcome::Kind::kCompleted);
  awaiting_ = Awaiting::kAddress;
  return send(addressCommand(), nowMs);
}

std::optional<std::int64_t> BlockTransfer::deadline() const {
  if (!running_) return std::nullopt;
  return lastActivityMs_ + (echoed_ ? kAnswerWaitMs : kSilenceMs);
}

BlockTransfer::Step BlockTransfer::onTimer(std::int64_t nowMs) {
  if (!running_ || nowMs < *deadline()) return nothing();
  if (silentResends_ == kMaxSilentResends) return end(Outcome::Kind::kTimedOut);
  ++silentResends_;
  // The same command again, exactly as after a negative answer.
  return send(command_.substr(0, command_.size() - 2), nowMs);
}

}  // namespace daverar
