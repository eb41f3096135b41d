#include "core/ImageEncoder.h"

#include <array>
#include <string>

#include "core/ProgrammedSettings.h"
#include "core/TransferProgress.h"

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

// Whether a run ends at the first refusal, as programming does, or goes on
// to every problem, as the check of the settings does. Both run the same
// checks in the same order, so the check's first problem is Program's refusal.
enum class Mode { kFirstRefusal, kEveryProblem };

class Encoder {
 public:
  Encoder(const DialerSettings& s, const ItemLists& lists, const TextTable& texts, DeviceImage& image, Mode mode)
      : s_(s), lists_(lists), texts_(texts), image_(image), mode_(mode) {}

  // Each step answers true when the encoding ends there.
  void run() {
    clear();
    if (writePassword() || writeHeader() || writePin() || writeSmsCentre() || writeTimings()) return;
    for (int r = 1; r <= kReactionRowCount; ++r)
      if (writeRow(r)) return;
    if (checkTimeOrder() || checkTimeGaps()) return;
  }

  const std::vector<OperatorMessage>& problems() const { return problems_; }

  // After a run that went on to every problem: the settings that will not
  // reach the dialer, in the order a verification compares them, judged by
  // the same rules a verification uses to explain a difference.
  std::vector<Finding> notes(std::string_view numberPrefix) const {
    std::vector<Finding> notes;
    // Marked as notes where a list shows them beside the problems.
    auto note = [this, &notes](std::string text, FocusTarget focus) {
      notes.push_back({Finding::Kind::kNote, std::move(text), {}, {}, texts_.text("MSG_N"), focus});
    };
    // A number record is written only for a subscriber that some row calls;
    // the dialer reads back an unset one as the bare prefix.
    for (int k = 1; k <= kSubscriberCount; ++k)
      if (!subscriberIsCalled(s_, lists_, k) && s_.subscribers[k - 1].number != numberPrefix)
        note(texts_.text("MSG_N_TN") + " " + std::to_string(k), {Editor::kSubscriberNumber, 0, k});
    for (int r = 1; r <= kReactionRowCount; ++r) {
      const ReactionRow& row = s_.reactions[r - 1];
      if (!rowIsProgrammed(row, lists_)) {
        if (!row.event.empty() || !row.target.empty() || !row.smsText.empty())
          note(withRow("MSG_N_LR", r), {Editor::kRow, r});
        continue;
      }
      const std::optional<ReactionCode> code = reactionCodeAt(lookupListText(lists_.reactions, row.reaction));
      if (code && hasTarget(*code) && !sendsSmsText(*code) && !row.smsText.empty())
        note(withRow("MSG_N_LS", r), {Editor::kRow, r});
    }
    // While a row could not be judged, any time may yet be one it uses.
    if (!rowsUnjudged_) {
      for (int j = 0; j < kTestTimeCount; ++j) {
        if (testTimeIsUsed(s_, lists_, j) || s_.testTimes[j] == kEmptyTime || s_.testTimes[j].empty()) continue;
        note(texts_.text("MSG_D_T1") + " \"" + testTimeLetter(j) + "\" " + texts_.text("MSG_N_LT"),
             {Editor::kTestTime, 0, 0, j});
      }
    }
    return notes;
  }

 private:
  // A problem found; true when the encoding ends with it.
  bool refuse(std::string text, FocusTarget focus) {
    problems_.push_back(OperatorMessage{std::move(text), texts_.text("MSG_D"), focus});
    return mode_ == Mode::kFirstRefusal;
  }
  std::string withRow(TextKey key, int r) const { return texts_.text(key) + " " + std::to_string(r); }

  void clear() {
    image_.bytes.fill(0);
    for (int j = 0; j < kTestTimeCount; ++j) TestTimeWord{image_, j}.clear();
  }

  static bool inRange(int value, IntRange range) { return value >= range.min && value <= range.max; }

  // The dialer skips a scrambled zero byte when it checks the password, and
  // would then refuse every read and verify: such a password is not sent.
  bool writePassword() {
    // The image holds 16 characters: a longer password would be cut short
    // and then match neither a read nor a verification.
    if (s_.password.size() > static_cast<std::size_t>(layout::kPasswordSize))
      return refuse(texts_.text("MSG_D_HASLO_LEN"), {Editor::kPassword});
    if (const int p = lostPasswordCharacter(s_.password); p > 0)
      return refuse(texts_.text("MSG_D_HASLO_ZNAK") + " " + std::to_string(p), {Editor::kPassword});
    PasswordField{image_}.setText(s_.password);
    return false;
  }

