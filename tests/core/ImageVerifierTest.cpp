#include "core/ImageVerifier.h"

#include <gtest/gtest.h>

#include <functional>

#include "ImageTestSupport.h"
#include "core/ImageEncoder.h"

using namespace daverar;
using namespace daverar::layout;
using daverar::testing::keyNamedTexts;
using Editor = FocusTarget::Editor;

namespace {

// A configuration that reads back exactly as it stands: every filled time
// used, unused subscribers at the prefix, SMS texts without trailing spaces.
DialerSettings configured() {
  DialerSettings s = daverar::testing::validBase();
  s.subscribers[0].number = "+48601000111";
  s.subscribers[2].number = "+486020003334";
  s.subscribers[2].repeatCount = 8;
  s.testTimes[0] = "07:30";
  s.testTimes[1] = "19:05";
  s.reactions[0] = {"Uzbrojenie", "SMS", "Ab1: +48601000111", daverar::testing::kPolishSample};
  s.reactions[1] = {"Test o godz A", "CLIP", "Ab3: +486020003334", ""};
  s.reactions[2] = {"Test o godz B", "CLIP + SMS", "Ab3: +486020003334", "Test B"};
  return s;
}

std::vector<std::string> targetsOf(const DialerSettings& s) {
  std::vector<std::string> list;
  for (int k = 1; k <= 8; ++k) list.push_back(targetText("Ab", k, s.subscribers[k - 1].number));
  return list;
}

VerifyResult verify(const DeviceImage& im, const DialerSettings& s) {
  return verifyImage(im, s, ItemLists(), targetsOf(s), "+48", keyNamedTexts());
}

DeviceImage encoded(const DialerSettings& s) {
  DeviceImage im;
  auto f = encodeImage(s, ItemLists(), keyNamedTexts(), im);
  EXPECT_FALSE(f) << f->text;
  return im;
}

}  // namespace

TEST(ImageVerifier, OwnImageIsAllEqual) {
  const DialerSettings s = configured();
  const DeviceImage im = encoded(s);
  const DialerSettings before = s;
  const VerifyResult v = verify(im, s);
  EXPECT_TRUE(v.allEqual) << v.text;
  EXPECT_EQ(v.text, "MSG_V_OK");
  EXPECT_EQ(v.caption, "MSG_V_OK");
  EXPECT_EQ(s, before);
}

