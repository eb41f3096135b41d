#include "core/ImageDecoder.h"

#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "core/DialerDocument.h"
#include "core/ImageEncoder.h"
#include "core/ImageVerifier.h"
#include "core/SettingsFile.h"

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

DialerSettings decode(const DeviceImage& image, std::optional<OperatorMessage>* failure = nullptr) {
  DialerSettings s;
  auto f = decodeImage(image, s, ItemLists(), "+48", keyNamedTexts());
  if (failure) *failure = f;
  else EXPECT_FALSE(f);
  return s;
}

// A read as the window and daverar-cli take it in: through the document,
// whose rules every value from the dialer passes.
DialerSettings readIntoDocument(const DeviceImage& image) {
  DialerDocument document;
  document.image() = image;
  const auto failure = document.decodeImage(keyNamedTexts());
  EXPECT_FALSE(failure);
  return document.settings();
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
  SmsCentreRecord{im}.setNumber("+486010001112");
  im[kSmsCentre] = 0x55;  // length and type bytes are not read
  im[kSignalTime] = 99;
  im[kOut3Time] = 99;

  const DialerSettings s = decode(im);
  EXPECT_EQ(s.phoneModel, -1);
  EXPECT_FALSE(s.line7Delayed);
  EXPECT_TRUE(s.line6AllDay);
  EXPECT_EQ(s.armingMode, -1);  // 3 names no arming mode
  EXPECT_EQ(s.maxEventsPerHour, 3);  // as the dialer holds it;
  EXPECT_EQ(readIntoDocument(im).maxEventsPerHour, 10);  // the document takes it in at its limit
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
  SubscriberNumberRecord{im, 3}.setNumber("+48601000111");
  SubscriberNumberRecord{im, 4}.setNumber("+00001234567");  // "0000" after the plus: unset

  const DialerSettings s = decode(im);
  EXPECT_EQ(s.subscribers[2].ringTime, 60);
  EXPECT_EQ(s.subscribers[2].pauseTime, 5);
  EXPECT_EQ(s.subscribers[2].repeatCount, 8);
  EXPECT_TRUE(s.subscribers[2].endSignalling);
  EXPECT_EQ(s.subscribers[2].number, "+48601000111");
  EXPECT_EQ(s.subscribers[3].number, "+48");
  EXPECT_EQ(s.subscribers[0].number, "+48");  // all-zero record
  EXPECT_FALSE(s.subscribers[0].endSignalling);
}

// Timings the dialer holds outside the editors' ranges come into the document
// at the nearest limit, for every subscriber, so that the window, a saved file and the next
// programming all say the same; verify still reports the dialer's value.
TEST(ImageDecoder, TimingsComeInsideTheEditorsRanges) {
  struct Case { Byte ring, pause, repeat; int ringTime, pauseTime, repeatCount; bool endSignalling; };
  const Case cases[] = {
      {0x00, 0x00, 0x00, 10, 5, 1, false},   // a record never written
      {0xFF, 0xFF, 0xFF, 60, 60, 8, true},   // a dialer never programmed
      {39, 19, 0x80, 10, 5, 1, true},        // 9.75 s, 4.75 s, count 0 with end signalling
      {40, 20, 0x01, 10, 5, 1, false},       // the lower limits themselves
      {240, 240, 0x08, 60, 60, 8, false},    // the upper limits themselves
      {244, 244, 0x09, 60, 60, 8, false},
      {0x7B, 0x7B, 0xFB, 30, 30, 8, true},   // 123 and end signalling
  };
  for (const Case& c : cases) {
    for (int k : {1, 5, 8}) {
      DeviceImage im = imageWithPassword();
      const int t = subscriberTiming(k);
      im[t] = c.ring;
      im[t + 1] = c.pause;
      im[t + 2] = c.repeat;
      EXPECT_EQ(decode(im).subscribers[k - 1].endSignalling, c.endSignalling);
      const Subscriber sub = readIntoDocument(im).subscribers[k - 1];
      EXPECT_EQ(sub.ringTime, c.ringTime) << int(c.ring) << " subscriber " << k;
      EXPECT_EQ(sub.pauseTime, c.pauseTime) << int(c.pause) << " subscriber " << k;
      EXPECT_EQ(sub.repeatCount, c.repeatCount) << int(c.repeat) << " subscriber " << k;
      EXPECT_EQ(sub.endSignalling, c.endSignalling) << int(c.repeat) << " subscriber " << k;
    }
  }
}

