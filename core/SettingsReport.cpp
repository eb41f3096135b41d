#include "core/SettingsReport.h"

#include <algorithm>
#include <array>

namespace daverar {

SmsLineSplit splitSmsLine(std::string_view text, int width, Printer& printer) {
  if (printer.textWidth(text) < width) return {std::string(text), {}, false};
  std::size_t n = text.size();
  while (n > 1 && printer.textWidth(text.substr(0, n)) > width) --n;
  return {std::string(text.substr(0, n)), std::string(text.substr(n)), true};
}

namespace {

class ReportLayout {
 public:
  ReportLayout(const ReportInput& in, Printer& p) : in_(in), p_(p) {}

  void run() {
    pageCount_ = 1;
    for (pass_ = 0; pass_ <= 1; ++pass_) layOut();
    pass_ = 1;  // still printing: the footer of the last page
    // The last page's footer stands on the bottom margin line.
    if (y_ < p_.pageHeight() - topMargin_) y_ = p_.pageHeight() - topMargin_;
    footer();
    p_.endDocument();
  }

 private:
  const std::string& t(std::string_view key) const { return in_.texts.text(key); }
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

  // A text centred on the page with a line on each side; the first heading
  // keeps its lines as far apart as "W" + text + "W" would.
  void heading(const std::string& s, bool wide = false) {
    const int pw = p_.pageWidth();
    const int x = (pw - tw(s)) / 2;
    draw(x, y_, s);
    const int lineY = y_ + th(s) / 2;
    int left = x, right = x + tw(s);
    if (wide) {
      const std::string w = "W" + s + "W";
      left = (pw - tw(w)) / 2;
      right = left + tw(w);
    }
    line(leftMargin_, lineY, left - 10, lineY);
    line(right + 10, lineY, pw - leftMargin_, lineY);
  }

  void footer() {
    heading(t("PRINT_STRONA") + " " + std::to_string(pageNo_) + " " + t("PRINT_Z") + " " + std::to_string(pageCount_));
  }

  void valueRow(const std::string& label, const std::string& value) {
    draw(leftMargin_, y_, label);
    draw(valueX_, y_, value);
    y_ += th(value);
  }

  void layOut() {
    pageNo_ = 1;
    const int dpiX = p_.dpiX();
    const int dpiY = p_.dpiY();
    leftMargin_ = dpiX / 2;
    topMargin_ = dpiY / 2;
    gap_ = dpiY / 10;
    if (printing()) p_.beginDocument();
    p_.setFont("Times New Roman", 10);
    y_ = topMargin_;
    const int pw = p_.pageWidth();
    const DialerSettings& s = in_.settings;

    // Title line with the date on the right, then the maker line.
    draw(leftMargin_, y_, t("PRINT_PLIK") + " " + in_.fileName);
    draw(pw - leftMargin_ - tw(in_.date), y_, in_.date);
    y_ += th(in_.date) + gap_;
    draw(leftMargin_, y_, t("PRINT_FIRMA"));
    y_ += th(t("PRINT_FIRMA")) + gap_;

    heading(t("PRINT_BASIC_SET"), true);
    y_ += th(t("PRINT_BASIC_SET")) + gap_;
    valueX_ = 0;
    for (const char* key : {"PRINT_TELEFON", "PRINT_PIN", "PRINT_CENTRAL_SMS", "PRINT_VOL_ARMED", "PRINT_TIME_SIGNAL",
                            "PRINT_MAX_EVENT"})
      valueX_ = std::max(valueX_, tw(t(key) + "WWW"));
    valueX_ += leftMargin_;
    valueRow(t("PRINT_TELEFON"), listText(in_.lists.phoneModels, s.phoneModel));
    valueRow(t("PRINT_PIN"), s.pin);
    std::string centre = s.smsCentre;
    // The centre of an operator button carries its name; a button without a number names nothing.
    const std::array<std::pair<const char*, const char*>, 3> operators{
        {{"NR1_SET", "OP1_SET"}, {"NR2_SET", "OP2_SET"}, {"NR3_SET", "OP3_SET"}}};
    for (const auto& [number, caption] : operators)
      if (!t(number).empty() && centre == t(number)) centre += " / " + t(caption);
    valueRow(t("PRINT_CENTRAL_SMS"), centre);

    heading(t("PRINT_TEST_TIME"));
    y_ += th(t("PRINT_TEST_TIME")) + gap_;
    const int quarter = (pw - 2 * leftMargin_) / 4;
    for (int half = 0; half < 2; ++half) {
      std::string last;
      for (int k = 0; k < 4; ++k) {
        const int j = half * 4 + k;
        last = t("PRINT_TEST") + " " + static_cast<char>('A' + j) + ": " + s.testTimes[j];
        draw(leftMargin_ + k * quarter, y_, last);
      }
      y_ += th(last) + (half == 1 ? gap_ : 0);
    }

    heading(t("PRINT_SP_FUN"));
    y_ += th(t("PRINT_SP_FUN")) + gap_;
    valueRow(t("PRINT_ARMED"), listText(in_.lists.armingModes, s.armingMode));
    valueRow(t("PRINT_LINE7"), s.line7Delayed ? t("PRINT_LINE7_T") : t("PRINT_LINE7_F"));
    valueRow(t("PRINT_LINE6"), s.line6AllDay ? t("PRINT_LINE6_T") : t("PRINT_LINE6_F"));

    subscriberTable();
    reactionTable();
  }

