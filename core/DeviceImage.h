#pragma once
// The dialer's configuration memory as the tool builds, sends, reads and
// interprets it: 4808 bytes, moved in 601 blocks of 8. Every field's offset
// and encoding is named here once, as a small typed view per record with a
// getter and a setter per field, and every code set as one two-way table;
// the encoder, decoder and verifier use these and nothing else. Multi-byte
// numbers are stored high byte first.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace daverar {

using Byte = std::uint8_t;

namespace layout {

inline constexpr int kImageSize = 4808;
inline constexpr int kBlockSize = 8;
inline constexpr int kBlockCount = kImageSize / kBlockSize;  // 601, the last at 4800

// The header, bytes 0..15 (see ImageHeader).
inline constexpr int kPhoneModel = 0;
inline constexpr int kConstant1 = 1;
inline constexpr int kConstant2 = 2;
inline constexpr int kConstant3 = 3;
inline constexpr int kLineFlags = 4;
inline constexpr int kSignalTime = 5;
inline constexpr int kMaxEventsPerHour = 6;
inline constexpr int kConstant7 = 7;
inline constexpr int kOut3Time = 8;             // 9..15 reserved, zero

inline constexpr int kPin = 16;                 // PinField
inline constexpr int kPinSize = 8;
inline constexpr int kSmsCentre = 24;           // SmsCentreRecord
inline constexpr int kSubscriberNumbers = 32;   // SubscriberNumberRecord k at + 8(k-1)
inline constexpr int kSubscriberTimings = 96;   // TimingRecord k at + 4(k-1)
inline constexpr int kPassword = 128;           // PasswordField; 144..255 reserved, zero
inline constexpr int kPasswordSize = 16;
inline constexpr int kReactions = 256;          // ReactionRecord r at + 4(r-1)
inline constexpr int kSmsSlots = 512;           // SmsSlot r at + 64(r-1)
inline constexpr int kSmsSlotSize = 64;
inline constexpr int kTestTimes = 4608;         // TestTimeWord j (A = 0) at + 2j
inline constexpr int kReservedTail = 4624;      // zero up to the end

inline constexpr int kNumberRecordSize = 8;
inline constexpr int kTimingRecordSize = 4;
inline constexpr int kReactionRecordSize = 4;
inline constexpr int kTestTimeWordSize = 2;

constexpr int subscriberNumber(int k) { return kSubscriberNumbers + kNumberRecordSize * (k - 1); }
constexpr int subscriberTiming(int k) { return kSubscriberTimings + kTimingRecordSize * (k - 1); }
constexpr int reactionRecord(int r) { return kReactions + kReactionRecordSize * (r - 1); }
constexpr int smsSlot(int r) { return kSmsSlots + kSmsSlotSize * (r - 1); }
constexpr int testTimeWord(int j) { return kTestTimes + kTestTimeWordSize * j; }

static_assert(kPin + kPinSize == kSmsCentre);
static_assert(kSmsCentre + kNumberRecordSize == kSubscriberNumbers);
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

inline constexpr std::uint16_t kTimeNotProgrammed = 0xFFFF;
// Minutes since midnight of a valid "hh:mm" text (first place may be a space).
std::uint16_t timeWordOf(std::string_view time);
// The time text of a test-time word: "  :  " for kTimeNotProgrammed, else
// hours (two digits at least) ":" minutes (two digits).
std::string timeTextOf(std::uint16_t word);

// Reaction-record byte +2: the SMS-SUBMIT length n + 14 - n div 8 as two packed decimal digits.
Byte smsMessageLengthByte(int textLength);
// The two packed decimal digits back as a number (0x63 gives 63).
int packedDecimalValue(Byte b);

// The password scrambling starts from this key byte, shared with the dialer's firmware.
inline constexpr Byte kPasswordInitialKey = 'D';
// The password into its sixteen bytes and back. At most 16 characters fit; a
// zero byte on the way back ends no text, it is skipped.
void scramblePassword(std::string_view password, DeviceImage& image);
std::string unscramblePassword(const DeviceImage& image);
// The 1-based position of the first character whose scrambled byte is zero,
// 0 for none. The dialer skips such a byte when it checks a password, so it
// would refuse every later read and verify with that password.
int lostPasswordCharacter(std::string_view password);

// Polish letters of an SMS text replaced by their plain Latin letters, as the
// dialer sends 7-bit text; every other byte unchanged.
std::string replacePolishLetters(std::string_view text);

// ---- code sets -----------------------------------------------------------

// Event codes, bits 4..0 of reaction-record byte +0.
enum class EventCode : Byte {
  kNone = 0x00,  // only in rows that are not encoded (all-zero records)
  kArmed = 0x01,
  kDisarmed = 0x02,
  kInput1Triggered = 0x08,  // input n triggered: 0x07 + n
  kInput2Triggered = 0x09,
  kInput3Triggered = 0x0A,
  kInput4Triggered = 0x0B,
  kInput5Triggered = 0x0C,
  kInput6Triggered = 0x0D,
  kInput7Triggered = 0x0E,
  kInput1AtRest = 0x10,  // input n back at rest: 0x0F + n
  kInput2AtRest = 0x11,
  kInput3AtRest = 0x12,
  kInput4AtRest = 0x13,
  kInput5AtRest = 0x14,
  kInput6AtRest = 0x15,
  kInput7AtRest = 0x16,
  kTestTimeA = 0x18,  // test time j: 0x18 + j
  kTestTimeB = 0x19,
  kTestTimeC = 0x1A,
  kTestTimeD = 0x1B,
  kTestTimeE = 0x1C,
  kTestTimeF = 0x1D,
  kTestTimeG = 0x1E,
  kTestTimeH = 0x1F,
};

// Reaction codes, bits 7..5 of reaction-record byte +0, as the byte value they contribute.
enum class ReactionCode : Byte {
  kNone = 0x00,  // the record of a row without reaction is all zero
  kReserved20 = 0x20,
  kSms = 0x40,
  kReserved60 = 0x60,
  kClip = 0x80,
  kReservedA0 = 0xA0,
  kSmsAndClip = 0xC0,
  kClipAndSms = 0xE0,
};

// Arming mode, bits 1..0 of the line-flags byte.
enum class ArmingMode : Byte { kPulse = 0, kGround = 1, kNoGround = 2 };

// One row of a two-way code table: an item-list position and its code. A
// code the tool never writes still reads back as a list position.
template <typename Code>
struct CodeTableEntry {
  int position;
  Code code;
  bool written;  // false: read back only
};

// Event codes by event-list position 0..23.
inline constexpr std::array<CodeTableEntry<EventCode>, 28> kEventCodes{{
    {0, EventCode::kArmed, true},
    {1, EventCode::kDisarmed, true},
    {2, EventCode::kInput1Triggered, true},
    {3, EventCode::kInput2Triggered, true},
    {4, EventCode::kInput3Triggered, true},
    {5, EventCode::kInput4Triggered, true},
    {6, EventCode::kInput5Triggered, true},
    {7, EventCode::kInput6Triggered, true},
    {8, EventCode::kInput7Triggered, true},
    {9, EventCode::kInput1AtRest, true},
    {10, EventCode::kInput2AtRest, true},
    {11, EventCode::kInput3AtRest, true},
    {12, EventCode::kInput4AtRest, true},
    {13, EventCode::kInput5AtRest, true},
    {14, EventCode::kInput6AtRest, true},
    {15, EventCode::kInput7AtRest, true},
    {16, EventCode::kTestTimeA, true},
    {17, EventCode::kTestTimeB, true},
    {18, EventCode::kTestTimeC, true},
    {19, EventCode::kTestTimeD, true},
    {20, EventCode::kTestTimeE, true},
    {21, EventCode::kTestTimeF, true},
    {22, EventCode::kTestTimeG, true},
    {23, EventCode::kTestTimeH, true},
    // Four codes below a group read back as the group's first event; 0x03..0x05 as none.
    {0, EventCode{0x06}, false},
    {1, EventCode{0x07}, false},
    {9, EventCode{0x0F}, false},
    {16, EventCode{0x17}, false},
}};

// Reaction-list position 0 ("BRAK") means no reaction: nothing of its row is encoded.
inline constexpr int kNoReactionPosition = 0;

// Reaction codes by reaction-list position. The list offers positions 1..4;
// 5 and 6 have no list text, so a row with 0x60 or 0x20 reads back without
// reaction. 0x00 and 0xA0 have no position.
inline constexpr std::array<CodeTableEntry<ReactionCode>, 6> kReactionCodes{{
    {1, ReactionCode::kSms, true},
    {2, ReactionCode::kClip, true},
    {3, ReactionCode::kSmsAndClip, true},
    {4, ReactionCode::kClipAndSms, true},
    {5, ReactionCode::kReserved60, false},
    {6, ReactionCode::kReserved20, false},
}};

// The code the tool writes for a list position; none when it writes none.
template <typename Code, std::size_t N>
constexpr std::optional<Code> codeAt(const std::array<CodeTableEntry<Code>, N>& table, int position) {
  for (const CodeTableEntry<Code>& e : table)
    if (e.written && e.position == position) return e.code;
  return std::nullopt;
}

// The list position a code reads back as; -1 for none.
template <typename Code, std::size_t N>
constexpr int positionOf(const std::array<CodeTableEntry<Code>, N>& table, Code code) {
  for (const CodeTableEntry<Code>& e : table)
    if (e.code == code) return e.position;
  return -1;
}

constexpr std::optional<EventCode> eventCodeAt(int position) { return codeAt(kEventCodes, position); }
constexpr int eventPositionOf(EventCode code) { return positionOf(kEventCodes, code); }
constexpr std::optional<ReactionCode> reactionCodeAt(int position) { return codeAt(kReactionCodes, position); }
constexpr int reactionPositionOf(ReactionCode code) { return positionOf(kReactionCodes, code); }

// Whether a row with this reaction has a target subscriber (byte +1), and
// whether it sends the text of its SMS slot.
constexpr bool hasTarget(ReactionCode code) {
  return code != ReactionCode::kNone && code != ReactionCode::kReserved20 && code != ReactionCode::kReserved60;
}
constexpr bool sendsSmsText(ReactionCode code) { return hasTarget(code) && code != ReactionCode::kClip; }

// The test time j (0 = A .. 7 = H) an event stands for; -1 for other events.
constexpr int testTimeOf(EventCode code) {
  const int j = static_cast<int>(code) - static_cast<int>(EventCode::kTestTimeA);
  return j >= 0 && j <= static_cast<int>(EventCode::kTestTimeH) - static_cast<int>(EventCode::kTestTimeA) ? j : -1;
}

// ---- record views --------------------------------------------------------
// Each view is made over a DeviceImage (getters and setters) or a const one
// (getters only): TimingRecord{image, k}.ringTime().

template <typename Image>
class RecordView {
  static_assert(std::is_same_v<std::remove_const_t<Image>, DeviceImage>);

