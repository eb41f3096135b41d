/*
 * Tests that the image verifier compares a device image against the window's settings and reports
 * what differs. Each test builds settings from configured(), encodes them with encodeImage, then
 * changes either the settings or the image bytes before comparing. The comparison runs with texts
 * whose value is their own key, so an expected message such as "MSG_V_TR 2" names the text key and
 * the value filled into its place. verifyImage gives the box (first difference, caption, focus)
 * and findDifferences gives the whole list. The last test checks that the ProgrammedSettings rules
 * agree with which rows, numbers and times the encoder actually writes.
 */
#include "core/ImageVerifier.h"

#include <gtest/gtest.h>

#include <functional>

#include "ImageTestSupport.h"
#include "core/ImageEncoder.h"
#include "core/ProgrammedSettings.h"

using namespace daverar;
using namespace daverar::layout;
using daverar::testing::keyNamedTexts;
using Editor = FocusTarget::Editor;

namespace {

// A configuration that reads back exactly as it stands: every filled time
// used, unused subscribers at the prefix, SMS texts without trailing spaces.
DialerSettings configured() {
  // validBase() supplies the PIN and SMS centre, so only the subscribers, times and rows below
  // vary from its defaults.
  DialerSettings s = daverar::testing::validBase();
  s.subscribers[0].number = "+48601000111";
  s.subscribers[2].number = "+486020003334";
  s.subscribers[2].repeatCount = 8;
  // Times A and B are used by rows 2 and 3 ("Test o godz A" and "B"), so neither counts as an
  // unused filled time.
  s.testTimes[0] = "07:30";
  s.testTimes[1] = "19:05";
  // Row 1's SMS text holds non-ASCII bytes, so it is carried through encoding and comparison
  // unchanged.
  s.reactions[0] = {"Uzbrojenie", "SMS", "Ab1: +48601000111", daverar::testing::kPolishSample};
  s.reactions[1] = {"Test o godz A", "CLIP", "Ab3: +486020003334", ""};
  s.reactions[2] = {"Test o godz B", "CLIP + SMS", "Ab3: +486020003334", "Test B"};
  return s;
}

// Builds one target text per subscriber 1..8 from the current numbers. It is rebuilt on every
// call, so changing a number also changes the target text that a row naming that subscriber must
// match.
std::vector<std::string> targetsOf(const DialerSettings& s) {
  std::vector<std::string> list;
  for (int k = 1; k <= 8; ++k) list.push_back(targetText("Ab", k, s.subscribers[k - 1].number));
  return list;
}

// Uses empty item lists, the prefix "+48" and the key-named texts. The tests below expect "+48" as
// the dialer's value for a subscriber that no row calls.
VerifyResult verify(const DeviceImage& im, const DialerSettings& s) {
  return verifyImage(im, s, ItemLists(), targetsOf(s), "+48", keyNamedTexts());
}

// Takes the same arguments as verify(), so the first finding can be compared with the box verify()
// reports.
std::vector<Finding> differences(const DeviceImage& im, const DialerSettings& s) {
  return findDifferences(im, s, ItemLists(), targetsOf(s), "+48", keyNamedTexts());
}

// encodeImage returns something that tests false on success. gtest evaluates the streamed f->text
// only when the expectation fails, which is when f holds a value.
DeviceImage encoded(const DialerSettings& s) {
  DeviceImage im;
  auto f = encodeImage(s, ItemLists(), keyNamedTexts(), im);
  EXPECT_FALSE(f) << f->text;
  return im;
}

}  // namespace

// Besides equality, this checks that verifying leaves the settings untouched, and that the OK case
// uses the same key for both text and caption.
TEST(ImageVerifier, OwnImageIsAllEqual) {
  const DialerSettings s = configured();
  const DeviceImage im = encoded(s);
  const DialerSettings before = s;
  const VerifyResult v = verify(im, s);
  EXPECT_TRUE(v.allEqual) << v.text;
  EXPECT_EQ(v.text, "MSG_V_OK");
  EXPECT_EQ(v.caption, "MSG_V_OK");
  EXPECT_TRUE(differences(im, s).empty());
  EXPECT_EQ(s, before);
}

