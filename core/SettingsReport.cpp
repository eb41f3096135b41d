#include "core/SettingsReport.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include "core/DeviceImage.h"

namespace daverar {

namespace {

// The longest start of a non-empty `text` no wider than `width`, at least one
// character. A start of a text is never narrower than a shorter start of it,
// so the search doubles a start until it no longer fits (or is the whole
// text), then halves the gap between what fits and what does not: a line
// costs some measurements of starts up to twice its own length, however long
// the rest of the text. Measuring every start from the whole text down would
// cost the square of a long field's length in calls, and its cube in
// characters measured.
std::size_t longestStartThatFits(std::string_view text, int width, Printer& printer) {
  const auto fits = [&](std::size_t n) { return printer.textWidth(text.substr(0, n)) <= width; };
  std::size_t fitting = 0;  // the longest start known to fit (none yet)
  std::size_t over = 1;     // the shortest start known not to fit, once found
  for (;; over = std::min(2 * over, text.size())) {
    if (!fits(over)) break;
    fitting = over;
    if (over == text.size()) return over;
  }
  while (over - fitting > 1) {
    const std::size_t middle = fitting + (over - fitting) / 2;
    (fits(middle) ? fitting : over) = middle;
  }
  return std::max<std::size_t>(fitting, 1);
}

}  // namespace

SmsLineSplit splitSmsLine(std::string_view text, int width, Printer& printer) {
  // An empty text is one empty line, however narrow the column: without this a
  // column of no width would hand out empty lines for ever.
  if (text.empty()) return {text, {}, false};
  const std::size_t n = longestStartThatFits(text, width, printer);
  // A whole text exactly as wide as the column is followed by an empty line.
  if (n == text.size() && printer.textWidth(text) < width) return {text, {}, false};
  return {text.substr(0, n), text.substr(n), true};
}

PageMargins reportMargins(int dpiX, int dpiY) { return {dpiX / 2, dpiY / 2}; }

WrappedLineSplit splitWrappedLine(std::string_view text, int width, Printer& printer) {
  if (text.empty()) return {text, {}};
  const std::size_t fits = longestStartThatFits(text, width, printer);
  if (fits == text.size()) return {text, {}};
  // The last space within the part that fits, or just past it, ends the line
  // when a word stands before it; the spaces around it go with the break.
  for (std::size_t space = std::min(fits, text.size() - 1); space > 0; --space) {
    if (text[space] != ' ') continue;
    const std::size_t end = text.find_last_not_of(' ', space);
    if (end == std::string_view::npos) break;  // only spaces before it
    const std::size_t next = text.find_first_not_of(' ', space);
    return {text.substr(0, end + 1), next == std::string_view::npos ? std::string_view() : text.substr(next)};
  }
  return {text.substr(0, fits), text.substr(fits)};
}

namespace {

int sumOf(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

// Columns as wide as they want (never narrower than their floor), or where
// that does not fit in `room`, under the largest common cap that does: the
// narrow columns stay as they are and the wide ones give up what they must.
// Nothing when the floors alone do not fit.
std::optional<std::vector<int>> fillUpTo(const std::vector<int>& floors, const std::vector<int>& wants, int room) {
  const auto under = [&](int cap) {
    std::vector<int> widths;
    for (std::size_t i = 0; i < floors.size(); ++i) widths.push_back(std::max(floors[i], std::min(wants[i], cap)));
    return widths;
  };
  if (sumOf(floors) > room) return std::nullopt;
  int low = 0;
  int high = std::max(0, *std::max_element(wants.begin(), wants.end()));
  while (low < high) {
    const int cap = low + (high - low + 1) / 2;
    if (sumOf(under(cap)) <= room) low = cap;
    else high = cap - 1;
  }
  return under(low);
}

// How wide a table's columns may be, from the most generous to the narrowest:
// as the report is laid out on common paper; as wide as their texts; as wide
// as the widest word of their texts (they wrap at spaces); as wide as the
// widest word of their titles (the texts' longer words are cut). Each level is
// no wider than the one before, column by column, except that the first may
// be narrower than the texts it was not made for. A gap to the next column is
// included.
struct ColumnLevels {
  std::vector<int> common, texts, words, titles;
};

// Columns widened from their titles' words to their texts' words one whole
// column at a time, the one that needs least first, as far as `room` allows:
// a column a little wider that still cuts its longest word gains nothing.
std::vector<int> wholeWordsFirst(const ColumnLevels& levels, int room) {
  std::vector<int> widths = levels.titles;
  std::vector<std::size_t> order(widths.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto need = [&](std::size_t i) { return std::max(levels.words[i] - levels.titles[i], 0); };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return need(a) < need(b); });
  int left = room - sumOf(widths);
  for (std::size_t i : order) {
    if (need(i) > left) break;
    widths[i] += need(i);
    left -= need(i);
  }
  return widths;
}

// The columns at the most generous level that fits in `room`, widened
// towards the level before it as far as the room allows; where not even the
// titles' words fit, those cut down under a common cap.
std::vector<int> columnsWithin(const ColumnLevels& levels, int room) {
  room = std::max(room, 0);
  if (sumOf(levels.common) <= room) return levels.common;
  if (auto widths = fillUpTo(levels.texts, levels.common, room)) return *widths;
  if (auto widths = fillUpTo(levels.words, levels.texts, room)) return *widths;
  if (sumOf(levels.titles) <= room) return wholeWordsFirst(levels, room);
  return *fillUpTo(std::vector<int>(levels.titles.size(), 0), levels.titles, room);
}

// Widths of columns across `available`, the last one taking what is left over.
std::vector<int> fitColumns(const ColumnLevels& levels, int available) {
  std::vector<int> widths = columnsWithin(levels, available);
  widths.back() += std::max(available, 0) - sumOf(widths);
  return widths;
}

// Columns beside a last one of running text (the SMS column), which takes the
// rest of the line but wants at least `lastWants` of it: long numbers or
// narrow paper narrow the other columns, whose texts then wrap. Where the
// other columns' words do not fit beside that, the last column gives up room,
// down to `lastFloor`, for those of them it makes whole; on paper too narrow
// even for the titles' words beside that floor, it keeps what it wants and
// the others are cut down.
std::vector<int> fitColumnsBeside(const ColumnLevels& levels, int lastWants, int lastFloor, int available) {
  available = std::max(available, 0);
  lastWants = std::clamp(lastWants, 0, available);
  const int besideFloor = available - std::max(lastFloor, 0);
  std::vector<int> widths = sumOf(levels.words) > available - lastWants && sumOf(levels.titles) <= besideFloor
                                ? wholeWordsFirst(levels, besideFloor)
                                : columnsWithin(levels, available - lastWants);
  widths.push_back(available - sumOf(widths));
  return widths;
}

// A text in a table column: where it starts, how wide its lines may be, and
// whether it is broken as an SMS text (between any two characters).
struct Cell {
  int x;
  int width;
  std::string text;
  bool sms = false;
};

class ReportLayout {
 public:
  ReportLayout(const ReportInput& in, Printer& p) : in_(in), p_(p) {}

