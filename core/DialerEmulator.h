#pragma once
// The dialer's side of the block protocol, without any I/O: it is given the
// bytes that arrive on its line and says what it sends back. It keeps a
// 4808-byte image, all 0xFF like a dialer that was never programmed.
//
// A command is a line ended by CR; an LF is ignored wherever it arrives. For
// each one the dialer echoes the line with CR LF and then answers with CR LF:
//   "SA:hhhh"            -> "SA: OK"   (address, a multiple of 8 up to 4800)
//   "WR:" + 16 hex digits -> "WR: OK"   (8 bytes stored at the address)
//   "RD:"                -> "RD: " + 16 upper-case hex digits
// Hex digits are taken in either case; the command names only in upper case.
// A malformed command, or one refused on purpose, is answered "ERROR", which
// the tool can never take for an acknowledgement: an echo shows every byte
// that is not a visible ASCII character (a space included) as '?', so no
// echoed line can put "SA: OK", "WR: OK" or "RD: " where the tool looks for
// them, and no zero byte in an echo can cut the tool's reply short.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/DeviceImage.h"

namespace daverar {

class DialerEmulator {
 public:
  // A line longer than this keeps only its first kMaxLineLength bytes until
  // its CR arrives; it is then a malformed command. This bounds the memory a
  // line that never ends can take.
  static constexpr std::size_t kMaxLineLength = 256;

  DialerEmulator();  // all 0xFF
  explicit DialerEmulator(const DeviceImage& image);

  // Bytes received from the tool; complete command lines are queued.
  void feed(std::string_view bytes);
  // The next complete command line (without its CR), if one has arrived.
  std::optional<std::string> nextCommand();

  // Carries out a command; the echo and the answer, each with CR LF.
  std::string answer(std::string_view command);
  // Refuses a command without carrying it out: the echo and "ERROR".
  std::string refuse(std::string_view command) const;

  // feed() and answer() for every command completed by these bytes.
  std::string receive(std::string_view bytes);

  const DeviceImage& image() const { return image_; }
  DeviceImage& image() { return image_; }
  int address() const { return address_; }

 private:
  DeviceImage image_;
  int address_ = 0;
  std::string pending_;  // bytes of a line not yet ended, at most kMaxLineLength
  std::string queue_;    // complete lines, each ended by CR
};

}  // namespace daverar
