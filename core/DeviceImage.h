#pragma once
// The dialer's configuration memory as the tool builds, sends, reads and
// interprets it: 4808 bytes, moved in 601 blocks of 8. Every field's offset
// and encoding is named here once; the encoder, decoder and verifier use
// these names and nothing else. Multi-byte numbers are stored high byte first.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace daverar {

using Byte = std::uint8_t;

namespace layout {

inline constexpr int kImageSize = 4808;
inline constexpr int kBlockSize = 8;
inline constexpr int kBlockCount = kImageSize / kBlockSize;  // 601, the last at 4800

inline constexpr int kPhoneModel = 0;
inline constexpr int kConstant1 = 1;            // always kConstant1Value
inline constexpr int kConstant2 = 2;
inline constexpr int kConstant3 = 3;
inline constexpr int kLineFlags = 4;            // bit 5 line 7 delayed, bit 4 line 6 all day, bits 1..0 arming
inline constexpr int kSignalTime = 5;
inline constexpr int kMaxEventsPerHour = 6;
inline constexpr int kConstant7 = 7;
inline constexpr int kOut3Time = 8;
inline constexpr int kPin = 16;                 // 8 bytes of ASCII digits, 0x00 after the last
inline constexpr int kPinSize = 8;
inline constexpr int kSmsCentre = 24;           // number record, length byte 7
inline constexpr int kSubscriberNumbers = 32;   // number record of subscriber k at + 8(k-1), length byte 11
inline constexpr int kSubscriberTimings = 96;   // timing record of subscriber k at + 4(k-1)
inline constexpr int kPassword = 128;           // 16 scrambled bytes, 0x00 after the last character
inline constexpr int kPasswordSize = 16;
inline constexpr int kReactions = 256;          // reaction record of row r at + 4(r-1)
inline constexpr int kSmsSlots = 512;           // SMS slot of row r at + 64(r-1)
inline constexpr int kSmsSlotSize = 64;
inline constexpr int kTestTimes = 4608;         // test-time word of time j (A = 0) at + 2j
inline constexpr int kReservedTail = 4624;      // zero up to the end

inline constexpr Byte kConstant1Value = 3;
inline constexpr Byte kConstant2Value = 0x37;
inline constexpr Byte kConstant3Value = 0x50;
inline constexpr Byte kConstant7Value = 0x80;

inline constexpr Byte kLine7Bit = 0x20;
inline constexpr Byte kLine6Bit = 0x10;
inline constexpr Byte kArmingMask = 0x03;

inline constexpr int kNumberRecordSize = 8;
inline constexpr Byte kSmsCentreLength = 7;     // count of the bytes that follow
inline constexpr Byte kSubscriberLength = 11;   // a digit count, 11 also for 12 digits
inline constexpr Byte kInternationalNumber = 0x91;

inline constexpr int kTimingRecordSize = 4;
inline constexpr Byte kEndSignallingBit = 0x80;  // in the repeat byte
inline constexpr Byte kRepeatCountMask = 0x7F;

inline constexpr int kReactionRecordSize = 4;
inline constexpr Byte kEventMask = 0x1F;
inline constexpr Byte kReactionMask = 0xE0;
inline constexpr Byte kNoTarget = 0xFF;

inline constexpr std::uint16_t kTimeNotProgrammed = 0xFFFF;

// The password scrambling starts from this key byte, shared with the dialer's firmware.
inline constexpr Byte kPasswordInitialKey = 'D';

constexpr int subscriberNumber(int k) { return kSubscriberNumbers + kNumberRecordSize * (k - 1); }
constexpr int subscriberTiming(int k) { return kSubscriberTimings + kTimingRecordSize * (k - 1); }
constexpr int reactionRecord(int r) { return kReactions + kReactionRecordSize * (r - 1); }
constexpr int smsSlot(int r) { return kSmsSlots + kSmsSlotSize * (r - 1); }
constexpr int testTimeWord(int j) { return kTestTimes + 2 * j; }

static_assert(subscriberNumber(9) == kSubscriberTimings);
static_assert(subscriberTiming(9) == kPassword);
static_assert(reactionRecord(65) == kSmsSlots);
static_assert(smsSlot(65) == kTestTimes);
static_assert(testTimeWord(8) == kReservedTail);
static_assert(kBlockCount * kBlockSize == kImageSize);

}  // namespace layout

struct DeviceImage {
  std::array<Byte, layout::kImageSize> bytes{};

  Byte& operator[](int offset) { return bytes[static_cast<std::size_t>(offset)]; }
  Byte operator[](int offset) const { return bytes[static_cast<std::size_t>(offset)]; }

  std::uint16_t word(int offset) const;
  void setWord(int offset, std::uint16_t value);

  bool operator==(const DeviceImage&) const = default;
};

// ---- field codecs --------------------------------------------------------

// The value of one hexadecimal digit, either case; -1 for any other character.
int hexDigitValue(char c);

// The six digit bytes of a number record: the text after its leading "+",
// padded with "F", two characters a byte, the first in the low nibble.
void packNumberDigits(std::string_view number, DeviceImage& image, int offset);
// "+" and the decimal nibbles of six bytes, low nibble first; nibbles 10..15 are skipped.
std::string unpackNumberDigits(const DeviceImage& image, int offset);
// A whole number record: length byte, type 0x91, the six digit bytes.
void writeNumberRecord(DeviceImage& image, int offset, Byte length, std::string_view number);

// Minutes since midnight of a valid "hh:mm" text (first place may be a space).
std::uint16_t timeWordOf(std::string_view time);
// The time text of a test-time word: "  :  " for 0xFFFF, else hours (two
// digits at least) ":" minutes (two digits).
std::string timeTextOf(std::uint16_t word);

// Reaction-record byte +2: the SMS-SUBMIT length n + 14 - n div 8 as two packed decimal digits.
Byte smsMessageLengthByte(int textLength);

// The password into bytes 128..143 and back; see kPasswordInitialKey. At most
// 16 characters fit; a zero byte on the way back ends no text, it is skipped.
void scramblePassword(std::string_view password, DeviceImage& image);
std::string unscramblePassword(const DeviceImage& image);
// The 1-based position of the first character whose scrambled byte is zero,
// 0 for none. The dialer skips such a byte when it checks a password, so it
// would refuse every later read and verify with that password.
int lostPasswordCharacter(std::string_view password);

// Event codes by event-list position 0..23, and back (-1 for no position).
Byte eventCodeOf(int eventPosition);
int eventPositionOf(Byte code);

// Reaction bits (7..5 of byte +0) by reaction-list position 1..4, and back.
// Positions 5 and 6 stand for codes 0x60 and 0x20, which no list entry has;
// codes 0x00 and 0xA0 give -1.
Byte reactionCodeOf(int reactionPosition);
int reactionPositionOf(Byte code);

// Polish letters of an SMS text replaced by their plain Latin letters, as the
// dialer sends 7-bit text; every other byte unchanged.
std::string replacePolishLetters(std::string_view text);

// The non-zero bytes of an SMS slot, trailing spaces removed.
std::string smsTextOf(const DeviceImage& image, int slotOffset);

}  // namespace daverar