  bool run() {
    pageCount_ = 1;
    for (pass_ = 0; pass_ <= 1; ++pass_)
      if (!layOut()) return false;
    pass_ = 1;  // still printing: the footer of the last page
    // The last page's footer stands on the bottom margin line, or just below
    // the last line where that ran past it, as on every other page.
    y_ = std::max(y_, bottomLine());
    footer();
    return p_.endDocument();
  }

 private:
  const std::string& t(TextKey key) const { return in_.texts.text(key); }
  bool printing() const { return pass_ == 1; }
  void draw(int x, int y, std::string_view s) {
    if (printing()) p_.drawText(x, y, s);
  }
  void line(int x1, int y1, int x2, int y2) {
    if (!printing()) return;
    p_.moveTo(x1, y1);
    p_.lineTo(x2, y2);
  }
  int tw(std::string_view s) { return p_.textWidth(s); }
  int th(std::string_view s) { return p_.textHeight(s); }
  int rightEdge() const { return p_.pageWidth() - leftMargin_; }
  int bottomLine() const { return p_.pageHeight() - topMargin_; }
  int printableWidth() const { return rightEdge() - leftMargin_; }
  // Space kept between a column's text and the next column when columns must shrink.
  int columnGap() { return tw("  "); }
  int widestOf(const std::vector<std::string>& texts) {
    int w = 0;
    for (const std::string& text : texts) w = std::max(w, tw(text));
    return w;
  }
  // Texts wrap between their words.
  int widestWord(std::string_view text) {
    int w = 0;
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t end = std::min(text.find(' ', start), text.size());
      w = std::max(w, tw(text.substr(start, end - start)));
      start = end + 1;
    }
    return w;
  }
  int widestWordOf(const std::vector<std::string>& texts) {
    int w = 0;
    for (const std::string& text : texts) w = std::max(w, widestWord(text));
    return w;
  }