// A phone byte or arming mode that names no list entry comes in as "none",
// which the window shows as an empty list and the encoder refuses: a read
// never leads to programming something other than what the window shows.
TEST(ImageDecoder, ValuesWithoutListEntryAreNeverProgrammed) {
  struct Case { int offset; Byte value; const char* refusal; FocusTarget::Editor focus; };
  const Case cases[] = {
      {kPhoneModel, 1, "MSG_D_MODEL", FocusTarget::Editor::kPhoneModel},
      {kPhoneModel, 0xFF, "MSG_D_MODEL", FocusTarget::Editor::kPhoneModel},
      {kLineFlags, 0x03, "MSG_D_UZB", FocusTarget::Editor::kArmingMode},
      {kLineFlags, 0xFF, "MSG_D_UZB", FocusTarget::Editor::kArmingMode},
  };
  for (const Case& c : cases) {
    DeviceImage im = imageWithPassword();
    im[c.offset] = c.value;
    DialerSettings s = decode(im);
    s.pin = "1234";
    s.smsCentre = "+48601000111";
    DeviceImage out;
    const auto failure = encodeImage(s, ItemLists(), keyNamedTexts(), out);
    ASSERT_TRUE(failure) << c.offset << " " << int(c.value);
    EXPECT_EQ(failure->text, c.refusal);
    EXPECT_EQ(failure->focus.editor, c.focus);
  }
}

// Whatever bytes the dialer holds, the texts taken from it keep the settings
// file whole: 315 lines that read back to the very same settings. A control
// byte comes in as "?", and verify still tells the window from the dialer.
TEST(ImageDecoder, ControlBytesFromTheDialerKeepTheSettingsFileWhole) {
  DeviceImage im = imageWithPassword();
  im[kMaxEventsPerHour] = 30;  // everything else in range, so verify gets to the texts
  for (int k = 1; k <= kSubscriberCount; ++k) {
    im[subscriberTiming(k)] = 0x78;
    im[subscriberTiming(k) + 1] = 0x78;
    im[subscriberTiming(k) + 2] = 3;
  }
  const std::string pin = "\r1\n\x1A";
  for (std::size_t i = 0; i < pin.size(); ++i) im[kPin + static_cast<int>(i)] = static_cast<Byte>(pin[i]);
  im[kPin + 4] = 0x1F;
  const Byte number[] = {0x0D, 0x0A, 0x1A, 0x09, 0x0D, 0x0A};  // nibbles past 9 are skipped
  for (int i = 0; i < 6; ++i) im[subscriberNumber(2) + 2 + i] = number[i];
  im[reactionRecord(1)] = 0x41;  // armed, SMS to subscriber 2
  im[reactionRecord(1) + 1] = 1;
  const std::string sms = "A\rB\nC\x1A" "D\tE\x01\x7F";
  for (int i = 0; i < kSmsSlotSize; ++i)
    im[smsSlot(1) + i] = i < static_cast<int>(sms.size()) ? static_cast<Byte>(sms[static_cast<std::size_t>(i)]) : 0x20;

  const DialerSettings s = decode(im);
  EXPECT_EQ(s.pin, "?1???");
  EXPECT_EQ(s.subscribers[1].number, "+0019000");
  EXPECT_EQ(s.reactions[0].smsText, "A?B?C?D?E??");

  const ItemLists lists;
  const std::string file = writeSettingsFile(s, lists);
  std::size_t lines = 0;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const char c = file[i];
    ASSERT_TRUE(c != '\x1A' && (c != '\r' || file[i + 1] == '\n') && (c != '\n' || file[i - 1] == '\r')) << i;
    if (c == '\n') ++lines;
  }
  EXPECT_EQ(lines, static_cast<std::size_t>(kSettingsFileLines));
  DialerSettings reopened;
  ASSERT_FALSE(readSettingsFile(file, reopened, lists));
  EXPECT_EQ(reopened, s);

  std::vector<std::string> targets;
  for (int k = 1; k <= kSubscriberCount; ++k) targets.push_back(targetText("Ab", k, s.subscribers[k - 1].number));
  EXPECT_EQ(verifyImage(im, s, lists, targets, "+48", keyNamedTexts()).text, "MSG_V_PIN");
  DialerSettings pinAsInDialer = s;
  pinAsInDialer.pin = pin + "\x1F";
  EXPECT_EQ(verifyImage(im, pinAsInDialer, lists, targets, "+48", keyNamedTexts()).text, "MSG_V_LS 1");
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
    SubscriberNumberRecord{im, 3}.setNumber("+48601000111");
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
