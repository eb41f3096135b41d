#include "core/DialerDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/LanguageFile.h"
#include "core/SettingsFile.h"
#include "core/TextsAndDocumentSink.h"
#include "ImageTestSupport.h"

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

// A settings file keeps the list texts of the language it was saved in. On
// opening, a text that only another section of the language file holds comes
// in as the current section's text at the same list position; the current
// section's own texts come first, and a text of no section stays as it is.
TEST(DialerDocument, OpenedListTextsOfAnySectionComeInTheCurrentOne) {
  const std::string languageFile =
      "DEF_LENG=B\r\n"
      "[A]\r\n"
      "AB1=Sub 1\r\nAB2=Sub 2\r\n"
      "EVENT_ON=Armed\r\nEVENT_OFF=Disarmed\r\nEVENT_ON1=Call\r\n"
      "RE_NO=none\r\nRE_SMS=Text\r\nRE_CLIP=Call\r\n"
      "[B]\r\n"  // its tabs are the built-in "Abonent n"
      "EVENT_ON=Uzbrojenie\r\nEVENT_OFF=Rozbrojenie\r\nEVENT_ON1=Alarm 1\r\n"
      "RE_NO=brak\r\nRE_SMS=Call\r\nRE_CLIP=Text\r\n";
  DialerDocument d;
  TextTable texts;
  TextsAndDocumentSink sink(texts, d);
  ASSERT_TRUE(readLanguageFile(languageFile, sink));

  struct Case { ReactionRow inFile; ReactionRow opened; };
  const Case cases[] = {
      // A's texts, in any letter case, and A's tab prefix
      {{"Disarmed", "none", "Su2: +48601000222", "x"}, {"Rozbrojenie", "brak", "Ab2: +48601000222", "x"}},
      {{"ARMED", "NONE", "Su8: ", ""}, {"Uzbrojenie", "brak", "Ab8: ", ""}},
      // each list by itself: A's event "Call" is B's "Alarm 1"
      {{"Call", "Call", "Ab1: +48601000111", "y"}, {"Alarm 1", "Call", "Ab1: +48601000111", "y"}},
      // B's own texts stay, though A has some of them elsewhere
      {{"Uzbrojenie", "TEXT", "Ab3: 1", ""}, {"Uzbrojenie", "TEXT", "Ab3: 1", ""}},
      // texts of no section stay, as they do without a language file
      {{"Pobudzenie We 9", "Ring", "Xy3: 1", "Sub 2"}, {"Pobudzenie We 9", "Ring", "Xy3: 1", "Sub 2"}},
      {{"", "", "Su9: 1", ""}, {"", "", "Su9: 1", ""}},
  };
  DialerSettings inFile;
  for (std::size_t i = 0; i < std::size(cases); ++i) inFile.reactions[i] = cases[i].inFile;
  ASSERT_FALSE(d.open(writeSettingsFile(inFile, d.lists()), "a.MVL"));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ReactionRow& row = d.settings().reactions[i];
    const ReactionRow& expected = cases[i].opened;
    EXPECT_EQ(row, expected) << "row " << i + 1 << ": " << row.event << " | " << row.reaction << " | " << row.target
                             << " | " << row.smsText;
  }

  // Saving writes the current texts.
  EXPECT_NE(d.fileData().find("\r\nWARUNEK1=Rozbrojenie\r\nREAKCJA1=brak\r\nCLIP1=Ab2: +48601000222\r\n"), std::string::npos);
  // Only opening a file takes them in: settings from elsewhere are kept as they come.
  d.replaceSettings(inFile);
  EXPECT_EQ(d.settings().reactions[0].event, "Disarmed");
}

