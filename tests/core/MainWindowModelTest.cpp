#include "core/MainWindowModel.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/SettingsFile.h"
#include "core/TextTable.h"

using namespace daverar;

namespace {

const KeyEntry& entryOf(std::string_view key, std::string_view builtin = {}) {
  for (const KeyEntry& e : keyTable())
    if (e.key == key && (builtin.empty() || e.builtin == builtin)) return e;
  throw std::logic_error("no key");
}

// Settings changed as a whole, as a fixture does; they enter the document
// under the same rules as a file's.
template <class Change>
void edit(MainWindowModel& m, Change change) {
  DialerSettings s = m.settings();
  change(s);
  m.document().replaceSettings(std::move(s));
}

void apply(MainWindowModel& m, std::string_view key, const std::string& value) {
  for (const KeyEntry& e : keyTable())
    if (e.key == key) m.applyLanguageEntry(e, value);
}

}  // namespace

TEST(MainWindowModel, CreationStartsFromBuiltInPrefixAndHeader) {
  MainWindowModel m;
  EXPECT_EQ(m.document().numberPrefix(), "+48");
  EXPECT_EQ(m.settings().smsCentre, "+48");
  EXPECT_EQ(m.header, (std::array<std::string, 5>{"LP", "Warunek", "Reakcja", "CLIP / SMS do", "Tre\x9C\xE6 SMS"}));
  EXPECT_EQ(m.columnWidths, (std::array<int, 5>{24, 116, 90, 153, 132}));
  EXPECT_EQ(m.settings().password, "58203");
  EXPECT_EQ(m.subscriberEditors.number, "+48");
  EXPECT_EQ(m.subscriberEditors.ringTime, 30);  // the box's own 60 replaced by the default
  ASSERT_EQ(m.targetList().size(), 8u);
  EXPECT_EQ(m.targetList()[0], "Ab1: +48");
  EXPECT_EQ(m.targetList()[7], "Ab8: +48");
  EXPECT_TRUE(m.rowSyncEnabled);
}

TEST(MainWindowModel, ColumnWidthsScaleWithTheScreenInIntegers) {
  MainWindowModel m(120);
  EXPECT_EQ(m.columnWidths, (std::array<int, 5>{30, 145, 112, 191, 165}));
}

TEST(MainWindowModel, LanguagePrefixAndHeaderTakeEffectAtTheSecondNewSettings) {
  MainWindowModel m;
  apply(m, "PREFIX", "+420");
  apply(m, "EVENT", "Event");
  apply(m, "REACTION", "Reaction");
  apply(m, "LP", "No");
  m.newSettings();

  EXPECT_EQ(m.settings().smsCentre, "+420");
  for (const Subscriber& s : m.settings().subscribers) EXPECT_EQ(s.number, "+420");
  EXPECT_EQ(m.subscriberEditors.number, "+420");
  EXPECT_EQ(m.targetList()[2], "Ab3: +420");
  EXPECT_EQ(m.header[0], "No");
  EXPECT_EQ(m.header[1], "Event");
  EXPECT_EQ(m.header[2], "Reaction");
}

TEST(MainWindowModel, EmptiedSmsCentreBringsBackBuiltInPrefixAndHeader) {
  MainWindowModel m;
  apply(m, "PREFIX", "+420");
  apply(m, "SMS_MES", "SMS text");
  m.newSettings();
  m.setSmsCentre("");
  m.setPassword("typed");
  m.newSettings();

  EXPECT_EQ(m.document().numberPrefix(), "+48");
  EXPECT_EQ(m.settings().smsCentre, "+48");
  for (const Subscriber& s : m.settings().subscribers) EXPECT_EQ(s.number, "+48");
  EXPECT_EQ(m.header[4], "Tre\x9C\xE6 SMS");
  EXPECT_EQ(m.settings().password, "typed");
}

