#include "core/LanguageFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/TextLines.h"

using namespace daverar;

namespace {

struct Applied {
  std::string key;
  std::string value;
  bool operator==(const Applied&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Applied& a) { return os << a.key << "=" << a.value; }

class RecordingSink : public LanguageSink {
 public:
  std::vector<Applied> applied;
  std::vector<KeyEntry::Entry> entries;
  std::vector<int> ports;
  void applyEntry(const KeyEntry& entry, const std::string& value) override {
    applied.push_back({std::string(entry.key), value});
    entries.push_back(entry.entry);
  }
  void presetPort(int portNumber) override { ports.push_back(portNumber); }
};

RecordingSink read(const std::string& data) {
  RecordingSink sink;
  readLanguageFile(data, sink);
  return sink;
}

}  // namespace

TEST(TextLines, SplitsAtCrDropsOneLfAndStopsAtEof) {
  using V = std::vector<std::string>;
  EXPECT_EQ(splitTextLines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(splitTextLines("a\rb"), (V{"a", "b"}));
  EXPECT_EQ(splitTextLines("a\r\n\nb\r\n"), (V{"a", "\nb"}));  // a second LF belongs to the next line
  EXPECT_EQ(splitTextLines("a\nb\n"), (V{"a\nb\n"}));          // LF alone ends no line
  EXPECT_EQ(splitTextLines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(splitTextLines("a\r\nb\x1A\r\nc\r\n"), (V{"a", "b"}));
  EXPECT_EQ(splitTextLines(""), V{});
}

TEST(LanguageFile, AppliesOnlyTheChosenSection) {
  auto sink = read(
      "MENU_NEW=before header\r\n"
      "DEF_LENG=ENGLISH\r\n"
      "[POLSKI]\r\n"
      "MENU_NEW=Nowe\r\n"
      "[ENGLISH]\r\n"
      "MENU_NEW=New settings\r\n"
      "\r\n"
      "PROG_NAME=Dialer\r\n"
      "NOT_A_KEY=x\r\n"
      "no equals sign\r\n");
  EXPECT_EQ(sink.applied, (std::vector<Applied>{{"MENU_NEW", "New settings"}, {"PROG_NAME", "Dialer"}}));
}

TEST(LanguageFile, LanguageChosenAfterItsHeaderAppliesNothing) {
  auto sink = read("[POLSKI]\r\nMENU_NEW=Nowe\r\nDEF_LENG=POLSKI\r\nMENU_EXIT=Koniec\r\n");
  EXPECT_TRUE(sink.applied.empty());
}

TEST(LanguageFile, NextHeaderEndsSectionAndRepeatStartsItAgain) {
  auto sink = read(
      "DEF_LENG=POLSKI\r\n[POLSKI]\r\nMENU_NEW=a\r\n"
      "[POLSKI]\r\n"  // the line that ends the section is not itself a header
      "MENU_EXIT=b\r\n"
      "[POLSKI]\r\nMENU_SAVE=c\r\n");
  EXPECT_EQ(sink.applied, (std::vector<Applied>{{"MENU_NEW", "a"}, {"MENU_SAVE", "c"}}));
}

TEST(LanguageFile, KeyAndValueAreNotTrimmedAndValueKeepsLaterEquals) {
  auto sink = read(
      "DEF_LENG=PL\r\n[PL]\r\n"
      "MENU_NEW =ignored\r\n"
      "MENU_EXIT= Koniec\r\n"
      "PROG_NAME=a=b=c\r\n");
  EXPECT_EQ(sink.applied, (std::vector<Applied>{{"MENU_EXIT", " Koniec"}, {"PROG_NAME", "a=b=c"}}));
}

TEST(LanguageFile, HintBarsBecomeLineBreaksOtherValuesKeepThem) {
  auto sink = read("DEF_LENG=PL\r\n[PL]\r\nHINT_PIN=Kod PIN|karty SIM\r\nPROG_NAME=a|b\r\n");
  EXPECT_EQ(sink.applied,
            (std::vector<Applied>{{"HINT_PIN", "Kod PIN\rkarty SIM"}, {"PROG_NAME", "a|b"}}));
}

TEST(LanguageFile, ReactionAppliesBothOfItsEntries) {
  auto sink = read("DEF_LENG=PL\r\n[PL]\r\nREACTION=Reactions\r\n");
  EXPECT_EQ(sink.applied, (std::vector<Applied>{{"REACTION", "Reactions"}, {"REACTION", "Reactions"}}));
  // The group title first, then the list label: the windows tell them apart by this, not by their texts.
  EXPECT_EQ(sink.entries, (std::vector<KeyEntry::Entry>{KeyEntry::kFirstEntry, KeyEntry::kSecondEntry}));
}

// The reader's own keys, and the texts shown when no language file could be
// read, are never taken from a section.
TEST(LanguageFile, ReaderKeysAndTextsShownWithoutAFileAreNotTaken) {
  auto sink = read(
      "DEF_LENG=PL\r\n[PL]\r\n"
      "LOGO=x\r\n"
      "MSG_F_LANG=Cannot read the language file\r\n"
      "MSG_F_LANG_NEED=The program cannot run without it.\r\n"
      "MSG_F_READ=Cannot read the file\r\n");
  EXPECT_EQ(sink.applied, (std::vector<Applied>{{"MSG_F_READ", "Cannot read the file"}}));
}

TEST(LanguageFile, LineFeedOnlyFileIsOneLineAndAppliesNothing) {
  auto sink = read("DEF_LENG=PL\n[PL]\nMENU_NEW=x\n");
  EXPECT_TRUE(sink.applied.empty());
}

TEST(LanguageFile, EndOfFileByteEndsTheData) {
  auto sink = read("DEF_LENG=PL\r\n[PL]\r\nMENU_NEW=x\r\n\x1AMENU_EXIT=y\r\n");
  EXPECT_EQ(sink.applied, (std::vector<Applied>{{"MENU_NEW", "x"}}));
}

TEST(LanguageFile, PortPresetIsReadAnywhereAndDefaultsToOne) {
  auto sink = read("DEF_COM=3\r\n[X]\r\nDEF_COM=abc\r\nDEF_COM=\r\nDEF_COM=+7\r\nDEF_COM=2 \r\n");
  EXPECT_EQ(sink.ports, (std::vector<int>{3, 1, 1, 7, 1}));
}
