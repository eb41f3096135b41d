// Encoding then decoding a configuration gives it back, apart from what the
// dialer does not keep; and a configuration verifies equal against the image
// made from it once it is in the form the dialer gives back. One table of
// settings changes, each with the bytes it gives, drives the encoder, the
// decoder and the verifier together.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "ImageTestSupport.h"
#include "core/ImageDecoder.h"
#include "core/ImageEncoder.h"
#include "core/ImageVerifier.h"

using namespace daverar;
using namespace daverar::layout;
using daverar::testing::keyNamedTexts;

namespace {

// A seeded source of random settings that encodeImage accepts. Every value lies in its accepted
// range, filled test times rise without gaps and each is used by a row, and every row in use
// targets a subscriber with a valid number. The same seed gives the same sequence, so a failing
// configuration number can be replayed.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  // Both bounds are inclusive; a new distribution object on each call draws from the one shared
  // engine.
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return uniform(1, 100) <= percent; }

  std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + uniform(0, 9));
    return s;
  }
  // A plus sign and 11 or 12 digits, the two lengths isPhoneNumber accepts.
  std::string number() { return "+" + digits(uniform(0, 1) ? 11 : 12); }

  // SMS text: printable ASCII, Polish letters and spaces (trailing ones too).
  std::string smsText() {
    // The last four of the twenty extra characters are spaces, so a fifth of the extra picks add a
    // space that a read may trim.
    static const std::string extra = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF    ";
    std::string s;
    // 1 to 56 characters: never empty, since an SMS row without text is refused, and never more
    // than a slot holds.
    const int n = uniform(1, 56);
    for (int i = 0; i < n; ++i)
      s += chance(20) ? extra[static_cast<std::size_t>(uniform(0, static_cast<int>(extra.size()) - 1))]
                      : static_cast<char>(uniform(0x20, 0x7E));
    return s;
  }

  // A password that survives the scrambling (a character whose scrambled
  // byte is zero is lost on the way back, as in the dialer).
  std::string password() {
    // Draws until a password comes back unchanged from scrambling and unscrambling. Characters
    // 0x21 to 0xFE leave out spaces, control bytes and 0xFF.
    for (;;) {
      std::string pw;
      const int n = uniform(0, 16);
      for (int i = 0; i < n; ++i) pw += static_cast<char>(uniform(0x21, 0xFE));
      // A scratch image, used only for the scrambling round trip.
      DeviceImage im;
      scramblePassword(pw, im);
      if (unscramblePassword(im) == pw) return pw;
    }
  }

  DialerSettings configuration(const ItemLists& lists) {
    DialerSettings s;
    s.password = password();
    // 1 to 8 digits, within the eight bytes the PIN has.
    s.pin = digits(uniform(1, 8));
    s.smsCentre = number();
    // Arming modes 0 to 2; the encoder test shows 3 and above refused.
    s.armingMode = uniform(0, 2);
    s.line7Delayed = chance(50);
    s.line6AllDay = chance(50);
    // Each range matches the inclusive limits the encoder test checks.
    s.maxEventsPerHour = uniform(10, 255);
    s.signalTime = uniform(10, 255);  // written, never read back
    s.out3Time = uniform(1, 255);
    for (Subscriber& sub : s.subscribers) {
      // About one subscriber in five keeps the bare +48, which is not a valid number and so is
      // never targeted.
      sub.number = chance(80) ? number() : "+48";
      sub.ringTime = uniform(10, 60);
      sub.pauseTime = uniform(5, 60);
      sub.repeatCount = uniform(1, 8);
    }

    // Filled test times come first (no gaps) and rise.
    const int filled = uniform(0, 8);
    int minute = -1;
    for (int j = 0; j < filled; ++j) {
      // The upper bound leaves one minute for each time still to come. With 8 times, the first is
      // at most 1432, so the other seven can still rise one minute apart up to 1439.
      minute = uniform(minute + 1, 1439 - (filled - 1 - j));
      char text[16];
      std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
      // A leading zero sometimes becomes a space, the other hour form isValidTime accepts;
      // readBack expects the zero form back.
      if (text[0] == '0' && chance(30)) text[0] = ' ';
      s.testTimes[j] = text;
    }

    // Numbers 1 to 8 of subscribers whose number is valid, the only ones a row may target.
    std::vector<int> validSubscribers;
    for (int k = 1; k <= 8; ++k)
      if (isPhoneNumber(s.subscribers[k - 1].number)) validSubscribers.push_back(k);

    for (int r = 0; r < kReactionRowCount; ++r) {
      ReactionRow& row = s.reactions[r];
      // Every filled time is used by some row, or the encoder would refuse the order.
      const bool forTime = r < filled;
      // 40% of the rows past the filled times are left empty, and a fifth of those get event 0
      // with reaction 0. A BRAK row is not encoded.
      if (!forTime && chance(40)) {
        if (chance(20)) row = {lists.events[0], lists.reactions[0], "", ""};  // BRAK
        continue;
      }
      // With no valid subscriber no row can have a target, and filled times no row uses would fail
      // the order check, so all times and rows are cleared.
      if (validSubscribers.empty()) {
        s.testTimes.fill("  :  ");
        for (ReactionRow& rr : s.reactions) rr = {};
        break;
      }
      // Events 16 and up are the test times, with event 16 + r using time r; other rows take one
      // of the first 16 events.
      const int event = forTime ? 16 + r : uniform(0, 15);
      // Reaction 0 is BRAK, so rows in use take 1 to 4.
      const int reaction = uniform(1, 4);
      const int k = validSubscribers[static_cast<std::size_t>(uniform(0, static_cast<int>(validSubscribers.size()) - 1))];
      row.event = lists.events[static_cast<std::size_t>(event)];
      row.reaction = lists.reactions[static_cast<std::size_t>(reaction)];
      row.target = targetText("Ab", k, s.subscribers[k - 1].number);
      // Reaction 2's text is dropped on the way back (see readBack), so half the time it gets
      // none.
      row.smsText = reaction == 2 && chance(50) ? "" : smsText();
    }
    return s;
  }

 private:
  std::mt19937 rng_;
};

