/*
 * Tests the dialer image encoder and the settings check that shares its rules. The encode helper
 * pre-fills the image, so any byte the encoder fails to write would show. The check helper runs
 * checkSettings with the same empty item lists and key-named texts, plus kDefaultNumberPrefix. The
 * tests pin exact bytes for the base settings and for single field changes. Tables of setting
 * changes then go through both encodeImage and checkSettings: the encoder must refuse with the
 * first problem the check lists, and the check must list every independent problem, followed by
 * notes. A last test judges imageFileFault on encoder output and on damaged or foreign files.
 */
#include "core/ImageEncoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "ImageTestSupport.h"

using namespace daverar;
using namespace daverar::layout;
using daverar::testing::keyNamedTexts;
using daverar::testing::validBase;
using Editor = FocusTarget::Editor;

namespace {

// Pairs the encoder's refusal, if any, with the image it wrote; the tests read the image only once
// failure is known to be empty.
struct Encoded {
  std::optional<OperatorMessage> failure;
  DeviceImage image;
};

Encoded encode(const DialerSettings& s) {
  Encoded e;
  e.image.bytes.fill(0xAA);  // encoding starts from scratch, whatever was there
  // The lists and texts are built fresh for each call, so every test encodes against the same
  // inputs. Failures compare with keys such as MSG_D_PIN because the texts are the key-named ones.
  e.failure = encodeImage(s, ItemLists(), keyNamedTexts(), e.image);
  return e;
}

// Runs the encoder's checks on the encoder's inputs plus kDefaultNumberPrefix, returning problems
// and notes together in listing order.
std::vector<Finding> check(const DialerSettings& s) {
  return checkSettings(s, ItemLists(), keyNamedTexts(), kDefaultNumberPrefix);
}

// Keeps only the problems, in their order, so a case can compare its first problem with the
// encoder's refusal while notes are ignored.
std::vector<Finding> problemsOf(const std::vector<Finding>& findings) {
  std::vector<Finding> problems;
  for (const Finding& f : findings)
    if (f.kind == Finding::Kind::kProblem) problems.push_back(f);
  return problems;
}

// An SMS row whose default text Alarm is non-empty, so the row passes the text check unless a case
// passes its own text.
ReactionRow smsRow(const char* event, const char* target, std::string text = "Alarm") {
  return ReactionRow{event, "SMS", target, std::move(text)};
}

}  // namespace

// The tests' expectations are the definition of each text check: they fix which inputs pass and
// which fail.
TEST(ImageEncoder, TextChecks) {
  EXPECT_TRUE(isDigits("0123456789"));
  EXPECT_FALSE(isDigits(""));
  EXPECT_FALSE(isDigits("12a"));
  EXPECT_FALSE(isDigits("????"));
  // A plus sign followed by 11 or 12 digits; a leading 0 instead of the plus, a letter, or 10 or
  // 13 digits are refused.
  EXPECT_TRUE(isPhoneNumber("+48601000111"));
  EXPECT_TRUE(isPhoneNumber("+486010001112"));
  EXPECT_FALSE(isPhoneNumber("+4860100011"));      // 10 digits
  EXPECT_FALSE(isPhoneNumber("+4860100011123"));   // 13 digits
  EXPECT_FALSE(isPhoneNumber("048601000111"));
  EXPECT_FALSE(isPhoneNumber("+4860100011a"));
  // Five characters, hours 0 to 23 and minutes 0 to 59, and the first hour digit may be a space. A
  // space anywhere else is refused, and so is a four-character 7:05. 12x30 passes, so the third
  // character is not compared with a colon.
  for (const char* ok : {"00:00", "23:59", " 7:05", "07:05", "12x30"}) EXPECT_TRUE(isValidTime(ok)) << ok;
  for (const char* bad : {"  :  ", "24:00", "12:60", "7:05", "12: 5", "1 :05", "", "12:345"})
    EXPECT_FALSE(isValidTime(bad)) << bad;
}