TEST(MainWindowModel, NewSettingsClearsRowsFileNameAndRowEditors) {
  MainWindowModel m;
  m.document().savedAs("/tmp/a.MVL");
  edit(m, [](DialerSettings& s) { s.reactions[0] = {"Uzbrojenie", "SMS", "Ab1: +48", "armed"}; });
  m.reloadRowEditors();
  EXPECT_EQ(m.rowEditors.eventIndex, 0);
  EXPECT_EQ(m.rowEditors.smsText, "armed");
  m.showSubscriber(5);

  m.newSettings();
  EXPECT_TRUE(m.document().fileName().empty());
  EXPECT_EQ(m.currentSubscriber, 1);
  for (const ReactionRow& row : m.settings().reactions) EXPECT_TRUE(row.empty());
  EXPECT_EQ(m.rowEditors.eventIndex, -1);
  EXPECT_EQ(m.rowEditors.reactionIndex, -1);
  EXPECT_EQ(m.rowEditors.targetIndex, -1);
  EXPECT_EQ(m.rowEditors.smsText, "");
  EXPECT_TRUE(m.rowSyncEnabled);
}

TEST(MainWindowModel, NumberBoxShowingThePrefixKeepsTheOldTargetTexts) {
  MainWindowModel m;
  m.showSubscriber(2);
  m.setNumberText("+48500");  // subscriber 2 changes; the box then shows it
  m.showSubscriber(1);        // box back to "+48"
  EXPECT_EQ(m.targetList()[1], "Ab2: +48500");

  m.newSettings();  // the box already shows "+48": nothing is rebuilt
  EXPECT_EQ(m.settings().subscribers[1].number, "+48");
  EXPECT_EQ(m.targetList()[1], "Ab2: +48500");
}

TEST(MainWindowModel, NumberChangeFollowsRowsOfThatSubscriberOnly) {
  MainWindowModel m;
  edit(m, [](DialerSettings& s) {
    s.reactions[0].target = "Ab3: +48";
    s.reactions[1].target = "Ab4: +48";
  });
  m.rowEditors.targetIndex = 2;
  m.showSubscriber(3);
  m.setNumberText("+48601");
  EXPECT_EQ(m.settings().reactions[0].target, "Ab3: +48601");
  EXPECT_EQ(m.settings().reactions[1].target, "Ab4: +48");
  EXPECT_EQ(m.rowEditors.targetIndex, 2);
  EXPECT_EQ(m.targetList()[2], "Ab3: +48601");
}

TEST(MainWindowModel, TabCaptionsFromLanguageFileSetTheTargetPrefix) {
  MainWindowModel m;
  for (int i = 1; i <= 8; ++i) apply(m, "AB" + std::to_string(i), "Subscriber " + std::to_string(i));
  m.showSubscriber(2);
  m.setNumberText("+1");
  EXPECT_EQ(m.document().targetPrefix(), "Su");
  EXPECT_EQ(m.targetList()[0], "Su1: +48");
  EXPECT_EQ(m.targetList()[1], "Su2: +1");
}

TEST(MainWindowModel, ListKeysClearOrAppendInFileOrder) {
  MainWindowModel m;
  apply(m, "EVENT_OFF", "Disarmed");
  apply(m, "EVENT_ON", "Armed");
  apply(m, "EVENT_OFF", "Disarmed");
  EXPECT_EQ(m.lists().events, (std::vector<std::string>{"Armed", "Disarmed"}));
  EXPECT_EQ(&entryOf("REACTION", "Reakcja"), &entryOf("REACTION", "Reakcja"));
}

// Values from outside (a fixture, a file, the dialer) enter at the nearest
// end of their range for every subscriber, shown or not, and the boxes show them.
TEST(MainWindowModel, OutOfRangeValuesEnterAtTheirLimitsAndTheBoxesShowThem) {
  MainWindowModel m;
  edit(m, [](DialerSettings& s) {
    s.subscribers[3].ringTime = 99;
    s.subscribers[3].pauseTime = 2;
    s.subscribers[4].repeatCount = 0;
    s.subscribers[7].ringTime = 75;
    s.maxEventsPerHour = 300;
    s.armingMode = 7;
  });
  EXPECT_EQ(m.settings().subscribers[3].ringTime, 60);
  EXPECT_EQ(m.settings().subscribers[3].pauseTime, 5);
  EXPECT_EQ(m.settings().subscribers[4].repeatCount, 1);
  EXPECT_EQ(m.settings().subscribers[7].ringTime, 60);
  EXPECT_EQ(m.settings().maxEventsPerHour, 255);
  EXPECT_EQ(m.settings().armingMode, -1);
  m.showSubscriber(4);
  EXPECT_EQ(m.subscriberEditors.ringTime, 60);
  EXPECT_EQ(m.subscriberEditors.pauseTime, 5);

  m.setMaxEventsPerHour(5);  // an editor's value enters under the same rules
  EXPECT_EQ(m.settings().maxEventsPerHour, 10);
  m.chooseArmingMode(3);
  EXPECT_EQ(m.settings().armingMode, -1);
}