  // A text centred on the page with a line on each side; the first heading
  // keeps its lines as far apart as "W" + text + "W" would. A text wider than
  // the page is centred line by line, without side lines.
  void heading(const std::string& s, bool wide = false) {
    const int pw = p_.pageWidth();
    if (tw(s) > printableWidth()) {
      std::string_view rest = s;
      for (std::size_t n = 0; n <= s.size() && !rest.empty(); ++n) {
        const auto [piece, after] = splitWrappedLine(rest, printableWidth(), p_);
        draw((pw - tw(piece)) / 2, y_, piece);
        rest = after;
        if (!rest.empty()) y_ += th(piece);
      }
      return;
    }
    const int x = (pw - tw(s)) / 2;
    draw(x, y_, s);
    const int lineY = y_ + th(s) / 2;
    int left = x, right = x + tw(s);
    if (wide) {
      const std::string w = "W" + s + "W";
      left = (pw - tw(w)) / 2;
      right = left + tw(w);
    }
    if (left - 10 > leftMargin_) line(leftMargin_, lineY, left - 10, lineY);
    if (right + 10 < pw - leftMargin_) line(right + 10, lineY, pw - leftMargin_, lineY);
  }

  void footer() {
    heading(t("PRINT_STRONA") + " " + std::to_string(pageNo_) + " " + t("PRINT_Z") + " " + std::to_string(pageCount_));
  }

  // Cells side by side, each broken into lines no wider than its column; their
  // lines go down together, one line height each, with `after` added below the
  // last. A page may end before the row and between two of its lines. Every
  // line takes at least one character of each unfinished cell (or finishes
  // it), so a row has at most one line more than its longest text.
  void cellRow(const std::vector<Cell>& cells, int after, bool pageBreaks = true) {
    // Views into the cells' texts: copying what is left at every line would
    // cost the square of a long text's length.
    std::vector<std::string_view> rest;
    std::vector<bool> done(cells.size(), false);
    std::size_t longest = 0;
    for (const Cell& c : cells) {
      rest.push_back(c.text);
      longest = std::max(longest, c.text.size());
    }
    for (std::size_t n = 0; n <= longest; ++n) {
      if (pageBreaks) startLine();
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (done[i]) continue;
        const Cell& c = cells[i];
        if (c.sms) {
          const SmsLineSplit split = splitSmsLine(rest[i], c.width, p_);
          draw(c.x, y_, split.line);
          rest[i] = split.rest;
          done[i] = !split.remains;
        } else {
          const auto [piece, after] = splitWrappedLine(rest[i], c.width, p_);
          draw(c.x, y_, piece);
          rest[i] = after;
          done[i] = rest[i].empty();
        }
      }
      const bool last = std::all_of(done.begin(), done.end(), [](bool d) { return d; });
      y_ += th("X") + (last ? after : 0);
      if (last) break;
    }
  }