// What a read gives back for settings s.
DialerSettings readBack(const DialerSettings& s, const ItemLists& lists) {
  // Fields not copied below, such as signalTime and out3Time, keep a default DialerSettings'
  // values, as a freshly built settings object does when decodeImage fills it.
  DialerSettings e;
  e.password = s.password;
  e.pin = s.pin;
  e.smsCentre = s.smsCentre;
  e.armingMode = s.armingMode;
  e.line7Delayed = s.line7Delayed;
  e.line6AllDay = s.line6AllDay;
  e.maxEventsPerHour = s.maxEventsPerHour;
  std::array<bool, 8> targeted{};
  std::array<bool, 8> timeUsed{};
  for (int r = 0; r < kReactionRowCount; ++r) {
    const ReactionRow& row = s.reactions[r];
    // Rows whose reaction is BRAK or names no list entry are not encoded, so they come back empty.
    const int reaction = lookupListText(lists.reactions, row.reaction);
    if (reaction < 1) continue;
    // The subscriber digit is at index 2 of a target built by targetText from Ab, such as Ab3:
    // +48….
    const int k = row.target[2] - '0';
    targeted[static_cast<std::size_t>(k - 1)] = true;
    const int event = lookupListText(lists.events, row.event);
    if (event >= 16) timeUsed[static_cast<std::size_t>(event - 16)] = true;
    // Reaction 2 sends no text. Other texts come back with Polish letters replaced and trailing
    // spaces removed, since a slot is padded with spaces.
    std::string sms = reaction == 2 ? "" : replacePolishLetters(row.smsText);
    while (!sms.empty() && sms.back() == ' ') sms.pop_back();
    // The target is rebuilt with targetText from the targeted subscriber's own number.
    e.reactions[r] = {row.event, row.reaction, targetText("Ab", k, s.subscribers[k - 1].number), sms};
  }
  // Only targeted subscribers have a stored number, and the others read back as +48; end of
  // signalling is never stored.
  for (int k = 0; k < 8; ++k) {
    e.subscribers[k] = s.subscribers[k];
    e.subscribers[k].endSignalling = false;
    if (!targeted[k]) e.subscribers[k].number = "+48";
  }
  // A used time comes back in the form its minute word gives, so " 9:00" becomes 09:00; an unused
  // time is unprogrammed and reads as blank.
  for (int j = 0; j < 8; ++j)
    e.testTimes[j] = timeUsed[j] ? timeTextOf(timeWordOf(s.testTimes[j])) : "  :  ";
  return e;
}

}  // namespace

