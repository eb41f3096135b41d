/*
 * Encodes and decodes the image's single fields: big-endian words, number digits packed two to a
 * byte, minutes-since-midnight time words, packed decimal lengths and the password's running-key
 * scrambling. It also replaces Polish letters in SMS text, judges whether a file's bytes can be an
 * image, and finds the first 8-byte block in which two images differ. The record views of the
 * header call these functions, so each encoding is written once.
 */
#include "core/DeviceImage.h"

#include <algorithm>
#include <utility>

#include "core/SettingsFile.h"

namespace daverar {

using namespace layout;

// High byte first: bytes 0x01 and 0x2C read back as 300.
std::uint16_t DeviceImage::word(int offset) const {
  return static_cast<std::uint16_t>((*this)[offset] << 8 | (*this)[offset + 1]);
}

void DeviceImage::setWord(int offset, std::uint16_t value) {
  (*this)[offset] = static_cast<Byte>(value >> 8);
  (*this)[offset + 1] = static_cast<Byte>(value & 0xFF);
}

namespace {

// The padding 'F' packs as 15, a nibble that unpackNumberDigits skips.
Byte nibbleOf(char c) {
  const int value = hexDigitValue(c);  // a character that is no digit packs as 0
  return static_cast<Byte>(value < 0 ? 0 : value);
}

}  // namespace

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Only the first 12 characters after the "+" fit in six bytes; more are dropped, and an empty text
// packs as six 0xFF bytes. "+48123" becomes "48123FFFFFFFFFFF", so the first byte is 4 | 8 << 4 =
// 0x84.
void packNumberDigits(std::string_view number, DeviceImage& image, int offset) {
  std::string digits(number.substr(number.empty() ? 0 : 1));  // the text after the "+"
  while (digits.size() < 16) digits += 'F';
  for (int i = 0; i < 6; ++i)
    image[offset + i] = static_cast<Byte>(nibbleOf(digits[2 * i]) | nibbleOf(digits[2 * i + 1]) << 4);
}

// The 0xF padding nibbles are skipped, so a padded number reads back as written; an all-zero
// record gives "+000000000000".
std::string unpackNumberDigits(const DeviceImage& image, int offset) {
  std::string number = "+";
  for (int i = 0; i < 6; ++i) {
    const Byte b = image[offset + i];
    for (Byte nibble : {static_cast<Byte>(b & 0x0F), static_cast<Byte>(b >> 4)})
      if (nibble < 10) number += static_cast<char>('0' + nibble);
  }
  return number;
}

// Only places 0, 1, 3 and 4 are read and nothing is checked: " 7:05" gives 7 * 60 + 5 = 425.
std::uint16_t timeWordOf(std::string_view time) {
  const int h1 = time[0] == ' ' ? 0 : time[0] - '0';
  const int hours = h1 * 10 + (time[1] - '0');
  const int minutes = (time[3] - '0') * 10 + (time[4] - '0');
  return static_cast<std::uint16_t>(hours * 60 + minutes);
}

// 425 gives "07:05"; a word past one day is not wrapped, so 1500 gives "25:00".
std::string timeTextOf(std::uint16_t word) {
  if (word == kTimeNotProgrammed) return "  :  ";
  const int hours = word / 60;
  const int minutes = word % 60;
  std::string text = (hours < 10 ? "0" : "") + std::to_string(hours);
  text += minutes < 10 ? ":0" : ":";
  text += std::to_string(minutes);
  return text;
}

// For a 20-character text: 20 + 14 - 2 = 32 octets, stored as 0x32.
Byte smsMessageLengthByte(int n) {
  const int octets = n + 14 - n / 8;
  return static_cast<Byte>((octets / 10) << 4 | (octets % 10));
}

int packedDecimalValue(Byte b) { return (b >> 4) * 10 + (b & 0x0F); }

// Each stored byte is (key mod p) plus (c XOR key), both taken as bytes, and the key then grows by
// c. For the first character p = 1, so key mod p is 0 and 'A' is stored as 0x41 ^ 0x44 = 0x05; the
// key becomes 0x85. Bytes past the password's length are left as they are.
void scramblePassword(std::string_view password, DeviceImage& image) {
  Byte key = kPasswordInitialKey;
  const int count = password.size() < kPasswordSize ? static_cast<int>(password.size()) : kPasswordSize;
  for (int p = 1; p <= count; ++p) {
    const Byte c = static_cast<Byte>(password[static_cast<std::size_t>(p - 1)]);
    image[kPassword + p - 1] = static_cast<Byte>((key % p) + (c ^ key));
    key = static_cast<Byte>(key + c);
  }
}

// Scrambles into a fresh all-zero image, so that only the password's own bytes can be zero.
int lostPasswordCharacter(std::string_view password) {
  DeviceImage image;
  scramblePassword(password, image);
  const int stored = password.size() < kPasswordSize ? static_cast<int>(password.size()) : kPasswordSize;
  for (int p = 1; p <= stored; ++p)
    if (image[kPassword + p - 1] == 0) return p;
  return 0;
}

std::string unscramblePassword(const DeviceImage& image) {
  std::string password;
  Byte key = kPasswordInitialKey;
  for (int p = 1; p <= kPasswordSize; ++p) {
    const Byte b = image[kPassword + p - 1];
    // A zero byte neither gives a character nor moves the key on, as the dialer checks; zero bytes
    // after a short password therefore give nothing.
    if (b == 0) continue;
    const Byte c = static_cast<Byte>(static_cast<Byte>(b - key % p) ^ key);
    password += static_cast<char>(c);
    key = static_cast<Byte>(key + c);
  }
  return password;
}

// Only the eighteen Polish letters below are mapped; other accented bytes pass through unchanged.
std::string replacePolishLetters(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    switch (static_cast<Byte>(ch)) {
      case 0x8C: ch = 'S'; break;  // Ś
      case 0x8F: ch = 'Z'; break;  // Ź
      case 0x9C: ch = 's'; break;  // ś
      case 0x9F: ch = 'z'; break;  // ź
      case 0xA3: ch = 'L'; break;  // Ł
      case 0xA5: ch = 'A'; break;  // Ą
      case 0xAF: ch = 'Z'; break;  // Ż
      case 0xB3: ch = 'l'; break;  // ł
      case 0xB9: ch = 'a'; break;  // ą
      case 0xBF: ch = 'z'; break;  // ż
      case 0xC6: ch = 'C'; break;  // Ć
      case 0xCA: ch = 'E'; break;  // Ę
      case 0xD1: ch = 'N'; break;  // Ń
      case 0xD3: ch = 'O'; break;  // Ó
      case 0xE6: ch = 'c'; break;  // ć
      case 0xEA: ch = 'e'; break;  // ę
      case 0xF1: ch = 'n'; break;  // ń
      case 0xF3: ch = 'o'; break;  // ó
      default: break;
    }
  }
  return out;
}

