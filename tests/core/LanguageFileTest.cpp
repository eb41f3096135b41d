#include "core/LanguageFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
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
  std::vector<std::pair<std::string, Applied>> sectionEntries;
  void sectionEntry(const std::string& section, const KeyEntry& entry, const std::string& value) override {
    sectionEntries.push_back({section, {std::string(entry.key), value}});
  }
};

RecordingSink read(const std::string& data) {
  RecordingSink sink;
  readLanguageFile(data, sink);
  return sink;
}

// What a text editor writes when it saves a Windows-1250 file as UTF-8: the
// Polish letters (the only ones beyond ASCII in the shipped file) as UTF-8.
std::string utf8Of(const std::string& cp1250) {
  static const std::map<unsigned char, std::string> kPolish = {
      {0xA5, "\u0104"}, {0xC6, "\u0106"}, {0xCA, "\u0118"}, {0xA3, "\u0141"}, {0xD1, "\u0143"}, {0xD3, "\u00D3"},
      {0x8C, "\u015A"}, {0x8F, "\u0179"}, {0xAF, "\u017B"}, {0xB9, "\u0105"}, {0xE6, "\u0107"}, {0xEA, "\u0119"},
      {0xB3, "\u0142"}, {0xF1, "\u0144"}, {0xF3, "\u00F3"}, {0x9C, "\u015B"}, {0x9F, "\u017A"}, {0xBF, "\u017C"}};
  std::string out;
  for (char c : cp1250) {
    const auto letter = kPolish.find(static_cast<unsigned char>(c));
    if (letter != kPolish.end()) out += letter->second;
    else if (static_cast<unsigned char>(c) < 0x80) out += c;
    else ADD_FAILURE() << "no UTF-8 form in this test for byte " << int(static_cast<unsigned char>(c));
  }
  return out;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";

std::string shippedFile() {
  std::ifstream in(std::string(DAVERAR_SOURCE_DIR) + "/lang/Jezyk.DAN", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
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

// Every section's entries are told with their section's name, the chosen
// one's too, while what is applied stays the chosen section's alone.
TEST(LanguageFile, EverySectionsEntriesAreToldApartFromWhatIsApplied) {
  auto sink = read(
      "EVENT_ON=before any header\r\n"
      "DEF_LENG=ENGLISH\r\n"
      "[POLSKI]\r\n"
      "EVENT_ON=Uzbrojenie\r\n"
      "\r\n"
      "HINT_PIN=a|b\r\n"
      "DEF_COM=2\r\n"      // the reader's own keys and unknown ones are no entries
      "NOT_A_KEY=x\r\n"
      "[ENGLISH]\r\n"
      "EVENT_ON=Arming\r\n"
      "[no header\r\n"    // ends the section without starting one
      "EVENT_ON=nowhere\r\n"
      "[POLSKI]\r\n"
      "RE_NO=BRAK\r\n");
  using Told = std::pair<std::string, Applied>;
  EXPECT_EQ(sink.sectionEntries, (std::vector<Told>{{"POLSKI", {"EVENT_ON", "Uzbrojenie"}},
                                                    {"POLSKI", {"HINT_PIN", "a\rb"}},
                                                    {"ENGLISH", {"EVENT_ON", "Arming"}},
                                                    {"POLSKI", {"RE_NO", "BRAK"}}}));
  EXPECT_EQ(sink.applied, (std::vector<Applied>{{"EVENT_ON", "Arming"}}));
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

// A file saved as UTF-8 by a text editor gives the same Windows-1250 texts as
// the file it was made from; a Windows-1250 file is read as before.
TEST(LanguageFile, Utf8AndWindows1250FilesGiveTheSameTexts) {
  const std::string polish =
      "DEF_LENG=PL\r\n[PL]\r\nMENU_PREVIEW=Podgl\xB9" "d wydruku\r\nMSG_D_PIN=Z\xB3y PIN \x9C\xE6\r\n";
  const std::vector<Applied> polishTexts = {{"MENU_PREVIEW", "Podgl\xB9" "d wydruku"},
                                            {"MSG_D_PIN", "Z\xB3y PIN \x9C\xE6"}};
  const std::string ascii = "DEF_LENG=EN\r\n[EN]\r\nMENU_NEW=New settings\r\n";
  const std::vector<Applied> asciiTexts = {{"MENU_NEW", "New settings"}};
  struct Case {
    const char* name;
    std::string data;
    std::vector<Applied> expected;
  };
  const Case cases[] = {
      {"Windows-1250 with Polish letters", polish, polishTexts},
      {"UTF-8 with the byte-order mark", kUtf8Mark + utf8Of(polish), polishTexts},
      {"UTF-8 without the mark", utf8Of(polish), polishTexts},
      {"pure ASCII", ascii, asciiTexts},
      {"pure ASCII with the mark", kUtf8Mark + ascii, asciiTexts},
      {"mark only before the header", "DEF_LENG=EN\r\n" + kUtf8Mark + "[EN]\r\nMENU_NEW=x\r\n", {}},
      // A letter Windows-1250 lacks (an arrow, a Cyrillic letter) becomes '?'; the euro sign it has.
      {"UTF-8 letters without a Windows-1250 form",
       kUtf8Mark + "DEF_LENG=EN\r\n[EN]\r\nMENU_NEW=a\u2192b \u0416 \u20AC\r\n",
       {{"MENU_NEW", "a?b ? \x80"}}},
      // Bytes after the mark that are not UTF-8 cannot be read as letters.
      {"broken UTF-8 after the mark", kUtf8Mark + "DEF_LENG=EN\r\n[EN]\r\nMENU_NEW=\xB3\xC4\r\n", {{"MENU_NEW", "??"}}},
      // Lines end as in any language file: CR LF, CR alone, a lone LF is no line end, 0x1A ends the data.
      {"UTF-8 with CR alone and the end-of-file byte",
       utf8Of("DEF_LENG=PL\r[PL]\rMENU_EXIT=Wyj\x9C\xE6\r\x1A" "MENU_NEW=x\r"),
       {{"MENU_EXIT", "Wyj\x9C\xE6"}}},
      {"UTF-8 with LF alone", kUtf8Mark + utf8Of("DEF_LENG=PL\n[PL]\nMENU_EXIT=Wyj\x9C\xE6\n"), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.data).applied, c.expected) << c.name;
}

TEST(LanguageFile, ShippedFileSavedAsUtf8GivesTheSameTextsInBothSections) {
  const std::string polish = shippedFile();
  ASSERT_NE(polish.find("DEF_LENG=POLSKI"), std::string::npos);
  std::string english = polish;
  english.replace(english.find("DEF_LENG=POLSKI"), 15, "DEF_LENG=ENGLISH");
  for (const std::string& original : {polish, english}) {
    const auto expected = read(original).applied;
    ASSERT_GT(expected.size(), 200u);
    EXPECT_EQ(read(kUtf8Mark + utf8Of(original)).applied, expected);
    EXPECT_EQ(read(utf8Of(original)).applied, expected);
  }
}

// The caller reports a file from which nothing could be applied, so that the
// program does not go on with texts the operator never chose.
TEST(LanguageFile, TellsWhetherAnySectionEntryWasApplied) {
  const struct {
    const char* data;
    bool applied;
  } cases[] = {
      {"DEF_LENG=PL\r\n[PL]\r\nMENU_NEW=x\r\n", true},
      {"DEF_COM=3\r\n[PL]\r\nMENU_NEW=x\r\n", false},              // no DEF_LENG
      {"DEF_LENG=EN\r\n[PL]\r\nMENU_NEW=x\r\n", false},            // the named section is missing
      {"DEF_LENG=PL\r\n[PL]\r\n[EN]\r\nMENU_NEW=x\r\n", false},  // it is empty
      {"DEF_LENG=PL\r\n[PL]\r\nNOT_A_KEY=x\r\nLOGO=y\r\n", false},  // it holds no text the program takes
      {"", false},
  };
  for (const auto& c : cases) {
    RecordingSink sink;
    EXPECT_EQ(readLanguageFile(c.data, sink), c.applied) << c.data;
  }
}