namespace {

// A model with rows 1..3 filled and subscriber numbers set.
MainWindowModel filledModel() {
  MainWindowModel m;
  for (int k = 1; k <= 3; ++k) {
    m.showSubscriber(k);
    m.setNumberText("+4860000000" + std::to_string(k));
  }
  m.showSubscriber(1);
  for (int r = 1; r <= 3; ++r)
    edit(m, [&](DialerSettings& s) {
      s.reactions[r - 1] = {"Uzbrojenie", "SMS", m.targetList()[static_cast<std::size_t>(r - 1)],
                            "text " + std::to_string(r)};
    });
  edit(m, [&](DialerSettings& s) { s.reactions[63] = {"Rozbrojenie", "CLIP", m.targetList()[0], ""}; });
  m.reloadRowEditors();
  return m;
}

}  // namespace

TEST(MainWindowModel, RowSelectionLoadsEditorsOnlyForAnotherRow) {
  MainWindowModel m = filledModel();
  m.selectRow(2);
  EXPECT_EQ(m.rowEditors.smsText, "text 2");
  EXPECT_EQ(m.rowEditors.targetIndex, 1);
  EXPECT_EQ(m.rowEditors.reactionIndex, 1);
  EXPECT_EQ(m.rowEditors.eventIndex, 0);
  m.rowEditors.smsText = "being typed";
  m.selectRow(2);  // the current row again: nothing reloaded
  EXPECT_EQ(m.rowEditors.smsText, "being typed");
}

TEST(MainWindowModel, NoReactionBlanksTheRowButNotTheEditors) {
  MainWindowModel m = filledModel();
  m.selectRow(2);
  m.chooseReaction(0);
  EXPECT_EQ(m.settings().reactions[1], (ReactionRow{"Uzbrojenie", "BRAK", "", ""}));
  EXPECT_EQ(m.rowEditors.smsText, "text 2");
  EXPECT_EQ(m.rowEditors.targetIndex, 1);
  m.setSmsText("text 2!");  // typing afterwards writes the row's text again
  EXPECT_EQ(m.settings().reactions[1].smsText, "text 2!");
}

TEST(MainWindowModel, ListChoicesAndSmsTextWriteTheCurrentRow) {
  MainWindowModel m = filledModel();
  m.selectRow(5);
  m.chooseEvent(4);
  m.chooseReaction(3);
  m.chooseTarget(2);
  m.setSmsText("alarm");
  EXPECT_EQ(m.settings().reactions[4], (ReactionRow{"Pobudzenie We 3", "SMS + CLIP", "Ab3: +48600000003", "alarm"}));
  m.chooseEvent(24);  // no such entry: nothing changes
  EXPECT_EQ(m.settings().reactions[4].event, "Pobudzenie We 3");

  m.rowSyncEnabled = false;  // while the editors are being loaded
  m.setSmsText("loading");
  EXPECT_EQ(m.settings().reactions[4].smsText, "alarm");
}

TEST(MainWindowModel, DeleteMovesRowsUpAndEmptiesRow64) {
  MainWindowModel m = filledModel();
  m.deleteCurrentRow();  // row 1
  EXPECT_EQ(m.settings().reactions[0].smsText, "text 2");
  EXPECT_EQ(m.settings().reactions[1].smsText, "text 3");
  EXPECT_TRUE(m.settings().reactions[2].empty());
  EXPECT_EQ(m.settings().reactions[62].reaction, "CLIP");
  EXPECT_TRUE(m.settings().reactions[63].empty());
  EXPECT_EQ(m.currentRow, 1);
  EXPECT_EQ(m.rowEditors.smsText, "text 2");  // editors reloaded from the new row 1
  EXPECT_TRUE(m.rowSyncEnabled);

  m.selectRow(63);
  m.deleteCurrentRow();
  EXPECT_TRUE(m.settings().reactions[62].empty());
  m.selectRow(64);
  m.setSmsText("last");
  m.selectRow(63);
  m.selectRow(64);
  m.deleteCurrentRow();
  EXPECT_TRUE(m.settings().reactions[63].empty());
  EXPECT_EQ(m.rowEditors.smsText, "");
}