// Encodes validBase unchanged and covers every region of the image, so a change to any default
// byte shows up here.
TEST(ImageEncoder, DefaultsWithPinAndCentreGiveTheBaseImage) {
  const Encoded e = encode(validBase());
  ASSERT_FALSE(e.failure);
  const DeviceImage& im = e.image;

  // The first nine bytes are fixed for these settings, and the rest of the first sixteen stay
  // zero.
  const Byte header[] = {0x00, 0x03, 0x37, 0x50, 0x20, 30, 30, 0x80, 20};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(im[i], header[i]) << "header byte " << i;
  for (int i = 9; i < 16; ++i) EXPECT_EQ(im[i], 0) << i;
  // A four-digit PIN is stored as ASCII and padded with zero bytes to eight.
  const Byte pin[] = {'1', '2', '3', '4', 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(im[kPin + i], pin[i]);
  // The base centre in its eight stored bytes; the round-trip test's 12-digit centre differs from
  // this one only in the last byte.
  const Byte centre[] = {0x07, 0x91, 0x84, 0x06, 0x01, 0x00, 0x11, 0xF1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(im[kSmsCentre + i], centre[i]);
  // validBase has no row in use (its records are zero below), so no subscriber number is stored.
  for (int i = kSubscriberNumbers; i < kSubscriberTimings; ++i) EXPECT_EQ(im[i], 0) << i;
  for (int k = 1; k <= 8; ++k) {
    // Each subscriber's four timing bytes hold ring time, pause, repeat count and a zero, with the
    // same defaults for all eight.
    EXPECT_EQ(im[subscriberTiming(k)], 0x78);
    EXPECT_EQ(im[subscriberTiming(k) + 1], 0x78);
    EXPECT_EQ(im[subscriberTiming(k) + 2], 0x03);
    EXPECT_EQ(im[subscriberTiming(k) + 3], 0x00);
  }
  // The stored password bytes are scrambled, so they are checked by unscrambling rather than byte
  // by byte.
  EXPECT_EQ(unscramblePassword(im), "58203");
  // Everything from past the password's fifth byte up to the reaction records is zero.
  for (int i = kPassword + 5; i < kReactions; ++i) EXPECT_EQ(im[i], 0) << i;
  // No row is in use, so everything from the reaction records up to the test times stays zero.
  // ASSERT stops at the first stray byte instead of flooding the log.
  for (int i = kReactions; i < kTestTimes; ++i) ASSERT_EQ(im[i], 0) << i;
  // A test time no row uses keeps its word at 0xFFFF.
  for (int j = 0; j < 8; ++j) EXPECT_EQ(im.word(testTimeWord(j)), 0xFFFF);
  // The encoder zeroes the reserved tail, even though imageFileFault accepts any value in its last
  // byte.
  for (int i = kReservedTail; i < kImageSize; ++i) ASSERT_EQ(im[i], 0) << i;
}

TEST(ImageEncoder, FieldEncodings) {
  DialerSettings s = validBase();
  s.pin = "12345678";
  s.password = "";
  s.line7Delayed = false;
  s.line6AllDay = true;
  s.armingMode = 2;
  s.maxEventsPerHour = 255;
  s.subscribers[1].number = "+486010001112";
  s.subscribers[1].repeatCount = 8;
  s.subscribers[1].ringTime = 60;
  s.subscribers[1].pauseTime = 5;
  s.subscribers[4].number = "+48600000005";  // targeted by no row: not stored
  s.testTimes[0] = "23:59";
  // B is blank and no row uses it, so its word stays 0xFFFF; only A is used, by row 2.
  s.testTimes[1] = "  :  ";
  s.reactions[0] = smsRow("Pobudzenie We 3", "Ab2: +486010001112", "12345678");
  // 56 characters is the longest text accepted; 57 is refused with MSG_D_SMS_LEN.
  s.reactions[1] = {"Test o godz A", "CLIP + SMS", "Ab2: x", std::string(56, 'x')};
  // A CLIP row's text is ignored rather than refused; the check only notes it as MSG_N_LS.
  s.reactions[2] = {"Uzbrojenie", "CLIP", "Ab2: x", "ignored"};
  // The Polish sample shows letter replacement, both in the record's length byte and in the slot.
  s.reactions[3] = {"Rozbrojenie", "SMS + CLIP", "Ab2: x", daverar::testing::kPolishSample};
  const Encoded e = encode(s);
  ASSERT_FALSE(e.failure) << e.failure->text;
  const DeviceImage& im = e.image;

  EXPECT_EQ(im[kLineFlags], 0x12);
  // 255, the largest value accepted, fills the byte.
  EXPECT_EQ(im[kMaxEventsPerHour], 255);
  // An eight-digit PIN takes all eight bytes, with no zero after it.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(im[kPin + i], '1' + i);
  for (int i = kPassword; i < kPassword + kPasswordSize; ++i) EXPECT_EQ(im[i], 0);

  // Subscriber 2's 12-digit number, stored because row 1 targets it.
  const Byte number[] = {0x0B, 0x91, 0x84, 0x06, 0x01, 0x00, 0x11, 0x21};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(im[subscriberNumber(2) + i], number[i]);
  // Subscriber 5's number is valid, but no row targets it, so its slot stays zero.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(im[subscriberNumber(5) + i], 0);
  // Ring time and pause are stored in quarter seconds: 60 × 4 = 240 and 5 × 4 = 20. The repeat
  // count 8 is stored as it is.
  EXPECT_EQ(im[subscriberTiming(2)], 240);
  EXPECT_EQ(im[subscriberTiming(2) + 1], 20);
  EXPECT_EQ(im[subscriberTiming(2) + 2], 0x08);

  // Row 1: input 3 triggered (0x0A) with SMS (0x40) to subscriber 2, 8 characters.
  const Byte row1[] = {0x4A, 0x01, 0x21, 8};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(im[reactionRecord(1) + i], row1[i]);
  // The text fills the first eight bytes, and the rest of the slot is spaces, not zeros.
  for (int i = 8; i < kSmsSlotSize; ++i) EXPECT_EQ(im[smsSlot(1) + i], ' ');
  // The test-time A event 0x18 (one below B's 0x19 in the round-trip table), ORed with the CLIP +
  // SMS reaction 0xE0, to subscriber 2, with all 56 characters.
  const Byte row2[] = {0x18 | 0xE0, 0x01, 0x63, 56};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(im[reactionRecord(2) + i], row2[i]);
  // A is 23:59, which is 23 × 60 + 59 = 1439 minutes = 0x059F, stored high byte first.
  EXPECT_EQ(im[testTimeWord(0)], 0x05);
  EXPECT_EQ(im[testTimeWord(0) + 1], 0x9F);
  // CLIP sends no text: slot and length bytes stay zero.
  const Byte row3[] = {0x81, 0x01, 0x00, 0x00};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(im[reactionRecord(3) + i], row3[i]);
  for (int i = 0; i < kSmsSlotSize; ++i) EXPECT_EQ(im[smsSlot(3) + i], 0);
  // "Zażółć" goes out as "Zazolc"; the settings keep their letters.
  const Byte row4[] = {0xC2, 0x01, 0x20, 6};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(im[reactionRecord(4) + i], row4[i]);
  // Seven bytes are read, so the space padding after the six letters is checked too.
  EXPECT_EQ(std::string(im.bytes.begin() + smsSlot(4), im.bytes.begin() + smsSlot(4) + 7), "Zazolc ");
  // The letters are replaced only in the image; the caller's settings still hold the original
  // text.
  EXPECT_EQ(s.reactions[3].smsText, daverar::testing::kPolishSample);
}

// Each case changes the valid base in one way, or in two to show which check comes first. The
// encoder must refuse with exactly the named message, caption and focus, and checkSettings' first
// problem must match it.
TEST(ImageEncoder, ChecksInOrderAndReportsTheFirstFailure) {
  using Change = std::function<void(DialerSettings&)>;
  // text is the expected refusal, or nullptr when the change must encode. focus is compared whole,
  // so the row and subscriber or time numbers after the editor must match as well.
  struct Case {
    const char* name;
    Change change;
    const char* text;
    FocusTarget focus;
  };
  // A no-op change, used for the plain base case at the end of the table.
  const auto valid = [](DialerSettings&) {};
  const Case cases[] = {
      {"default PIN", [](DialerSettings& s) { s.pin = "????"; }, "MSG_D_PIN", {Editor::kPin}},
      {"empty PIN", [](DialerSettings& s) { s.pin = ""; }, "MSG_D_PIN", {Editor::kPin}},
      {"nine-digit PIN does not fit", [](DialerSettings& s) { s.pin = "123456789"; }, "MSG_D_PIN_LEN",
       {Editor::kPin}},
      {"long PIN that is no number", [](DialerSettings& s) { s.pin = "12345678a"; }, "MSG_D_PIN", {Editor::kPin}},
      {"PIN before centre", [](DialerSettings& s) { s.pin = "12a"; s.smsCentre = ""; }, "MSG_D_PIN", {Editor::kPin}},
      // Values that name no list entry or lie outside their editor's range are
      // refused, never wrapped into a byte the dialer would take for another.
      {"no phone model", [](DialerSettings& s) { s.phoneModel = -1; }, "MSG_D_MODEL", {Editor::kPhoneModel}},
      {"phone model past the list", [](DialerSettings& s) { s.phoneModel = 1; }, "MSG_D_MODEL",
       {Editor::kPhoneModel}},
      {"no arming mode", [](DialerSettings& s) { s.armingMode = -1; }, "MSG_D_UZB", {Editor::kArmingMode}},
      {"arming mode 3", [](DialerSettings& s) { s.armingMode = 3; }, "MSG_D_UZB", {Editor::kArmingMode}},
      {"arming mode 7", [](DialerSettings& s) { s.armingMode = 7; }, "MSG_D_UZB", {Editor::kArmingMode}},
      {"arming mode before PIN", [](DialerSettings& s) { s.armingMode = 7; s.pin = "????"; }, "MSG_D_UZB",
       {Editor::kArmingMode}},
      {"300 events an hour", [](DialerSettings& s) { s.maxEventsPerHour = 300; }, "MSG_D_ME", {Editor::kMaxEvents}},
      {"9 events an hour", [](DialerSettings& s) { s.maxEventsPerHour = 9; }, "MSG_D_ME", {Editor::kMaxEvents}},
      {"signalling time 256", [](DialerSettings& s) { s.signalTime = 256; }, "MSG_D_SYR", {}},
      {"output 3 time 0", [](DialerSettings& s) { s.out3Time = 0; }, "MSG_D_WY3", {}},
      {"ring time 999", [](DialerSettings& s) { s.subscribers[2].ringTime = 999; }, "MSG_D_TR 3",
       {Editor::kRingTime, 0, 3}},
      {"ring time that overflows times 4", [](DialerSettings& s) { s.subscribers[7].ringTime = 2147483647; },
       "MSG_D_TR 8", {Editor::kRingTime, 0, 8}},
      {"ring time 9", [](DialerSettings& s) { s.subscribers[0].ringTime = 9; }, "MSG_D_TR 1",
       {Editor::kRingTime, 0, 1}},
      {"pause 4", [](DialerSettings& s) { s.subscribers[4].pauseTime = 4; }, "MSG_D_TB 5",
       {Editor::kPauseTime, 0, 5}},
      {"pause 61", [](DialerSettings& s) { s.subscribers[4].pauseTime = 61; }, "MSG_D_TB 5",
       {Editor::kPauseTime, 0, 5}},
      {"repeat count -5", [](DialerSettings& s) { s.subscribers[2].repeatCount = -5; }, "MSG_D_TC 3",
       {Editor::kRepeatCount, 0, 3}},
      {"repeat count 0", [](DialerSettings& s) { s.subscribers[5].repeatCount = 0; }, "MSG_D_TC 6",
       {Editor::kRepeatCount, 0, 6}},
      {"repeat count 9", [](DialerSettings& s) { s.subscribers[5].repeatCount = 9; }, "MSG_D_TC 6",
       {Editor::kRepeatCount, 0, 6}},
      {"lower subscriber first",
       [](DialerSettings& s) {
         // Subscriber 7's ring time and subscriber 2's repeat count are both wrong, and subscriber
         // 2 is reported. So subscribers are checked in number order, not field by field.
         s.subscribers[6].ringTime = 0;
         s.subscribers[1].repeatCount = 0;
       },
       "MSG_D_TC 2", {Editor::kRepeatCount, 0, 2}},
      {"every limit itself",
       [](DialerSettings& s) {
         // Every value sits at an inclusive limit: 10 events, signal time 255, output 3 time 1,
         // ring time 10 and 60, pause 5 and 60, repeats 1 and 8.
         s.maxEventsPerHour = 10;
         s.signalTime = 255;
         s.out3Time = 1;
         s.subscribers[0] = {"+48", 10, 5, 1, false};
         s.subscribers[7] = {"+48", 60, 60, 8, false};
       },
       nullptr, {}},
      // The dialer skips a scrambled zero byte, so it would never accept this password again.
      {"password starting with the key letter", [](DialerSettings& s) { s.password = "Dom1"; },
       "MSG_D_HASLO_ZNAK 1", {Editor::kPassword}},
      {"password losing its second letter", [](DialerSettings& s) { s.password = "aZ"; }, "MSG_D_HASLO_ZNAK 2",
       {Editor::kPassword}},
      {"empty password", [](DialerSettings& s) { s.password = ""; }, nullptr, {}},
      // The image holds 16 characters; a 17th would be cut off, and the rest
      // would then match no read or verification.
      {"password of 16 characters", [](DialerSettings& s) { s.password = "ABCDEFGHIJKLMNOP"; }, nullptr, {}},
      {"password of 17 characters", [](DialerSettings& s) { s.password = "ABCDEFGHIJKLMNOPQ"; },
       "MSG_D_HASLO_LEN", {Editor::kPassword}},
      {"long password before the PIN", [](DialerSettings& s) { s.password = std::string(40, 'x'); s.pin = "????"; },
       "MSG_D_HASLO_LEN", {Editor::kPassword}},
      {"short centre", [](DialerSettings& s) { s.smsCentre = "+4860100011"; }, "MSG_D_CEN", {Editor::kSmsCentre}},
      {"SMS without text",
       [](DialerSettings& s) { s.reactions[4] = smsRow("Uzbrojenie", "Ab1: +48", ""); },
       "MSG_D_SMS 5", {Editor::kRow, 5}},
      {"SMS text over 56",
       [](DialerSettings& s) { s.reactions[2] = smsRow("Uzbrojenie", "Ab1: +48", std::string(57, 'a')); },
       "MSG_D_SMS_LEN 3", {Editor::kRow, 3}},
      {"SMS text before target",
       [](DialerSettings& s) { s.reactions[1] = {"Uzbrojenie", "SMS + CLIP", "", ""}; },
       "MSG_D_SMS 2", {Editor::kRow, 2}},
      {"no target", [](DialerSettings& s) { s.reactions[1] = smsRow("Uzbrojenie", ""); }, "MSG_D_AB 2",
       {Editor::kRow, 2}},
      {"target names no subscriber",
       [](DialerSettings& s) { s.reactions[1] = smsRow("Uzbrojenie", "Ab9: +48601000111"); }, "MSG_D_AB 2",
       {Editor::kRow, 2}},
      {"short target", [](DialerSettings& s) { s.reactions[1] = smsRow("Uzbrojenie", "Ab"); }, "MSG_D_AB 2",
       {Editor::kRow, 2}},
      {"unknown reaction",
       [](DialerSettings& s) { s.reactions[3] = {"Uzbrojenie", "Alarm", "Ab1: +48", "x"}; }, "MSG_D_WAR 4",
       {Editor::kRow, 4}},
      {"target's number invalid", [](DialerSettings& s) { s.reactions[5] = smsRow("Uzbrojenie", "Xy3: +48"); },
       "MSG_D_TEL 6", {Editor::kSubscriberNumber, 6, 3}},
      {"unknown event",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.reactions[6] = smsRow("Arming", "Ab1: +48601000111");
       },
       "MSG_D_WAR 7", {Editor::kRowEvent, 7}},
      {"empty event",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.reactions[6] = smsRow("", "Ab1: +48601000111");
       },
       "MSG_D_WAR 7", {Editor::kRowEvent, 7}},
      {"used time empty",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.reactions[7] = smsRow("Test o godz C", "Ab1: +48601000111");
       },
       "MSG_D_TIME 8", {Editor::kTestTime, 8, 0, 2}},
      {"lower row first",
       [](DialerSettings& s) {
         s.reactions[9] = smsRow("Uzbrojenie", "");
         s.reactions[8] = smsRow("Uzbrojenie", "Ab1: +48", "");
       },
       "MSG_D_SMS 9", {Editor::kRow, 9}},
      {"BRAK rows are skipped", [](DialerSettings& s) { s.reactions[0] = {"", "BRAK", "Ab9", ""}; }, nullptr, {}},
      {"lower-case reaction text matches",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.reactions[0] = {"uzbrojenie", "clip", "Ab1: +48601000111", ""};
       },
       nullptr, {}},
      // A's word is still 0xFFFF: the cause is A unused, and the way out is in A's box.
      {"time used by B only",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.testTimes[0] = "08:00";
         s.testTimes[1] = "09:00";
         s.reactions[0] = smsRow("Test o godz B", "Ab1: +48601000111");
       },
       "MSG_D_T4 A B", {Editor::kTestTime, 0, 0, 0}},
      {"time used by C only, A and B set",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.testTimes[0] = "08:00";
         s.testTimes[1] = "09:00";
         s.testTimes[2] = "10:00";
         s.reactions[0] = smsRow("Test o godz C", "Ab1: +48601000111");
       },
       "MSG_D_T4 A C", {Editor::kTestTime, 0, 0, 0}},
      {"B unused between used A and C",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.testTimes[0] = "08:00";
         s.testTimes[1] = "09:00";
         s.testTimes[2] = "10:00";
         s.reactions[0] = smsRow("Test o godz A", "Ab1: +48601000111");
         s.reactions[1] = smsRow("Test o godz C", "Ab1: +48601000111");
       },
       "MSG_D_T4 B C", {Editor::kTestTime, 0, 0, 1}},
      {"two unused valid times",
       [](DialerSettings& s) {
         s.testTimes[0] = "08:00";
         s.testTimes[1] = "09:00";
       },
       "MSG_D_T1 \"B\" MSG_D_T2 \"A\"", {Editor::kTestTime, 0, 0, 1}},
      {"times out of order",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.testTimes[0] = "09:00";
         s.testTimes[1] = "09:00";
         s.reactions[0] = smsRow("Test o godz A", "Ab1: +48601000111");
         s.reactions[1] = smsRow("Test o godz B", "Ab1: +48601000111");
       },
       "MSG_D_T1 \"B\" MSG_D_T2 \"A\"", {Editor::kTestTime, 0, 0, 1}},
      {"gap before a later time", [](DialerSettings& s) { s.testTimes[7] = "23:00"; },
       "MSG_D_T1 \"A\" MSG_D_T3", {Editor::kTestTime, 0, 0, 0}},
      {"times A..F used in order, G and H empty",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         const char* times[] = {" 1:00", "02:30", "03:00", "04:59", "12:00", "23:59"};
         for (int j = 0; j < 6; ++j) {
           s.testTimes[j] = times[j];
           s.reactions[j] = {"Test o godz " + std::string(1, char('A' + j)), "CLIP", "Ab1: +48601000111", ""};
         }
       },
       nullptr, {}},
      {"valid base", valid, nullptr, {}},
  };
  // Each case starts from a fresh validBase copy, so no change leaks into the next case.
  for (const Case& c : cases) {
    DialerSettings s = validBase();
    c.change(s);
    // The copy shows that encodeImage leaves the settings as they were, whether it accepts or
    // refuses.
    const DialerSettings before = s;
    const Encoded e = encode(s);
    EXPECT_EQ(s, before) << c.name;
    // The check of the settings runs the same rules: its first problem is the refusal.
    const std::vector<Finding> problems = problemsOf(check(s));
    // A nullptr text means both the encoder and the check must accept the settings.
    if (!c.text) {
      EXPECT_FALSE(e.failure) << c.name << ": " << e.failure->text;
      EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front().text;
      continue;
    }
    ASSERT_TRUE(e.failure) << c.name;
    EXPECT_EQ(e.failure->text, c.text) << c.name;
    // Every refusal carries the same caption, whichever check failed.
    EXPECT_EQ(e.failure->caption, "MSG_D") << c.name;
    EXPECT_EQ(e.failure->focus, c.focus) << c.name;
    ASSERT_FALSE(problems.empty()) << c.name;
    EXPECT_EQ(problems.front().text, c.text) << c.name;
    EXPECT_EQ(problems.front().focus, c.focus) << c.name;
  }
}

