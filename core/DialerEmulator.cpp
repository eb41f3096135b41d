/*
 * Plays the dialer's end of the block protocol over byte strings: feed() collects each line until
 * its CR and queues it, nextCommand() hands queued lines out in arrival order, and answer()
 * carries one out against image_. The address accepted by the last SA: stays in address_ and
 * places every later WR: and RD:.
 */
#include "core/DialerEmulator.h"

namespace daverar {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr std::string_view kLineEnd = "\r\n";

// The value of a run of hex digits, or nothing when one of them is not a digit.
std::optional<int> hexNumber(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    const int digit = hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    // Digits fold most significant first, so "0108" gives ((0*16+1)*16+0)*16+8 = 264.
    value = value * 16 + digit;
  }
  return value;
}

std::string echoOf(std::string_view command) {
  std::string echo;
  echo.reserve(command.size() + kLineEnd.size());
  for (char c : command) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x21..0x7E pass; a space, a control byte or a byte from 0x80 up shows as '?'.
    echo += byte > 0x20 && byte < 0x7F ? c : '?';
  }
  echo += kLineEnd;
  return echo;
}

}  // namespace

DialerEmulator::DialerEmulator() { image_.bytes.fill(0xFF); }

DialerEmulator::DialerEmulator(const DeviceImage& image) : image_(image) {}

void DialerEmulator::feed(std::string_view bytes) {
  for (char c : bytes) {
    if (c == kLf) continue;
    if (c == kCr) {
      queue_ += pending_;
      queue_ += kCr;
      pending_.clear();
    } else if (pending_.size() < kMaxLineLength) {
      pending_ += c;
    }
  }
}

std::optional<std::string> DialerEmulator::nextCommand() {
  const std::size_t end = queue_.find(kCr);
  if (end == std::string::npos) return std::nullopt;
  std::string command = queue_.substr(0, end);
  queue_.erase(0, end + 1);
  return command;
}

std::string DialerEmulator::answer(std::string_view command) {
  constexpr int kHexPerBlock = 2 * layout::kBlockSize;
  // A command shorter than three bytes becomes its own name with an empty argument, and so falls
  // through to refuse().
  const std::string_view name = command.substr(0, 3);
  const std::string_view argument = command.substr(name.size());

  if (name == "SA:" && argument.size() == 4) {
    const std::optional<int> address = hexNumber(argument);
    // Only a block-aligned address inside the image is taken: "SA:0108" sets address_ to 264,
    // while "SA:0105" is refused and address_ keeps its old value.
    if (address && *address % layout::kBlockSize == 0 && *address < layout::kImageSize) {
      address_ = *address;
      return echoOf(command) + "SA: OK\r\n";
    }
  } else if (name == "WR:" && argument.size() == kHexPerBlock) {
    Byte block[layout::kBlockSize];
    bool digits = true;
    for (int k = 0; k < layout::kBlockSize && digits; ++k) {
      const std::optional<int> value = hexNumber(argument.substr(2 * k, 2));
      digits = value.has_value();
      if (digits) block[k] = static_cast<Byte>(*value);
    }
    // Every digit pair is checked before any byte is stored, so one bad digit leaves the image as
    // it was.
    if (digits) {
      for (int k = 0; k < layout::kBlockSize; ++k) image_[address_ + k] = block[k];
      return echoOf(command) + "WR: OK\r\n";
    }
  } else if (command == "RD:") {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string reply = echoOf(command) + "RD: ";
    for (int k = 0; k < layout::kBlockSize; ++k) {
      const Byte b = image_[address_ + k];
      reply += kDigits[b >> 4];
      reply += kDigits[b & 0x0F];
    }
    return reply + "\r\n";
  }
  return refuse(command);
}

std::string DialerEmulator::refuse(std::string_view command) const {
  return echoOf(command) + "ERROR\r\n";
}

std::string DialerEmulator::receive(std::string_view bytes) {
  feed(bytes);
  std::string output;
  while (std::optional<std::string> command = nextCommand()) output += answer(*command);
  return output;
}

}  // namespace daverar