TEST(MainWindowModel, SpinValuesStayInRange) {
  MainWindowModel m;
  m.showSubscriber(2);
  m.setRingTime(99);
  m.setPauseTime(1);
  m.setRepeatCount(8);
  EXPECT_EQ(m.settings().subscribers[1].ringTime, 60);
  EXPECT_EQ(m.settings().subscribers[1].pauseTime, 5);
  EXPECT_EQ(m.settings().subscribers[1].repeatCount, 8);
  EXPECT_EQ(m.settings().subscribers[0].ringTime, 30);
}

TEST(MainWindowModel, FailureViewShowsRowAndSubscriber) {
  MainWindowModel m = filledModel();
  m.showFailure({FocusTarget::Editor::kSubscriberNumber, 3, 2});
  EXPECT_EQ(m.currentRow, 3);
  EXPECT_EQ(m.rowEditors.smsText, "text 3");
  EXPECT_EQ(m.currentSubscriber, 2);
  EXPECT_EQ(m.subscriberEditors.number, "+48600000002");
}

TEST(MainWindowModel, EncodeFillsTheImage) {
  MainWindowModel m = filledModel();
  TextTable texts;
  texts.set("MSG_D_PIN", "bad PIN");
  auto failure = m.encode(texts);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->text, "bad PIN");
  m.setPin("1234");
  m.setSmsCentre("+48601000111");
  auto none = m.encode(texts);
  EXPECT_FALSE(none) << none->text;
  EXPECT_EQ(m.document().image()[layout::kPin], '1');
}

TEST(MainWindowModel, OpeningIsAllOrNothing) {
  MainWindowModel m = filledModel();
  m.document().savedAs("old.MVL");
  m.setPassword("typed");
  m.selectRow(3);
  const DialerSettings before = m.settings();

  DialerSettings inFile;
  inFile.pin = "4321";
  inFile.subscribers[1].number = "+48601000222";
  inFile.reactions[0] = {"Rozbrojenie", "clip", "Ab2: +48601000222", ""};
  inFile.reactions[1] = {"Disarmed", "Call", "Ab2: +48601000222", "x"};  // another language's texts
  std::string data = writeSettingsFile(inFile, m.lists());

  std::string broken = data;
  broken.replace(broken.find("MAXEVENT=30"), 11, "MAXEVENT=");
  auto error = m.openSettings(broken, "new.MVL");
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, (SettingsFileError{SettingsFileError::Kind::kNotANumber, 18, ""}));
  EXPECT_EQ(m.settings(), before);
  EXPECT_EQ(m.document().fileName(), "old.MVL");
  EXPECT_EQ(m.currentRow, 3);

  ASSERT_FALSE(m.openSettings(data, "new.MVL"));
  EXPECT_EQ(m.document().fileName(), "new.MVL");
  EXPECT_EQ(m.settings().pin, "4321");
  EXPECT_EQ(m.settings().password, "typed");  // the file holds no password
  EXPECT_EQ(m.settings().reactions[1].event, "Disarmed");
  EXPECT_EQ(m.currentRow, 1);
  EXPECT_EQ(m.currentSubscriber, 1);
  EXPECT_EQ(m.rowEditors.eventIndex, 1);
  EXPECT_EQ(m.rowEditors.reactionIndex, 2);  // "clip" matches "CLIP"
  EXPECT_EQ(m.rowEditors.targetIndex, 1);    // the target list shows the file's numbers
  EXPECT_TRUE(m.rowSyncEnabled);
  m.selectRow(2);
  EXPECT_EQ(m.rowEditors.eventIndex, -1);  // no such entry: no selection, the text stays
  EXPECT_EQ(m.rowEditors.reactionIndex, -1);
  EXPECT_EQ(m.document().fileData(), data);
}