 protected:
  static constexpr bool kWritable = !std::is_const_v<Image>;

  RecordView(Image& image, int base) : image_(&image), base_(base) {}

  Byte byte(int offset) const { return (*image_)[base_ + offset]; }
  void setByte(int offset, Byte value) requires kWritable { (*image_)[base_ + offset] = value; }
  // The bits of `mask`, in place.
  Byte bits(int offset, Byte mask) const { return static_cast<Byte>(byte(offset) & mask); }
  void setBits(int offset, Byte mask, Byte value) requires kWritable {
    setByte(offset, static_cast<Byte>((byte(offset) & ~mask) | (value & mask)));
  }
  bool flag(int offset, Byte bit) const { return bits(offset, bit) != 0; }
  void setFlag(int offset, Byte bit, bool on) requires kWritable { setBits(offset, bit, on ? bit : Byte{0}); }

  Image* image_;
  int base_;
};

// Bytes 0..15: phone model, constants, line and arming flags, and the single-byte numbers.
template <typename Image>
class ImageHeader : public RecordView<Image> {
 public:
  struct Bit {
    static constexpr Byte kLine7Delayed = 0x20;
    static constexpr Byte kLine6AllDay = 0x10;
    static constexpr Byte kArmingMode = 0x03;  // bits 7, 6, 3 and 2 are zero
  };
  struct Limit {
    static constexpr int kPhoneModel = 0xFF;  // a byte
    static constexpr int kArmingMode = Bit::kArmingMode;
  };
  struct Constant {  // what the dialer expects in bytes 1..3 and 7
    static constexpr Byte k1 = 3;
    static constexpr Byte k2 = 0x37;
    static constexpr Byte k3 = 0x50;
    static constexpr Byte k7 = 0x80;
  };