namespace {

// What the check lists, as text and focus, for comparing with a table's lines.
struct Line {
  Finding::Kind kind;
  std::string text;
  FocusTarget focus;
  // Defaulted equality lets whole listings be compared with EXPECT_EQ, kind and focus included.
  bool operator==(const Line&) const = default;
};

// Drops the note marker, so only kind, text and focus are compared; the marker is checked on its
// own in the notes test.
std::vector<Line> linesOf(const std::vector<Finding>& findings) {
  std::vector<Line> lines;
  for (const Finding& f : findings) lines.push_back({f.kind, f.text, f.focus});
  return lines;
}

// Renders a listing for the failure message, one finding per line, with notes marked so an
// unexpected note is told apart from a problem.
std::string shown(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& l : lines) text += (l.kind == Finding::Kind::kNote ? "  note: " : "  ") + l.text + "\n";
  return text;
}

// Short names for the two kinds keep the expected tables narrow.
constexpr Finding::Kind kProblem = Finding::Kind::kProblem;
constexpr Finding::Kind kNote = Finding::Kind::kNote;

}  // namespace

// Every problem, in the encoder's order; where a check depends on one that
// failed, it is not made, so nothing is listed that mending the first would not leave.
TEST(ImageEncoder, CheckListsEveryProblemInTheCheckingOrder) {
  using Change = std::function<void(DialerSettings&)>;
  // expected is the whole listing, problems then notes, and an empty list means nothing is listed.
  struct Case {
    const char* name;
    Change change;
    std::vector<Line> expected;
  };
  const Case cases[] = {
      {"independent problems of every part",
       [](DialerSettings& s) {
         // Subscriber 3 gets both its ring-time and repeat-count problems, and row 2 both its text
         // and target problems. Row 7 reports its target's bad number before its unknown event
         // Alarm. Time C, set after an empty A and B, gives a gap problem for A and another for B.
         s.phoneModel = -1;
         s.maxEventsPerHour = 9;
         s.pin = "????";
         s.smsCentre = "+48";
         s.subscribers[2].ringTime = 999;
         s.subscribers[2].repeatCount = 0;
         s.subscribers[3].number = "+4860";
         s.reactions[1] = {"Uzbrojenie", "SMS", "", ""};
         s.reactions[4] = {"Rozbrojenie", "CLIP", "Ab4: +4860", ""};
         s.reactions[6] = {"Alarm", "CLIP", "Ab4: +4860", ""};
         s.testTimes[2] = "10:00";
       },
       {{kProblem, "MSG_D_MODEL", {Editor::kPhoneModel}},
        {kProblem, "MSG_D_ME", {Editor::kMaxEvents}},
        {kProblem, "MSG_D_PIN", {Editor::kPin}},
        {kProblem, "MSG_D_CEN", {Editor::kSmsCentre}},
        {kProblem, "MSG_D_TR 3", {Editor::kRingTime, 0, 3}},
        {kProblem, "MSG_D_TC 3", {Editor::kRepeatCount, 0, 3}},
        {kProblem, "MSG_D_SMS 2", {Editor::kRow, 2}},
        {kProblem, "MSG_D_AB 2", {Editor::kRow, 2}},
        {kProblem, "MSG_D_TEL 5", {Editor::kSubscriberNumber, 5, 4}},
        {kProblem, "MSG_D_TEL 7", {Editor::kSubscriberNumber, 7, 4}},
        {kProblem, "MSG_D_WAR 7", {Editor::kRowEvent, 7}},
        {kProblem, "MSG_D_T1 \"A\" MSG_D_T3", {Editor::kTestTime, 0, 0, 0}},
        {kProblem, "MSG_D_T1 \"B\" MSG_D_T3", {Editor::kTestTime, 0, 0, 1}}}},
      // The reaction decides what else a row needs: nothing more of it is judged.
      {"unknown reaction without text, target or time",
       [](DialerSettings& s) { s.reactions[3] = {"Test o godz A", "Alarm", "", ""}; },
       {{kProblem, "MSG_D_WAR 4", {Editor::kRow, 4}}}},
      {"event and time checked after a target problem",
       [](DialerSettings& s) { s.reactions[0] = {"Test o godz A", "CLIP", "", ""}; },
       {{kProblem, "MSG_D_AB 1", {Editor::kRow, 1}}, {kProblem, "MSG_D_TIME 1", {Editor::kTestTime, 1, 0, 0}}}},
      // Once row 1's reaction is mended it writes A's word: the order of A and B cannot be judged before.
      {"time order waits for a row that could not be judged",
       [](DialerSettings& s) {
         s.subscribers[0].number = "+48601000111";
         s.testTimes[0] = "08:00";
         s.testTimes[1] = "09:00";
         s.reactions[0] = {"Test o godz A", "Alarm", "Ab1: +48601000111", "x"};
         s.reactions[1] = {"Test o godz B", "CLIP", "Ab1: +48601000111", ""};
       },
       {{kProblem, "MSG_D_WAR 1", {Editor::kRow, 1}}}},
      {"every pair out of order",
       [](DialerSettings& s) {
         // Unused times all become 0xFFFF, so B does not rise above A, nor C above B. Each time is
         // also noted as unused, after the problems.
         s.testTimes[0] = "08:00";
         s.testTimes[1] = "09:00";
         s.testTimes[2] = "10:00";
       },
       {{kProblem, "MSG_D_T1 \"B\" MSG_D_T2 \"A\"", {Editor::kTestTime, 0, 0, 1}},
        {kProblem, "MSG_D_T1 \"C\" MSG_D_T2 \"B\"", {Editor::kTestTime, 0, 0, 2}},
        {kNote, "MSG_D_T1 \"A\" MSG_N_LT", {Editor::kTestTime, 0, 0, 0}},
        {kNote, "MSG_D_T1 \"B\" MSG_N_LT", {Editor::kTestTime, 0, 0, 1}},
        {kNote, "MSG_D_T1 \"C\" MSG_N_LT", {Editor::kTestTime, 0, 0, 2}}}},
      {"valid base", [](DialerSettings&) {}, {}},
  };
  // Only a listing that starts with a problem is compared with the encoder's refusal; an empty
  // listing or one led by a note gives the refusal nothing to match.
  for (const Case& c : cases) {
    DialerSettings s = validBase();
    c.change(s);
    const std::vector<Line> lines = linesOf(check(s));
    EXPECT_EQ(lines, c.expected) << c.name << ", listed:\n" << shown(lines);
    const Encoded e = encode(s);
    if (!c.expected.empty() && c.expected.front().kind == kProblem) {
      ASSERT_TRUE(e.failure) << c.name;
      EXPECT_EQ(e.failure->text, c.expected.front().text) << c.name;
    }
  }
}