// A number a file holds outside its editor's range comes in at the nearest
// limit for every subscriber, shown or not, so that the window, the next
// save and the programmed image agree; a byte is never wrapped.
TEST(MainWindowModel, OpenedNumbersComeInsideTheirRanges) {
  struct Case {
    const char* line;     // the file's line, as it was written
    const char* changed;  // the line as the file now holds it
    int (*field)(const DialerSettings&);
    int value;            // in the settings after opening
    const char* saved;    // the line a save writes then
    int offset;           // image byte
    Byte byte;
  };
  using S = const DialerSettings&;
  const Case cases[] = {
      {"MAXEVENT=30", "MAXEVENT=300", [](S s) { return s.maxEventsPerHour; }, 255, "MAXEVENT=255",
       layout::kMaxEventsPerHour, 255},
      {"MAXEVENT=30", "MAXEVENT=3", [](S s) { return s.maxEventsPerHour; }, 10, "MAXEVENT=10",
       layout::kMaxEventsPerHour, 10},
      {"PRZEZ3=30", "PRZEZ3=999", [](S s) { return s.subscribers[2].ringTime; }, 60, "PRZEZ3=60",
       layout::subscriberTiming(3), 240},
      {"PRZEZ3=30", "PRZEZ3=2147483647", [](S s) { return s.subscribers[2].ringTime; }, 60, "PRZEZ3=60",
       layout::subscriberTiming(3), 240},
      {"PRZEZ8=30", "PRZEZ8=-2147483648", [](S s) { return s.subscribers[7].ringTime; }, 10, "PRZEZ8=10",
       layout::subscriberTiming(8), 40},
      {"PRZERWA5=30", "PRZERWA5=4", [](S s) { return s.subscribers[4].pauseTime; }, 5, "PRZERWA5=5",
       layout::subscriberTiming(5) + 1, 20},
      {"PRZERWA5=30", "PRZERWA5=61", [](S s) { return s.subscribers[4].pauseTime; }, 60, "PRZERWA5=60",
       layout::subscriberTiming(5) + 1, 240},
      {"ILERAZY3=3", "ILERAZY3=-5", [](S s) { return s.subscribers[2].repeatCount; }, 1, "ILERAZY3=1",
       layout::subscriberTiming(3) + 2, 1},
      {"ILERAZY8=3", "ILERAZY8=9", [](S s) { return s.subscribers[7].repeatCount; }, 8, "ILERAZY8=8",
       layout::subscriberTiming(8) + 2, 8},
      {"ILERAZY2=3", "ILERAZY2=8", [](S s) { return s.subscribers[1].repeatCount; }, 8, "ILERAZY2=8",
       layout::subscriberTiming(2) + 2, 8},
  };
  TextTable texts;
  for (const Case& c : cases) {
    DialerSettings inFile;
    inFile.pin = "1234";
    inFile.smsCentre = "+48601000111";
    MainWindowModel m;
    std::string data = writeSettingsFile(inFile, m.lists());
    const std::string line = std::string("\r\n") + c.line + "\r\n";
    ASSERT_NE(data.find(line), std::string::npos) << c.line;
    data.replace(data.find(line), line.size(), std::string("\r\n") + c.changed + "\r\n");

    ASSERT_FALSE(m.openSettings(data, "range.MVL")) << c.changed;
    EXPECT_EQ(c.field(m.settings()), c.value) << c.changed;
    EXPECT_NE(m.document().fileData().find(std::string("\r\n") + c.saved + "\r\n"), std::string::npos) << c.changed;
    const auto failure = m.encode(texts);
    ASSERT_FALSE(failure) << c.changed << ": " << failure->text;
    EXPECT_EQ(m.document().image()[c.offset], c.byte) << c.changed;
  }
}

// An arming mode that names no entry comes in as none, as the list shows
// it, and is refused when programming rather than ORed into the flags.
TEST(MainWindowModel, OpenedArmingModeWithoutEntryIsRefused) {
  TextTable texts;
  texts.set("MSG_D_UZB", "no arming mode");
  for (const char* value : {"-1", "3", "7"}) {
    DialerSettings inFile;
    inFile.pin = "1234";
    inFile.smsCentre = "+48601000111";
    MainWindowModel m;
    std::string data = writeSettingsFile(inFile, m.lists());
    data.replace(data.find("UZBROJENIE=0"), 12, std::string("UZBROJENIE=") + value);
    ASSERT_FALSE(m.openSettings(data, "arming.MVL"));
    EXPECT_EQ(m.settings().armingMode, -1) << value;
    EXPECT_NE(m.document().fileData().find("\r\nUZBROJENIE=-1\r\n"), std::string::npos) << value;
    const auto failure = m.encode(texts);
    ASSERT_TRUE(failure) << value;
    EXPECT_EQ(failure->text, "no arming mode");
    EXPECT_EQ(failure->focus.editor, FocusTarget::Editor::kArmingMode);
  }
}