  explicit ImageHeader(Image& image) : RecordView<Image>(image, 0) {}

  int phoneModel() const { return this->byte(layout::kPhoneModel); }
  void setPhoneModel(int index) { this->setByte(layout::kPhoneModel, static_cast<Byte>(index)); }
  void setConstants() {
    this->setByte(layout::kConstant1, Constant::k1);
    this->setByte(layout::kConstant2, Constant::k2);
    this->setByte(layout::kConstant3, Constant::k3);
    this->setByte(layout::kConstant7, Constant::k7);
  }
  bool line7Delayed() const { return this->flag(layout::kLineFlags, Bit::kLine7Delayed); }
  void setLine7Delayed(bool on) { this->setFlag(layout::kLineFlags, Bit::kLine7Delayed, on); }
  bool line6AllDay() const { return this->flag(layout::kLineFlags, Bit::kLine6AllDay); }
  void setLine6AllDay(bool on) { this->setFlag(layout::kLineFlags, Bit::kLine6AllDay, on); }
  // 0..3; 3 names no mode.
  ArmingMode armingMode() const { return ArmingMode{this->bits(layout::kLineFlags, Bit::kArmingMode)}; }
  void setArmingMode(ArmingMode mode) {
    this->setBits(layout::kLineFlags, Bit::kArmingMode, static_cast<Byte>(mode));
  }
  int signalTime() const { return this->byte(layout::kSignalTime); }
  void setSignalTime(int seconds) { this->setByte(layout::kSignalTime, static_cast<Byte>(seconds)); }
  int maxEventsPerHour() const { return this->byte(layout::kMaxEventsPerHour); }
  void setMaxEventsPerHour(int count) { this->setByte(layout::kMaxEventsPerHour, static_cast<Byte>(count)); }
  int out3Time() const { return this->byte(layout::kOut3Time); }
  void setOut3Time(int seconds) { this->setByte(layout::kOut3Time, static_cast<Byte>(seconds)); }
};

// Bytes 16..23: the PIN's characters, zero after the last.
template <typename Image>
class PinField : public RecordView<Image> {
 public:
  struct Limit {
    static constexpr int kDigits = layout::kPinSize;
  };

