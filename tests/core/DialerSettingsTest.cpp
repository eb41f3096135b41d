/*
 * Tests the built-in item lists, the whole-text and case-insensitive lookup in them, the target
 * texts built from tab captions and subscriber numbers, and resetting settings to defaults.
 */
#include "core/DialerSettings.h"

#include <gtest/gtest.h>

using namespace daverar;

TEST(ItemLists, BuiltInListsHaveTheirSizesAndTexts) {
  ItemLists lists;
  ASSERT_EQ(lists.events.size(), 24u);
  EXPECT_EQ(lists.events[0], "Uzbrojenie");
  EXPECT_EQ(lists.events[2], "Pobudzenie We 1");
  EXPECT_EQ(lists.events[15], "Powr\xF3t We 7");
  EXPECT_EQ(lists.events[23], "Test o godz H");
  EXPECT_EQ(lists.reactions, (std::vector<std::string>{"BRAK", "SMS", "CLIP", "SMS + CLIP", "CLIP + SMS"}));
  EXPECT_EQ(lists.armingModes, (std::vector<std::string>{"Impulsem", "Masa", "Brak masy"}));
  EXPECT_EQ(lists.phoneModels, (std::vector<std::string>{"Nokia 5110"}));
  ASSERT_EQ(lists.tabCaptions.size(), 8u);
  EXPECT_EQ(lists.tabCaptions[7], "Abonent 8");
}

// Lookup answers the index of the first entry equal to the whole text ignoring case, or -1 when
// none is; a prefix such as "SMS +" matches nothing.
TEST(ItemLists, LookupIsWholeTextCaseInsensitiveFirstMatch) {
  ItemLists lists;
  struct Case { std::string text; int index; };
  const Case cases[] = {
      {"sms + clip", 3},
      {"CLIP + SMS", 4},
      {"powr\xD3t we 1", 9},  // Polish capital/small Ó
      {"SMS +", -1},
      {"", -1},
      {"Arming", -1},  // a text written under another language
  };
  for (const Case& c : cases) {
    // The Polish text and "Arming" are looked up among the events, the rest among the reactions.
    const auto& list = c.index == 9 || c.text == "Arming" ? lists.events : lists.reactions;
    EXPECT_EQ(lookupListText(list, c.text), c.index) << c.text;
  }
  // Entries equal ignoring case give the first one's index.
  EXPECT_EQ(lookupListText({"A", "a"}, "a"), 0);
}

TEST(TargetTexts, PrefixDigitColonNumber) {
  // The prefix is the first two letters of the captions: "Abonent" gives "Ab", "Subscriber" gives
  // "Su".
  EXPECT_EQ(targetPrefixFrom(ItemLists().tabCaptions), "Ab");
  EXPECT_EQ(targetText("Ab", 3, "+48600100200"), "Ab3: +48600100200");
  EXPECT_EQ(targetPrefixFrom({"Subscriber 1", "Subscriber 2"}), "Su");
  EXPECT_TRUE(targetRefersTo("Ab3: +48", "Ab", 3));
  EXPECT_FALSE(targetRefersTo("ab3: +48", "Ab", 3));  // case counts here
  EXPECT_FALSE(targetRefersTo("Ab4: +48", "Ab", 3));
}

TEST(DialerSettings, ResetKeepsPasswordAndSetsEveryDefault) {
  DialerSettings s;
  s.password = "1234";
  s.pin = "0000";
  s.subscribers[4].ringTime = 11;
  s.subscribers[4].endSignalling = true;
  s.reactions[10].smsText = "x";
  s.testTimes[2] = "12:00";
  s.line7Delayed = false;
  s.maxEventsPerHour = 99;
  // The country prefix "+49" becomes both the SMS centre and every subscriber number, while the
  // password set above survives.
  s.resetToDefaults("+49");

  EXPECT_EQ(s.password, "1234");
  EXPECT_EQ(s.pin, "????");
  EXPECT_EQ(s.smsCentre, "+49");
  for (const Subscriber& sub : s.subscribers) EXPECT_EQ(sub, (Subscriber{"+49", 30, 30, 3, false}));
  for (const ReactionRow& row : s.reactions) EXPECT_TRUE(row.empty());
  for (const std::string& t : s.testTimes) EXPECT_EQ(t, "  :  ");
  EXPECT_EQ(s.phoneModel, 0);
  EXPECT_EQ(s.armingMode, 0);
  EXPECT_TRUE(s.line7Delayed);
  EXPECT_FALSE(s.line6AllDay);
  EXPECT_FALSE(s.loudArming);
  EXPECT_FALSE(s.out3Timed);
  EXPECT_EQ(s.out3Time, 20);
  EXPECT_EQ(s.maxEventsPerHour, 30);
  EXPECT_EQ(s.signalTime, 30);
}