  // The settings may hold anything their code put there; a value that names
  // no list entry or lies outside its editor's range is refused, never
  // wrapped into a byte that the dialer would take for another value. The
  // signalling and output 3 times have no editor shown, so nothing is focused.
  bool writeHeader() {
    const int phoneModels = static_cast<int>(lists_.phoneModels.size());
    const bool phoneOk =
        s_.phoneModel >= 0 && s_.phoneModel < phoneModels && s_.phoneModel <= Header::Limit::kPhoneModel;
    if (!phoneOk && refuse(texts_.text("MSG_D_MODEL"), {Editor::kPhoneModel})) return true;
    const int armingModes = static_cast<int>(lists_.armingModes.size());
    const bool armingOk =
        s_.armingMode >= 0 && s_.armingMode < armingModes && s_.armingMode <= Header::Limit::kArmingMode;
    if (!armingOk && refuse(texts_.text("MSG_D_UZB"), {Editor::kArmingMode})) return true;
    const bool eventsOk = inRange(s_.maxEventsPerHour, kMaxEventsRange);
    if (!eventsOk && refuse(texts_.text("MSG_D_ME"), {Editor::kMaxEvents})) return true;
    const bool signalOk = inRange(s_.signalTime, kSignalTimeRange);
    if (!signalOk && refuse(texts_.text("MSG_D_SYR"), {})) return true;
    const bool out3Ok = inRange(s_.out3Time, kOut3TimeRange);
    if (!out3Ok && refuse(texts_.text("MSG_D_WY3"), {})) return true;
    if (!(phoneOk && armingOk && eventsOk && signalOk && out3Ok)) return false;

    Header header{image_};
    header.setPhoneModel(s_.phoneModel);
    header.setConstants();
    header.setLine7Delayed(s_.line7Delayed);
    header.setLine6AllDay(s_.line6AllDay);
    header.setArmingMode(static_cast<ArmingMode>(s_.armingMode));
    header.setSignalTime(s_.signalTime);
    header.setMaxEventsPerHour(s_.maxEventsPerHour);
    header.setOut3Time(s_.out3Time);
    return false;
  }

  bool writePin() {
    if (!isDigits(s_.pin)) return refuse(texts_.text("MSG_D_PIN"), {Editor::kPin});
    // A longer PIN would not fit its eight bytes; it is refused rather than cut.
    if (s_.pin.size() > static_cast<std::size_t>(kPinStoredDigits))
      return refuse(texts_.text("MSG_D_PIN_LEN"), {Editor::kPin});
    PinField{image_}.setText(s_.pin);
    return false;
  }

  bool writeSmsCentre() {
    if (!isPhoneNumber(s_.smsCentre)) return refuse(texts_.text("MSG_D_CEN"), {Editor::kSmsCentre});
    SmsCentreRecord{image_}.setNumber(s_.smsCentre);
    return false;
  }

  bool writeTimings() {
    for (int k = 1; k <= kSubscriberCount; ++k) {
      const Subscriber& sub = s_.subscribers[k - 1];
      const std::string n = " " + std::to_string(k);
      TimingRecord timing{image_, k};
      if (!inRange(sub.ringTime, kRingTimeRange)) {
        if (refuse(texts_.text("MSG_D_TR") + n, {Editor::kRingTime, 0, k})) return true;
      } else {
        timing.setRingTime(sub.ringTime);
      }
      if (!inRange(sub.pauseTime, kPauseTimeRange)) {
        if (refuse(texts_.text("MSG_D_TB") + n, {Editor::kPauseTime, 0, k})) return true;
      } else {
        timing.setPauseTime(sub.pauseTime);
      }
      if (!inRange(sub.repeatCount, kRepeatCountRange)) {
        if (refuse(texts_.text("MSG_D_TC") + n, {Editor::kRepeatCount, 0, k})) return true;
      } else {
        timing.setRepeatCount(sub.repeatCount);
      }
    }
    return false;
  }

  // The subscriber 1..8 a row's target names, 0 for none: only the digit
  // after the two-letter prefix counts.
  static int targetOf(const ReactionRow& row) {
    const char digit = row.target.size() >= 3 ? row.target[2] : '\0';
    return digit >= '1' && digit <= '0' + kSubscriberCount ? digit - '0' : 0;
  }

  bool writeRow(int r) {
    const ReactionRow& row = s_.reactions[r - 1];
    const int reaction = lookupListText(lists_.reactions, row.reaction);
    if (row.reaction.empty() || reaction == kNoReactionPosition) return false;  // nothing to encode
    // A reaction text that is no list entry (from a file written under other
    // texts) has no code the dialer knows. What else the row needs depends on
    // its reaction, so nothing more of it can be judged.
    const std::optional<ReactionCode> reactionCode = reactionCodeAt(reaction);
    if (!reactionCode) {
      rowsUnjudged_ = true;
      return refuse(withRow("MSG_D_WAR", r), {Editor::kRow, r});
    }

    ReactionRecord record{image_, r};
    if (sendsSmsText(*reactionCode)) {
      if (row.smsText.empty()) {
        if (refuse(withRow("MSG_D_SMS", r), {Editor::kRow, r})) return true;
      } else if (row.smsText.size() > kSmsTextMaxLength) {
        // Longer texts (only from a file) would disagree with the dialer's slot and length bytes.
        if (refuse(withRow("MSG_D_SMS_LEN", r), {Editor::kRow, r})) return true;
      } else {
        const std::string text = replacePolishLetters(row.smsText);
        record.setSmsTextLength(static_cast<int>(text.size()));
        SmsSlot{image_, r}.setText(text);
      }
    }

    // Without a subscriber there is no number to check.
    if (const int k = targetOf(row); k == 0) {
      if (refuse(withRow("MSG_D_AB", r), {Editor::kRow, r})) return true;
    } else {
      const std::string& number = s_.subscribers[k - 1].number;
      if (!isPhoneNumber(number)) {
        if (refuse(withRow("MSG_D_TEL", r), {Editor::kSubscriberNumber, r, k})) return true;
      } else {
        SubscriberNumberRecord{image_, k}.setNumber(number);
        record.setTarget(k);
      }
    }

    // Without a known event there is no test time to check.
    const std::optional<EventCode> eventCode = eventCodeAt(lookupListText(lists_.events, row.event));
    if (!eventCode) {
      rowsUnjudged_ = true;
      return refuse(withRow("MSG_D_WAR", r), {Editor::kRowEvent, r});
    }
    record.setEvent(*eventCode);
    record.setReaction(*reactionCode);

    if (const int j = testTimeOf(*eventCode); j >= 0) {
      timeUsed_[j] = true;
      if (!isValidTime(s_.testTimes[j])) return refuse(withRow("MSG_D_TIME", r), {Editor::kTestTime, r, 0, j});
      TestTimeWord{image_, j}.setText(s_.testTimes[j]);
    }
    return false;
  }