std::optional<ImageFileFault> imageFileFault(std::string_view bytes) {
  // A settings file is named first: padded to 4808 bytes it is still one.
  if (bytes.starts_with(settingsFileKeys()[0] + "=")) return ImageFileFault{ImageFileFault::Kind::kSettingsFile};
  if (bytes.size() != static_cast<std::size_t>(layout::kImageSize)) return ImageFileFault{ImageFileFault::Kind::kSize};
  using Constant = ImageHeader<const DeviceImage>::Constant;
  const std::pair<int, Byte> constants[] = {{layout::kConstant1, Constant::k1},
                                            {layout::kConstant2, Constant::k2},
                                            {layout::kConstant3, Constant::k3},
                                            {layout::kConstant7, Constant::k7}};
  // The constants are checked in offset order, so the offset reported is the lowest one that
  // differs.
  for (const auto& [offset, expected] : constants) {
    const auto found = static_cast<Byte>(bytes[static_cast<std::size_t>(offset)]);
    if (found != expected) return ImageFileFault{ImageFileFault::Kind::kConstant, offset, found, expected};
  }
  return std::nullopt;
}

std::optional<int> firstDifferingBlock(const DeviceImage& held, const DeviceImage& sent) {
  const auto differs = std::mismatch(held.bytes.begin(), held.bytes.end(), sent.bytes.begin()).first;
  if (differs == held.bytes.end()) return std::nullopt;
  // A first difference at byte 130 gives block 130 / 8 = 16.
  return static_cast<int>(differs - held.bytes.begin()) / kBlockSize;
}

}  // namespace daverar
