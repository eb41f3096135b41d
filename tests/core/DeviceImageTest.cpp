/*
 * Checks the daverar layout helpers that turn dialer settings into bytes of a DeviceImage and
 * back. Free functions cover phone digits as semi-octets, minutes-of-day time words, packed
 * decimal SMS length bytes, password scrambling and the event and reaction code tables. Record
 * views such as ImageHeader, TimingRecord, ReactionRecord, SmsSlot and the number records wrap an
 * image and, where needed, a record index, and they read or write bit fields at fixed offsets.
 * Each test builds a fresh image, which starts all zero, writes through a helper or view, and then
 * checks both the raw bytes and the value read back.
 */
#include "core/DeviceImage.h"
#include "core/DialerSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace daverar;
using namespace daverar::layout;

// Digits are packed at offset 10 into six bytes, two per byte with the first digit in the low
// nibble, so "48" becomes 0x84. An odd count leaves F in the last high nibble. The plus sign is
// not stored, yet it always comes back on unpacking.
TEST(DeviceImage, NumberDigitsPackAsSemiOctets) {
  struct Case { const char* number; std::array<Byte, 6> bytes; const char* unpacked; };
  const Case cases[] = {
      {"+48601000111", {0x84, 0x06, 0x01, 0x00, 0x11, 0xF1}, "+48601000111"},     // 11 digits end in F
      {"+486010001112", {0x84, 0x06, 0x01, 0x00, 0x11, 0x21}, "+486010001112"},   // 12 fill every nibble
      {"+", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "+"},
      {"+4x", {0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "+40"},  // a non-digit packs as 0
  };
  for (const Case& c : cases) {
    DeviceImage image;
    packNumberDigits(c.number, image, 10);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(image[10 + i], c.bytes[i]) << c.number << " byte " << i;
    EXPECT_EQ(unpackNumberDigits(image, 10), c.unpacked);
  }
  // A default image is all zeros, so its six bytes unpack as twelve zero digits.
  DeviceImage zero;
  EXPECT_EQ(unpackNumberDigits(zero, 0), "+000000000000");
}

// Time words count minutes from midnight: 23:59 is 23*60+59 = 1439 = 0x059F, and " 7:05" gives
// 425, which comes back with a leading zero.
TEST(DeviceImage, TimeWordsBothWays) {
  struct Case { const char* text; std::uint16_t word; const char* back; };
  const Case cases[] = {
      {"23:59", 0x059F, "23:59"}, {"00:00", 0x0000, "00:00"}, {" 7:05", 425, "07:05"}, {"09:00", 0x021C, "09:00"},
      {"00:05", 0x0005, "00:05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timeWordOf(c.text), c.word) << c.text;
    EXPECT_EQ(timeTextOf(c.word), c.back) << c.text;
  }
  // 0xFFFF reads as the blank time, while 0xFFFE = 65534 minutes splits into 1092 hours and 14
  // minutes.
  EXPECT_EQ(timeTextOf(0xFFFF), "  :  ");
  EXPECT_EQ(timeTextOf(0xFFFE), "1092:14");  // never written by the tool; read as it stands
}

// The byte holds n + 14 - n/8 as two decimal digits: for 8 characters that is 8 + 14 - 1 = 21,
// written 0x21, and for 56 it is 56 + 14 - 7 = 63.
TEST(DeviceImage, SmsLengthByteIsPackedDecimal) {
  EXPECT_EQ(smsMessageLengthByte(8), 0x21);
  EXPECT_EQ(smsMessageLengthByte(56), 0x63);
  EXPECT_EQ(smsMessageLengthByte(6), 0x20);
  EXPECT_EQ(smsMessageLengthByte(1), 0x15);
  for (int n = 0; n <= 56; ++n) EXPECT_EQ(packedDecimalValue(smsMessageLengthByte(n)), n + 14 - n / 8) << n;
}

TEST(DeviceImage, PasswordScrambling) {
  DeviceImage image;
  scramblePassword("5", image);
  EXPECT_EQ(image[kPassword], '5' ^ kPasswordInitialKey);  // (k mod 1) is 0
  EXPECT_EQ(image[kPassword + 1], 0);
  EXPECT_EQ(unscramblePassword(image), "5");

  // These round trips cover a short text, an empty one, exactly sixteen characters and a high
  // byte; every byte after the text must stay zero.
  for (const std::string pw : {"58203", "", "ABCDEFGHIJKLMNOP", "has\xB3o!"}) {
    DeviceImage im;
    scramblePassword(pw, im);
    EXPECT_EQ(unscramblePassword(im), pw);
    for (int i = static_cast<int>(pw.size()); i < kPasswordSize; ++i) EXPECT_EQ(im[kPassword + i], 0);
  }

  // Nothing beyond the sixteen password bytes is touched by a longer text.
  DeviceImage im;
  // Nineteen characters are cut to their first sixteen, and the byte right after the field stays
  // untouched.
  scramblePassword("0123456789abcdefXYZ", im);
  EXPECT_EQ(im[kPassword + kPasswordSize], 0);
  EXPECT_EQ(unscramblePassword(im), "0123456789abcdef");

  // With no zero byte anywhere in the field, all sixteen bytes are read back.
  DeviceImage ff;
  ff.bytes.fill(0xFF);
  EXPECT_EQ(unscramblePassword(ff).size(), 16u);
}

// A character whose scrambled byte is zero is skipped by the dialer, which
// then never matches the password again: the check names the first one.
TEST(DeviceImage, PasswordCharactersTheDialerWouldLose) {
  struct Case { std::string password; int lost; };
  const Case cases[] = {
      {"", 0}, {"58203", 0}, {"Dom1", 1}, {"D", 1}, {"aZ", 2}, {"aZDom", 2}, {"0123456789abcdefD", 0},
  };
  // The check gives the 1-based position of the first lost character, or 0 if there is none.
  // "0123456789abcdefD" gives 0 because its seventeenth character is cut off before scrambling.
  for (const Case& c : cases) EXPECT_EQ(lostPasswordCharacter(c.password), c.lost) << c.password;

  // Every password of two characters: the check agrees with what comes back.
  for (int a = 1; a < 256; ++a) {
    for (int b = 1; b < 256; ++b) {
      const std::string pw{static_cast<char>(a), static_cast<char>(b)};
      DeviceImage im;
      scramblePassword(pw, im);
      // A nonzero result must point, counting from 1, at a zero byte in the scrambled field.
      const int lost = lostPasswordCharacter(pw);
      ASSERT_EQ(lost == 0, unscramblePassword(im) == pw) << a << " " << b;
      if (lost > 0) {
        ASSERT_EQ(im[kPassword + lost - 1], 0) << a << " " << b;
      }
    }
  }
}

// Positions 0 to 23 each have a code, and eventCodeAt and eventPositionOf invert each other on
// them.
TEST(DeviceImage, EventAndReactionCodes) {
  for (int position = 0; position < 24; ++position) {
    const std::optional<EventCode> code = eventCodeAt(position);
    ASSERT_TRUE(code) << position;
    EXPECT_EQ(eventPositionOf(*code), position);
  }
  EXPECT_FALSE(eventCodeAt(-1));
  EXPECT_FALSE(eventCodeAt(24));
  struct Case { Byte code; int position; };
  // Decoding also takes codes the tool never writes: 0x06, 0x07 and 0x0F read as positions 0, 1
  // and 9, just like 0x01, 0x02 and 0x10. Codes 0x00, 0x03 and 0x05 have no position.
  const Case events[] = {{0x00, -1}, {0x01, 0}, {0x02, 1}, {0x03, -1}, {0x05, -1}, {0x06, 0}, {0x07, 1},
                         {0x08, 2},  {0x0E, 8}, {0x0F, 9}, {0x10, 9},  {0x16, 15}, {0x17, 16}, {0x18, 16},
                         {0x1F, 23}};
  for (const Case& c : events) EXPECT_EQ(eventPositionOf(EventCode{c.code}), c.position) << int(c.code);
  EXPECT_EQ(eventCodeAt(0), EventCode{0x01});   // armed
  EXPECT_EQ(eventCodeAt(4), EventCode{0x0A});   // input 3 triggered
  EXPECT_EQ(eventCodeAt(9), EventCode{0x10});   // input 1 back at rest
  EXPECT_EQ(eventCodeAt(16), EventCode{0x18});  // test time A
  EXPECT_EQ(eventCodeAt(23), EventCode{0x1F});  // test time H
  for (int j = 0; j < 8; ++j) EXPECT_EQ(testTimeOf(*eventCodeAt(16 + j)), j);
  for (int position = 0; position < 16; ++position) EXPECT_EQ(testTimeOf(*eventCodeAt(position)), -1);
  // testTimeOf goes by the code, not by its position: 0x17 reads as position 16 yet names no test
  // time, while 0x18 to 0x1F give 0 to 7.
  EXPECT_EQ(testTimeOf(EventCode{0x17}), -1);

  // Reaction codes sit in the top three bits. 0x00 and 0xA0 have no list position, and only
  // positions 1 to 4 are written back.
  const Case reactions[] = {{0x40, 1}, {0x80, 2}, {0xC0, 3}, {0xE0, 4}, {0x60, 5}, {0x20, 6}, {0x00, -1}, {0xA0, -1}};
  for (const Case& c : reactions) EXPECT_EQ(reactionPositionOf(ReactionCode{c.code}), c.position) << int(c.code);
  const Byte written[] = {0x40, 0x80, 0xC0, 0xE0};
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(reactionCodeAt(p), ReactionCode{written[p - 1]}) << p;
  // "BRAK" and the positions without list text have no code the tool writes.
  for (int p : {kNoReactionPosition, 5, 6, -1}) EXPECT_FALSE(reactionCodeAt(p)) << p;

  // Which reactions carry a target and which send their SMS slot.
  struct Carries { Byte code; bool target; bool sms; };
  // 0xA0 has no list position yet carries a target and an SMS slot, while 0x80 carries a target
  // only.
  const Carries carries[] = {{0x00, false, false}, {0x20, false, false}, {0x40, true, true},  {0x60, false, false},
                             {0x80, true, false},  {0xA0, true, true},   {0xC0, true, true}, {0xE0, true, true}};
  for (const Carries& c : carries) {
    EXPECT_EQ(hasTarget(ReactionCode{c.code}), c.target) << int(c.code);
    EXPECT_EQ(sendsSmsText(ReactionCode{c.code}), c.sms) << int(c.code);
  }
}

TEST(DeviceImage, TimeLetters) {
  std::string letters;
  for (int j = 0; j < 8; ++j) letters += testTimeLetter(j);
  EXPECT_EQ(letters, "ABCDEFGH");
}

// A field's setter changes its own bits and nothing else, whatever the bytes
// around it hold; its getter reads back what was set.
TEST(DeviceImage, FieldsSharingAByteLeaveEachOtherAlone) {
  // Running against both all-zero and all-one surroundings means a setter that touches foreign
  // bits fails one of the two runs.
  for (const Byte around : {Byte{0x00}, Byte{0xFF}}) {
    DeviceImage im;
    im.bytes.fill(around);
    ImageHeader header{im};
    header.setLine7Delayed(around == 0);
    EXPECT_EQ(im[kLineFlags], around ^ 0x20);
    header.setLine6AllDay(around == 0);
    EXPECT_EQ(im[kLineFlags], around ^ 0x30);
    // Arming mode takes the low two bits, and kNoGround is 2.
    header.setArmingMode(ArmingMode::kNoGround);
    EXPECT_EQ(im[kLineFlags], ((around ^ 0x30) & ~0x03) | 0x02);
    EXPECT_EQ(header.line7Delayed(), around == 0);
    EXPECT_EQ(header.line6AllDay(), around == 0);
    EXPECT_EQ(header.armingMode(), ArmingMode::kNoGround);

    TimingRecord timing{im, 4};
    // Byte 2 of a timing record holds the repeat count below the end-signalling flag in bit 0x80,
    // so setting one leaves the other as the background had it.
    timing.setRepeatCount(5);
    EXPECT_EQ(im[subscriberTiming(4) + 2], (around & 0x80) | 5);
    EXPECT_EQ(timing.endSignalling(), around != 0);
    timing.setEndSignalling(around == 0);
    EXPECT_EQ(im[subscriberTiming(4) + 2], (~around & 0x80) | 5);
    EXPECT_EQ(timing.repeatCount(), 5);
    // Ring and pause times are stored times four, so 60 becomes 240 and 5 becomes 20. Byte 3 and
    // the next record keep the background.
    timing.setRingTime(60);
    timing.setPauseTime(5);
    EXPECT_EQ(im[subscriberTiming(4)], 240);
    EXPECT_EQ(im[subscriberTiming(4) + 1], 20);
    EXPECT_EQ(im[subscriberTiming(4) + 3], around);
    EXPECT_EQ(im[subscriberTiming(5)], around);

    ReactionRecord record{im, 64};
    // The first record byte holds the event in its low five bits and the reaction in the top
    // three, so 0x0A with kClip gives 0x8A.
    record.setEvent(EventCode::kInput3Triggered);
    EXPECT_EQ(im[reactionRecord(64)], (around & 0xE0) | 0x0A);
    record.setReaction(ReactionCode::kClip);
    EXPECT_EQ(im[reactionRecord(64)], 0x8A);
    // Target 8 is stored as 7. A 56-character text puts the packed length byte 0x63 in byte 2 and
    // the plain 56 in byte 3, and the record's SMS slot is left alone.
    record.setTarget(8);
    record.setSmsTextLength(56);
    const Byte bytes[] = {0x8A, 0x07, 0x63, 56};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(im[reactionRecord(64) + i], bytes[i]) << i;
    EXPECT_EQ(record.event(), EventCode::kInput3Triggered);
    EXPECT_EQ(record.reaction(), ReactionCode::kClip);
    EXPECT_EQ(record.target(), 8);
    EXPECT_EQ(record.smsMessageLength(), 63);
    EXPECT_EQ(record.smsTextLength(), 56);
    EXPECT_EQ(im[smsSlot(64)], around);
  }
}

// Each view reads and writes the bytes at its record's place in the image,
// counted here from the dialer's memory map rather than from the layout names.
TEST(DeviceImage, RecordsLieWhereTheDialerKeepsThem) {
  DeviceImage im;
  // Neighbouring bytes get different values, so a view reading one byte off would show.
  for (int i = 0; i < kImageSize; ++i) im[i] = static_cast<Byte>(i * 7 + 1);
  const DeviceImage& view = im;
  EXPECT_EQ(ImageHeader{view}.phoneModel(), im[0]);
  EXPECT_EQ(ImageHeader{view}.signalTime(), im[5]);
  EXPECT_EQ(ImageHeader{view}.maxEventsPerHour(), im[6]);
  EXPECT_EQ(ImageHeader{view}.out3Time(), im[8]);
  // Timing record n starts at 96 + 4*(n-1) and reaction record n at 256 + 4*(n-1); ring and pause
  // times read back divided by four.
  EXPECT_EQ(TimingRecord(view, 1).ringTime(), im[96] / 4);
  EXPECT_EQ(TimingRecord(view, 8).pauseTime(), im[96 + 28 + 1] / 4);
  EXPECT_EQ(ReactionRecord(view, 1).smsTextLength(), im[256 + 3]);
  EXPECT_EQ(ReactionRecord(view, 64).smsTextLength(), im[256 + 4 * 63 + 3]);
  // Test time word j lies at 4608 + 2j, high byte first.
  EXPECT_EQ(TestTimeWord(view, 7).minutes(), (im[4608 + 14] << 8) | im[4608 + 15]);

  DeviceImage out;
  // SMS slot n takes 64 bytes from 512 + 64*(n-1). Slot 64 ends at 4607, padded with spaces, right
  // before the test time words.
  SmsSlot{out, 64}.setText("x");
  EXPECT_EQ(out[512 + 64 * 63], 'x');
  EXPECT_EQ(out[4607], ' ');
  EXPECT_EQ(out[4608], 0);
  SubscriberNumberRecord{out, 8}.setNumber("+48601000111");
  // The subscriber record starts with the digit count, 0x0B for eleven digits, followed by 0x91
  // and the packed digits.
  const Byte number[] = {0x0B, 0x91, 0x84, 0x06, 0x01, 0x00, 0x11, 0xF1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[88 + i], number[i]) << i;
  SmsCentreRecord{out}.setNumber("+486010001112");
  // The SMS centre record begins with 0x07 for twelve digits, which counts the six digit bytes
  // plus the 0x91 byte.
  const Byte centre[] = {0x07, 0x91, 0x84, 0x06, 0x01, 0x00, 0x11, 0x21};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[24 + i], centre[i]) << i;
  // The PIN takes bytes 16 to 23, so a nine-digit text keeps only its first eight.
  PinField{out}.setText("123456789");
  EXPECT_EQ(std::string(out.bytes.begin() + 16, out.bytes.begin() + 24), "12345678");
  EXPECT_EQ(PinField{out}.text(), "12345678");
  TestTimeWord{out, 0}.setText("23:59");
  EXPECT_EQ(out[4608], 0x05);
  EXPECT_EQ(out[4609], 0x9F);
  // After clear, the word reads as the blank time.
  TestTimeWord{out, 0}.clear();
  EXPECT_EQ(TestTimeWord(out, 0).text(), "  :  ");
}

TEST(DeviceImage, UnsetSubscriberNumbers) {
  struct Case { const char* number; bool unset; };
  // Four leading zero digits mark a number as unset, while three do not.
  const Case cases[] = {{"+00001234567", true}, {"+48601000111", false}, {"+00011234567", false}};
  for (const Case& c : cases) {
    DeviceImage im;
    SubscriberNumberRecord{im, 2}.setNumber(c.number);
    EXPECT_EQ(SubscriberNumberRecord(im, 2).isUnset(), c.unset) << c.number;
  }
  DeviceImage zero;
  EXPECT_TRUE(SubscriberNumberRecord(zero, 1).isUnset());  // a record left for a subscriber no row targets
}

TEST(DeviceImage, PolishLettersAreReplacedOthersKept) {
  // All eighteen letters, "ĄĆĘŁŃÓŚŹŻąćęłńóśźż", then bytes that must stay.
  const std::string polish = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
  // Each Polish letter becomes its base letter of the same case.
  EXPECT_EQ(replacePolishLetters(polish), "ACELNOSZZacelnoszz");
  EXPECT_EQ(replacePolishLetters("x\xE9\x8A y"), "x\xE9\x8A y");  // é, Š: not Polish, unchanged
}

TEST(DeviceImage, SmsSlotTextDropsZerosAndTrailingSpaces) {
  DeviceImage image;
  for (int i = 0; i < kSmsSlotSize; ++i) image[smsSlot(2) + i] = ' ';
  EXPECT_EQ(SmsSlot(image, 2).text(), "");
  // A zero byte is skipped rather than ending the text, and trailing spaces are dropped, so 'A',
  // 0, "la" and then spaces read as "Ala".
  image[smsSlot(2)] = 'A';
  image[smsSlot(2) + 1] = 0;
  image[smsSlot(2) + 2] = 'l';
  image[smsSlot(2) + 3] = 'a';
  EXPECT_EQ(SmsSlot(image, 2).text(), "Ala");

  // A longer text keeps its first 64 characters; a shorter one is padded with spaces.
  SmsSlot{image, 2}.setText(std::string(63, 'x') + "yz");
  // The 65-character text keeps 63 x's and puts the y in the slot's last byte. The z is dropped,
  // so the next slot stays zero.
  EXPECT_EQ(image[smsSlot(2) + 63], 'y');
  EXPECT_EQ(image[smsSlot(3)], 0);
  SmsSlot{image, 2}.setText("Ala ");
  EXPECT_EQ(image[smsSlot(2) + 4], ' ');
  EXPECT_EQ(image[smsSlot(2) + 63], ' ');
  // Both the padding and the text's own trailing space vanish on reading.
  EXPECT_EQ(SmsSlot(image, 2).text(), "Ala");
}