  // Each valid time must come after the one before it. The words are read
  // from the image, where a time that no row uses is still not programmed.
  // While a row could not be judged, a word no row wrote may yet be written,
  // so a pair with such a word is not judged either.
  bool checkTimeOrder() {
    for (int later = 1; later < kTestTimeCount; ++later) {
      const int earlier = later - 1;
      if (!isValidTime(s_.testTimes[earlier]) || !isValidTime(s_.testTimes[later])) continue;
      if (rowsUnjudged_ && !(timeUsed_[earlier] && timeUsed_[later])) continue;
      if (TestTimeWord{image_, later}.minutes() > TestTimeWord{image_, earlier}.minutes()) continue;
      // A set time no row uses goes to the dialer as "no time", and the
      // dialer takes its times in order from A: the later time being earlier
      // is then not the cause, and saying so would send the installer
      // looking at the wrong box.
      if (const int used = usedTimeAfter(earlier); !timeUsed_[earlier] && used >= 0) {
        const std::string text = fillIn(texts_.text("MSG_D_T4"), {std::string(1, testTimeLetter(earlier)),
                                                                  std::string(1, testTimeLetter(used))});
        if (refuse(text, {Editor::kTestTime, 0, 0, earlier})) return true;
        continue;
      }
      const std::string text = texts_.text("MSG_D_T1") + " \"" + testTimeLetter(later) + "\" " +
                               texts_.text("MSG_D_T2") + " \"" + testTimeLetter(earlier) + "\"";
      if (refuse(text, {Editor::kTestTime, 0, 0, later})) return true;
    }
    return false;
  }

  // The first time after j that a row uses; -1 for none.
  int usedTimeAfter(int j) const {
    for (int k = j + 1; k < kTestTimeCount; ++k)
      if (timeUsed_[k]) return k;
    return -1;
  }

  // No empty time may stand before a filled one.
  bool checkTimeGaps() {
    for (int x = 0; x < kTestTimeCount - 1; ++x) {
      if (isValidTime(s_.testTimes[x])) continue;
      for (int later = x + 1; later < kTestTimeCount; ++later) {
        if (!isValidTime(s_.testTimes[later])) continue;
        const std::string text =
            texts_.text("MSG_D_T1") + " \"" + testTimeLetter(x) + "\" " + texts_.text("MSG_D_T3");
        if (refuse(text, {Editor::kTestTime, 0, 0, x})) return true;
        break;
      }
    }
    return false;
  }

  const DialerSettings& s_;
  const ItemLists& lists_;
  const TextTable& texts_;
  DeviceImage& image_;
  const Mode mode_;
  std::vector<OperatorMessage> problems_;
  // What the rows asked for so far: subscribers called, test times used, and
  // whether a row was left before its event was known.
  std::array<bool, kTestTimeCount> timeUsed_{};
  bool rowsUnjudged_ = false;
};

}  // namespace

std::optional<OperatorMessage> encodeImage(const DialerSettings& settings, const ItemLists& lists,
                                         const TextTable& texts, DeviceImage& image) {
  Encoder encoder(settings, lists, texts, image, Mode::kFirstRefusal);
  encoder.run();
  if (encoder.problems().empty()) return std::nullopt;
  return encoder.problems().front();
}

std::vector<Finding> checkSettings(const DialerSettings& settings, const ItemLists& lists, const TextTable& texts,
                                   std::string_view numberPrefix) {
  DeviceImage scratch;  // the image being programmed stays as it is
  Encoder encoder(settings, lists, texts, scratch, Mode::kEveryProblem);
  encoder.run();
  std::vector<Finding> findings;
  for (const OperatorMessage& p : encoder.problems())
    findings.push_back({Finding::Kind::kProblem, p.text, {}, {}, {}, p.focus});
  for (Finding& n : encoder.notes(numberPrefix)) findings.push_back(std::move(n));
  return findings;
}

}  // namespace daverar