// Each case makes one change to a freshly encoded configuration and names the first finding
// expected: its text, its caption and the editor that gets focus. A null text means the change
// must not count as a difference at all.
TEST(ImageVerifier, FirstDifferenceInOrder) {
  using Change = std::function<void(DialerSettings&, DeviceImage&)>;
  struct Case {
    const char* name;
    Change change;
    const char* text;
    const char* caption;
    FocusTarget focus;
  };
  // The literal is split before "D" because "\xA5D" would be read as a single hex escape and
  // swallow the letter.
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
         // Subscriber 1's number and subscriber 2's ring time both differ. The expected first
         // finding is subscriber 1's number, so all of one subscriber's fields come before the
         // next subscriber's.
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
  // Every case starts from a fresh configuration and image, so changes never carry over from one
  // case to the next.
  for (const Case& c : cases) {
    DialerSettings s = configured();
    DeviceImage im = encoded(s);
    c.change(s, im);
    // The copy lets the test confirm that neither verify() nor differences() writes to the image.
    const DeviceImage imageBefore = im;
    const VerifyResult v = verify(im, s);
    const std::vector<Finding> all = differences(im, s);
    EXPECT_EQ(im, imageBefore) << c.name;
    if (!c.text) {
      EXPECT_TRUE(v.allEqual) << c.name << ": " << v.text;
      // front() is streamed only when the expectation fails, which is when the list is not empty.
      EXPECT_TRUE(all.empty()) << c.name << ": " << all.front().text;
      continue;
    }
    // The box is the list's first line.
    ASSERT_FALSE(all.empty()) << c.name;
    // The box must repeat the list's first line exactly, both its text and its focus.
    EXPECT_EQ(all.front().text, v.text) << c.name;
    EXPECT_EQ(all.front().focus, v.focus) << c.name;
    EXPECT_FALSE(v.allEqual) << c.name;
    EXPECT_EQ(v.text, c.text) << c.name;
    EXPECT_EQ(v.caption, c.caption) << c.name;
    EXPECT_EQ(v.focus, c.focus) << c.name;
  }
}

// An image byte whose code has no entry in the (empty) item lists reads back as an empty value. It
// therefore equals an empty field in the window.
TEST(ImageVerifier, ImageValuesWithoutListTextAreExpectedEmpty) {
  DialerSettings s = configured();
  DeviceImage im = encoded(s);
  im[reactionRecord(10)] = 0x04;  // an event code with no list entry, no reaction
  EXPECT_TRUE(verify(im, s).allEqual);
  im[reactionRecord(10)] = 0x61;  // a reaction code with no list entry
  s.reactions[9].event = "Uzbrojenie";
  EXPECT_TRUE(verify(im, s).allEqual);
  // The window's row 10 now names a reaction while the image's code still reads as empty, so the
  // difference is reported for row 10's reaction.
  s.reactions[9].reaction = "SMS";
  EXPECT_EQ(verify(im, s).text, "MSG_V_LR 10");
}

namespace {

// What a line of the list says, without its focus.
struct Line {
  // Text of the finding, the window's value, the dialer's value and the note key. Focus is left
  // out so that whole lists can be compared in one expectation.
  std::string text;
  std::string windowValue;
  std::string dialerValue;
  std::string note;
  bool operator==(const Line&) const = default;
};

// gtest finds this printer by argument-dependent lookup and uses it to show Line values in failure
// messages.
void PrintTo(const Line& l, std::ostream* os) {
  *os << '"' << l.text << "\" window \"" << l.windowValue << "\" dialer \"" << l.dialerValue << "\" note \""
      << l.note << '"';
}

// Converts findings to Lines and also checks that each finding is a difference rather than another
// kind.
std::vector<Line> linesOf(const std::vector<Finding>& findings) {
  std::vector<Line> lines;
  for (const Finding& f : findings) {
    EXPECT_EQ(f.kind, Finding::Kind::kDifference) << f.text;
    lines.push_back({f.text, f.windowValue, f.dialerValue, f.note});
  }
  return lines;
}

}  // namespace