// 3000 seeded configurations each go through encoding, decoding and verifying; ASSERT stops at the
// first failure and names its configuration number.
TEST(ImageRoundTrip, SeededRandomConfigurations) {
  const ItemLists lists;
  const TextTable texts = keyNamedTexts();
  Generator gen(20261212);
  for (int i = 0; i < 3000; ++i) {
    const DialerSettings s = gen.configuration(lists);
    DeviceImage image;
    auto failure = encodeImage(s, lists, texts, image);
    ASSERT_FALSE(failure) << "configuration " << i << ": " << failure->text;

    DialerSettings decoded;
    decoded.password = s.password;
    // The "+48" given here is what untargeted subscribers come back as, which readBack expects.
    ASSERT_FALSE(decodeImage(image, decoded, lists, "+48", texts)) << i;
    const DialerSettings expected = readBack(s, lists);
    ASSERT_EQ(decoded, expected) << "configuration " << i;

    std::vector<std::string> targets;
    for (int k = 1; k <= 8; ++k) targets.push_back(targetText("Ab", k, decoded.subscribers[k - 1].number));
    const VerifyResult v = verifyImage(image, decoded, lists, targets, "+48", texts);
    // Settings as read back must verify all equal against the very image they came from.
    ASSERT_TRUE(v.allEqual) << "configuration " << i << ": " << v.text;
  }
}

namespace {

// A configuration that reads back exactly as it stands, with two subscribers,
// two test times and every reaction with a text.
DialerSettings twoSubscribers() {
  DialerSettings s = daverar::testing::validBase();
  s.subscribers[0].number = "+48601000111";
  // Subscriber 1 has an 11-digit number and subscriber 3 a 12-digit one, so both stored lengths
  // appear.
  s.subscribers[2].number = "+486020003334";
  s.testTimes[0] = "07:30";
  s.testTimes[1] = "19:05";
  s.reactions[0] = {"Uzbrojenie", "SMS", "Ab1: +48601000111", "Alarm"};
  s.reactions[1] = {"Test o godz A", "CLIP", "Ab3: +486020003334", ""};
  s.reactions[2] = {"Test o godz B", "CLIP + SMS", "Ab3: +486020003334", "Test B"};
  s.reactions[3] = {"Rozbrojenie", "SMS", "Ab1: +48601000111", "Koniec"};
  return s;
}

// The target text of every subscriber in number order, as the verifier receives them.
std::vector<std::string> targetsOf(const DialerSettings& s) {
  std::vector<std::string> list;
  for (int k = 1; k <= kSubscriberCount; ++k) list.push_back(targetText("Ab", k, s.subscribers[k - 1].number));
  return list;
}

std::vector<Byte> text(std::string_view t) { return {t.begin(), t.end()}; }
std::vector<Byte> repeated(int n, Byte b) { return std::vector<Byte>(static_cast<std::size_t>(n), b); }
// An SMS slot as stored: the text padded with spaces to kSmsSlotSize.
std::vector<Byte> slot(std::string_view t) {
  std::vector<Byte> bytes = text(t);
  bytes.resize(kSmsSlotSize, ' ');
  return bytes;
}

}  // namespace

