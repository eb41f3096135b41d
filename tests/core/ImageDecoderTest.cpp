#include "core/ImageDecoder.h"

#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "core/ImageEncoder.h"

using namespace daverar;
using namespace daverar::layout;
using daverar::testing::keyNamedTexts;

namespace {

// An image whose password bytes hold the window's default password.
DeviceImage imageWithPassword(std::string_view password = kDefaultPassword) {
  DeviceImage image;
  scramblePassword(password, image);
  return image;
}

DialerSettings decode(const DeviceImage& image, std::optional<EncodeFailure>* failure = nullptr) {
  DialerSettings s;
  auto f = decodeImage(image, s, ItemLists(), "+48", keyNamedTexts());
  if (failure) *failure = f;
  else EXPECT_FALSE(f);
  return s;
}

}  // namespace

TEST(ImageDecoder, WrongPasswordChangesNothing) {
  struct Case { std::string typed; DeviceImage image; };
  DeviceImage allFF;
  allFF.bytes.fill(0xFF);
  const Case cases[] = {
      {"58204", imageWithPassword("58203")},
      {"abc", imageWithPassword("ABC")},  // case counts
      {"58203", allFF},                  // a dialer never programmed
  };
  for (const Case& c : cases) {
    DialerSettings s;
    s.password = c.typed;
    s.pin = "untouched";
    const DialerSettings before = s;
    auto f = decodeImage(c.image, s, ItemLists(), "+48", keyNamedTexts());
    ASSERT_TRUE(f) << c.typed;
    EXPECT_EQ(f->text, "MSG_D_HASLO");
    EXPECT_EQ(f->caption, "MSG_D");
    EXPECT_EQ(f->focus.editor, FocusTarget::Editor::kPassword);
    EXPECT_EQ(s, before);
  }

  DialerSettings empty;
  empty.password = "";
  EXPECT_FALSE(decodeImage(DeviceImage{}, empty, ItemLists(), "+48", keyNamedTexts()));
}

TEST(ImageDecoder, BasicFields) {
  DeviceImage im = imageWithPassword();
  im[kPhoneModel] = 1;  // no such phone model
  im[kLineFlags] = 0x13;
  im[kMaxEventsPerHour] = 3;
  for (int i = 0; i < 8; ++i) im[kPin + i] = static_cast<Byte>('1' + i);  // eight digits come back whole
  im[kPin + 2] = 0;                                                         // a zero byte is skipped
  writeNumberRecord(im, kSmsCentre, 7, "+486010001112");
  im[kSmsCentre] = 0x55;  // length and type bytes are not read
  im[kSignalTime] = 99;
  im[kOut3Time] = 99;

  const DialerSettings s = decode(im);
  EXPECT_EQ(s.phoneModel, -1);
  EXPECT_FALSE(s.line7Delayed);
  EXPECT_TRUE(s.line6AllDay);
  EXPECT_EQ(s.armingMode, -1);  // 3 names no arming mode
  EXPECT_EQ(s.maxEventsPerHour, 10);
  EXPECT_EQ(s.pin, "1245678");
  EXPECT_EQ(s.smsCentre, "+486010001112");
  EXPECT_EQ(s.signalTime, 30);
  EXPECT_EQ(s.out3Time, 20);
}

TEST(ImageDecoder, SubscriberTimingsAndNumbers) {
  DeviceImage im = imageWithPassword();
  const int t = subscriberTiming(3);
  im[t] = 243;  // 60.75 s, read as 60
  im[t + 1] = 20;
  im[t + 2] = 0x88;  // end of signalling and a count of 8
  writeNumberRecord(im, subscriberNumber(3), 11, "+48601000111");
  writeNumberRecord(im, subscriberNumber(4), 11, "+00001234567");  // "0000" after the plus: unset

  const DialerSettings s = decode(im);
  EXPECT_EQ(s.subscribers[2].ringTime, 60);
  EXPECT_EQ(s.subscribers[2].pauseTime, 5);
  EXPECT_EQ(s.subscribers[2].repeatCount, 8);
  EXPECT_TRUE(s.subscribers[2].endSignalling);
  EXPECT_EQ(s.subscribers[2].number, "+48601000111");
  EXPECT_EQ(s.subscribers[3].number, "+48");
  EXPECT_EQ(s.subscribers[0].number, "+48");  // all-zero record
  EXPECT_EQ(s.subscribers[0].ringTime, 0);    // stored as computed, no range check
  EXPECT_FALSE(s.subscribers[0].endSignalling);
}

TEST(ImageDecoder, ReactionRecords) {
  struct Case {
    Byte b0;
    Byte b1;
    const char* event;
    const char* reaction;
    const char* target;
    const char* sms;
  };
  const char* const kTarget = "Ab3: +48601000111";
  const Case cases[] = {
      {0x00, 0x00, "", "", "", ""},
      {0x41, 0x02, "Uzbrojenie", "SMS", kTarget, "Test"},
      {0x80, 0x02, "", "CLIP", kTarget, ""},
      {0xC8, 0x02, "Pobudzenie We 1", "SMS + CLIP", kTarget, "Test"},
      {0xF6, 0x0A, "Powr\xF3t We 7", "CLIP + SMS", kTarget, "Test"},  // only bits 2..0 name the subscriber
      {0x7F, 0x02, "Test o godz H", "", "", ""},                        // 0x60: no list text
      {0x38, 0x02, "Test o godz A", "", "", ""},                        // 0x20
      {0xA6, 0x02, "Uzbrojenie", "", kTarget, "Test"},                  // 0xA0: reaction left as it was
      {0x43, 0x02, "", "SMS", kTarget, "Test"},
      {0x57, 0x02, "Test o godz A", "SMS", kTarget, "Test"},
  };
  for (const Case& c : cases) {
    DeviceImage im = imageWithPassword();
    writeNumberRecord(im, subscriberNumber(3), 11, "+48601000111");
    im[reactionRecord(5)] = c.b0;
    im[reactionRecord(5) + 1] = c.b1;
    const char text[] = "Test   ";
    for (int i = 0; i < kSmsSlotSize; ++i) im[smsSlot(5) + i] = i < 7 ? text[i] : ' ';
    const ReactionRow row = decode(im).reactions[4];
    EXPECT_EQ(row, (ReactionRow{c.event, c.reaction, c.target, c.sms})) << std::hex << int(c.b0);
  }
}

TEST(ImageDecoder, TestTimes) {
  DeviceImage im = imageWithPassword();
  const std::uint16_t words[] = {0x059F, 0x0000, 0x01A9, 0xFFFF, 0x021C, 0x0005, 0xFFFF, 0xFFFF};
  for (int j = 0; j < 8; ++j) im.setWord(testTimeWord(j), words[j]);
  const DialerSettings s = decode(im);
  const char* texts[] = {"23:59", "00:00", "07:05", "  :  ", "09:00", "00:05", "  :  ", "  :  "};
  for (int j = 0; j < 8; ++j) EXPECT_EQ(s.testTimes[j], texts[j]) << j;
}

TEST(ImageDecoder, DecodedTargetsAlwaysStartWithAb) {
  DeviceImage im = imageWithPassword();
  im[reactionRecord(1)] = 0x81;
  im[reactionRecord(1) + 1] = 0;
  ItemLists lists;
  lists.tabCaptions = {"Subscriber 1", "Subscriber 2"};
  DialerSettings s;
  ASSERT_FALSE(decodeImage(im, s, lists, "+49", keyNamedTexts()));
  EXPECT_EQ(s.reactions[0].target, "Ab1: +49");
}