  explicit PinField(Image& image) : RecordView<Image>(image, layout::kPin) {}

  // The characters of the non-zero bytes, in order.
  std::string text() const {
    std::string pin;
    for (int i = 0; i < Limit::kDigits; ++i)
      if (const Byte b = this->byte(i); b != 0) pin += static_cast<char>(b);
    return pin;
  }
  // The first Limit::kDigits characters; the bytes after them are left as they are.
  void setText(std::string_view pin) {
    for (std::size_t i = 0; i < pin.size() && i < static_cast<std::size_t>(Limit::kDigits); ++i)
      this->setByte(static_cast<int>(i), static_cast<Byte>(pin[i]));
  }
};

// Bytes 128..143: the scrambled password.
template <typename Image>
class PasswordField : public RecordView<Image> {
 public:
  struct Limit {
    static constexpr int kCharacters = layout::kPasswordSize;
  };

  explicit PasswordField(Image& image) : RecordView<Image>(image, layout::kPassword) {}

  std::string text() const { return unscramblePassword(*this->image_); }
  void setText(std::string_view password) requires RecordView<Image>::kWritable {
    scramblePassword(password, *this->image_);
  }
};

// A number record: length byte, type byte, the digits in six semi-octet bytes.
template <typename Image>
class NumberRecord : public RecordView<Image> {
 public:
  struct Offset {
    static constexpr int kLength = 0;
    static constexpr int kType = 1;
    static constexpr int kDigits = 2;  // up to +7
  };
  static constexpr Byte kInternationalNumber = 0x91;