// Differences planted in every part of the image come out in the order of the
// comparisons, each with the window's and the dialer's value; the box shows the first.
TEST(ImageVerifier, EveryDifferenceInOrderWithBothValues) {
  // One difference is planted in each compared part. Some come from changing the window's
  // settings, others from writing image fields directly, so both sides are exercised.
  DialerSettings s = configured();
  DeviceImage im = encoded(s);
  im[kPin + 3] = '9';                                       // the dialer's PIN 1239
  s.line7Delayed = false;                                   // the dialer's line 7 stays delayed
  // The window keeps the encoded value, and the expected line below shows it as "30".
  ImageHeader<DeviceImage>{im}.setMaxEventsPerHour(12);
  TimingRecord<DeviceImage>{im, 2}.setRingTime(45);
  TimingRecord<DeviceImage>{im, 3}.setPauseTime(10);
  s.subscribers[7].number = "+48601000888";                 // no row calls subscriber 8
  s.reactions[0].event = "Rozbrojenie";
  s.reactions[5] = {"Pobudzenie We 2", "BRAK", "", ""};     // a row without reaction
  s.reactions[2].smsText = "Test B  ";                      // the dialer drops the spaces
  // Row 2's image target now points at subscriber 1, while the window still names subscriber 3.
  ReactionRecord<DeviceImage>{im, 2}.setTarget(1);
  s.testTimes[1] = "19:06";
  s.testTimes[3] = "21:00";                                 // no row uses test time D

  const std::vector<Finding> all = differences(im, s);
  // The expected order is PIN, lines, limits, subscribers, rows, then times. Only lines the
  // encoder would leave out carry a note: an uncalled subscriber, trailing spaces, a row without
  // reaction and an unused time.
  const std::vector<Line> expected{
      {"MSG_V_PIN", "1234", "1239", ""},
      {"MSG_V_LIN7", "Normalna", "Zw\xB3oczna", ""},
      {"MSG_V_ME", "30", "12", ""},
      {"MSG_V_TR 2", "30 s", "45 s", ""},
      {"MSG_V_TB 3", "30 s", "10 s", ""},
      {"MSG_V_TN 8", "+48601000888", "+48", "MSG_V_N_AB"},
      {"MSG_V_LW 1", "Rozbrojenie", "Uzbrojenie", ""},
      {"MSG_V_LN 2", "Ab3: +486020003334", "Ab1: +48601000111", ""},
      {"MSG_V_LS 3", "Test B  ", "Test B", "MSG_V_N_SPACE"},
      {"MSG_V_LW 6", "Pobudzenie We 2", "", "MSG_V_N_ROW"},
      {"MSG_V_LT B", "19:06", "19:05", ""},
      {"MSG_V_LT D", "21:00", "  :  ", "MSG_V_N_TIME"},
  };
  EXPECT_EQ(linesOf(all), expected);
  ASSERT_EQ(all.size(), expected.size());
  // Index 3 is subscriber 2's ring time, index 6 is row 1, and index 11 is test time D, which has
  // index 3 because A is 0.
  EXPECT_EQ(all[3].focus, (FocusTarget{Editor::kRingTime, 0, 2}));
  EXPECT_EQ(all[6].focus, (FocusTarget{Editor::kRow, 1}));
  EXPECT_EQ(all[11].focus, (FocusTarget{Editor::kTestTime, 0, 0, 3}));

  // The box picks the earliest line, PIN, even though eleven other differences follow it.
  const VerifyResult v = verify(im, s);
  EXPECT_FALSE(v.allEqual);
  EXPECT_EQ(v.text, "MSG_V_PIN");
  EXPECT_EQ(v.focus, all.front().focus);

  // Values without a list entry, and the reactions of the list.
  DialerSettings t = configured();
  // A second image tests values shown from the item lists next to raw values that have no list
  // entry.
  DeviceImage other = encoded(t);
  // Phone model 7 has no list text, so the dialer's value is shown as the number "7".
  other[kPhoneModel] = 7;
  // Only the two low bits of the line-flags byte are replaced; the other flag bits keep their
  // encoded values.
  other[kLineFlags] = static_cast<Byte>((other[kLineFlags] & ~0x03) | 0x02);
  // The image's row 1 now holds CLIP while the window's row 2 asks for SMS, so both rows report a
  // reaction difference.
  ReactionRecord<DeviceImage>{other, 1}.setReaction(ReactionCode::kClip);
  t.reactions[1].reaction = "SMS";
  EXPECT_EQ(linesOf(differences(other, t)),
            (std::vector<Line>{{"MSG_V_TEL", "Nokia 5110", "7", ""},
                               {"MSG_V_UZB", "Impulsem", "Brak masy", ""},
                               {"MSG_V_LR 1", "SMS", "CLIP", ""},
                               {"MSG_V_LR 2", "SMS", "CLIP", ""}}));
}

