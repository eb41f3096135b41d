#include "core/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace daverar;

namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(DAVERAR_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every field away from its default, Polish letters, "=" inside values.
DialerSettings everyField() {
  DialerSettings s;
  s.pin = "12345678";
  s.smsCentre = "+48601000111";
  s.testTimes = {"06:00", " 7:30", "12:00", "  :  ", "1 :  ", "23:59", "  :  ", "00:00"};
  s.armingMode = 2;
  s.line7Delayed = false;
  s.line6AllDay = true;
  s.maxEventsPerHour = 255;
  for (int k = 0; k < 8; ++k)
    s.subscribers[k] = {"+4860100000" + std::to_string(k), 10 + k, 5 + k, 1 + k, k % 2 == 0};
  s.subscribers[3].ringTime = 99;  // out of range, as a colleague's file may hold it
  for (int r = 0; r < 64; r += 3)
    s.reactions[r] = {"Powr\xF3t We 1", "SMS + CLIP", "Ab2: +48601000001", "Za\xBF\xF3\xB3\xE6 a=b " + std::to_string(r)};
  s.reactions[63] = {"Arming", "Alarm", "Xy9: ???", "=="};  // texts of another language stay as they are
  return s;
}

DialerSettings read(const std::string& data, DialerSettings s = {}, std::optional<SettingsFileError>* error = nullptr) {
  auto e = readSettingsFile(data, s, ItemLists());
  if (error) *error = e;
  else EXPECT_FALSE(e) << "line " << e->line;
  return s;
}

}  // namespace

TEST(SettingsFile, DefaultsAreWrittenAsInstallersKnowThem) {
  const std::string golden = fixture("default.MVL");
  ASSERT_EQ(std::count(golden.begin(), golden.end(), '\n'), 315);
  EXPECT_EQ(writeSettingsFile(DialerSettings(), ItemLists()), golden);
  EXPECT_EQ(read(golden), DialerSettings());
}

TEST(SettingsFile, SaveOpenSaveGivesTheSameBytes) {
  const DialerSettings s = everyField();
  const std::string first = writeSettingsFile(s, ItemLists());
  const DialerSettings back = read(first);
  // The reader takes values as the file holds them (ring time 99 included);
  // the document brings them into range as they enter it.
  EXPECT_EQ(back, s);
  EXPECT_EQ(writeSettingsFile(back, ItemLists()), first);
  EXPECT_NE(first.find("\r\nSMS64===\r\n"), std::string::npos);
  EXPECT_NE(first.find("\r\nCZAS_D=  :  \r\n"), std::string::npos);
  EXPECT_EQ(first.substr(first.size() - 2), "\r\n");
}

TEST(SettingsFile, FieldsTheFileDoesNotRestoreKeepTheirValues) {
  DialerSettings written;
  written.loudArming = true;
  written.out3Timed = true;
  written.out3Time = 99;
  written.signalTime = 77;
  const std::string data = writeSettingsFile(written, ItemLists());
  EXPECT_NE(data.find("\r\nGLOSNE=1\r\nWY3=1\r\nTIME_OUT3=99\r\nMAXEVENT=30\r\nCZASSYRENY=77\r\n"), std::string::npos);

  DialerSettings current;
  current.password = "secret";
  const DialerSettings s = read(data, current);
  EXPECT_FALSE(s.loudArming);
  EXPECT_FALSE(s.out3Timed);
  EXPECT_EQ(s.out3Time, 20);
  EXPECT_EQ(s.signalTime, 30);
  EXPECT_EQ(s.password, "secret");
}

TEST(SettingsFile, LinesAreReadByPositionNotByKey) {
  std::string data = fixture("default.MVL");
  auto replace = [&data](const std::string& from, const std::string& to) {
    data.replace(data.find(from), from.size(), to);
  };
  replace("PIN=????", "PINN=1234");       // a misspelt key still gives the PIN
  replace("MAXEVENT=30", "MAXEVNT=45");
  replace("SMS5=\r\n", "SMS5=a=b\r\n");   // the value keeps every "=" after the first
  replace("SMS6=\r\n", "no equals sign\r\n");
  replace("LIN7=1", "LIN7=1 ");           // "1" and nothing else sets a flag
  replace("UZBROJENIE=0", "UZBROJENIE=x");
  replace("TELEFON=Nokia 5110", "TELEFON=NOKIA 5110");
  const DialerSettings s = read(data);
  EXPECT_EQ(s.pin, "1234");
  EXPECT_EQ(s.maxEventsPerHour, 45);
  EXPECT_EQ(s.reactions[4].smsText, "a=b");
  EXPECT_EQ(s.reactions[5].smsText, "no equals sign");
  EXPECT_FALSE(s.line7Delayed);
  EXPECT_EQ(s.armingMode, 0);
  EXPECT_EQ(s.phoneModel, 0);  // list texts match whatever their case

  replace("TELEFON=NOKIA 5110", "TELEFON=Other");
  EXPECT_EQ(read(data).phoneModel, -1);
}