TEST(ImageVerifier, FirstDifferenceInOrder) {
  using Change = std::function<void(DialerSettings&, DeviceImage&)>;
  struct Case {
    const char* name;
    Change change;
    const char* text;
    const char* caption;
    FocusTarget focus;
  };
  const char* const kError = "B\xA3\xA5" "D";
  const Case cases[] = {
      {"password, whatever else differs",
       [](DialerSettings& s, DeviceImage&) { s.password = "1"; s.pin = "9"; }, "MSG_D_HASLO", "MSG_D",
       {Editor::kPassword}},
      {"phone model none", [](DialerSettings& s, DeviceImage&) { s.phoneModel = -1; }, "MSG_V_TEL", "MSG_V",
       {Editor::kPhoneModel}},
      {"PIN", [](DialerSettings& s, DeviceImage&) { s.pin = "1235"; }, "MSG_V_PIN", "MSG_V", {Editor::kPin}},
      {"centre", [](DialerSettings& s, DeviceImage&) { s.smsCentre = "+48601000112"; }, "MSG_V_CEN", "MSG_V",
       {Editor::kSmsCentre}},
      {"line 7", [](DialerSettings& s, DeviceImage&) { s.line7Delayed = false; }, "MSG_V_LIN7", "MSG_V",
       {Editor::kLine7}},
      {"line 6", [](DialerSettings& s, DeviceImage&) { s.line6AllDay = true; }, "MSG_V_LIN6", "MSG_V",
       {Editor::kLine6}},
      {"arming", [](DialerSettings& s, DeviceImage&) { s.armingMode = 1; }, "MSG_V_UZB", "MSG_V",
       {Editor::kArmingMode}},
      {"events per hour", [](DialerSettings& s, DeviceImage&) { s.maxEventsPerHour = 31; }, "MSG_V_ME", "MSG_V",
       {Editor::kMaxEvents}},
      {"ring time", [](DialerSettings& s, DeviceImage&) { s.subscribers[1].ringTime = 31; }, "MSG_V_TR 2", "MSG_V",
       {Editor::kRingTime, 0, 2}},
      {"pause", [](DialerSettings& s, DeviceImage&) { s.subscribers[2].pauseTime = 10; }, "MSG_V_TB 3", kError,
       {Editor::kPauseTime, 0, 3}},
      {"repeat", [](DialerSettings& s, DeviceImage&) { s.subscribers[2].repeatCount = 7; }, "MSG_V_TC 3", kError,
       {Editor::kRepeatCount, 0, 3}},
      {"end-of-signalling bit is no repeat difference",
       [](DialerSettings&, DeviceImage& im) { im[subscriberTiming(3) + 2] |= 0x80; }, nullptr, nullptr, {}},
      {"subscriber 1 before subscriber 2",
       [](DialerSettings& s, DeviceImage&) {
         s.subscribers[0].number = "+48601000119";
         s.subscribers[1].ringTime = 10;
       },
       "MSG_V_TN 1", kError, {Editor::kSubscriberNumber, 0, 1}},
      {"unused subscriber expects the prefix",
       [](DialerSettings& s, DeviceImage&) { s.subscribers[7].number = "+48601000111"; }, "MSG_V_TN 8", kError,
       {Editor::kSubscriberNumber, 0, 8}},
      {"event differs in case only", [](DialerSettings& s, DeviceImage&) { s.reactions[0].event = "uzbrojenie"; },
       "MSG_V_LW 1", "MSG_V", {Editor::kRow, 1}},
      {"BRAK row with an event is stored empty",
       [](DialerSettings& s, DeviceImage&) { s.reactions[5] = {"Uzbrojenie", "BRAK", "", ""}; }, "MSG_V_LW 6",
       "MSG_V", {Editor::kRow, 6}},
      {"BRAK row without event", [](DialerSettings& s, DeviceImage&) { s.reactions[5].reaction = "BRAK"; }, nullptr,
       nullptr, {}},
      {"reaction", [](DialerSettings& s, DeviceImage&) { s.reactions[1].reaction = "SMS + CLIP"; }, "MSG_V_LR 2",
       "MSG_V", {Editor::kRow, 2}},
      {"target", [](DialerSettings& s, DeviceImage&) { s.reactions[1].target = "Ab3: +48"; }, "MSG_V_LN 2", "MSG_V",
       {Editor::kRow, 2}},
      {"CLIP row text is not checked", [](DialerSettings& s, DeviceImage&) { s.reactions[1].smsText = "x"; },
       nullptr, nullptr, {}},
      {"SMS text", [](DialerSettings& s, DeviceImage&) { s.reactions[2].smsText = "Test C"; }, "MSG_V_LS 3",
       "MSG_V", {Editor::kRow, 3}},
      {"SMS text with a trailing space", [](DialerSettings& s, DeviceImage&) { s.reactions[2].smsText += " "; },
       "MSG_V_LS 3", "MSG_V", {Editor::kRow, 3}},
      {"time", [](DialerSettings& s, DeviceImage&) { s.testTimes[1] = "19:06"; }, "MSG_V_LT B", "MSG_V",
       {Editor::kTestTime, 0, 0, 1}},
      {"filled time the dialer does not have", [](DialerSettings& s, DeviceImage&) { s.testTimes[2] = "20:00"; },
       "MSG_V_LT C", "MSG_V", {Editor::kTestTime, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    DialerSettings s = configured();
    DeviceImage im = encoded(s);
    c.change(s, im);
    const DeviceImage imageBefore = im;
    const VerifyResult v = verify(im, s);
    EXPECT_EQ(im, imageBefore) << c.name;
    if (!c.text) {
      EXPECT_TRUE(v.allEqual) << c.name << ": " << v.text;
      continue;
    }
    EXPECT_FALSE(v.allEqual) << c.name;
    EXPECT_EQ(v.text, c.text) << c.name;
    EXPECT_EQ(v.caption, c.caption) << c.name;
    EXPECT_EQ(v.focus, c.focus) << c.name;
  }
}

TEST(ImageVerifier, ImageValuesWithoutListTextAreExpectedEmpty) {
  DialerSettings s = configured();
  DeviceImage im = encoded(s);
  im[reactionRecord(10)] = 0x04;  // an event code with no list entry, no reaction
  EXPECT_TRUE(verify(im, s).allEqual);
  im[reactionRecord(10)] = 0x61;  // a reaction code with no list entry
  s.reactions[9].event = "Uzbrojenie";
  EXPECT_TRUE(verify(im, s).allEqual);
  s.reactions[9].reaction = "SMS";
  EXPECT_EQ(verify(im, s).text, "MSG_V_LR 10");
}
