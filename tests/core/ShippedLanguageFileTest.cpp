// The language file that ships with the program must give every text in both
// of its languages, or the operator would see empty messages and captions.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/LanguageFile.h"

using namespace daverar;

namespace {

std::string shippedFile() {
  std::ifstream in(std::string(DAVERAR_SOURCE_DIR) + "/lang/Jezyk.DAN", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct KeyCollector : LanguageSink {
  std::set<std::string> keys;
  std::string menuNew;
  void applyEntry(const KeyEntry& e, const std::string& value) override {
    keys.emplace(e.key);
    if (e.key == "MENU_NEW") menuNew = value;
  }
  void presetPort(int) override {}
};

// Every key a language file can set: all but the reader's own and the texts
// shown when no language file could be read.
std::set<std::string> keysOfGroups2To15() {
  std::set<std::string> keys;
  for (const KeyEntry& e : keyTable())
    if (e.group >= 2 && e.kind != KeyKind::kBuiltIn) keys.emplace(e.key);
  return keys;
}

}  // namespace

TEST(ShippedLanguageFile, IsWindows1250WithCrLfOnEveryLine) {
  const std::string data = shippedFile();
  ASSERT_FALSE(data.empty());
  ASSERT_GE(data.size(), 2u);
  EXPECT_EQ(data.substr(data.size() - 2), "\r\n");
  for (std::size_t i = 0; i < data.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c == '\r') {
      ASSERT_TRUE(i + 1 < data.size() && data[i + 1] == '\n') << "bare CR at " << i;
    }
    if (c == '\n') {
      ASSERT_TRUE(i > 0 && data[i - 1] == '\r') << "bare LF at " << i;
    }
    // Bytes that Windows-1250 leaves undefined, and control characters, have no place in the file.
    ASSERT_TRUE(c != 0x81 && c != 0x83 && c != 0x88 && c != 0x90 && c != 0x98) << "byte " << int(c) << " at " << i;
    ASSERT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << "control byte " << int(c) << " at " << i;
  }
}

TEST(ShippedLanguageFile, EachSectionGivesEveryKey) {
  const std::string polish = shippedFile();
  ASSERT_NE(polish.find("DEF_LENG=POLSKI\r\n"), std::string::npos);
  std::string english = polish;
  english.replace(english.find("DEF_LENG=POLSKI"), 15, "DEF_LENG=ENGLISH");

  KeyCollector pl, en;
  readLanguageFile(polish, pl);
  readLanguageFile(english, en);

  const auto expected = keysOfGroups2To15();
  // 196, messages and file-dialog names of our own, the print preview, the lists of findings, the check of the
  // settings, the verification's list, a missing port, opening an image file, the Edit menu and backing the
  // dialer up, the password label, the SMS characters left, the port-access advice, the printed list's heading and
  // the test times' two further messages, a device that refuses every command, checking the dialer after
  // programming, an over-long password and the two kinds of file of an image's size that are no image
  EXPECT_EQ(expected.size(), 283u);
  for (const auto& key : expected) {
    EXPECT_TRUE(pl.keys.count(key)) << "POLSKI lacks " << key;
    EXPECT_TRUE(en.keys.count(key)) << "ENGLISH lacks " << key;
  }
  EXPECT_EQ(pl.menuNew, "Nowe ustawienia");
  EXPECT_EQ(en.menuNew, "New settings");
}
