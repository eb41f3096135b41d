#include "core/SettingsFile.h"

#include "core/TextLines.h"

namespace daverar {

namespace {

constexpr char kCrLf[] = "\r\n";

class Writer {
 public:
  // A control byte in a value (only code can put one there) would end the
  // line early or the data altogether: it is written as the replacement.
  void line(std::string_view key, std::string_view value) {
    out_ += key;
    out_ += '=';
    out_ += replaceControlBytes(value);
    out_ += kCrLf;
  }
  void line(std::string_view key, int value) { line(key, std::to_string(value)); }
  void flag(std::string_view key, bool value) { line(key, value ? "1" : "0"); }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Lines by position; every line asked for past the end of the data is empty.
class Reader {
 public:
  explicit Reader(std::string_view data) : lines_(splitTextLines(data)) {}

  // The value: everything after the first "=", or the whole line without one.
  // A lone LF or another control byte in it comes in as the replacement, as
  // the writer would write it: other programs take an LF for a line end.
  std::string next() {
    const std::string line = index_ < lines_.size() ? lines_[index_] : std::string();
    ++index_;
    const auto eq = line.find('=');
    return replaceControlBytes(eq == std::string::npos ? line : line.substr(eq + 1));
  }
  bool nextFlag() { return next() == "1"; }

 private:
  std::vector<std::string> lines_;
  std::size_t index_ = 0;
};

std::string notAnInteger(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

}  // namespace

std::string writeSettingsFile(const DialerSettings& s, const ItemLists& lists) {
  Writer w;
  const bool hasModel = s.phoneModel >= 0 && s.phoneModel < static_cast<int>(lists.phoneModels.size());
  w.line("TELEFON", hasModel ? lists.phoneModels[static_cast<std::size_t>(s.phoneModel)] : std::string());
  w.line("PIN", s.pin);
  w.line("CENTRUM", s.smsCentre);
  for (int j = 0; j < kTestTimeCount; ++j) w.line(std::string("CZAS_") + testTimeLetter(j), s.testTimes[j]);
  w.line("UZBROJENIE", s.armingMode);
  w.flag("LIN7", s.line7Delayed);
  w.flag("LIN6", s.line6AllDay);
  w.flag("GLOSNE", s.loudArming);
  w.flag("WY3", s.out3Timed);
  w.line("TIME_OUT3", s.out3Time);
  w.line("MAXEVENT", s.maxEventsPerHour);
  w.line("CZASSYRENY", s.signalTime);
  for (int n = 1; n <= kSubscriberCount; ++n) {
    const Subscriber& sub = s.subscribers[n - 1];
    const std::string i = std::to_string(n);
    w.line("ABONENT" + i, sub.number);
    w.line("PRZEZ" + i, sub.ringTime);
    w.line("PRZERWA" + i, sub.pauseTime);
    w.line("ILERAZY" + i, sub.repeatCount);
    w.flag("KONIECSYGNALIZACJI" + i, sub.endSignalling);
  }
  for (int r = 1; r <= kReactionRowCount; ++r) {
    const ReactionRow& row = s.reactions[r - 1];
    const std::string i = std::to_string(r);
    w.line("WARUNEK" + i, row.event);
    w.line("REAKCJA" + i, row.reaction);
    w.line("CLIP" + i, row.target);
    w.line("SMS" + i, row.smsText);
  }
  return w.take();
}

std::optional<std::string> readSettingsFile(std::string_view data, DialerSettings& s, const ItemLists& lists) {
  Reader r(data);
  s.phoneModel = lookupListText(lists.phoneModels, r.next());
  s.pin = r.next();
  s.smsCentre = r.next();
  for (std::string& time : s.testTimes) time = r.next();
  // Values as the file holds them; the document brings them into their
  // ranges and lists as they enter it.
  s.armingMode = parseDecimalInteger(r.next()).value_or(0);
  s.line7Delayed = r.nextFlag();
  s.line6AllDay = r.nextFlag();
  r.next();  // loud arming, output 3 and its time are kept as they are
  r.next();
  r.next();
  const std::string maxEvents = r.next();
  const auto maxValue = parseDecimalInteger(maxEvents);
  if (!maxValue) return notAnInteger(maxEvents);
  s.maxEventsPerHour = *maxValue;
  r.next();  // signalling time, kept as well

  for (Subscriber& sub : s.subscribers) {
    sub.number = r.next();
    for (int* field : {&sub.ringTime, &sub.pauseTime, &sub.repeatCount}) {
      const std::string text = r.next();
      const auto value = parseDecimalInteger(text);
      if (!value) return notAnInteger(text);
      *field = *value;
    }
    sub.endSignalling = r.nextFlag();
  }
  for (ReactionRow& row : s.reactions) {
    row.event = r.next();
    row.reaction = r.next();
    row.target = r.next();
    row.smsText = r.next();
  }
  return std::nullopt;
}

}  // namespace daverar