// Each case makes one change to twoSubscribers and checks it three ways: the exact bytes that
// change in the image, the settings decoded back, and the single difference the verifier reports
// against the unchanged settings.
TEST(ImageRoundTrip, EachSettingGivesItsBytesAndComesBack) {
  using Change = std::function<void(DialerSettings&)>;
  // A run of expected bytes starting at an image offset.
  struct Bytes {
    int offset;
    std::vector<Byte> bytes;
  };
  struct Case {
    const char* name;
    Change change;
    std::vector<Bytes> bytes;  // every byte that differs from the unchanged settings' image
    const char* difference;    // verifying the image against the unchanged settings; nullptr: all equal
    Change notReadBack = nullptr;  // what a read gives instead of the change
  };
  const char* const kPolishText = "Po\xBF" "ar w hali";  // "Pożar w hali"
  const Case cases[] = {
      {"line 7 not delayed", [](DialerSettings& s) { s.line7Delayed = false; }, {{kLineFlags, {0x00}}},
       "MSG_V_LIN7"},
      {"line 6 all day", [](DialerSettings& s) { s.line6AllDay = true; }, {{kLineFlags, {0x30}}}, "MSG_V_LIN6"},
      {"arming without ground", [](DialerSettings& s) { s.armingMode = 2; }, {{kLineFlags, {0x22}}}, "MSG_V_UZB"},
      {"events per hour", [](DialerSettings& s) { s.maxEventsPerHour = 255; }, {{kMaxEventsPerHour, {0xFF}}},
       "MSG_V_ME"},
      {"signalling time is written, never read",
       [](DialerSettings& s) { s.signalTime = 200; }, {{kSignalTime, {200}}}, nullptr,
       [](DialerSettings& s) { s.signalTime = 30; }},
      {"output 3 time is written, never read", [](DialerSettings& s) { s.out3Time = 255; }, {{kOut3Time, {255}}},
       nullptr, [](DialerSettings& s) { s.out3Time = 20; }},
      {"loud arming and timed output 3 are not in the image",
       [](DialerSettings& s) {
         s.loudArming = true;
         s.out3Timed = true;
       },
       {}, nullptr,
       [](DialerSettings& s) {
         s.loudArming = false;
         s.out3Timed = false;
       }},
      {"eight-digit PIN", [](DialerSettings& s) { s.pin = "87654321"; }, {{kPin, text("87654321")}}, "MSG_V_PIN"},
      {"12-digit SMS centre", [](DialerSettings& s) { s.smsCentre = "+486010001112"; },
       {{kSmsCentre, {0x07, 0x91, 0x84, 0x06, 0x01, 0x00, 0x11, 0x21}}}, "MSG_V_CEN"},
      // 'A' ^ 'D'; then the key is 'D' + 'A', and 'B' ^ 0x85 plus 0x85 mod 2.
      {"password", [](DialerSettings& s) { s.password = "AB"; }, {{kPassword, {0x05, 0xC8, 0, 0, 0}}},
       "MSG_D_HASLO"},
      {"ring time in quarter seconds", [](DialerSettings& s) { s.subscribers[1].ringTime = 60; },
       {{subscriberTiming(2), {240}}}, "MSG_V_TR 2"},
      {"pause in quarter seconds", [](DialerSettings& s) { s.subscribers[1].pauseTime = 5; },
       {{subscriberTiming(2) + 1, {20}}}, "MSG_V_TB 2"},
      {"repeat count", [](DialerSettings& s) { s.subscribers[7].repeatCount = 8; },
       {{subscriberTiming(8) + 2, {0x08}}}, "MSG_V_TC 8"},
      {"end of signalling is never written", [](DialerSettings& s) { s.subscribers[0].endSignalling = true; }, {},
       nullptr, [](DialerSettings& s) { s.subscribers[0].endSignalling = false; }},
      {"11-digit subscriber number",
       [](DialerSettings& s) {
         s.subscribers[2].number = "+48602000333";
         s.reactions[1].target = s.reactions[2].target = "Ab3: +48602000333";
       },
       {{subscriberNumber(3), {0x0B, 0x91, 0x84, 0x06, 0x02, 0x00, 0x33, 0xF3}}}, "MSG_V_TN 3"},
      {"a subscriber no row targets is not stored", [](DialerSettings& s) { s.subscribers[4].number = "+48600000005"; },
       {}, nullptr, [](DialerSettings& s) { s.subscribers[4].number = "+48"; }},
      {"event: input 3 triggered", [](DialerSettings& s) { s.reactions[0].event = "Pobudzenie We 3"; },
       {{reactionRecord(1), {0x4A}}}, "MSG_V_LW 1"},
      {"event: input 7 back at rest", [](DialerSettings& s) { s.reactions[3].event = "Powr\xF3t We 7"; },
       {{reactionRecord(4), {0x56}}}, "MSG_V_LW 4"},
      {"event: test time B", [](DialerSettings& s) { s.reactions[0].event = "Test o godz B"; },
       {{reactionRecord(1), {0x59}}}, "MSG_V_LW 1"},
      {"reaction SMS + CLIP", [](DialerSettings& s) { s.reactions[0].reaction = "SMS + CLIP"; },
       {{reactionRecord(1), {0xC1}}}, "MSG_V_LR 1"},
      {"reaction CLIP + SMS", [](DialerSettings& s) { s.reactions[0].reaction = "CLIP + SMS"; },
       {{reactionRecord(1), {0xE1}}}, "MSG_V_LR 1"},
      {"reaction CLIP sends no text", [](DialerSettings& s) { s.reactions[0].reaction = "CLIP"; },
       {{reactionRecord(1), {0x81, 0x00, 0x00, 0x00}}, {smsSlot(1), repeated(kSmsSlotSize, 0)}}, "MSG_V_LR 1",
       [](DialerSettings& s) { s.reactions[0].smsText = ""; }},
      {"reaction BRAK leaves record and slot zero", [](DialerSettings& s) { s.reactions[3].reaction = "BRAK"; },
       {{reactionRecord(4), {0, 0, 0, 0}}, {smsSlot(4), repeated(kSmsSlotSize, 0)}}, "MSG_V_LW 4",
       [](DialerSettings& s) { s.reactions[3] = {}; }},
      {"target subscriber", [](DialerSettings& s) { s.reactions[0].target = "Ab3: +486020003334"; },
       {{reactionRecord(1) + 1, {0x02}}}, "MSG_V_LN 1"},
      {"first target of a subscriber stores its number",
       [](DialerSettings& s) {
         // Subscriber 8's number is stored only because a row now targets it. The record's second
         // byte is 8 − 1 = 7, as subscriber 3 gives 0x02.
         s.subscribers[7].number = "+48601000888";
         s.reactions[0].target = "Ab8: +48601000888";
       },
       {{reactionRecord(1) + 1, {0x07}}, {subscriberNumber(8), {0x0B, 0x91, 0x84, 0x06, 0x01, 0x00, 0x88, 0xF8}}},
       "MSG_V_TN 8"},
      {"SMS text goes out without Polish letters",
       [kPolishText](DialerSettings& s) { s.reactions[0].smsText = kPolishText; },
       {{reactionRecord(1) + 2, {0x25, 12}}, {smsSlot(1), slot("Pozar w hali")}}, "MSG_V_LS 1",
       [](DialerSettings& s) { s.reactions[0].smsText = "Pozar w hali"; }},
      {"SMS text of 56 characters", [](DialerSettings& s) { s.reactions[2].smsText = std::string(56, 'x'); },
       {{reactionRecord(3) + 2, {0x63, 56}}, {smsSlot(3), slot(std::string(56, 'x'))}}, "MSG_V_LS 3"},
      {"SMS text loses trailing spaces on the way back", [](DialerSettings& s) { s.reactions[3].smsText = "Koniec  "; },
       {{reactionRecord(4) + 2, {0x21, 8}}}, nullptr, [](DialerSettings& s) { s.reactions[3].smsText = "Koniec"; }},
      {"test time in minutes", [](DialerSettings& s) { s.testTimes[0] = "08:15"; },
       {{testTimeWord(0), {0x01, 0xEF}}}, "MSG_V_LT A"},
      {"test time with a space for its first digit", [](DialerSettings& s) { s.testTimes[1] = " 9:00"; },
       {{testTimeWord(1), {0x02, 0x1C}}}, "MSG_V_LT B", [](DialerSettings& s) { s.testTimes[1] = "09:00"; }},
      {"a time no row uses stays unprogrammed", [](DialerSettings& s) { s.testTimes[2] = "20:00"; }, {}, nullptr,
       [](DialerSettings& s) { s.testTimes[2] = "  :  "; }},
  };

  // The unchanged settings' image is the baseline that every case is compared with, byte by byte.
  const ItemLists lists;
  const TextTable texts = keyNamedTexts();
  const DialerSettings unchanged = twoSubscribers();
  DeviceImage unchangedImage;
  ASSERT_FALSE(encodeImage(unchanged, lists, texts, unchangedImage));

  for (const Case& c : cases) {
    DialerSettings s = unchanged;
    c.change(s);

    // Encoder: exactly the listed bytes differ from the unchanged image.
    DeviceImage image;
    const auto failure = encodeImage(s, lists, texts, image);
    ASSERT_FALSE(failure) << c.name << ": " << failure->text;
    // The offsets the case lists; every other byte must match the baseline.
    std::set<int> listed;
    for (const Bytes& b : c.bytes) {
      for (std::size_t i = 0; i < b.bytes.size(); ++i) {
        const int offset = b.offset + static_cast<int>(i);
        listed.insert(offset);
        EXPECT_EQ(image[offset], b.bytes[i]) << c.name << ", byte " << offset;
      }
    }
    for (int offset = 0; offset < kImageSize; ++offset) {
      if (!listed.count(offset)) {
        EXPECT_EQ(image[offset], unchangedImage[offset]) << c.name << ", byte " << offset;
      }
    }

    // Decoder: the change comes back, as the dialer keeps it.
    DialerSettings expected = s;
    // notReadBack turns the changed settings into what a read returns wherever the dialer does not
    // keep the change.
    if (c.notReadBack) c.notReadBack(expected);
    DialerSettings decoded;
    decoded.password = s.password;
    ASSERT_FALSE(decodeImage(image, decoded, lists, "+48", texts)) << c.name;
    EXPECT_EQ(decoded, expected) << c.name;

    // Verifier: what was read back is all equal; the unchanged settings differ where the change is.
    EXPECT_TRUE(verifyImage(image, decoded, lists, targetsOf(decoded), "+48", texts).allEqual) << c.name;
    // Against the unchanged settings the verifier must report exactly the case's difference, such
    // as MSG_V_LIN7. It must report all equal where the change is not read back.
    const VerifyResult v = verifyImage(image, unchanged, lists, targetsOf(unchanged), "+48", texts);
    if (c.difference) {
      EXPECT_EQ(v.text, c.difference) << c.name;
    } else {
      EXPECT_TRUE(v.allEqual) << c.name << ": " << v.text;
    }
  }
}
