#include "core/SettingsFile.h"

#include <algorithm>

#include "core/TextLines.h"

namespace daverar {

namespace {

constexpr char kCrLf[] = "\r\n";

class Writer {
 public:
  // A control byte in a value (only code can put one there) would end the
  // line early or the data altogether: it is written as the replacement.
  void line(std::string_view value) {
    out_ += settingsFileKeys()[index_++];
    out_ += '=';
    out_ += replaceControlBytes(value);
    out_ += kCrLf;
  }
  void line(int value) { line(std::to_string(value)); }
  void flag(bool value) { line(value ? "1" : "0"); }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
  std::size_t index_ = 0;
};

// Lines by position; every line asked for past the end of the data is empty.
class Reader {
 public:
  explicit Reader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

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

  // The next line as a number into `field`, or why it is none.
  std::optional<SettingsFileError> nextNumber(int& field) {
    const bool present = index_ < lines_.size();
    const int line = static_cast<int>(index_) + 1;
    const std::string text = next();
    if (!present) return SettingsFileError{SettingsFileError::Kind::kMissingLine, line, text};
    const auto value = parseDecimalInteger(text);
    if (!value) return SettingsFileError{SettingsFileError::Kind::kNotANumber, line, text};
    field = *value;
    return std::nullopt;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t index_ = 0;
};

// A saved file holds its keys and no NUL byte (the writer puts none in a
// text). Only the data before an end-of-file byte counts, as for the reader;
// a file with misspelt keys still opens as long as one key is right.
bool looksLikeSettingsFile(std::string_view data, const std::vector<std::string>& lines) {
  if (auto eof = data.find('\x1A'); eof != std::string_view::npos) data = data.substr(0, eof);
  if (data.find('\0') != std::string_view::npos) return false;
  const auto& keys = settingsFileKeys();
  return std::any_of(lines.begin(), lines.end(), [&keys](const std::string& line) {
    const auto eq = line.find('=');
    return eq != std::string::npos && std::find(keys.begin(), keys.end(), line.substr(0, eq)) != keys.end();
  });
}

}  // namespace

const std::array<std::string, kSettingsFileLines>& settingsFileKeys() {
  static const std::array<std::string, kSettingsFileLines> keys = [] {
    std::array<std::string, kSettingsFileLines> k;
    std::size_t i = 0;
    for (const char* key : {"TELEFON", "PIN", "CENTRUM"}) k[i++] = key;
    for (int j = 0; j < kTestTimeCount; ++j) k[i++] = std::string("CZAS_") + testTimeLetter(j);
    for (const char* key : {"UZBROJENIE", "LIN7", "LIN6", "GLOSNE", "WY3", "TIME_OUT3", "MAXEVENT", "CZASSYRENY"})
      k[i++] = key;
    for (int n = 1; n <= kSubscriberCount; ++n)
      for (const char* key : {"ABONENT", "PRZEZ", "PRZERWA", "ILERAZY", "KONIECSYGNALIZACJI"})
        k[i++] = key + std::to_string(n);
    for (int r = 1; r <= kReactionRowCount; ++r)
      for (const char* key : {"WARUNEK", "REAKCJA", "CLIP", "SMS"}) k[i++] = key + std::to_string(r);
    return k;
  }();
  return keys;
}

std::string settingsFileErrorText(const SettingsFileError& error, const TextTable& texts) {
  using Kind = SettingsFileError::Kind;
  if (error.kind == Kind::kNotSettingsFile) return texts.text("MSG_F_MVL_NOT");
  const std::string where = texts.text("MSG_F_MVL_LINE") + " " + std::to_string(error.line) + ", " +
                            settingsFileKeys()[static_cast<std::size_t>(error.line - 1)] + ": ";
  if (error.kind == Kind::kMissingLine) return where + texts.text("MSG_F_MVL_CUT");
  return where + "'" + error.value + "' " + texts.text("MSG_F_MVL_NUMBER");
}

std::string writeSettingsFile(const DialerSettings& s, const ItemLists& lists) {
  Writer w;
  const bool hasModel = s.phoneModel >= 0 && s.phoneModel < static_cast<int>(lists.phoneModels.size());
  w.line(hasModel ? lists.phoneModels[static_cast<std::size_t>(s.phoneModel)] : std::string());
  w.line(s.pin);
  w.line(s.smsCentre);
  for (const std::string& time : s.testTimes) w.line(time);
  w.line(s.armingMode);
  w.flag(s.line7Delayed);
  w.flag(s.line6AllDay);
  w.flag(s.loudArming);
  w.flag(s.out3Timed);
  w.line(s.out3Time);
  w.line(s.maxEventsPerHour);
  w.line(s.signalTime);
  for (const Subscriber& sub : s.subscribers) {
    w.line(sub.number);
    w.line(sub.ringTime);
    w.line(sub.pauseTime);
    w.line(sub.repeatCount);
    w.flag(sub.endSignalling);
  }
  for (const ReactionRow& row : s.reactions) {
    w.line(row.event);
    w.line(row.reaction);
    w.line(row.target);
    w.line(row.smsText);
  }
  return w.take();
}

std::optional<SettingsFileError> readSettingsFile(std::string_view data, DialerSettings& s, const ItemLists& lists) {
  std::vector<std::string> lines = splitTextLines(data);
  if (!looksLikeSettingsFile(data, lines)) return SettingsFileError{SettingsFileError::Kind::kNotSettingsFile, 0, {}};
  Reader r(std::move(lines));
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
  if (auto error = r.nextNumber(s.maxEventsPerHour)) return error;
  r.next();  // signalling time, kept as well

  for (Subscriber& sub : s.subscribers) {
    sub.number = r.next();
    for (int* field : {&sub.ringTime, &sub.pauseTime, &sub.repeatCount})
      if (auto error = r.nextNumber(*field)) return error;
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