  static std::string listText(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : std::string();
  }

  void subscriberTable() {
    heading(t("PRINT_AB"));
    y_ += th(t("PRINT_AB")) + gap_;
    std::array<int, 5> x{};
    x[0] = leftMargin_;
    x[1] = x[0] + tw(t("PRINT_LP") + "WWW");
    x[2] = x[1] + std::max(tw("+88888888888WWW"), tw(t("PRINT_AB_TELEFON") + "WWW"));
    x[3] = x[2] + std::max(tw("Czas dzwonieniaWWW"), tw(t("PRINT_AB_TIME_CALL") + "WWW"));
    x[4] = x[3] + std::max(tw("Czas przerwyWWW"), tw(t("PRINT_AB_TIME_BREAK") + "WWW"));

    auto row = [&](const std::array<std::string, 5>& cells, int after) {
      for (int c = 0; c < 5; ++c) draw(x[c], y_, cells[c]);
      y_ += th(cells[4]) + after;
    };
    row({t("PRINT_LP"), t("PRINT_AB_TELEFON"), t("PRINT_AB_TIME_CALL"), t("PRINT_AB_TIME_BREAK"), t("PRINT_AB_COUNT")}, 0);
    const std::string& unit = t("PRINT_TIME_SYG");
    for (int n = 1; n <= kSubscriberCount; ++n) {
      const Subscriber& sub = in_.settings.subscribers[n - 1];
      row({std::to_string(n), sub.number, std::to_string(sub.ringTime) + unit, std::to_string(sub.pauseTime) + unit,
           std::to_string(sub.repeatCount)},
          n == kSubscriberCount ? gap_ : 0);
    }
  }

  void reactionTable() {
    auto widest = [&](const std::string& title, const std::vector<std::string>& items, std::size_t count) {
      int w = tw(title + "WWW");
      for (std::size_t i = 0; i < count; ++i) w = std::max(w, tw((i < items.size() ? items[i] : std::string()) + "WWW"));
      return w;
    };
    reaX_[0] = leftMargin_ + tw("LPWW");
    reaX_[1] = reaX_[0] + widest(t("PRINT_RE_EVENT"), in_.lists.events, in_.lists.events.size());
    reaX_[2] = reaX_[1] + widest(t("PRINT_RE_RECTION"), in_.lists.reactions, in_.lists.reactions.size());
    reaX_[3] = reaX_[2] + widest(t("PRINT_RE_TELEFON"), in_.targetList, 8);
    headerPending_ = true;

    const int smsWidth = p_.pageWidth() - leftMargin_ - reaX_[3];
    for (int r = 1; r <= kReactionRowCount; ++r) {
      const ReactionRow& row = in_.settings.reactions[r - 1];
      if (row.event.empty()) continue;
      checkPageBreak();
      draw(leftMargin_, y_, std::to_string(r));
      draw(reaX_[0], y_, row.event);
      draw(reaX_[1], y_, row.reaction);
      draw(reaX_[2], y_, row.target);
      std::string text = row.smsText;
      for (;;) {
        SmsLineSplit split = splitSmsLine(text, smsWidth, p_);
        draw(reaX_[3], y_, split.line);
        y_ += th("X");
        checkPageBreak();
        if (!split.remains) break;
        text = std::move(split.rest);
      }
    }
  }

  // Past the bottom margin line a new page begins; the reaction heading and
  // column titles head the table on every page it reaches.
  void checkPageBreak() {
    if (y_ > p_.pageHeight() - topMargin_) {
      if (printing()) {
        footer();
        p_.newPage();
      }
      headerPending_ = true;
      if (!printing()) ++pageCount_;
      ++pageNo_;
      y_ = topMargin_;
    }
    if (!headerPending_) return;
    heading(t("PRINT_RE"));
    y_ += th(t("PRINT_RE")) + p_.dpiY() / 5;
    draw(leftMargin_, y_, t("PRINT_LP"));
    draw(reaX_[0], y_, t("PRINT_RE_EVENT"));
    draw(reaX_[1], y_, t("PRINT_RE_RECTION"));
    draw(reaX_[2], y_, t("PRINT_RE_TELEFON"));
    draw(reaX_[3], y_, t("PRINT_RE_SMS"));
    y_ += th("X");
    headerPending_ = false;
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
  std::array<int, 4> reaX_{};
  bool headerPending_ = false;
};

}  // namespace

void printSettingsReport(const ReportInput& input, Printer& printer) { ReportLayout(input, printer).run(); }

}  // namespace daverar