// A file that is no settings file is refused before anything is read; in a
// settings file, the first number's line that is missing or holds no number
// stops the reading and is named.
TEST(SettingsFile, WhatStopsTheReadingIsNamedByItsLine) {
  using Kind = SettingsFileError::Kind;
  const std::string golden = fixture("default.MVL");
  auto with = [&golden](const std::string& from, const std::string& to) {
    std::string data = golden;
    data.replace(data.find(from), from.size(), to);
    return data;
  };
  const char kPngStart[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0";  // the data ends at its 0x1A
  const std::string png(kPngStart, sizeof kPngStart - 1);
  struct Case { std::string data; SettingsFileError error; };
  const Case cases[] = {
      {"", {Kind::kNotSettingsFile, 0, ""}},
      {png, {Kind::kNotSettingsFile, 0, ""}},
      {"Lista zakup\xF3w\r\nchleb=2\r\nmleko=1\r\n", {Kind::kNotSettingsFile, 0, ""}},  // text, but no key of ours
      {with("SMS9=", std::string("SMS9=a\0b", 8)), {Kind::kNotSettingsFile, 0, ""}},   // binary bytes
      {"TELEFON=Nokia 5110\r\nPIN=1\r\n", {Kind::kMissingLine, 18, ""}},               // a short file
      {with("PRZEZ2=30", "PRZEZ2=3O"), {Kind::kNotANumber, 26, "3O"}},
      {with("ILERAZY8=3", "ILERAZY8= 3x"), {Kind::kNotANumber, 58, " 3x"}},
      {with("MAXEVENT=30", "MAXEVENT="), {Kind::kNotANumber, 18, ""}},
  };
  for (const Case& c : cases) {
    DialerSettings s;
    const auto error = readSettingsFile(c.data, s, ItemLists());
    ASSERT_TRUE(error) << c.data.substr(0, 40);
    EXPECT_EQ(*error, c.error) << c.data.substr(0, 40);
  }

  // What a real settings file may hold still opens: misspelt keys as long as
  // one is right, and anything after an end-of-file byte.
  std::string misspelt = golden;
  for (const char* key : {"TELEFON=", "PIN=", "CENTRUM=", "MAXEVENT=", "ABONENT1="})
    misspelt.replace(misspelt.find(key), 1, "_");
  EXPECT_EQ(read(misspelt), DialerSettings());
  EXPECT_EQ(read(golden + std::string("\x1A\0\0\x89", 4)), DialerSettings());

  // Before the stop, a short file gives empty texts and clear flags.
  DialerSettings s = everyField();
  std::optional<SettingsFileError> error;
  s = read("TELEFON=Nokia 5110\r\nPIN=1\r\n", s, &error);
  EXPECT_EQ(s.smsCentre, "");
  EXPECT_EQ(s.testTimes[0], "");
  EXPECT_FALSE(s.line6AllDay);
}

// The operator reads where and what, in the language in use.
TEST(SettingsFile, ErrorsSpeakTheLanguageOfTheTexts) {
  using Kind = SettingsFileError::Kind;
  TextTable polish;
  TextTable english;
  english.set("MSG_F_MVL_NOT", "This is not a dialer settings file");
  english.set("MSG_F_MVL_LINE", "Line");
  english.set("MSG_F_MVL_NUMBER", "is not a number");
  english.set("MSG_F_MVL_CUT", "the file ends before this line");
  struct Case { SettingsFileError error; const char* polish; const char* english; };
  const Case cases[] = {
      {{Kind::kNotSettingsFile, 0, ""}, "To nie jest plik ustawie\xF1 dialera", "This is not a dialer settings file"},
      {{Kind::kNotANumber, 26, "3O"}, "Wiersz 26, PRZEZ2: '3O' nie jest liczb\xB9", "Line 26, PRZEZ2: '3O' is not a number"},
      {{Kind::kMissingLine, 18, ""}, "Wiersz 18, MAXEVENT: plik ko\xF1" "czy si\xEA przed tym wierszem",
       "Line 18, MAXEVENT: the file ends before this line"},
      {{Kind::kNotANumber, 315, "x"}, "Wiersz 315, SMS64: 'x' nie jest liczb\xB9", "Line 315, SMS64: 'x' is not a number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settingsFileErrorText(c.error, polish), c.polish);
    EXPECT_EQ(settingsFileErrorText(c.error, english), c.english);
  }
}

TEST(SettingsFile, LineEnds) {
  // CR ends a line, with or without its LF; 0x1A ends the data; LF alone ends nothing.
  std::string data = fixture("default.MVL");
  std::string crOnly;
  for (char c : data)
    if (c != '\n') crOnly += c;
  EXPECT_EQ(read(crOnly), DialerSettings());

  std::string cut = data;
  cut.insert(cut.find("SMS1="), "\x1A");
  DialerSettings before = everyField();
  const DialerSettings s = read(cut, before);
  EXPECT_EQ(s.reactions[0].event, "");
  EXPECT_EQ(s.reactions[0].smsText, "");
  EXPECT_EQ(s.reactions[3], ReactionRow{});  // read as empty lines, not kept

  std::string lfOnly;
  for (char c : data)
    if (c != '\r') lfOnly += c;
  std::optional<SettingsFileError> error;
  read(lfOnly, DialerSettings(), &error);
  ASSERT_TRUE(error);  // one long line: no line 18 for MAXEVENT
  EXPECT_EQ(error->kind, SettingsFileError::Kind::kMissingLine);
  EXPECT_EQ(error->line, 18);
}

// Texts set by code or taken from elsewhere may hold control bytes; written
// raw, a CR or 0x1A would end a line early and shift every later value. The
// file keeps its 315 lines, each reading back as written, with "?" in place
// of such a byte.
TEST(SettingsFile, TextsCannotBreakTheLines) {
  const std::string raw = std::string("a\rb\nc\x1A" "d\te") + '\0' + "\x7F";
  const std::string shown = "a?b?c?d?e??";
  using Field = std::string& (*)(DialerSettings&);
  const Field fields[] = {
      [](DialerSettings& s) -> std::string& { return s.pin; },
      [](DialerSettings& s) -> std::string& { return s.smsCentre; },
      [](DialerSettings& s) -> std::string& { return s.testTimes[2]; },
      [](DialerSettings& s) -> std::string& { return s.subscribers[4].number; },
      [](DialerSettings& s) -> std::string& { return s.reactions[0].event; },
      [](DialerSettings& s) -> std::string& { return s.reactions[1].reaction; },
      [](DialerSettings& s) -> std::string& { return s.reactions[2].target; },
      [](DialerSettings& s) -> std::string& { return s.reactions[62].smsText; },
  };
  for (std::size_t f = 0; f < std::size(fields); ++f) {
    DialerSettings s;
    fields[f](s) = raw;
    const std::string data = writeSettingsFile(s, ItemLists());
    EXPECT_EQ(std::count(data.begin(), data.end(), '\r'), kSettingsFileLines) << "field " << f;
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), kSettingsFileLines) << "field " << f;
    EXPECT_EQ(data.find('\x1A'), std::string::npos) << "field " << f;
    EXPECT_EQ(data.find("\r\r"), std::string::npos) << "field " << f;

    DialerSettings expected = s;
    fields[f](expected) = shown;
    const DialerSettings back = read(data);
    EXPECT_EQ(back, expected) << "field " << f;
    EXPECT_EQ(writeSettingsFile(back, ItemLists()), data) << "field " << f;
  }

  // A lone LF inside a line is no line end to the reader, but it is to anyone
  // else who opens the file: it comes in as "?" too.
  std::string data = fixture("default.MVL");
  data.replace(data.find("SMS5=\r\n"), 7, "SMS5=a\nb\tc\r\n");
  EXPECT_EQ(read(data).reactions[4].smsText, "a?b?c");
}