// Whoever does not know the dialer's password is shown nothing of its settings.
TEST(ImageVerifier, WrongPasswordIsTheOnlyDifference) {
  // PIN and time D differ as well, yet the list holds only the password line. No other setting is
  // compared when the password is wrong.
  DialerSettings s = configured();
  const DeviceImage im = encoded(s);
  s.password = "1";
  s.pin = "9";
  s.testTimes[4] = "23:00";
  const std::vector<Finding> all = differences(im, s);
  EXPECT_EQ(linesOf(all), (std::vector<Line>{{"MSG_D_HASLO", "", "", ""}}));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].focus, FocusTarget{Editor::kPassword});
}

// Right after programming, the dialer differs from the window only where the
// encoder leaves a setting out, and every such line says why. A difference
// that programming would remove has no note.
TEST(ImageVerifier, JustProgrammedDialerDiffersOnlyWithNotes) {
  // Each case changes the settings before encoding. Any difference left over is then one the
  // encoder itself leaves out, and its note says why.
  struct Case {
    const char* name;
    std::function<void(DialerSettings&)> change;
    std::vector<Line> expected;
  };
  const Case cases[] = {
      {"time no row uses", [](DialerSettings& s) { s.testTimes[2] = "20:00"; },
       {{"MSG_V_LT C", "20:00", "  :  ", "MSG_V_N_TIME"}}},
      {"time of a row without reaction",
       [](DialerSettings& s) {
         s.testTimes[2] = "20:00";
         s.reactions[9] = {"Test o godz C", "BRAK", "", ""};
       },
       {{"MSG_V_LW 10", "Test o godz C", "", "MSG_V_N_ROW"}, {"MSG_V_LT C", "20:00", "  :  ", "MSG_V_N_TIME"}}},
      {"subscriber no row calls", [](DialerSettings& s) { s.subscribers[4].number = "+48601000555"; },
       {{"MSG_V_TN 5", "+48601000555", "+48", "MSG_V_N_AB"}}},
      {"subscriber named by a row without reaction",
       [](DialerSettings& s) {
         s.subscribers[4].number = "+48601000555";
         s.reactions[9] = {"Uzbrojenie", "", "Ab5: +48601000555", ""};
       },
       {{"MSG_V_TN 5", "+48601000555", "+48", "MSG_V_N_AB"}, {"MSG_V_LW 10", "Uzbrojenie", "", "MSG_V_N_ROW"}}},
      {"SMS text ending in spaces", [](DialerSettings& s) { s.reactions[0].smsText += "  "; },
       {{"MSG_V_LS 1", daverar::testing::kPolishSample + "  ", "Zazolc", "MSG_V_N_SPACE"}}},
      {"SMS text on a row that only rings", [](DialerSettings& s) { s.reactions[1].smsText = "nie wysy\xB3" "any"; },
       {}},
  };
  for (const Case& c : cases) {
    DialerSettings s = configured();
    c.change(s);
    // The image is encoded after the change, so it reflects what programming would write.
    const DeviceImage im = encoded(s);
    EXPECT_EQ(linesOf(differences(im, s)), c.expected) << c.name;
  }

  // The same fields differ without a note where programming would set them right.
  DialerSettings s = configured();
  // Here the image is edited after encoding, so each difference could be removed by programming
  // and must carry no note.
  DeviceImage im = encoded(s);
  // Index 2 is test time C. The window leaves C empty, so "  :  " appears on the window's side.
  TestTimeWord<DeviceImage>{im, 2}.setText("20:00");   // the window's C is empty
  SubscriberNumberRecord<DeviceImage>{im, 5}.setNumber("+48601000555");  // the window's number is the prefix
  ReactionRecord<DeviceImage>{im, 10}.setEvent(EventCode::kArmed);         // the window's row 10 is empty
  EXPECT_EQ(linesOf(differences(im, s)),
            (std::vector<Line>{{"MSG_V_TN 5", "+48", "+48601000555", ""},
                               {"MSG_V_LW 10", "", "Uzbrojenie", ""},
                               {"MSG_V_LT C", "  :  ", "20:00", ""}}));
}

