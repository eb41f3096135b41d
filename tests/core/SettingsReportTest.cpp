#include "core/SettingsReport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace daverar;

namespace {

// 300 dpi, A4 in device units unless told otherwise, every character 10 units
// wide and 20 high.
class RecordingPrinter : public Printer {
 public:
  struct Text {
    int page;
    int x;
    int y;
    std::string text;
  };
  struct Line {
    int page;
    int x1, y1, x2, y2;
  };
  std::vector<Text> texts;
  std::vector<Line> lines;
  int pages = 0;
  bool begun = false;
  bool ended = false;
  std::string font;
  int width = 2480;
  int height = 3508;

  int dpiX() const override { return 300; }
  int dpiY() const override { return 300; }
  int pageWidth() const override { return width; }
  int pageHeight() const override { return height; }
  bool beginDocument() override {
    begun = true;
    pages = 1;
    return true;
  }
  void newPage() override { ++pages; }
  bool endDocument() override {
    ended = true;
    return true;
  }
  void setFont(std::string_view name, int size) override { font = std::string(name) + " " + std::to_string(size); }
  int textWidth(std::string_view text) override { return 10 * static_cast<int>(text.size()); }
  int textHeight(std::string_view) override { return 20; }
  void drawText(int x, int y, std::string_view text) override {
    EXPECT_TRUE(begun);
    texts.push_back({pages, x, y, std::string(text)});
  }
  void moveTo(int x, int y) override { at_ = {x, y}; }
  void lineTo(int x, int y) override { lines.push_back({pages, at_.first, at_.second, x, y}); }