// Program, the check of the settings and Verify follow one set of rules. For
// each settings file: Program's refusal is the check's first problem, every
// problem planted in the file is listed; settings that encode list no
// problem, and verifying the image they encode to finds a difference only
// where the check notes a setting that does not reach the dialer.
TEST(DialerDocument, ProgramCheckAndVerifyAgree) {
  const std::string ab2 = "Ab2: +48601000222";
  const std::string ab4 = "Ab4: +4860";
  struct Case {
    const char* name;
    void (*plant)(DialerSettings&, const std::string& ab2, const std::string& ab4);
    std::vector<std::string> planted;  // problems, in no particular order
  };
  const Case cases[] = {
      {"problems everywhere",
       [](DialerSettings& s, const std::string& ab2, const std::string& ab4) {
         s.pin = "12a";
         s.reactions[2] = {"Uzbrojenie", "SMS", ab2, ""};
         s.reactions[5] = {"Rozbrojenie", "CLIP", ab4, ""};
         s.testTimes[7] = "23:00";
       },
       {"MSG_D_PIN", "MSG_D_SMS 3", "MSG_D_TEL 6", "MSG_D_T1 \"A\" MSG_D_T3"}},
      {"problems in rows and times",
       [](DialerSettings& s, const std::string& ab2, const std::string&) {
         s.reactions[0] = {"Alarm", "CLIP", ab2, ""};
         s.reactions[1] = {"Uzbrojenie", "SMS + CLIP", ab2, std::string(57, 'x')};
         s.reactions[3] = {"Test o godz B", "SMS", "", "Test"};
         s.testTimes[0] = "25:00";
         s.testTimes[1] = "08:00";
       },
       {"MSG_D_WAR 1", "MSG_D_SMS_LEN 2", "MSG_D_AB 4", "MSG_D_T1 \"A\" MSG_D_T3"}},
      {"encodes, all reaches the dialer",
       [](DialerSettings& s, const std::string& ab2, const std::string&) {
         s.testTimes[0] = "07:30";
         s.reactions[0] = {"Test o godz A", "SMS", ab2, "Test"};
         s.reactions[1] = {"Pobudzenie We 3", "CLIP + SMS", ab2, "W\xB3" "amanie"};  // "Włamanie"
       },
       {}},
      {"encodes, with settings that stay behind",
       [](DialerSettings& s, const std::string& ab2, const std::string&) {
         s.subscribers[5].number = "+48601000666";
         s.testTimes[0] = "07:30";
         s.reactions[0] = {"Uzbrojenie", "CLIP", ab2, ""};
         s.reactions[4] = {"Rozbrojenie", "", "", ""};
       },
       {}},
  };
  const TextTable texts = daverar::testing::keyNamedTexts();
  for (const Case& c : cases) {
    DialerSettings s = daverar::testing::validBase();
    s.subscribers[1].number = "+48601000222";
    s.subscribers[3].number = "+4860";
    c.plant(s, ab2, ab4);
    DialerDocument d;
    ASSERT_FALSE(d.open(writeSettingsFile(s, d.lists()), "planted.MVL")) << c.name;

    const std::vector<Finding> findings = d.checkSettings(texts);
    std::vector<std::string> problems;
    std::vector<FocusTarget> noted;
    for (const Finding& f : findings) {
      if (f.kind == Finding::Kind::kProblem) problems.push_back(f.text);
      if (f.kind == Finding::Kind::kNote) noted.push_back(f.focus);
    }
    const std::optional<OperatorMessage> refusal = d.encode(texts);  // Program's box
    if (!c.planted.empty()) {
      ASSERT_TRUE(refusal) << c.name;
      ASSERT_FALSE(problems.empty()) << c.name;
      EXPECT_EQ(problems.front(), refusal->text) << c.name;
      EXPECT_EQ(findings.front().focus, refusal->focus) << c.name;
      for (const std::string& p : c.planted)
        EXPECT_NE(std::find(problems.begin(), problems.end(), p), problems.end()) << c.name << ": " << p;
      continue;
    }
    ASSERT_FALSE(refusal) << c.name << ": " << refusal->text;
    EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front();
    const VerifyResult verified = d.verify(texts);
    EXPECT_EQ(verified.allEqual, noted.empty()) << c.name << ": " << verified.text;
    if (!verified.allEqual) {
      EXPECT_NE(std::find(noted.begin(), noted.end(), verified.focus), noted.end()) << c.name << ": " << verified.text;
    }
    // Every difference from the image Program would send is one the check
    // noted, and the verification too says it is expected.
    for (const Finding& f : d.allDifferences(texts)) {
      EXPECT_FALSE(f.note.empty()) << c.name << ": " << f.text;
      EXPECT_NE(std::find(noted.begin(), noted.end(), f.focus), noted.end()) << c.name << ": " << f.text;
    }
  }
}
