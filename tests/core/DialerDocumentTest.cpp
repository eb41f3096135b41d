#include "core/DialerDocument.h"

#include <gtest/gtest.h>

#include "core/SettingsFile.h"

using namespace daverar;

// Every number enters inside its range, whichever way it comes: an editor's
// setter, a settings file, or whole settings from elsewhere.
TEST(DialerDocument, NumbersEnterInsideTheirRangesByEveryWay) {
  struct Case {
    const char* name;
    void (*set)(DialerDocument&, int);
    void (*put)(DialerSettings&, int);
    int (*get)(const DialerSettings&);
    int below, low, high, above;
  };
  const Case cases[] = {
      {"max events", [](DialerDocument& d, int v) { d.setMaxEventsPerHour(v); },
       [](DialerSettings& s, int v) { s.maxEventsPerHour = v; }, [](const DialerSettings& s) { return s.maxEventsPerHour; },
       9, 10, 255, 300},
      {"ring time 3", [](DialerDocument& d, int v) { d.setRingTime(3, v); },
       [](DialerSettings& s, int v) { s.subscribers[2].ringTime = v; },
       [](const DialerSettings& s) { return s.subscribers[2].ringTime; }, 9, 10, 60, 2147483647},
      {"pause 8", [](DialerDocument& d, int v) { d.setPauseTime(8, v); },
       [](DialerSettings& s, int v) { s.subscribers[7].pauseTime = v; },
       [](const DialerSettings& s) { return s.subscribers[7].pauseTime; }, 4, 5, 60, 999},
      {"repeats 1", [](DialerDocument& d, int v) { d.setRepeatCount(1, v); },
       [](DialerSettings& s, int v) { s.subscribers[0].repeatCount = v; },
       [](const DialerSettings& s) { return s.subscribers[0].repeatCount; }, -5, 1, 8, 9},
  };
  for (const Case& c : cases) {
    for (auto [value, expected] : {std::pair{c.below, c.low}, {c.low, c.low}, {c.high, c.high}, {c.above, c.high}}) {
      DialerDocument byEditor;
      c.set(byEditor, value);
      EXPECT_EQ(c.get(byEditor.settings()), expected) << c.name << " " << value;

      DialerDocument whole;
      DialerSettings s;
      c.put(s, value);
      whole.replaceSettings(s);
      EXPECT_EQ(c.get(whole.settings()), expected) << c.name << " " << value;

      DialerDocument byFile;
      ASSERT_FALSE(byFile.open(writeSettingsFile(s, byFile.lists()), "f.MVL"));
      EXPECT_EQ(c.get(byFile.settings()), expected) << c.name << " " << value;
    }
  }
}

TEST(DialerDocument, ListChoicesWithoutEntryBecomeNone) {
  DialerDocument d;
  d.setArmingMode(2);
  EXPECT_EQ(d.settings().armingMode, 2);
  d.setArmingMode(3);
  EXPECT_EQ(d.settings().armingMode, -1);
  d.setPhoneModel(1);
  EXPECT_EQ(d.settings().phoneModel, -1);
  DialerSettings s;
  s.armingMode = 7;
  d.replaceSettings(s);
  EXPECT_EQ(d.settings().armingMode, -1);
}

TEST(DialerDocument, RowsAndSubscribersFollowTheirRules) {
  DialerDocument d;
  d.setSubscriberNumber(2, "+48601000222");
  d.setRowTarget(1, d.targetList()[1]);
  d.setRowReaction(1, 1);
  d.setRowSmsText(1, "alarm");
  d.setRowTarget(2, "Ab2: old");
  d.setSubscriberNumber(2, "+48601000999");  // rows naming subscriber 2 follow
  EXPECT_EQ(d.settings().reactions[0].target, "Ab2: +48601000999");
  EXPECT_EQ(d.settings().reactions[1].target, "Ab2: +48601000999");
  EXPECT_EQ(d.targetList()[1], "Ab2: +48601000999");

  d.setRowReaction(1, 0);  // no reaction: target and text go
  EXPECT_EQ(d.settings().reactions[0], (ReactionRow{"", "BRAK", "", ""}));
  d.setRowReaction(1, 9);  // no such entry: nothing changes
  EXPECT_EQ(d.settings().reactions[0].reaction, "BRAK");

  d.deleteRow(1);
  EXPECT_EQ(d.settings().reactions[0].target, "Ab2: +48601000999");
  EXPECT_TRUE(d.settings().reactions[63].empty());
}

TEST(DialerDocument, FileNameOnlyFromOpenAndSave) {
  DialerDocument d;
  EXPECT_TRUE(d.fileName().empty());
  EXPECT_TRUE(d.open("broken", "a.MVL"));
  EXPECT_TRUE(d.fileName().empty());
  ASSERT_FALSE(d.open(d.fileData(), "b.MVL"));
  EXPECT_EQ(d.fileName(), "b.MVL");
  d.savedAs("c.MVL");
  EXPECT_EQ(d.fileName(), "c.MVL");
  d.newSettings();
  EXPECT_TRUE(d.fileName().empty());
}