// Unsaved changes are the difference from the settings last made new, opened,
// saved or read: an edit shows as one, the same edit taken back does not.
TEST(MainWindowModel, AnEditIsUnsavedUntilItIsTakenBack) {
  struct Case {
    const char* name;
    void (*edit)(MainWindowModel&);
    void (*back)(MainWindowModel&);
  };
  const Case cases[] = {
      {"PIN", [](MainWindowModel& m) { m.setPin("1234"); }, [](MainWindowModel& m) { m.setPin("????"); }},
      {"test time", [](MainWindowModel& m) { m.setTestTime(2, "07:30"); },
       [](MainWindowModel& m) { m.setTestTime(2, "  :  "); }},
      {"line 7", [](MainWindowModel& m) { m.setLine7Delayed(false); }, [](MainWindowModel& m) { m.setLine7Delayed(true); }},
      {"phone model", [](MainWindowModel& m) { m.choosePhoneModel(-1); }, [](MainWindowModel& m) { m.choosePhoneModel(0); }},
      {"signal time (no editor shown)", [](MainWindowModel& m) { m.setSignalTime(60); },
       [](MainWindowModel& m) { m.setSignalTime(30); }},
      {"number", [](MainWindowModel& m) { m.setNumberText("+48601000111"); },
       [](MainWindowModel& m) { m.setNumberText("+48"); }},
      {"ring time", [](MainWindowModel& m) { m.setRingTime(45); }, [](MainWindowModel& m) { m.setRingTime(30); }},
      {"SMS text", [](MainWindowModel& m) { m.setSmsText("alarm"); }, [](MainWindowModel& m) { m.setSmsText(""); }},
  };
  for (const Case& c : cases) {
    MainWindowModel m;
    ASSERT_FALSE(m.modified()) << c.name;
    c.edit(m);
    EXPECT_TRUE(m.modified()) << c.name;
    c.back(m);
    EXPECT_FALSE(m.modified()) << c.name;
  }

  // Looking around, the interface language and the password (which no file holds) are no edits.
  MainWindowModel m;
  m.showSubscriber(4);
  m.selectRow(9);
  m.setPassword("1111");
  apply(m, "EVENT_ON", "Armed");
  EXPECT_FALSE(m.modified());
}

// A settings file whose MAXEVENT has no number: it opens as an error.
std::string withoutMaxEvents(std::string file) {
  file.replace(file.find("MAXEVENT=30"), 11, "MAXEVENT=");
  return file;
}

TEST(MainWindowModel, NewOpenSaveAndACompletedReadLeaveNothingUnsaved) {
  TextTable texts;
  DialerSettings inFile;
  inFile.pin = "4321";
  inFile.subscribers[0].number = "+48601000222";
  // The row names subscriber 1 by a number from before: opening renames it.
  inFile.reactions[0] = {"Uzbrojenie", "SMS", "Ab1: +48601000111", "alarm"};
  const std::string file = writeSettingsFile(inFile, ItemLists());
  const std::string broken = withoutMaxEvents(file);

  struct Case {
    const char* name;
    std::function<void(MainWindowModel&)> run;
    bool unsavedAfter;
  };
  const Case cases[] = {
      {"New settings", [](MainWindowModel& m) { m.newSettings(); }, false},
      {"saved", [](MainWindowModel& m) { m.document().savedAs("a.MVL"); }, false},
      {"dialer written", [](MainWindowModel& m) { m.document().markUnmodified(); }, false},
      {"opened", [&](MainWindowModel& m) { ASSERT_FALSE(m.openSettings(file, "b.MVL")); }, false},
      {"broken file", [&](MainWindowModel& m) { ASSERT_TRUE(m.openSettings(broken, "c.MVL")); }, true},
      {"read", [&](MainWindowModel& m) { EXPECT_FALSE(m.readEnded(true, texts)); }, false},
      {"read stopped", [&](MainWindowModel& m) { EXPECT_FALSE(m.readEnded(false, texts)); }, true},
  };
  for (const Case& c : cases) {
    MainWindowModel m;
    // An image that decodes, as the dialer would send it.
    m.setPin("1234");
    m.setSmsCentre("+48601000111");
    ASSERT_FALSE(m.encode(texts)) << c.name;
    m.setPin("5678");
    ASSERT_TRUE(m.modified()) << c.name;
    c.run(m);
    EXPECT_EQ(m.modified(), c.unsavedAfter) << c.name;
    m.setSmsText("other");  // and the next edit counts again
    EXPECT_TRUE(m.modified()) << c.name;
  }
}