  // Neither length nor type is read back; numbers come from the digits alone.
  Byte length() const { return this->byte(Offset::kLength); }
  Byte type() const { return this->byte(Offset::kType); }
  std::string number() const { return unpackNumberDigits(*this->image_, this->base_ + Offset::kDigits); }
  // The whole record: this record's length byte, the type, the digits after the "+".
  void setNumber(std::string_view number) requires RecordView<Image>::kWritable {
    this->setByte(Offset::kLength, length_);
    this->setByte(Offset::kType, kInternationalNumber);
    packNumberDigits(number, *this->image_, this->base_ + Offset::kDigits);
  }

 protected:
  NumberRecord(Image& image, int base, Byte length) : RecordView<Image>(image, base), length_(length) {}

 private:
  Byte length_;
};

// Bytes 24..31: the SMS centre; its length byte counts the bytes that follow.
template <typename Image>
class SmsCentreRecord : public NumberRecord<Image> {
 public:
  static constexpr Byte kLength = 7;
  explicit SmsCentreRecord(Image& image) : NumberRecord<Image>(image, layout::kSmsCentre, kLength) {}
};

// Subscriber k's number (k = 1..8); the length byte is a digit count, 11
// also for 12 digits. All zero for a subscriber no row targets.
template <typename Image>
class SubscriberNumberRecord : public NumberRecord<Image> {
 public:
  static constexpr Byte kLength = 11;
  SubscriberNumberRecord(Image& image, int k)
      : NumberRecord<Image>(image, layout::subscriberNumber(k), kLength) {}

  // An all-zero record unpacks to "+000000000000": digits that begin with
  // "0000" stand for no number.
  bool isUnset() const {
    const std::string n = this->number();
    return n.size() >= 5 && n.compare(1, 4, "0000") == 0;
  }
};

// Subscriber k's timing (k = 1..8), written for all eight.
template <typename Image>
class TimingRecord : public RecordView<Image> {
 public:
  struct Offset {
    static constexpr int kRingTime = 0;
    static constexpr int kPauseTime = 1;
    static constexpr int kRepeat = 2;  // +3 is zero
  };
  struct Bit {
    static constexpr Byte kEndSignalling = 0x80;  // never set by the tool
    static constexpr Byte kRepeatCount = 0x7F;
  };
  static constexpr int kStepsPerSecond = 4;  // the dialer counts times in quarter seconds

  TimingRecord(Image& image, int k) : RecordView<Image>(image, layout::subscriberTiming(k)) {}

  // Seconds, a quarter second left over dropped.
  int ringTime() const { return this->byte(Offset::kRingTime) / kStepsPerSecond; }
  void setRingTime(int seconds) { this->setByte(Offset::kRingTime, static_cast<Byte>(seconds * kStepsPerSecond)); }
  int pauseTime() const { return this->byte(Offset::kPauseTime) / kStepsPerSecond; }
  void setPauseTime(int seconds) {
    this->setByte(Offset::kPauseTime, static_cast<Byte>(seconds * kStepsPerSecond));
  }
  // The count without the end-of-signalling flag, so 8 reads back as 8.
  int repeatCount() const { return this->bits(Offset::kRepeat, Bit::kRepeatCount); }
  void setRepeatCount(int count) { this->setBits(Offset::kRepeat, Bit::kRepeatCount, static_cast<Byte>(count)); }
  bool endSignalling() const { return this->flag(Offset::kRepeat, Bit::kEndSignalling); }
  void setEndSignalling(bool on) { this->setFlag(Offset::kRepeat, Bit::kEndSignalling, on); }
};

// Reaction row r's record (r = 1..64); all zero for a row without reaction.
template <typename Image>
class ReactionRecord : public RecordView<Image> {
 public:
  struct Offset {
    static constexpr int kCodes = 0;
    static constexpr int kTarget = 1;
    static constexpr int kMessageLength = 2;
    static constexpr int kTextLength = 3;
  };
  struct Bit {
    static constexpr Byte kEvent = 0x1F;
    static constexpr Byte kReaction = 0xE0;
    static constexpr Byte kTarget = 0x07;  // the subscriber index 0..7
  };