// Settings the dialer never gets are noted after the problems; a setting
// the dialer gets, or that stands as New settings leave it, is not.
TEST(ImageEncoder, CheckNotesSettingsThatDoNotReachTheDialer) {
  using Change = std::function<void(DialerSettings&)>;
  // expected holds the problems first, then the notes in the window's order.
  struct Case {
    const char* name;
    Change change;
    std::vector<Line> expected;
  };
  // Subscriber 2's target text, with the number the cases give that subscriber.
  const std::string ab2 = "Ab2: +48601000222";
  const Case cases[] = {
      {"a number no row calls",
       [&](DialerSettings& s) {
         // Subscriber 5's valid number is stored by no row, so it is noted; subscriber 2 is
         // targeted and is not.
         s.subscribers[1].number = "+48601000222";
         s.subscribers[4].number = "+48601000555";
         s.reactions[0] = {"Uzbrojenie", "SMS", ab2, "Alarm"};
       },
       {{kNote, "MSG_N_TN 5", {Editor::kSubscriberNumber, 0, 5}}}},
      {"an SMS text on a row that only rings",
       [&](DialerSettings& s) {
         // Row 3 is CLIP, which drops its text, so the text is noted; row 4 has no text and is
         // not.
         s.subscribers[1].number = "+48601000222";
         s.reactions[2] = {"Uzbrojenie", "CLIP", ab2, "Alarm"};
         s.reactions[3] = {"Uzbrojenie", "CLIP", ab2, ""};
       },
       {{kNote, "MSG_N_LS 3", {Editor::kRow, 3}}}},
      {"rows without reaction that hold something",
       [](DialerSettings& s) {
         // Row 1 has an event but no reaction, and row 3 has a target under lower-case brak; both
         // are noted. Row 2, BRAK and otherwise empty, is not noted.
         s.reactions[0] = {"Uzbrojenie", "", "", ""};
         s.reactions[1] = {"", "BRAK", "", ""};
         s.reactions[2] = {"", "brak", "Ab1: +48", ""};
       },
       {{kNote, "MSG_N_LR 1", {Editor::kRow, 1}}, {kNote, "MSG_N_LR 3", {Editor::kRow, 3}}}},
      {"a time no row uses",
       [&](DialerSettings& s) {
         s.subscribers[1].number = "+48601000222";
         s.testTimes[0] = "08:00";
         s.testTimes[1] = "09:00";
         s.reactions[0] = {"Test o godz A", "CLIP", ab2, ""};
         s.testTimes[2] = "23:00";  // after B's 0xFFFF: the order fails for (C, B)
       },
       {{kProblem, "MSG_D_T1 \"C\" MSG_D_T2 \"B\"", {Editor::kTestTime, 0, 0, 2}},
        {kNote, "MSG_D_T1 \"B\" MSG_N_LT", {Editor::kTestTime, 0, 0, 1}},
        {kNote, "MSG_D_T1 \"C\" MSG_N_LT", {Editor::kTestTime, 0, 0, 2}}}},
      {"notes follow the problems, in the window's order",
       [&](DialerSettings& s) {
         // The empty PIN is the only problem. The notes follow it: subscriber 8's number, then row
         // 2's text under BRAK, then the unused time A.
         s.pin = "";
         s.testTimes[0] = "08:00";
         s.reactions[1] = {"Uzbrojenie", "BRAK", "", "x"};
         s.subscribers[7].number = "";
       },
       {{kProblem, "MSG_D_PIN", {Editor::kPin}},
        {kNote, "MSG_N_TN 8", {Editor::kSubscriberNumber, 0, 8}},
        {kNote, "MSG_N_LR 2", {Editor::kRow, 2}},
        {kNote, "MSG_D_T1 \"A\" MSG_N_LT", {Editor::kTestTime, 0, 0, 0}}}},
      // Row 1 may call subscriber 3 and use time A once its reaction is mended.
      {"nothing noted that a row not judged may yet use",
       [](DialerSettings& s) {
         s.subscribers[2].number = "+48601000333";
         s.testTimes[0] = "08:00";
         s.reactions[0] = {"Test o godz A", "Alarm", "Ab3: +48601000333", ""};
       },
       {{kProblem, "MSG_D_WAR 1", {Editor::kRow, 1}}}},
      {"New settings note nothing", [](DialerSettings& s) { s = DialerSettings(); },
       {{kProblem, "MSG_D_PIN", {Editor::kPin}}, {kProblem, "MSG_D_CEN", {Editor::kSmsCentre}}}},
  };
  for (const Case& c : cases) {
    DialerSettings s = validBase();
    c.change(s);
    // The findings are kept whole, because linesOf drops the note marker that is checked below.
    const std::vector<Finding> findings = check(s);
    const std::vector<Line> lines = linesOf(findings);
    EXPECT_EQ(lines, c.expected) << c.name << ", listed:\n" << shown(lines);
    for (const Finding& f : findings)
      EXPECT_EQ(f.note, f.kind == kNote ? "MSG_N" : "") << c.name << ": " << f.text;  // how a list marks a note
  }
}