// New settings, an open and a completed read are each one step: undone, the
// settings and their file are what they were before it; redone, what it
// brought. What changes nothing (a broken file, a read cut short) is no step.
TEST(MainWindowModel, WholeDocumentChangesAreStepsOfTheirOwn) {
  TextTable texts;
  DialerSettings inFile;
  inFile.pin = "4321";
  const std::string file = writeSettingsFile(inFile, ItemLists());
  const std::string broken = withoutMaxEvents(file);

  struct Case {
    const char* name;
    std::function<void(MainWindowModel&)> run;
    bool step;
  };
  const Case cases[] = {
      {"New settings", [](MainWindowModel& m) { m.newSettings(); }, true},
      {"opened", [&](MainWindowModel& m) { ASSERT_FALSE(m.openSettings(file, "b.MVL")); }, true},
      {"read", [&](MainWindowModel& m) { ASSERT_FALSE(m.readEnded(true, texts)); }, true},
      {"broken file", [&](MainWindowModel& m) { ASSERT_TRUE(m.openSettings(broken, "c.MVL")); }, false},
      {"read stopped", [&](MainWindowModel& m) { m.readEnded(false, texts); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindowModel m;
    m.clearHistory();
    m.setPin("1234");
    m.setSmsCentre("+48601000111");
    ASSERT_FALSE(m.encode(texts));  // the image a read brings: PIN 1234
    m.document().savedAs("a.MVL");
    const DialerSettings saved = m.settings();
    m.setPin("5678");
    m.selectRow(7);
    m.showSubscriber(4);
    const DialerSettings before = m.settings();

    c.run(m);
    const DialerSettings after = m.settings();
    const std::string afterFile = m.document().fileName();
    ASSERT_TRUE(m.undo());
    if (!c.step) {  // the undo took back the PIN typed before
      EXPECT_TRUE(m.settings() == saved);
      EXPECT_FALSE(m.modified());
      continue;
    }
    EXPECT_TRUE(m.settings() == before);
    EXPECT_EQ(m.document().fileName(), "a.MVL");
    EXPECT_TRUE(m.modified());  // the PIN typed is not in a.MVL
    EXPECT_EQ(m.currentRow, 7);  // the place the operator was
    EXPECT_EQ(m.currentSubscriber, 4);
    EXPECT_EQ(m.subscriberEditors.number, before.subscribers[3].number);

    ASSERT_TRUE(m.redo());
    EXPECT_TRUE(m.settings() == after);
    EXPECT_EQ(m.document().fileName(), afterFile);
    EXPECT_FALSE(m.modified());
    EXPECT_FALSE(m.redo());
  }
}

// Changes of one box, one after another, are one step; a step whose changes
// cancel out is none; the history forgets its oldest steps beyond its limit.
TEST(EditHistory, MergesCancelsAndForgets) {
  auto stateWithPin = [](const char* pin) {
    EditState s;
    s.settings.pin = pin;
    return s;
  };
  auto change = [&](EditHistory& h, const char* from, const char* to, const std::string& key) {
    h.record({stateWithPin(from), stateWithPin(to), {}, {}}, key);
  };

  EditHistory h;
  change(h, "", "1", "pin");
  change(h, "1", "12", "pin");
  change(h, "12", "12", "pin");  // nothing changed
  const EditStep* step = h.undo();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->before.settings.pin, "");
  EXPECT_EQ(step->after.settings.pin, "12");
  EXPECT_FALSE(h.canUndo());

  h.redo();
  h.closeStep();  // the operator left the box and came back
  change(h, "12", "123", "pin");
  change(h, "123", "1234", "");  // no key: never joins
  ASSERT_NE(h.undo(), nullptr);
  EXPECT_EQ(h.undo()->before.settings.pin, "12");

  EditHistory typedAndErased;
  change(typedAndErased, "12", "123", "pin");
  change(typedAndErased, "123", "12", "pin");
  EXPECT_FALSE(typedAndErased.canUndo());

  EditHistory limited(3);
  const char* pins[] = {"", "1", "2", "3", "4", "5"};
  for (int i = 0; i < 5; ++i) change(limited, pins[i], pins[i + 1], "");
  int undone = 0;
  const EditStep* last = nullptr;
  while (const EditStep* s = limited.undo()) {
    last = s;
    ++undone;
  }
  EXPECT_EQ(undone, 3);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->before.settings.pin, "2");
}