  ReactionRecord(Image& image, int r) : RecordView<Image>(image, layout::reactionRecord(r)) {}

  EventCode event() const { return EventCode{this->bits(Offset::kCodes, Bit::kEvent)}; }
  void setEvent(EventCode code) { this->setBits(Offset::kCodes, Bit::kEvent, static_cast<Byte>(code)); }
  ReactionCode reaction() const { return ReactionCode{this->bits(Offset::kCodes, Bit::kReaction)}; }
  void setReaction(ReactionCode code) {
    this->setBits(Offset::kCodes, Bit::kReaction, static_cast<Byte>(code));
  }
  // The target subscriber 1..8, from the low three bits.
  int target() const { return this->bits(Offset::kTarget, Bit::kTarget) + 1; }
  void setTarget(int subscriber) { this->setByte(Offset::kTarget, static_cast<Byte>(subscriber - 1)); }
  // Bytes +2 and +3 are written, never read back by the tool.
  int smsMessageLength() const { return packedDecimalValue(this->byte(Offset::kMessageLength)); }
  int smsTextLength() const { return this->byte(Offset::kTextLength); }
  void setSmsTextLength(int n) {
    this->setByte(Offset::kMessageLength, smsMessageLengthByte(n));
    this->setByte(Offset::kTextLength, static_cast<Byte>(n));
  }
};

// Reaction row r's SMS text (r = 1..64): plain 8-bit characters, padded with
// spaces; all zero for a row that sends none.
template <typename Image>
class SmsSlot : public RecordView<Image> {
 public:
  struct Limit {
    static constexpr int kCharacters = layout::kSmsSlotSize;
  };

  SmsSlot(Image& image, int r) : RecordView<Image>(image, layout::smsSlot(r)) {}

  // The non-zero bytes, trailing spaces removed.
  std::string text() const {
    std::string text;
    for (int i = 0; i < Limit::kCharacters; ++i)
      if (const Byte b = this->byte(i); b != 0) text += static_cast<char>(b);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The first Limit::kCharacters characters, padded with spaces.
  void setText(std::string_view text) {
    for (int i = 0; i < Limit::kCharacters; ++i)
      this->setByte(i, i < static_cast<int>(text.size()) ? static_cast<Byte>(text[static_cast<std::size_t>(i)])
                                                          : Byte{' '});
  }
};

// Test time j (0 = A .. 7 = H): minutes since midnight, or kTimeNotProgrammed.
template <typename Image>
class TestTimeWord : public RecordView<Image> {
 public:
  TestTimeWord(Image& image, int j) : RecordView<Image>(image, layout::testTimeWord(j)) {}

  std::uint16_t minutes() const { return this->image_->word(this->base_); }
  std::string text() const { return timeTextOf(minutes()); }
  // A valid "hh:mm" text.
  void setText(std::string_view time) requires RecordView<Image>::kWritable {
    this->image_->setWord(this->base_, timeWordOf(time));
  }
  void clear() requires RecordView<Image>::kWritable { this->image_->setWord(this->base_, kTimeNotProgrammed); }
};

// ---- a file that is to be taken as an image -----------------------------

// Why a file's bytes are no dialer image. Only the bytes every image has are
// judged: its size and the header's constants (the dialer holds whatever was
// last written in the reserved bytes).
struct ImageFileFault {
  enum class Kind {
    kSize,          // not 4808 bytes
    kSettingsFile,  // a settings file's first line, whatever its length
    kConstant,      // a header constant that is not the dialer's
  };
  Kind kind;
  int offset = 0;     // kConstant: the first byte that differs
  Byte found = 0;     // kConstant: what stands there
  Byte expected = 0;  // kConstant: what every image has there

  bool operator==(const ImageFileFault&) const = default;
};

// Nothing when the bytes can be a dialer's image.
std::optional<ImageFileFault> imageFileFault(std::string_view bytes);

// The first block (counted from 0, as the transfer counts them) in which what
// the dialer holds is not what was sent; nothing when every byte is the same.
std::optional<int> firstDifferingBlock(const DeviceImage& held, const DeviceImage& sent);

}  // namespace daverar
