#include "core/DeviceImage.h"

#include <gtest/gtest.h>

using namespace daverar;
using namespace daverar::layout;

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
  DeviceImage zero;
  EXPECT_EQ(unpackNumberDigits(zero, 0), "+000000000000");
}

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
  EXPECT_EQ(timeTextOf(0xFFFF), "  :  ");
  EXPECT_EQ(timeTextOf(0xFFFE), "1092:14");  // never written by the tool; read as it stands
}

TEST(DeviceImage, SmsLengthByteIsPackedDecimal) {
  EXPECT_EQ(smsMessageLengthByte(8), 0x21);
  EXPECT_EQ(smsMessageLengthByte(56), 0x63);
  EXPECT_EQ(smsMessageLengthByte(6), 0x20);
  EXPECT_EQ(smsMessageLengthByte(1), 0x15);
}

TEST(DeviceImage, PasswordScrambling) {
  DeviceImage image;
  scramblePassword("5", image);
  EXPECT_EQ(image[kPassword], '5' ^ kPasswordInitialKey);  // (k mod 1) is 0
  EXPECT_EQ(image[kPassword + 1], 0);
  EXPECT_EQ(unscramblePassword(image), "5");

  for (const std::string pw : {"58203", "", "ABCDEFGHIJKLMNOP", "has\xB3o!"}) {
    DeviceImage im;
    scramblePassword(pw, im);
    EXPECT_EQ(unscramblePassword(im), pw);
    for (int i = static_cast<int>(pw.size()); i < kPasswordSize; ++i) EXPECT_EQ(im[kPassword + i], 0);
  }

  // Nothing beyond the sixteen password bytes is touched by a longer text.
  DeviceImage im;
  scramblePassword("0123456789abcdefXYZ", im);
  EXPECT_EQ(im[kPassword + kPasswordSize], 0);
  EXPECT_EQ(unscramblePassword(im), "0123456789abcdef");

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
  for (const Case& c : cases) EXPECT_EQ(lostPasswordCharacter(c.password), c.lost) << c.password;

  // Every password of two characters: the check agrees with what comes back.
  for (int a = 1; a < 256; ++a) {
    for (int b = 1; b < 256; ++b) {
      const std::string pw{static_cast<char>(a), static_cast<char>(b)};
      DeviceImage im;
      scramblePassword(pw, im);
      const int lost = lostPasswordCharacter(pw);
      ASSERT_EQ(lost == 0, unscramblePassword(im) == pw) << a << " " << b;
      if (lost > 0) {
        ASSERT_EQ(im[kPassword + lost - 1], 0) << a << " " << b;
      }
    }
  }
}

TEST(DeviceImage, EventAndReactionCodes) {
  for (int position = 0; position < 24; ++position) EXPECT_EQ(eventPositionOf(eventCodeOf(position)), position);
  struct Case { Byte code; int position; };
  const Case events[] = {{0x00, -1}, {0x01, 0}, {0x02, 1}, {0x03, -1}, {0x05, -1}, {0x06, 0}, {0x07, 1},
                         {0x08, 2},  {0x0E, 8}, {0x0F, 9}, {0x10, 9},  {0x16, 15}, {0x17, 16}, {0x18, 16},
                         {0x1F, 23}, {0xE1, 0}};
  for (const Case& c : events) EXPECT_EQ(eventPositionOf(c.code), c.position) << int(c.code);
  EXPECT_EQ(eventCodeOf(4), 0x0A);   // input 3 triggered
  EXPECT_EQ(eventCodeOf(16), 0x18);  // test time A

  const Case reactions[] = {{0x40, 1}, {0x80, 2}, {0xC0, 3}, {0xE0, 4}, {0x60, 5}, {0x20, 6}, {0x00, -1}, {0xA0, -1}};
  for (const Case& c : reactions) EXPECT_EQ(reactionPositionOf(c.code), c.position) << int(c.code);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(reactionPositionOf(reactionCodeOf(p)), p);
}

TEST(DeviceImage, PolishLettersAreReplacedOthersKept) {
  // All eighteen letters, "ĄĆĘŁŃÓŚŹŻąćęłńóśźż", then bytes that must stay.
  const std::string polish = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
  EXPECT_EQ(replacePolishLetters(polish), "ACELNOSZZacelnoszz");
  EXPECT_EQ(replacePolishLetters("x\xE9\x8A y"), "x\xE9\x8A y");  // é, Š: not Polish, unchanged
}

TEST(DeviceImage, SmsSlotTextDropsZerosAndTrailingSpaces) {
  DeviceImage image;
  for (int i = 0; i < kSmsSlotSize; ++i) image[smsSlot(2) + i] = ' ';
  EXPECT_EQ(smsTextOf(image, smsSlot(2)), "");
  image[smsSlot(2)] = 'A';
  image[smsSlot(2) + 1] = 0;
  image[smsSlot(2) + 2] = 'l';
  image[smsSlot(2) + 3] = 'a';
  EXPECT_EQ(smsTextOf(image, smsSlot(2)), "Ala");
}