// The rules that mark a difference as expected are the encoder's own: a row,
// a subscriber's number or a test time reaches the image exactly when they say so.
TEST(ProgrammedSettings, AgreeWithWhatTheEncoderWrites) {
  // For each case the rule functions are compared against the encoded image, field by field.
  struct Case {
    const char* name;
    std::function<void(DialerSettings&)> change;
  };
  const Case cases[] = {
      {"as configured", [](DialerSettings&) {}},
      {"rows without reaction name a subscriber and a time",
       [](DialerSettings& s) {
         s.subscribers[4].number = "+48601000555";
         s.testTimes[2] = "20:00";
         s.reactions[9] = {"Test o godz C", "BRAK", "Ab5: +48601000555", ""};
         s.reactions[10] = {"Test o godz C", "", "Ab5: +48601000555", ""};
       }},
      {"reaction and event in other letter case, a target with another prefix",
       [](DialerSettings& s) {
         s.subscribers[4].number = "+48601000555";
         s.testTimes[2] = "20:00";
         // The row's event and reaction use a different letter case, and its target uses another
         // prefix before the subscriber number. The row must still count as programmed and still
         // call subscriber 5.
         s.reactions[9] = {"test O GODZ c", "clip", "xx5: +48601000555", ""};
       }},
      {"every row deleted",
       [](DialerSettings& s) {
         s.reactions = {};
         s.testTimes[1] = std::string(kEmptyTime);  // two unused times would be out of order
       }},
  };
  const ItemLists lists;
  for (const Case& c : cases) {
    DialerSettings s = configured();
    c.change(s);
    const DeviceImage im = encoded(s);
    // A row counts as written when either its event code or its reaction code is not none.
    // rowIsProgrammed must give the same answer for every row.
    for (int r = 1; r <= kReactionRowCount; ++r) {
      const ReactionRecord<const DeviceImage> record{im, r};
      const bool written = record.event() != EventCode::kNone || record.reaction() != ReactionCode::kNone;
      EXPECT_EQ(rowIsProgrammed(s.reactions[r - 1], lists), written) << c.name << ", row " << r;
    }
    // A subscriber counts as called exactly when its number record in the image is set.
    for (int k = 1; k <= kSubscriberCount; ++k)
      EXPECT_EQ(subscriberIsCalled(s, lists, k), !SubscriberNumberRecord<const DeviceImage>(im, k).isUnset())
          << c.name << ", subscriber " << k;
    // A test time counts as used exactly when its stored minutes differ from kTimeNotProgrammed.
    for (int j = 0; j < kTestTimeCount; ++j)
      EXPECT_EQ(testTimeIsUsed(s, lists, j), TestTimeWord<const DeviceImage>(im, j).minutes() != kTimeNotProgrammed)
          << c.name << ", time " << j;
  }
}