  // Cells at the given columns; every column but the last keeps a gap to the next.
  std::vector<Cell> cellsAt(const std::vector<int>& x, const std::vector<std::string>& texts, bool lastIsSms = false) {
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const bool last = i + 1 == texts.size();
      const int width = last ? rightEdge() - x[i] : x[i + 1] - x[i] - columnGap();
      cells.push_back({x[i], width, texts[i], last && lastIsSms});
    }
    return cells;
  }

  // Left edges of columns of the given widths, from the left margin.
  std::vector<int> columnsFrom(const std::vector<int>& widths) const {
    std::vector<int> x{leftMargin_};
    for (std::size_t i = 0; i + 1 < widths.size(); ++i) x.push_back(x.back() + widths[i]);
    return x;
  }

  void valueRow(const std::string& label, const std::string& value) {
    cellRow(cellsAt({leftMargin_, valueX_}, {label, value}), 0);
  }

  bool layOut() {
    pageNo_ = 1;
    const int dpiX = p_.dpiX();
    const int dpiY = p_.dpiY();
    const PageMargins margins = reportMargins(dpiX, dpiY);
    leftMargin_ = margins.horizontal;
    topMargin_ = margins.vertical;
    gap_ = dpiY / 10;
    inReactionTable_ = false;
    headerPending_ = false;
    if (printing() && !p_.beginDocument()) return false;
    p_.setFont("Times New Roman", 10);
    y_ = topMargin_;
    const DialerSettings& s = in_.settings;

    // Title line with the date on the right, then the maker line.
    draw(rightEdge() - tw(in_.date), y_, in_.date);
    cellRow({{leftMargin_, printableWidth() - tw(in_.date) - columnGap(), t("PRINT_PLIK") + " " + in_.fileName}},
            gap_);
    cellRow({{leftMargin_, printableWidth(), t("PRINT_FIRMA")}}, gap_);

    std::string centre = s.smsCentre;
    // The centre of an operator button carries its name; a button without a number names nothing.
    struct Operator {
      TextKey number, caption;
    };
    const std::array<Operator, 3> operators{
        {{"NR1_SET", "OP1_SET"}, {"NR2_SET", "OP2_SET"}, {"NR3_SET", "OP3_SET"}}};
    for (const auto& [number, caption] : operators)
      if (!t(number).empty() && centre == t(number)) centre += " / " + t(caption);
    struct Value {
      TextKey key;
      std::string text;
    };
    const std::array<Value, 6> values{{
        {"PRINT_TELEFON", listText(in_.lists.phoneModels, s.phoneModel)},
        {"PRINT_PIN", s.pin},
        {"PRINT_CENTRAL_SMS", centre},
        {"PRINT_ARMED", listText(in_.lists.armingModes, s.armingMode)},
        {"PRINT_LINE7", s.line7Delayed ? t("PRINT_LINE7_T") : t("PRINT_LINE7_F")},
        {"PRINT_LINE6", s.line6AllDay ? t("PRINT_LINE6_T") : t("PRINT_LINE6_F")},
    }};

    sectionHeading("PRINT_BASIC_SET", true);
    int labels = 0;
    for (TextKey key : std::initializer_list<TextKey>{"PRINT_TELEFON", "PRINT_PIN", "PRINT_CENTRAL_SMS",
                                                      "PRINT_VOL_ARMED", "PRINT_TIME_SIGNAL", "PRINT_MAX_EVENT"})
      labels = std::max(labels, tw(t(key) + "WWW"));
    int printedLabels = 0;
    int widestValue = 0;
    for (const auto& [key, value] : values) {
      printedLabels = std::max(printedLabels, tw(t(key)));
      widestValue = std::max(widestValue, tw(value));
    }
    int labelWords = 0;
    int valueWords = 0;
    for (const auto& [key, value] : values) {
      labelWords = std::max(labelWords, widestWord(t(key)));
      valueWords = std::max(valueWords, widestWord(value));
    }
    const ColumnLevels columns{{labels, widestValue},
                               {printedLabels + columnGap(), widestValue},
                               {labelWords + columnGap(), valueWords},
                               {labelWords + columnGap(), valueWords}};
    valueX_ = leftMargin_ + fitColumns(columns, printableWidth())[0];
    for (std::size_t i = 0; i < 3; ++i) valueRow(t(values[i].key), values[i].text);

    sectionHeading("PRINT_TEST_TIME");
    testTimes();

    sectionHeading("PRINT_SP_FUN");
    for (std::size_t i = 3; i < 6; ++i) valueRow(t(values[i].key), values[i].text);

    subscriberTable();
    reactionTable();
    return true;
  }

  static std::string listText(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : std::string();
  }

  // Eight entries, four to a line across the page; on paper too narrow for
  // four, two or one to a line.
  void testTimes() {
    std::array<std::string, 8> entries;
    int widest = 0;
    for (int j = 0; j < 8; ++j) {
      entries[j] = t("PRINT_TEST") + " " + testTimeLetter(j) + ": " + in_.settings.testTimes[j];
      widest = std::max(widest, tw(entries[j]));
    }
    int perLine = 4;
    while (perLine > 1 && widest + columnGap() > printableWidth() / perLine) perLine /= 2;
    const int step = printableWidth() / perLine;
    for (int first = 0; first < 8; first += perLine) {
      std::vector<int> x;
      std::vector<std::string> texts;
      for (int k = 0; k < perLine; ++k) {
        x.push_back(leftMargin_ + k * step);
        texts.push_back(entries[first + k]);
      }
      cellRow(cellsAt(x, texts), first + perLine == 8 ? gap_ : 0);
    }
  }

  void subscriberTable() {
    sectionHeading("PRINT_AB");
    const std::string& unit = t("PRINT_TIME_SYG");
    std::vector<std::string> numbers, ringTimes, pauses, counts;
    for (const Subscriber& sub : in_.settings.subscribers) {
      numbers.push_back(sub.number);
      ringTimes.push_back(std::to_string(sub.ringTime) + unit);
      pauses.push_back(std::to_string(sub.pauseTime) + unit);
      counts.push_back(std::to_string(sub.repeatCount));
    }
    const int gap = columnGap();
    const int lp = std::max(widestWord(t("PRINT_LP")), tw("8"));
    const int numberWord = widestWord(t("PRINT_AB_TELEFON"));
    const int number = std::max(numberWord, widestOf(numbers));
    // Times and counts are short: no level cuts them.
    const int ring = std::max(widestWord(t("PRINT_AB_TIME_CALL")), widestOf(ringTimes));
    const int pause = std::max(widestWord(t("PRINT_AB_TIME_BREAK")), widestOf(pauses));
    const int count = std::max(widestWord(t("PRINT_AB_COUNT")), widestOf(counts));
    // A number longer than the editor allows (from a file) widens its column.
    const ColumnLevels columns{
        {tw(t("PRINT_LP") + "WWW"), std::max({tw("+88888888888WWW"), tw(t("PRINT_AB_TELEFON") + "WWW"), number + gap}),
         std::max(tw("Czas dzwonieniaWWW"), tw(t("PRINT_AB_TIME_CALL") + "WWW")),
         std::max(tw("Czas przerwyWWW"), tw(t("PRINT_AB_TIME_BREAK") + "WWW")),
         std::max(tw(t("PRINT_AB_COUNT")), widestOf(counts))},
        {lp + gap, number + gap, ring + gap, pause + gap, count},
        {lp + gap, std::max(numberWord, widestWordOf(numbers)) + gap, ring + gap, pause + gap, count},
        {lp + gap, numberWord + gap, ring + gap, pause + gap, count}};
    const std::vector<int> x = columnsFrom(fitColumns(columns, printableWidth()));

    cellRow(cellsAt(x, {t("PRINT_LP"), t("PRINT_AB_TELEFON"), t("PRINT_AB_TIME_CALL"), t("PRINT_AB_TIME_BREAK"),
                        t("PRINT_AB_COUNT")}),
            0);
    for (std::size_t n = 1; n <= numbers.size(); ++n)
      cellRow(cellsAt(x, {std::to_string(n), numbers[n - 1], ringTimes[n - 1], pauses[n - 1], counts[n - 1]}),
              n == numbers.size() ? gap_ : 0);
  }

  void reactionTable() {
    // Widest of the title and the list's first `count` items (an absent item
    // counts as empty), each followed by `pad`.
    auto widest = [&](TextKey title, const std::vector<std::string>& items, std::size_t count,
                      const std::string& pad) {
      std::vector<std::string> texts{t(title) + pad};
      for (std::size_t i = 0; i < count; ++i) texts.push_back((i < items.size() ? items[i] : std::string()) + pad);
      return widestOf(texts);
    };
    const std::size_t events = in_.lists.events.size();
    const std::size_t reactions = in_.lists.reactions.size();
    // Squeezed, a column is as wide as the widest word of its title and the widest of its texts printed.
    std::array<std::vector<std::string>, 3> used;
    for (const ReactionRow& row : in_.settings.reactions)
      if (!row.event.empty()) {
        used[0].push_back(row.event);
        used[1].push_back(row.reaction);
        used[2].push_back(row.target);
      }
    const int gap = columnGap();
    const int lp = std::max(widestWord(t("PRINT_LP")), tw("64")) + gap;
    std::array<int, 3> titleWords{};
    const std::array<TextKey, 3> titles{"PRINT_RE_EVENT", "PRINT_RE_RECTION", "PRINT_RE_TELEFON"};
    for (std::size_t i = 0; i < 3; ++i) titleWords[i] = widestWord(t(titles[i]));
    ColumnLevels columns{{tw("LPWW"), widest(titles[0], in_.lists.events, events, "WWW"),
                          widest(titles[1], in_.lists.reactions, reactions, "WWW"),
                          widest(titles[2], in_.targetList, 8, "WWW")},
                         {lp}, {lp}, {lp}};
    for (std::size_t i = 0; i < 3; ++i) {
      columns.texts.push_back(std::max(titleWords[i], widestOf(used[i])) + gap);
      columns.words.push_back(std::max(titleWords[i], widestWordOf(used[i])) + gap);
      columns.titles.push_back(titleWords[i] + gap);
    }
    // The SMS column takes the rest of the line, but wants at least a third
    // of it: long numbers in the target list or narrow paper narrow the other
    // columns, whose texts then wrap. To keep an event's or a number's words
    // whole it gives up room down to a quarter of the line (or its title's
    // widest word): narrower, the longest text of the row becomes a ribbon.
    const int smsFloor = std::max(printableWidth() / 4, widestWord(t("PRINT_RE_SMS")));
    reaX_ = columnsFrom(fitColumnsBeside(columns, printableWidth() / 3, smsFloor, printableWidth()));
    inReactionTable_ = true;
    headerPending_ = true;

    for (int r = 1; r <= kReactionRowCount; ++r) {
      const ReactionRow& row = in_.settings.reactions[r - 1];
      if (row.event.empty()) continue;
      cellRow(cellsAt(reaX_, {std::to_string(r), row.event, row.reaction, row.target, row.smsText}, true), 0);
    }
  }

  // Before a line is drawn: past the bottom margin line a new page begins,
  // and the reaction heading and column titles head the table on every page
  // it reaches. Only a line to draw begins a page, so a report that ends at
  // the foot of a page has no page of its footer alone.
  void startLine() {
    if (y_ > bottomLine()) {
      if (printing()) {
        footer();
        p_.newPage();
      }
      headerPending_ = inReactionTable_;
      if (!printing()) ++pageCount_;
      ++pageNo_;
      y_ = topMargin_;
    }
    if (!headerPending_) return;
    headerPending_ = false;
    heading(t("PRINT_RE"));
    y_ += th(t("PRINT_RE")) + p_.dpiY() / 5;
    cellRow(cellsAt(reaX_, {t("PRINT_LP"), t("PRINT_RE_EVENT"), t("PRINT_RE_RECTION"), t("PRINT_RE_TELEFON"),
                            t("PRINT_RE_SMS")}),
            0, false);
  }

  void sectionHeading(TextKey key, bool wide = false) {
    startLine();
    heading(t(key), wide);
    y_ += th(t(key)) + gap_;
  }

  const ReportInput& in_;
  Printer& p_;
  int pass_ = 0;
  int pageNo_ = 1;
  int pageCount_ = 1;
  int leftMargin_ = 0;
  int topMargin_ = 0;
  int gap_ = 0;
  int y_ = 0;
  int valueX_ = 0;
  std::vector<int> reaX_;  // left edges of the reaction table's five columns
  bool inReactionTable_ = false;
  bool headerPending_ = false;
};

}  // namespace

bool printSettingsReport(const ReportInput& input, Printer& printer) { return ReportLayout(input, printer).run(); }

}  // namespace daverar
