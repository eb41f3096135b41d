#include "core/MainWindowModel.h"

#include <gtest/gtest.h>

#include "core/TextTable.h"

using namespace daverar;

namespace {

const KeyEntry& entryOf(std::string_view key, std::string_view builtin = {}) {
  for (const KeyEntry& e : keyTable())
    if (e.key == key && (builtin.empty() || e.builtin == builtin)) return e;
  throw std::logic_error("no key");
}

void apply(MainWindowModel& m, std::string_view key, const std::string& value) {
  for (const KeyEntry& e : keyTable())
    if (e.key == key) m.applyLanguageEntry(e, value);
}

}  // namespace

TEST(MainWindowModel, CreationStartsFromBuiltInPrefixAndHeader) {
  MainWindowModel m;
  EXPECT_EQ(m.numberPrefix, "+48");
  EXPECT_EQ(m.settings.smsCentre, "+48");
  EXPECT_EQ(m.header, (std::array<std::string, 5>{"LP", "Warunek", "Reakcja", "CLIP / SMS do", "Tre\x9C\xE6 SMS"}));
  EXPECT_EQ(m.columnWidths, (std::array<int, 5>{32, 110, 85, 134, 154}));
  EXPECT_EQ(m.settings.password, "58203");
  EXPECT_EQ(m.subscriberEditors.number, "+48");
  EXPECT_EQ(m.subscriberEditors.ringTime, 30);  // the box's own 60 replaced by the default
  ASSERT_EQ(m.targetList.size(), 8u);
  EXPECT_EQ(m.targetList[0], "Ab1: +48");
  EXPECT_EQ(m.targetList[7], "Ab8: +48");
  EXPECT_TRUE(m.rowSyncEnabled);
}

TEST(MainWindowModel, ColumnWidthsScaleWithTheScreenInIntegers) {
  MainWindowModel m(120);
  EXPECT_EQ(m.columnWidths, (std::array<int, 5>{40, 137, 106, 167, 192}));
}

TEST(MainWindowModel, LanguagePrefixAndHeaderTakeEffectAtTheSecondNewSettings) {
  MainWindowModel m;
  apply(m, "PREFIX", "+420");
  apply(m, "EVENT", "Event");
  apply(m, "REACTION", "Reaction");
  apply(m, "LP", "No");
  m.newSettings();

  EXPECT_EQ(m.settings.smsCentre, "+420");
  for (const Subscriber& s : m.settings.subscribers) EXPECT_EQ(s.number, "+420");
  EXPECT_EQ(m.subscriberEditors.number, "+420");
  EXPECT_EQ(m.targetList[2], "Ab3: +420");
  EXPECT_EQ(m.header[0], "No");
  EXPECT_EQ(m.header[1], "Event");
  EXPECT_EQ(m.header[2], "Reaction");
}

TEST(MainWindowModel, EmptiedSmsCentreBringsBackBuiltInPrefixAndHeader) {
  MainWindowModel m;
  apply(m, "PREFIX", "+420");
  apply(m, "SMS_MES", "SMS text");
  m.newSettings();
  m.settings.smsCentre.clear();
  m.settings.password = "typed";
  m.newSettings();

  EXPECT_EQ(m.numberPrefix, "+48");
  EXPECT_EQ(m.settings.smsCentre, "+48");
  for (const Subscriber& s : m.settings.subscribers) EXPECT_EQ(s.number, "+48");
  EXPECT_EQ(m.header[4], "Tre\x9C\xE6 SMS");
  EXPECT_EQ(m.settings.password, "typed");
}

TEST(MainWindowModel, NewSettingsClearsRowsFileNameAndRowEditors) {
  MainWindowModel m;
  m.settingsFileName = "/tmp/a.MVL";
  m.settings.reactions[0] = {"Uzbrojenie", "SMS", "Ab1: +48", "armed"};
  m.reloadRowEditors();
  EXPECT_EQ(m.rowEditors.eventIndex, 0);
  EXPECT_EQ(m.rowEditors.smsText, "armed");
  m.showSubscriber(5);

  m.newSettings();
  EXPECT_TRUE(m.settingsFileName.empty());
  EXPECT_EQ(m.currentSubscriber, 1);
  for (const ReactionRow& row : m.settings.reactions) EXPECT_TRUE(row.empty());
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
  EXPECT_EQ(m.targetList[1], "Ab2: +48500");

  m.newSettings();  // the box already shows "+48": nothing is rebuilt
  EXPECT_EQ(m.settings.subscribers[1].number, "+48");
  EXPECT_EQ(m.targetList[1], "Ab2: +48500");
}

TEST(MainWindowModel, NumberChangeFollowsRowsOfThatSubscriberOnly) {
  MainWindowModel m;
  m.settings.reactions[0].target = "Ab3: +48";
  m.settings.reactions[1].target = "Ab4: +48";
  m.rowEditors.targetIndex = 2;
  m.showSubscriber(3);
  m.setNumberText("+48601");
  EXPECT_EQ(m.settings.reactions[0].target, "Ab3: +48601");
  EXPECT_EQ(m.settings.reactions[1].target, "Ab4: +48");
  EXPECT_EQ(m.rowEditors.targetIndex, 2);
  EXPECT_EQ(m.targetList[2], "Ab3: +48601");
}

TEST(MainWindowModel, TabCaptionsFromLanguageFileSetTheTargetPrefix) {
  MainWindowModel m;
  for (int i = 1; i <= 8; ++i) apply(m, "AB" + std::to_string(i), "Subscriber " + std::to_string(i));
  m.showSubscriber(2);
  m.setNumberText("+1");
  EXPECT_EQ(m.targetPrefix, "Su");
  EXPECT_EQ(m.targetList[0], "Su1: +48");
  EXPECT_EQ(m.targetList[1], "Su2: +1");
}

TEST(MainWindowModel, ListKeysClearOrAppendInFileOrder) {
  MainWindowModel m;
  apply(m, "EVENT_OFF", "Disarmed");
  apply(m, "EVENT_ON", "Armed");
  apply(m, "EVENT_OFF", "Disarmed");
  EXPECT_EQ(m.lists.events, (std::vector<std::string>{"Armed", "Disarmed"}));
  EXPECT_EQ(&entryOf("REACTION", "Reakcja"), &entryOf("REACTION", "Reakcja"));
}

TEST(MainWindowModel, ShowingASubscriberBringsOutOfRangeValuesIntoTheBoxes) {
  MainWindowModel m;
  m.settings.subscribers[3].ringTime = 99;   // shown as 60 and written back
  m.settings.subscribers[3].pauseTime = 2;   // shown as 5 and written back
  m.settings.subscribers[4].repeatCount = 0;
  m.settings.subscribers[4].ringTime = 60;
  m.showSubscriber(4);
  EXPECT_EQ(m.settings.subscribers[3].ringTime, 60);
  EXPECT_EQ(m.settings.subscribers[3].pauseTime, 5);
  m.settings.subscribers[4].ringTime = 75;  // the box already shows 60: no change, no write
  m.showSubscriber(5);
  EXPECT_EQ(m.settings.subscribers[4].ringTime, 75);
  EXPECT_EQ(m.settings.subscribers[4].repeatCount, 1);
}
