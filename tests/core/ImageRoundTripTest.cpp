// Encoding then decoding a configuration gives it back, apart from what the
// dialer does not keep; and a configuration verifies equal against the image
// made from it once it is in the form the dialer gives back.

#include <gtest/gtest.h>

#include <random>

#include "ImageTestSupport.h"
#include "core/ImageDecoder.h"
#include "core/ImageEncoder.h"
#include "core/ImageVerifier.h"

using namespace daverar;
using daverar::testing::keyNamedTexts;

namespace {

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return uniform(1, 100) <= percent; }

  std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + uniform(0, 9));
    return s;
  }
  std::string number() { return "+" + digits(uniform(0, 1) ? 11 : 12); }

  // SMS text: printable ASCII, Polish letters and spaces (trailing ones too).
  std::string smsText() {
    static const std::string extra = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF    ";
    std::string s;
    const int n = uniform(1, 56);
    for (int i = 0; i < n; ++i)
      s += chance(20) ? extra[static_cast<std::size_t>(uniform(0, static_cast<int>(extra.size()) - 1))]
                      : static_cast<char>(uniform(0x20, 0x7E));
    return s;
  }

  // A password that survives the scrambling (a character whose scrambled
  // byte is zero is lost on the way back, as in the dialer).
  std::string password() {
    for (;;) {
      std::string pw;
      const int n = uniform(0, 16);
      for (int i = 0; i < n; ++i) pw += static_cast<char>(uniform(0x21, 0xFE));
      DeviceImage im;
      scramblePassword(pw, im);
      if (unscramblePassword(im) == pw) return pw;
    }
  }

  DialerSettings configuration(const ItemLists& lists) {
    DialerSettings s;
    s.password = password();
    s.pin = digits(uniform(1, 8));
    s.smsCentre = number();
    s.armingMode = uniform(0, 2);
    s.line7Delayed = chance(50);
    s.line6AllDay = chance(50);
    s.maxEventsPerHour = uniform(10, 255);
    s.signalTime = uniform(10, 255);  // written, never read back
    s.out3Time = uniform(1, 255);
    for (Subscriber& sub : s.subscribers) {
      sub.number = chance(80) ? number() : "+48";
      sub.ringTime = uniform(10, 60);
      sub.pauseTime = uniform(5, 60);
      sub.repeatCount = uniform(1, 8);
    }

    // Filled test times come first (no gaps) and rise.
    const int filled = uniform(0, 8);
    int minute = -1;
    for (int j = 0; j < filled; ++j) {
      minute = uniform(minute + 1, 1439 - (filled - 1 - j));
      char text[16];
      std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
      if (text[0] == '0' && chance(30)) text[0] = ' ';
      s.testTimes[j] = text;
    }

    std::vector<int> validSubscribers;
    for (int k = 1; k <= 8; ++k)
      if (isPhoneNumber(s.subscribers[k - 1].number)) validSubscribers.push_back(k);

    for (int r = 0; r < kReactionRowCount; ++r) {
      ReactionRow& row = s.reactions[r];
      // Every filled time is used by some row, or the encoder would refuse the order.
      const bool forTime = r < filled;
      if (!forTime && chance(40)) {
        if (chance(20)) row = {lists.events[0], lists.reactions[0], "", ""};  // BRAK
        continue;
      }
      if (validSubscribers.empty()) {
        s.testTimes.fill("  :  ");
        for (ReactionRow& rr : s.reactions) rr = {};
        break;
      }
      const int event = forTime ? 16 + r : uniform(0, 15);
      const int reaction = uniform(1, 4);
      const int k = validSubscribers[static_cast<std::size_t>(uniform(0, static_cast<int>(validSubscribers.size()) - 1))];
      row.event = lists.events[static_cast<std::size_t>(event)];
      row.reaction = lists.reactions[static_cast<std::size_t>(reaction)];
      row.target = targetText("Ab", k, s.subscribers[k - 1].number);
      row.smsText = reaction == 2 && chance(50) ? "" : smsText();
    }
    return s;
  }

 private:
  std::mt19937 rng_;
};

// What a read gives back for settings s.
DialerSettings readBack(const DialerSettings& s, const ItemLists& lists) {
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
    const int reaction = lookupListText(lists.reactions, row.reaction);
    if (reaction < 1) continue;
    const int k = row.target[2] - '0';
    targeted[static_cast<std::size_t>(k - 1)] = true;
    const int event = lookupListText(lists.events, row.event);
    if (event >= 16) timeUsed[static_cast<std::size_t>(event - 16)] = true;
    std::string sms = reaction == 2 ? "" : replacePolishLetters(row.smsText);
    while (!sms.empty() && sms.back() == ' ') sms.pop_back();
    e.reactions[r] = {row.event, row.reaction, targetText("Ab", k, s.subscribers[k - 1].number), sms};
  }
  for (int k = 0; k < 8; ++k) {
    e.subscribers[k] = s.subscribers[k];
    e.subscribers[k].endSignalling = false;
    if (!targeted[k]) e.subscribers[k].number = "+48";
  }
  for (int j = 0; j < 8; ++j)
    e.testTimes[j] = timeUsed[j] ? timeTextOf(timeWordOf(s.testTimes[j])) : "  :  ";
  return e;
}

}  // namespace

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
    ASSERT_FALSE(decodeImage(image, decoded, lists, "+48", texts)) << i;
    const DialerSettings expected = readBack(s, lists);
    ASSERT_EQ(decoded, expected) << "configuration " << i;

    std::vector<std::string> targets;
    for (int k = 1; k <= 8; ++k) targets.push_back(targetText("Ab", k, decoded.subscribers[k - 1].number));
    const VerifyResult v = verifyImage(image, decoded, lists, targets, "+48", texts);
    ASSERT_TRUE(v.allEqual) << "configuration " << i << ": " << v.text;
  }
}
