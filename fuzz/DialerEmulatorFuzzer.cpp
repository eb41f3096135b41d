// The simulated dialer on arbitrary bytes from the tool, arriving in
// arbitrary pieces (the bytes come from the front of the input, the sizes of
// the pieces from its back).
//
// What it sends back is, for every CR it received, one echo line and one
// answer line. The echo is the command line with every byte that is no visible
// character shown as '?'. The answer is "SA: OK", "WR: OK", "RD: " and 16
// upper-case hex digits, or "ERROR"; the first three only for a well-formed
// command of their kind (and always for one), "ERROR" for anything else, and
// an "ERROR" reply never shows what the tool takes for an acknowledgement at
// the places it looks. Its memory changes only through well-formed writes: a
// copy kept here from the echoes of the acknowledged commands must always
// equal it, and reads must answer from that copy.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DeviceImage.h"
#include "core/DialerEmulator.h"

namespace {

using namespace daverar;
using namespace daverar::layout;

void require(bool ok) {
  if (!ok) std::abort();
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<int> hexNumber(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    if (hexValue(c) < 0) return std::nullopt;
    value = value * 16 + hexValue(c);
  }
  return value;
}

// The address of a well-formed "SA:" line.
std::optional<int> addressCommand(std::string_view line) {
  if (line.size() != 7 || line.substr(0, 3) != "SA:") return std::nullopt;
  const auto address = hexNumber(line.substr(3));
  if (!address || *address % kBlockSize != 0 || *address >= kImageSize) return std::nullopt;
  return address;
}

bool writeCommand(std::string_view line) {
  if (line.size() != 3 + 2 * kBlockSize || line.substr(0, 3) != "WR:") return false;
  for (char c : line.substr(3))
    if (hexValue(c) < 0) return false;
  return true;
}

bool readCommand(std::string_view line) { return line == "RD:"; }

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool hasAt(const std::string& reply, std::size_t first, std::string_view text) {
  return reply.size() >= first - 1 + text.size() && std::string_view(reply).substr(first - 1, text.size()) == text;
}

std::string blockHex(const DeviceImage& image, int address) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (int k = 0; k < kBlockSize; ++k) {
    hex += kDigits[image[address + k] >> 4];
    hex += kDigits[image[address + k] & 0x0F];
  }
  return hex;
}

// The tool's side of the line, kept independently of the dialer: the command
// lines as they are completed, and the memory the acknowledged commands imply.
class Expectation {
 public:
  explicit Expectation(const DeviceImage& image) : image_(image) {}

  // The echoes the dialer owes for these bytes.
  std::vector<std::string> take(std::string_view bytes) {
    std::vector<std::string> echoes;
    for (char c : bytes) {
      if (c == '\n') continue;
      if (c == '\r') {
        echoes.push_back(line_);
        line_.clear();
      } else if (line_.size() < DialerEmulator::kMaxLineLength) {
        const auto byte = static_cast<unsigned char>(c);
        line_ += byte > 0x20 && byte < 0x7F ? c : '?';
      }
    }
    return echoes;
  }

  void check(const std::string& echo, const std::string& answer) {
    if (answer == "SA: OK") {
      const auto address = addressCommand(echo);
      require(address.has_value());
      address_ = *address;
    } else if (answer == "WR: OK") {
      require(writeCommand(echo));
      for (int k = 0; k < kBlockSize; ++k)
        image_[address_ + k] = static_cast<Byte>(*hexNumber(std::string_view(echo).substr(3 + 2 * k, 2)));
    } else if (answer.substr(0, 4) == "RD: ") {
      require(readCommand(echo));
      require(answer == "RD: " + blockHex(image_, address_));
    } else {
      require(answer == "ERROR");
      require(!addressCommand(echo) && !writeCommand(echo) && !readCommand(echo));
      const std::string reply = upper(echo + "\r\n" + answer + "\r\n");
      require(!hasAt(reply, 10, "SA: OK") && !hasAt(reply, 22, "WR: OK") && !hasAt(reply, 6, "RD: "));
    }
  }

  const DeviceImage& image() const { return image_; }
  int address() const { return address_; }

 private:
  DeviceImage image_;
  int address_ = 0;
  std::string line_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DeviceImage start;
  for (int i = 0; i < kImageSize; ++i) start[i] = static_cast<Byte>(i * 7 + 3);
  DialerEmulator dialer(start);
  Expectation expected(start);

  FuzzedDataProvider input(data, size);
  while (input.remaining_bytes() > 0) {
    const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(1, 40);
    const std::string piece = input.ConsumeBytesAsString(length);
    const std::string output = dialer.receive(piece);

    // Split the output into CR LF lines; nothing may be left without its line end.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < output.size()) {
      const std::size_t end = output.find("\r\n", pos);
      require(end != std::string::npos);
      lines.push_back(output.substr(pos, end - pos));
      pos = end + 2;
    }

    const std::vector<std::string> echoes = expected.take(piece);
    require(lines.size() == 2 * echoes.size());
    for (std::size_t i = 0; i < echoes.size(); ++i) {
      require(lines[2 * i] == echoes[i]);
      expected.check(lines[2 * i], lines[2 * i + 1]);
    }
    require(dialer.image() == expected.image());
    require(dialer.address() == expected.address());
  }
  return 0;
}
