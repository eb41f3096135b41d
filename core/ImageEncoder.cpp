#include "core/ImageEncoder.h"

#include <string>

namespace daverar {

using namespace layout;
using Editor = FocusTarget::Editor;

bool isDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isPhoneNumber(std::string_view text) {
  return (text.size() == 12 || text.size() == 13) && text[0] == '+' && isDigits(text.substr(1));
}

bool isValidTime(std::string_view text) {
  if (text.size() != 5) return false;
  std::string hours(text.substr(0, 2));
  if (hours[0] == ' ') hours[0] = '0';
  const std::string_view minutes = text.substr(3, 2);
  if (!isDigits(hours) || !isDigits(minutes)) return false;
  return std::stoi(hours) <= 23 && std::stoi(std::string(minutes)) <= 59;
}

namespace {

using Header = ImageHeader<DeviceImage>;

class Encoder {
 public:
  Encoder(const DialerSettings& s, const ItemLists& lists, const TextTable& texts, DeviceImage& image)
      : s_(s), lists_(lists), texts_(texts), image_(image) {}

  std::optional<OperatorMessage> run() {
    clear();
    if (auto f = writePassword()) return f;
    if (auto f = writeHeader()) return f;
    if (auto f = writePin()) return f;
    if (!isPhoneNumber(s_.smsCentre)) return fail(texts_.text("MSG_D_CEN"), {Editor::kSmsCentre});
    SmsCentreRecord{image_}.setNumber(s_.smsCentre);
    if (auto f = writeTimings()) return f;
    for (int r = 1; r <= kReactionRowCount; ++r)
      if (auto f = writeRow(r)) return f;
    if (auto f = checkTimeOrder()) return f;
    if (auto f = checkTimeGaps()) return f;
    return std::nullopt;
  }

 private:
  std::optional<OperatorMessage> fail(const std::string& text, FocusTarget focus) const {
    return OperatorMessage{text, texts_.text("MSG_D"), focus};
  }
  std::string withRow(TextKey key, int r) const { return texts_.text(key) + " " + std::to_string(r); }

  void clear() {
    image_.bytes.fill(0);
    for (int j = 0; j < kTestTimeCount; ++j) TestTimeWord{image_, j}.clear();
  }

  static bool inRange(int value, IntRange range) { return value >= range.min && value <= range.max; }

  // The dialer skips a scrambled zero byte when it checks the password, and
  // would then refuse every read and verify: such a password is not sent.
  std::optional<OperatorMessage> writePassword() {
    if (const int p = lostPasswordCharacter(s_.password); p > 0)
      return fail(texts_.text("MSG_D_HASLO_ZNAK") + " " + std::to_string(p), {Editor::kPassword});
    PasswordField{image_}.setText(s_.password);
    return std::nullopt;
  }

  // The settings may hold anything their code put there; a value that names
  // no list entry or lies outside its editor's range is refused, never
  // wrapped into a byte that the dialer would take for another value. The
  // signalling and output 3 times have no editor shown, so nothing is focused.
  std::optional<OperatorMessage> writeHeader() {
    const int phoneModels = static_cast<int>(lists_.phoneModels.size());
    if (s_.phoneModel < 0 || s_.phoneModel >= phoneModels || s_.phoneModel > Header::Limit::kPhoneModel)
      return fail(texts_.text("MSG_D_MODEL"), {Editor::kPhoneModel});
    const int armingModes = static_cast<int>(lists_.armingModes.size());
    if (s_.armingMode < 0 || s_.armingMode >= armingModes || s_.armingMode > Header::Limit::kArmingMode)
      return fail(texts_.text("MSG_D_UZB"), {Editor::kArmingMode});
    if (!inRange(s_.maxEventsPerHour, kMaxEventsRange)) return fail(texts_.text("MSG_D_ME"), {Editor::kMaxEvents});
    if (!inRange(s_.signalTime, kSignalTimeRange)) return fail(texts_.text("MSG_D_SYR"), {});
    if (!inRange(s_.out3Time, kOut3TimeRange)) return fail(texts_.text("MSG_D_WY3"), {});

    Header header{image_};
    header.setPhoneModel(s_.phoneModel);
    header.setConstants();
    header.setLine7Delayed(s_.line7Delayed);
    header.setLine6AllDay(s_.line6AllDay);
    header.setArmingMode(static_cast<ArmingMode>(s_.armingMode));
    header.setSignalTime(s_.signalTime);
    header.setMaxEventsPerHour(s_.maxEventsPerHour);
    header.setOut3Time(s_.out3Time);
    return std::nullopt;
  }

  std::optional<OperatorMessage> writePin() {
    if (!isDigits(s_.pin)) return fail(texts_.text("MSG_D_PIN"), {Editor::kPin});
    // A longer PIN would not fit its eight bytes; it is refused rather than cut.
    if (s_.pin.size() > static_cast<std::size_t>(kPinStoredDigits))
      return fail(texts_.text("MSG_D_PIN_LEN"), {Editor::kPin});
    PinField{image_}.setText(s_.pin);
    return std::nullopt;
  }