// What the encoder makes is taken as an image; a file that only has an
// image's size is not, and the fault is named.
TEST(ImageEncoder, ImageFilesAreJudgedByTheBytesEveryImageHas) {
  const Encoded e = encode(validBase());
  ASSERT_FALSE(e.failure);
  // The image's bytes as a file's contents, one char per byte.
  const std::string image(e.image.bytes.begin(), e.image.bytes.end());
  EXPECT_EQ(imageFileFault(image), std::nullopt);
  // The reserved bytes hold whatever the dialer was last given.
  std::string reservedSet = image;
  // Byte 9, the byte just past the 16 password characters, and the last byte are not judged; 0x7F
  // in each still passes.
  reservedSet[9] = reservedSet[kPassword + 16] = reservedSet[kImageSize - 1] = '\x7F';
  EXPECT_EQ(imageFileFault(reservedSet), std::nullopt);

  using Kind = ImageFileFault::Kind;
  // A copy of the good image with one byte replaced, so each case breaks exactly one thing.
  const auto changed = [&image](int offset, char value) {
    std::string bytes = image;
    bytes[static_cast<std::size_t>(offset)] = value;
    return bytes;
  };
  // A text settings file, which must be named as such and not as a wrong size or a wrong constant.
  const std::string settingsFile = "TELEFON=0\r\nPIN=1234\r\nCENTRUM=+48601000111\r\n";
  const struct {
    const char* name;
    std::string bytes;
    // Kind alone for size and settings-file faults; a constant fault also carries the offset, the
    // byte found and the byte every image has there.
    ImageFileFault fault;
  } cases[] = {
      {"empty", "", {Kind::kSize}},
      {"one byte short", image.substr(1), {Kind::kSize}},
      {"one byte long", image + '\0', {Kind::kSize}},
      {"constant 1", changed(kConstant1, 0x04), {Kind::kConstant, kConstant1, 0x04, 0x03}},
      {"constant 2", changed(kConstant2, 0x00), {Kind::kConstant, kConstant2, 0x00, 0x37}},
      {"constant 3", changed(kConstant3, 0x51), {Kind::kConstant, kConstant3, 0x51, 0x50}},
      {"constant 7", changed(kConstant7, 0x00), {Kind::kConstant, kConstant7, 0x00, 0x80}},
      {"never programmed", std::string(kImageSize, '\xFF'), {Kind::kConstant, kConstant1, 0xFF, 0x03}},
      {"settings file", settingsFile, {Kind::kSettingsFile}},
      {"settings file of an image's size", settingsFile + std::string(kImageSize - settingsFile.size(), ' '),
       {Kind::kSettingsFile}},
  };
  // The unpadded settings file is named a settings file, not a size fault, so its content is
  // judged before its size; an empty file is still a size fault. An all-0xFF file fails on
  // kConstant1, the first constant checked.
  for (const auto& c : cases) EXPECT_EQ(imageFileFault(c.bytes), c.fault) << c.name;
}