  const Text* find(std::string_view text) const {
    for (const Text& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  // The first `text` drawn at x below y.
  const Text* findBelow(std::string_view text, int x, int y) const {
    for (const Text& t : texts)
      if (t.text == text && t.x == x && t.y > y) return &t;
    return nullptr;
  }
  std::vector<const Text*> all(std::string_view prefix) const {
    std::vector<const Text*> found;
    for (const Text& t : texts)
      if (t.text.rfind(prefix, 0) == 0) found.push_back(&t);
    return found;
  }

 private:
  std::pair<int, int> at_;
};

struct Report {
  DialerSettings settings;
  ItemLists lists;
  std::vector<std::string> targets;
  TextTable texts;
  RecordingPrinter printer;

  Report() {
    for (int k = 1; k <= 8; ++k) targets.push_back(targetText("Ab", k, "+48"));
  }
  bool print() { return printSettingsReport({settings, lists, targets, texts, "klient.MVL", "12.12.2026"}, printer); }
};

constexpr int kBottomLine = 3508 - 150;

}  // namespace

TEST(SettingsReport, WithoutReactionsOnePageEndsWithTheSubscribers) {
  Report r;
  r.print();
  RecordingPrinter& p = r.printer;
  EXPECT_TRUE(p.ended);
  EXPECT_EQ(p.pages, 1);
  EXPECT_EQ(p.font, "Times New Roman 10");

  // Title at the top margin with the date on the right, then the maker line.
  ASSERT_TRUE(p.find("Ustawienia dialera DAVERAR klient.MVL"));
  EXPECT_EQ(p.find("Ustawienia dialera DAVERAR klient.MVL")->x, 150);
  EXPECT_EQ(p.find("Ustawienia dialera DAVERAR klient.MVL")->y, 150);
  EXPECT_EQ(p.find("12.12.2026")->x, 2480 - 150 - 100);
  EXPECT_EQ(p.find(r.texts.text("PRINT_FIRMA"))->y, 150 + 20 + 30);

  // The first heading, centred, its lines kept apart as for "W...W".
  const auto* basic = p.find("Ustawienia podstawowe");
  ASSERT_TRUE(basic);
  EXPECT_EQ(basic->x, (2480 - 210) / 2);
  EXPECT_EQ(basic->y, 250);
  ASSERT_GE(p.lines.size(), 2u);
  EXPECT_EQ(p.lines[0].x1, 150);
  EXPECT_EQ(p.lines[0].x2, (2480 - 230) / 2 - 10);
  EXPECT_EQ(p.lines[0].y1, 250 + 10);
  EXPECT_EQ(p.lines[1].x1, (2480 - 230) / 2 + 230 + 10);

  // Values stand in one column past the widest label.
  const int valueX = 150 + 10 * static_cast<int>(std::string("Maksymalna ilo\x9C\xE6 zdarze\xF1 na godzin\xEA" "WWW").size());
  EXPECT_EQ(p.find("Nokia 5110")->x, valueX);
  EXPECT_EQ(p.find("????")->y, p.find("Nokia 5110")->y + 20);

  // Test times in two lines of four.
  const auto* a = p.find("Test A:   :  ");
  const auto* b = p.find("Test B:   :  ");
  const auto* e = p.find("Test E:   :  ");
  ASSERT_TRUE(a && b && e);
  EXPECT_EQ(b->x - a->x, (2480 - 300) / 4);
  EXPECT_EQ(e->y, a->y + 20);
  EXPECT_EQ(e->x, a->x);

  // All eight subscribers; the last thing before the footer.
  EXPECT_EQ(p.all("+48").size(), 9u);  // eight numbers and the SMS centre
  EXPECT_TRUE(p.find("30s"));
  EXPECT_FALSE(p.find("Reakcje"));
  const auto& footer = p.texts.back();
  EXPECT_EQ(footer.text, "Strona 1 z 1");
  EXPECT_EQ(footer.y, kBottomLine);
  EXPECT_EQ(footer.x, (2480 - 120) / 2);
}

TEST(SettingsReport, RowsWithoutEventAreLeftOutAndNumbersKeepTheirGaps) {
  Report r;
  r.settings.reactions[1] = {"Uzbrojenie", "SMS", "Ab1: +48", "armed"};
  r.settings.reactions[2] = {"", "SMS", "Ab1: +48", "no event"};
  r.settings.reactions[6] = {"Rozbrojenie", "CLIP", "Ab2: +48", ""};
  r.print();
  RecordingPrinter& p = r.printer;
  const auto* heading = p.find("Reakcje");
  ASSERT_TRUE(heading);
  const auto* two = p.findBelow("2", 150, heading->y);
  const auto* seven = p.findBelow("7", 150, heading->y);
  ASSERT_TRUE(two && seven);
  EXPECT_FALSE(p.find("no event"));
  EXPECT_EQ(two->y, heading->y + 20 + 60 + 20);  // heading, a fifth of an inch, column titles
  EXPECT_EQ(seven->y, two->y + 20);
  EXPECT_EQ(p.find("armed")->y, two->y);
  // Columns: number, then past "LPWW", the widest event, reaction and target.
  EXPECT_EQ(p.find("Uzbrojenie")->x, 150 + 40);
  EXPECT_EQ(p.find("Tre\x9C\xE6 wiadomo\x9C" "ci SMS")->y, two->y - 20);
}

TEST(SettingsReport, LongSmsWrapsAndBreaksThePageBetweenItsLines) {
  Report r;
  const std::string longText(300, 'x');
  for (int row = 0; row < 64; ++row) r.settings.reactions[row] = {"Uzbrojenie", "SMS", "Ab1: +48", longText};
  r.print();
  RecordingPrinter& p = r.printer;

  const auto pieces = p.all("xxx");
  ASSERT_FALSE(pieces.empty());
  const int smsX = pieces[0]->x;
  const int width = 2480 - 150 - smsX;
  for (const auto* piece : pieces) {
    EXPECT_EQ(piece->x, smsX);
    EXPECT_LE(10 * static_cast<int>(piece->text.size()), width);
  }
  EXPECT_EQ(pieces[0]->text.size(), static_cast<std::size_t>(width / 10));

  ASSERT_GE(p.pages, 2);
  // Every page of the table starts with the heading and the column titles.
  for (int page = 2; page <= p.pages; ++page) {
    auto first = std::find_if(p.texts.begin(), p.texts.end(), [page](const auto& t) { return t.page == page; });
    ASSERT_NE(first, p.texts.end());
    EXPECT_EQ(first->text, "Reakcje");
    EXPECT_EQ(first->y, 150);
  }
  // Some page breaks fall inside one SMS text: its next line opens the new page.
  bool splitAcrossPages = false;
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (pieces[i]->page != pieces[i - 1]->page && pieces[i]->text.size() < pieces[0]->text.size())
      splitAcrossPages = true;
  EXPECT_TRUE(splitAcrossPages);

  // One footer a page, each with the same total, the last on the bottom margin line.
  const auto footers = p.all("Strona ");
  ASSERT_EQ(static_cast<int>(footers.size()), p.pages);
  for (int i = 0; i < p.pages; ++i) {
    EXPECT_EQ(footers[static_cast<std::size_t>(i)]->text,
              "Strona " + std::to_string(i + 1) + " z " + std::to_string(p.pages));
    EXPECT_EQ(footers[static_cast<std::size_t>(i)]->page, i + 1);
    EXPECT_GT(footers[static_cast<std::size_t>(i)]->y, kBottomLine - 20);
  }
  EXPECT_EQ(footers.back()->y, kBottomLine);
}

TEST(SettingsReport, OperatorCentreAndEmptyValues) {
  Report r;
  r.texts.set("NR2_SET", "+48501000222");
  r.settings.smsCentre = "+48501000222";
  r.settings.pin = "";
  r.print();
  RecordingPrinter& p = r.printer;
  EXPECT_TRUE(p.find("+48501000222 / IDEA"));
  // The empty PIN prints nothing but keeps its line.
  const auto* model = p.find("Nokia 5110");
  const auto* centre = p.find("+48501000222 / IDEA");
  EXPECT_EQ(centre->y, model->y + 40);

  Report noNumbers;  // buttons without numbers name nothing, even for an empty centre
  noNumbers.settings.smsCentre = "";
  noNumbers.print();
  EXPECT_FALSE(noNumbers.printer.find(" / ERA"));
}

TEST(SettingsReport, SmsLineBreaker) {
  RecordingPrinter p;
  struct Case { const char* text; int width; const char* line; const char* rest; bool remains; };
  const Case cases[] = {
      {"abc", 40, "abc", "", false},
      {"abcd", 40, "abcd", "", true},  // not narrower than the width: one more, empty, line
      {"abcdef", 40, "abcd", "ef", true},
      {"abc", 5, "a", "bc", true},     // at least one character a line
      {"ab", 0, "a", "b", true},       // a column of no width still takes a character a line
      {"b", -30, "b", "", true},
      {"", 10, "", "", false},
      {"", 0, "", "", false},          // an empty text is one line, however narrow the column
      {"", -30, "", "", false},
  };
  for (const Case& c : cases) {
    const SmsLineSplit s = splitSmsLine(c.text, c.width, p);
    EXPECT_EQ(s.line, c.line) << c.text << " " << c.width;
    EXPECT_EQ(s.rest, c.rest) << c.text << " " << c.width;
    EXPECT_EQ(s.remains, c.remains) << c.text << " " << c.width;
  }
}

TEST(SettingsReport, WrappedLineBreaker) {
  RecordingPrinter p;  // ten units a character
  struct Case {
    const char* name;
    const char* text;
    int width;
    const char* line;
    const char* rest;
  };
  const Case cases[] = {
      {"fits", "abc def", 70, "abc def", ""},
      {"fits exactly without its space", "abc de", 30, "abc", "de"},
      {"a word that fits moves whole", "abc defgh", 60, "abc", "defgh"},
      {"the last space that fits", "ab cd efgh", 70, "ab cd", "efgh"},
      {"a word longer than the column is cut", "abcdefgh ij", 50, "abcde", "fgh ij"},
      {"a long word after a short one moves, then is cut", "ab cdefghij", 50, "ab", "cdefghij"},
      {"several spaces go with the break", "ab   cd ef", 50, "ab", "cd ef"},
      {"spaces at the end are not a line", "cd   ", 40, "cd", ""},
      {"no word before the space", " abcdef", 30, " ab", "cdef"},
      {"empty cell", "", 10, "", ""},
      {"empty cell, no room", "", 0, "", ""},
      {"at least one character a line", "abc", 0, "a", "bc"},
      {"a space only a line", "a b", 0, "a", "b"},
  };
  for (const Case& c : cases) {
    const WrappedLineSplit s = splitWrappedLine(c.text, c.width, p);
    EXPECT_EQ(s.line, c.line) << c.name;
    EXPECT_EQ(s.rest, c.rest) << c.name;
  }
}

namespace {

// The reaction table's texts as drawn, after its heading: a word is whole
// when some piece holds it between spaces (or at an end).
bool drawnWholeInTheTable(const RecordingPrinter& p, const std::string& word) {
  const auto heading = std::find_if(p.texts.begin(), p.texts.end(), [](const auto& t) { return t.text == "Reakcje"; });
  for (auto t = heading; t != p.texts.end(); ++t)
    if ((" " + t->text + " ").find(" " + word + " ") != std::string::npos && t != heading) return true;
  return false;
}

}  // namespace

// On narrower paper the reaction table's columns give up room in steps: texts
// wrap between their words, then the SMS column yields part of its third to
// keep the other columns' words whole; a word is cut only where its column
// cannot be as wide as it is, and the column titles' words stay whole as long
// as they fit beside the SMS column at all.
TEST(SettingsReport, ColumnsOnNarrowPaperKeepTheirWordsWholeWhereTheyCan) {
  const std::string event = "Pobudzenie";  // the widest word of the event, wider than its title's
  const std::string number = "+48601000222";
  struct Case {
    const char* name;
    int width;
    bool eventWhole;
    bool numberWhole;
    bool titlesWhole;
  };
  const Case cases[] = {
      {"A4", 2480, true, true, true},
      {"words beside a third", 1000, true, true, true},
      {"the SMS column yields for both", 840, true, true, true},
      {"the SMS column yields for the event only", 800, true, false, true},
      {"too narrow for the titles beside the SMS column", 700, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Report r;
    r.printer.width = c.width;
    r.settings.subscribers[1].number = number;
    r.targets[1] = targetText("Ab", 2, number);
    for (int row = 0; row < 6; ++row)
      r.settings.reactions[row] = {event + " We 1", "SMS + CLIP", r.targets[1], "Alarm w strefie pierwszej"};
    ASSERT_TRUE(r.print());
    const RecordingPrinter& p = r.printer;
    EXPECT_EQ(drawnWholeInTheTable(p, event), c.eventWhole);
    EXPECT_EQ(drawnWholeInTheTable(p, number), c.numberWhole);
    for (const std::string word : {"Zdarzenia", "Reakcje", "telefonu"})
      EXPECT_EQ(drawnWholeInTheTable(p, word), c.titlesWhole) << word;
    if (c.titlesWhole) {
      for (const std::string word : {"Lp", "Nr", "Tre\x9C\xE6", "wiadomo\x9C" "ci", "SMS"})
        EXPECT_TRUE(drawnWholeInTheTable(p, word)) << word;
    }
  }
}

// However the page's height falls against the report's last line, no page
// holds its footer alone: a page begins only for a line to draw.
TEST(SettingsReport, NoPageHoldsItsFooterAlone) {
  for (const bool reactions : {false, true}) {
    for (int height = 900; height <= 3508; height += 7) {
      SCOPED_TRACE(std::string(reactions ? "reactions, " : "no reactions, ") + std::to_string(height));
      Report r;
      r.printer.height = height;
      if (reactions)
        for (int row = 0; row < 20; ++row) r.settings.reactions[row] = {"Uzbrojenie", "SMS", "Ab1: +48", "Alarm"};
      ASSERT_TRUE(r.print());
      const RecordingPrinter& p = r.printer;
      for (int page = 1; page <= p.pages; ++page)
        EXPECT_TRUE(std::any_of(p.texts.begin(), p.texts.end(), [page](const auto& t) {
          return t.page == page && t.text.rfind("Strona ", 0) != 0;
        })) << "page " << page << " of " << p.pages;
    }
  }
}

// Long numbers (from a file, past the editor's limit), long texts and narrow
// paper: every report ends, every SMS character is printed once and in order,
// each page's footer counts the pages, and where the paper leaves the SMS
// column its minimum width, nothing is drawn past the right margin.
TEST(SettingsReport, EndsAndStaysOnThePageForAnyNumberAndPaper) {
  struct Case {
    const char* name;
    int width;
    int height;
    std::size_t numberDigits;
    std::size_t smsLength;
    bool fitsTheMargins;
  };
  const Case cases[] = {
      {"A4, 60-digit numbers", 2480, 3508, 60, 56, true},
      {"A4, long SMS texts", 2480, 3508, 11, 300, true},
      {"A4 landscape, 60-digit numbers", 3508, 2480, 60, 300, true},
      {"A5, 60-digit numbers", 1748, 2480, 60, 56, true},
      {"A6, 60-digit numbers", 1240, 1748, 60, 56, true},
      {"A6 landscape, 60-digit numbers", 1748, 1240, 60, 56, true},
      {"A7, 60-digit numbers", 874, 1240, 60, 56, true},
      {"DL envelope, 60-digit numbers", 1299, 2598, 60, 56, true},
      {"Monarch envelope, 200-digit numbers", 1163, 2250, 200, 300, true},
      {"ten characters across", 400, 1748, 60, 56, false},
      {"no room across", 300, 1748, 60, 56, false},
      {"less than the margins", 200, 600, 60, 56, false},
      {"a page of one unit", 1, 1, 60, 56, false},
  };
  // SMS texts of symbols no other text of the report holds, in an order that
  // does not repeat, so pieces printed twice, lost or swapped show.
  const std::string symbols = "#~|^";
  auto isSms = [&](const std::string& text) {
    return !text.empty() && text.find_first_not_of(symbols) == std::string::npos;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Report r;
    r.printer.width = c.width;
    r.printer.height = c.height;
    std::string digits;
    for (std::size_t i = 0; i < c.numberDigits; ++i) digits += static_cast<char>('0' + (i * 7 + 3) % 10);
    r.targets.clear();
    for (int k = 1; k <= 8; ++k) {
      r.settings.subscribers[k - 1].number = "+" + digits;
      r.targets.push_back(targetText("Ab", k, "+" + digits));
    }
    std::string allSms;
    unsigned seed = 1;
    for (int row = 0; row < 64; row += 3) {
      std::string sms;
      for (std::size_t i = 0; i < c.smsLength; ++i) {
        seed = seed * 1103515245u + 12345u;
        sms += symbols[(seed >> 16) % symbols.size()];
      }
      r.settings.reactions[row] = {"Pobudzenie We 1", "SMS", r.targets[row % 8], sms};
      allSms += sms;
    }

    ASSERT_TRUE(r.print());
    RecordingPrinter& p = r.printer;
    EXPECT_TRUE(p.ended);

    std::string printedSms;
    for (const auto& t : p.texts)
      if (isSms(t.text)) printedSms += t.text;
    EXPECT_EQ(printedSms, allSms);

    if (!c.fitsTheMargins) continue;  // even the footer wraps there
    const auto footers = p.all("Strona ");
    ASSERT_EQ(static_cast<int>(footers.size()), p.pages);
    EXPECT_EQ(footers.back()->text, "Strona " + std::to_string(p.pages) + " z " + std::to_string(p.pages));

    for (const auto& t : p.texts) {
      EXPECT_GE(t.x, 150) << t.text;
      EXPECT_LE(t.x + 10 * static_cast<int>(t.text.size()), c.width - 150) << t.text;
    }
    for (const auto& l : p.lines) {
      EXPECT_GE(std::min(l.x1, l.x2), 150);
      EXPECT_LE(std::max(l.x1, l.x2), c.width - 150);
    }
    // Numbers too long for any column to hold whole take nothing of the third
    // of the line the SMS column keeps.
    std::size_t longestPiece = 0;
    for (const auto& t : p.texts)
      if (isSms(t.text)) longestPiece = std::max(longestPiece, t.text.size());
    EXPECT_GE(static_cast<int>(longestPiece) * 10 + 10, std::min((c.width - 300) / 3, 10 * static_cast<int>(c.smsLength)));
  }
}

namespace {

// What the layout asks a printer to measure: the calls, and the characters
// they hand over (a real printer's cost grows with those).
struct MeasuringCost {
  long calls = 0;
  long characters = 0;
};

class CountingPrinter : public RecordingPrinter {
 public:
  MeasuringCost cost;
  int textWidth(std::string_view text) override { return count(text), RecordingPrinter::textWidth(text); }
  int textHeight(std::string_view text) override { return count(text), RecordingPrinter::textHeight(text); }

 private:
  void count(std::string_view text) {
    ++cost.calls;
    cost.characters += static_cast<long>(text.size());
  }
};

std::string digitsOf(std::size_t length) {
  std::string digits;
  for (std::size_t i = 0; i < length; ++i) digits += static_cast<char>('0' + (i * 7 + 3) % 10);
  return digits;
}

std::string wordsOf(std::size_t length) {
  std::string words;
  while (words.size() < length) words += "alarm ";
  return words.substr(0, length);
}

MeasuringCost reportCost(void (*fill)(DialerSettings&, std::size_t), std::size_t length) {
  Report r;
  if (fill) fill(r.settings, length);
  CountingPrinter printer;
  EXPECT_TRUE(printSettingsReport({r.settings, r.lists, r.targets, r.texts, "klient.MVL", "12.12.2026"}, printer));
  return printer.cost;
}

}  // namespace

// Fields far longer than the dialer takes come only from a file, but the
// report must still be laid out in about linear time: a field eight times
// longer may cost the printer about eight times the measuring, not the
// square or the cube of that.
TEST(SettingsReport, MeasuringGrowsAboutLinearlyWithAFieldsLength) {
  struct Case {
    const char* name;
    void (*fill)(DialerSettings&, std::size_t);
  };
  const Case cases[] = {
      {"a PIN of digits", [](DialerSettings& s, std::size_t n) { s.pin = digitsOf(n); }},
      {"an SMS centre of words", [](DialerSettings& s, std::size_t n) { s.smsCentre = wordsOf(n); }},
      {"a subscriber's number", [](DialerSettings& s, std::size_t n) { s.subscribers[0].number = "+" + digitsOf(n); }},
      {"64 SMS texts",
       [](DialerSettings& s, std::size_t n) {
         for (ReactionRow& row : s.reactions) row = {"Pobudzenie We 1", "SMS", "Ab1: +48", wordsOf(n)};
       }},
      {"64 events of words",
       [](DialerSettings& s, std::size_t n) {
         for (ReactionRow& row : s.reactions) row = {wordsOf(n), "SMS", "Ab1: +48", "Alarm"};
       }},
  };
  const MeasuringCost base = reportCost(nullptr, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeasuringCost shorter = reportCost(c.fill, 625);
    const MeasuringCost longer = reportCost(c.fill, 5000);
    ASSERT_GT(shorter.calls, base.calls);
    ASSERT_GT(shorter.characters, base.characters);
    const double calls = double(longer.calls - base.calls) / double(shorter.calls - base.calls);
    const double characters = double(longer.characters - base.characters) / double(shorter.characters - base.characters);
    EXPECT_LT(calls, 16.0);
    EXPECT_LT(characters, 16.0);
  }
}

namespace {

// Characters of different widths, one of none, so that a search for the
// longest start that fits which stops a character early or late shows.
class VariedWidthPrinter : public RecordingPrinter {
 public:
  int textWidth(std::string_view text) override {
    int w = 0;
    for (char c : text) w += c == 'i' ? 3 : c == 'm' ? 15 : c == ' ' ? 4 : c == '\x7F' ? 0 : 10;
    return w;
  }
};

// The breakers as they were before they learnt to search: every start of the
// text measured, from the longest down, until one fits.
std::size_t longestStartMeasuringEach(std::string_view text, int width, Printer& p) {
  std::size_t n = text.size();
  while (n > 1 && p.textWidth(text.substr(0, n)) > width) --n;
  return n;
}

SmsLineSplit smsLineMeasuringEach(std::string_view text, int width, Printer& p) {
  if (text.empty() || p.textWidth(text) < width) return {text, {}, false};
  const std::size_t n = longestStartMeasuringEach(text, width, p);
  return {text.substr(0, n), text.substr(n), true};
}

WrappedLineSplit wrappedLineMeasuringEach(std::string_view text, int width, Printer& p) {
  if (text.empty() || p.textWidth(text) <= width) return {text, {}};
  const std::size_t fits = longestStartMeasuringEach(text, width, p);
  for (std::size_t space = std::min(fits, text.size() - 1); space > 0; --space) {
    if (text[space] != ' ') continue;
    const std::size_t end = text.find_last_not_of(' ', space);
    if (end == std::string_view::npos) break;
    const std::size_t next = text.find_first_not_of(' ', space);
    return {text.substr(0, end + 1), next == std::string_view::npos ? std::string_view() : text.substr(next)};
  }
  return {text.substr(0, fits), text.substr(fits)};
}

}  // namespace

// The breakers find the longest start that fits without measuring every
// start: they end every line where measuring each start would.
TEST(SettingsReport, LineBreakersEndLinesWhereMeasuringEachStartWould) {
  VariedWidthPrinter p;
  const std::string alphabet = "aim 1\x7F";
  unsigned seed = 7;
  const auto next = [&seed](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (std::size_t length = next(70); text.size() < length;) text += alphabet[next(alphabet.size())];
    const int width = static_cast<int>(next(180)) - 10;
    SCOPED_TRACE("'" + text + "' in " + std::to_string(width));

    const SmsLineSplit sms = splitSmsLine(text, width, p);
    const SmsLineSplit smsBefore = smsLineMeasuringEach(text, width, p);
    EXPECT_EQ(sms.line, smsBefore.line);
    EXPECT_EQ(sms.rest, smsBefore.rest);
    EXPECT_EQ(sms.remains, smsBefore.remains);

    const WrappedLineSplit wrapped = splitWrappedLine(text, width, p);
    const WrappedLineSplit wrappedBefore = wrappedLineMeasuringEach(text, width, p);
    EXPECT_EQ(wrapped.line, wrappedBefore.line);
    EXPECT_EQ(wrapped.rest, wrappedBefore.rest);
  }
}