  std::optional<OperatorMessage> writeTimings() {
    for (int k = 1; k <= kSubscriberCount; ++k) {
      const Subscriber& sub = s_.subscribers[k - 1];
      const std::string n = " " + std::to_string(k);
      if (!inRange(sub.ringTime, kRingTimeRange)) return fail(texts_.text("MSG_D_TR") + n, {Editor::kRingTime, 0, k});
      if (!inRange(sub.pauseTime, kPauseTimeRange))
        return fail(texts_.text("MSG_D_TB") + n, {Editor::kPauseTime, 0, k});
      if (!inRange(sub.repeatCount, kRepeatCountRange))
        return fail(texts_.text("MSG_D_TC") + n, {Editor::kRepeatCount, 0, k});
      TimingRecord timing{image_, k};
      timing.setRingTime(sub.ringTime);
      timing.setPauseTime(sub.pauseTime);
      timing.setRepeatCount(sub.repeatCount);
    }
    return std::nullopt;
  }

  std::optional<OperatorMessage> writeRow(int r) {
    const ReactionRow& row = s_.reactions[r - 1];
    const int reaction = lookupListText(lists_.reactions, row.reaction);
    if (row.reaction.empty() || reaction == kNoReactionPosition) return std::nullopt;  // nothing to encode
    // A reaction text that is no list entry (from a file written under other
    // texts) has no code the dialer knows.
    const std::optional<ReactionCode> reactionCode = reactionCodeAt(reaction);
    if (!reactionCode) return fail(withRow("MSG_D_WAR", r), {Editor::kRow, r});

    ReactionRecord record{image_, r};
    if (sendsSmsText(*reactionCode)) {
      if (row.smsText.empty()) return fail(withRow("MSG_D_SMS", r), {Editor::kRow, r});
      // Longer texts (only from a file) would disagree with the dialer's slot and length bytes.
      if (row.smsText.size() > kSmsTextMaxLength) return fail(withRow("MSG_D_SMS_LEN", r), {Editor::kRow, r});
      const std::string text = replacePolishLetters(row.smsText);
      record.setSmsTextLength(static_cast<int>(text.size()));
      SmsSlot{image_, r}.setText(text);
    }

    if (row.target.empty()) return fail(withRow("MSG_D_AB", r), {Editor::kRow, r});
    // Only the digit after the two-letter prefix names the subscriber.
    const char digit = row.target.size() >= 3 ? row.target[2] : '\0';
    if (digit < '1' || digit > '0' + kSubscriberCount) return fail(withRow("MSG_D_AB", r), {Editor::kRow, r});
    const int k = digit - '0';
    const std::string& number = s_.subscribers[k - 1].number;
    if (!isPhoneNumber(number))
      return fail(withRow("MSG_D_TEL", r), {Editor::kSubscriberNumber, r, k});
    SubscriberNumberRecord{image_, k}.setNumber(number);
    record.setTarget(k);

    const std::optional<EventCode> eventCode = eventCodeAt(lookupListText(lists_.events, row.event));
    if (!eventCode) return fail(withRow("MSG_D_WAR", r), {Editor::kRowEvent, r});
    record.setEvent(*eventCode);
    record.setReaction(*reactionCode);

    if (const int j = testTimeOf(*eventCode); j >= 0) {
      if (!isValidTime(s_.testTimes[j])) return fail(withRow("MSG_D_TIME", r), {Editor::kTestTime, r, 0, j});
      TestTimeWord{image_, j}.setText(s_.testTimes[j]);
    }
    return std::nullopt;
  }

  // Each valid time must come after the one before it. The words are read
  // from the image, where a time that no row uses is still not programmed.
  std::optional<OperatorMessage> checkTimeOrder() {
    for (int later = 1; later < kTestTimeCount; ++later) {
      const int earlier = later - 1;
      if (!isValidTime(s_.testTimes[earlier]) || !isValidTime(s_.testTimes[later])) continue;
      if (TestTimeWord{image_, later}.minutes() > TestTimeWord{image_, earlier}.minutes()) continue;
      const std::string text = texts_.text("MSG_D_T1") + " \"" + testTimeLetter(later) + "\" " +
                               texts_.text("MSG_D_T2") + " \"" + testTimeLetter(earlier) + "\"";
      return fail(text, {Editor::kTestTime, 0, 0, later});
    }
    return std::nullopt;
  }

  // No empty time may stand before a filled one.
  std::optional<OperatorMessage> checkTimeGaps() {
    for (int x = 0; x < kTestTimeCount - 1; ++x) {
      if (isValidTime(s_.testTimes[x])) continue;
      for (int later = x + 1; later < kTestTimeCount; ++later) {
        if (!isValidTime(s_.testTimes[later])) continue;
        const std::string text =
            texts_.text("MSG_D_T1") + " \"" + testTimeLetter(x) + "\" " + texts_.text("MSG_D_T3");
        return fail(text, {Editor::kTestTime, 0, 0, x});
      }
    }
    return std::nullopt;
  }

  const DialerSettings& s_;
  const ItemLists& lists_;
  const TextTable& texts_;
  DeviceImage& image_;
};

}  // namespace

std::optional<OperatorMessage> encodeImage(const DialerSettings& settings, const ItemLists& lists,
                                         const TextTable& texts, DeviceImage& image) {
  return Encoder(settings, lists, texts, image).run();
}

}  // namespace daverar
