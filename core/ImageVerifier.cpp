/*
 * Compares a device image read back from the dialer with the settings in the window, field by
 * field. A Verifier checks the password first, and a mismatch ends the run. Otherwise it goes
 * through the basic settings, then each subscriber, each reaction row and each test time in turn,
 * collecting every difference with the window's and the dialer's value as the installer reads
 * them. Differences that the encoder leaves on purpose carry a note saying why. verifyImage
 * reports only the first difference, or the OK message; findDifferences returns them all as
 * findings.
 */
#include "core/ImageVerifier.h"

#include "core/ImageDecoder.h"
#include "core/ProgrammedSettings.h"

namespace daverar {

using Editor = FocusTarget::Editor;

namespace {

// The pause, repeat and number boxes have this caption of their own.
constexpr std::string_view kErrorCaption = "B\xA3\xA5" "D";  // "BŁĄD"

// The value of a list-valued field as the installer reads it: the list's
// entry, or the bare number when the list has none there.
std::string listValue(const std::vector<std::string>& list, int position) {
  // An entry the list holds gives its text; position 5 in a three-entry list gives "5", and -1 (no
  // selection) gives an empty string.
  if (position >= 0 && position < static_cast<int>(list.size())) return list[static_cast<std::size_t>(position)];
  return position < 0 ? std::string() : std::to_string(position);
}

// A difference with the caption of its message box.
struct Difference {
  // The difference as findDifferences hands it on.
  Finding finding;
  // Title of the message box verifyImage shows: MSG_V unless add is given another, MSG_D for the
  // password and kErrorCaption for pause, repeat and number.
  std::string caption;
};

// Holds references only, so the image, settings, lists and texts must outlive run(); run moves the
// collected differences out, so each Verifier is run once.
class Verifier {
 public:
  Verifier(const DeviceImage& image, const DialerSettings& s, const ItemLists& lists,
           const std::vector<std::string>& targetList, std::string_view numberPrefix, const TextTable& texts)
      : image_(image), s_(s), lists_(lists), targetList_(targetList), numberPrefix_(numberPrefix), texts_(texts) {}

  // Every difference in the comparisons' order.
  std::vector<Difference> run() {
    // A wrong password ends the comparison: nothing of the dialer is shown.
    if (PasswordField{image_}.text() != s_.password) {
      // Both values stay empty, so the password is shown on neither side.
      add(texts_.text("MSG_D_HASLO"), {Editor::kPassword}, {}, {}, texts_.text("MSG_D"));
      return std::move(found_);
    }
    basicSettings();
    for (int k = 1; k <= kSubscriberCount; ++k) subscriber(k);
    for (int r = 1; r <= kReactionRowCount; ++r) row(r);
    for (int j = 0; j < kTestTimeCount; ++j) testTime(j);
    return std::move(found_);
  }

 private:
  void add(std::string text, FocusTarget focus, std::string windowValue, std::string dialerValue,
           std::string_view caption = {}, std::string note = {}) {
    found_.push_back({Finding{Finding::Kind::kDifference, std::move(text), std::move(windowValue),
                              std::move(dialerValue), std::move(note), focus},
                      caption.empty() ? texts_.text("MSG_V") : std::string(caption)});
  }
  std::string seconds(int value) const { return std::to_string(value) + " " + texts_.text("PRINT_TIME_SYG"); }
  std::string yesNo(bool on, TextKey yes, TextKey no) const { return texts_.text(on ? yes : no); }

  void basicSettings() {
    const ImageHeader header{image_};
    // A window with no phone model (-1) is always a difference, shown with an empty window value,
    // since it names nothing the dialer could match.
    if (s_.phoneModel < 0 || header.phoneModel() != s_.phoneModel)
      add(texts_.text("MSG_V_TEL"), {Editor::kPhoneModel}, listValue(lists_.phoneModels, s_.phoneModel),
          listValue(lists_.phoneModels, header.phoneModel()));
    // The comparison uses the dialer's raw bytes and only the shown value has control bytes
    // replaced, so a PIN decoded with a replacement character still differs here.
    if (const std::string pin = PinField{image_}.text(); pin != s_.pin)
      add(texts_.text("MSG_V_PIN"), {Editor::kPin}, s_.pin, replaceControlBytes(pin));
    if (const std::string centre = SmsCentreRecord{image_}.number(); centre != s_.smsCentre)
      add(texts_.text("MSG_V_CEN"), {Editor::kSmsCentre}, s_.smsCentre, centre);
    if (header.line7Delayed() != s_.line7Delayed)
      add(texts_.text("MSG_V_LIN7"), {Editor::kLine7}, yesNo(s_.line7Delayed, "PRINT_LINE7_T", "PRINT_LINE7_F"),
          yesNo(header.line7Delayed(), "PRINT_LINE7_T", "PRINT_LINE7_F"));
    if (header.line6AllDay() != s_.line6AllDay)
      add(texts_.text("MSG_V_LIN6"), {Editor::kLine6}, yesNo(s_.line6AllDay, "PRINT_LINE6_T", "PRINT_LINE6_F"),
          yesNo(header.line6AllDay(), "PRINT_LINE6_T", "PRINT_LINE6_F"));
    if (const int mode = static_cast<int>(header.armingMode()); mode != s_.armingMode)
      add(texts_.text("MSG_V_UZB"), {Editor::kArmingMode}, listValue(lists_.armingModes, s_.armingMode),
          listValue(lists_.armingModes, mode));
    if (header.maxEventsPerHour() != s_.maxEventsPerHour)
      add(texts_.text("MSG_V_ME"), {Editor::kMaxEvents}, std::to_string(s_.maxEventsPerHour),
          std::to_string(header.maxEventsPerHour()));
  }

  void subscriber(int k) {
    const Subscriber& sub = s_.subscribers[k - 1];
    const TimingRecord timing{image_, k};
    const std::string n = " " + std::to_string(k);
    // seconds(30) gives "30", a space and the PRINT_TIME_SYG text, for both sides.
    if (timing.ringTime() != sub.ringTime)
      add(texts_.text("MSG_V_TR") + n, {Editor::kRingTime, 0, k}, seconds(sub.ringTime), seconds(timing.ringTime()));
    if (timing.pauseTime() != sub.pauseTime)
      add(texts_.text("MSG_V_TB") + n, {Editor::kPauseTime, 0, k}, seconds(sub.pauseTime),
          seconds(timing.pauseTime()), kErrorCaption);
    // The end-of-signalling flag shares the byte but is not part of the count.
    if (timing.repeatCount() != sub.repeatCount)
      add(texts_.text("MSG_V_TC") + n, {Editor::kRepeatCount, 0, k}, std::to_string(sub.repeatCount),
          std::to_string(timing.repeatCount()), kErrorCaption);
    // An unset number record reads back as the bare prefix, so a window number equal to the prefix
    // matches it.
    if (const std::string number = subscriberNumberOf(image_, k, numberPrefix_); number != sub.number) {
      // The dialer is given the number of a subscriber that some row calls, no other.
      const bool expected = !subscriberIsCalled(s_, lists_, k) && sub.number != numberPrefix_;
      add(texts_.text("MSG_V_TN") + n, {Editor::kSubscriberNumber, 0, k}, sub.number, number, kErrorCaption,
          expected ? texts_.text("MSG_V_N_AB") : std::string());
    }
  }

  void row(int r) {
    const ReactionRow& row = s_.reactions[r - 1];
    const ReactionRecord record{image_, r};
    const std::string n = " " + std::to_string(r);
    const FocusTarget focus{Editor::kRow, r};
    // Decides only whether a difference on this row carries a note, not whether it is reported.
    const bool programmed = rowIsProgrammed(row, lists_);

    // The record of a row without reaction stays all zero: no event.
    if (const std::string event = eventTextOf(record.event(), lists_); event != row.event)
      add(texts_.text("MSG_V_LW") + n, focus, row.event, event, {},
          !programmed && !row.event.empty() ? texts_.text("MSG_V_N_ROW") : std::string());

    const ReactionCode code = record.reaction();
    // kNone covers both the no-reaction entry and an empty reaction in the window.
    if (code == ReactionCode::kNone) {
      // The encoder leaves the record of a row without reaction ("BRAK" or
      // empty) all zero, so either of the two is what the dialer holds.
      const std::string none =
          lists_.reactions.size() > kNoReactionPosition ? lists_.reactions[kNoReactionPosition] : std::string();
      // Differs when the window names some other reaction; if the list has no no-reaction entry,
      // any non-empty reaction text differs and the dialer side shows empty.
      if (!row.reaction.empty() && (lists_.reactions.size() <= kNoReactionPosition || row.reaction != none))
        add(texts_.text("MSG_V_LR") + n, focus, row.reaction, none);
    } else if (const std::string reaction = reactionTextOf(code, lists_); reaction != row.reaction) {
      add(texts_.text("MSG_V_LR") + n, focus, row.reaction, reaction);
    }

    if (!hasTarget(code)) return;
    // A target of 0 wraps to the largest size_t, fails the bound below and expects an empty
    // target.
    const std::size_t target = static_cast<std::size_t>(record.target() - 1);
    const std::string expectedTarget = target < targetList_.size() ? targetList_[target] : std::string();
    if (expectedTarget != row.target) add(texts_.text("MSG_V_LN") + n, focus, row.target, expectedTarget);

    if (!sendsSmsText(code)) return;
    // The encoder writes the text with Polish letters replaced, so the window text is converted
    // the same way before comparing.
    if (const std::string text = SmsSlot{image_, r}.text(); text != replacePolishLetters(row.smsText)) {
      // The dialer's text ends at its last character that is no space.
      const bool expected = programmed && !row.smsText.empty() && row.smsText.back() == ' ';
      add(texts_.text("MSG_V_LS") + n, focus, row.smsText, replaceControlBytes(text), {},
          expected ? texts_.text("MSG_V_N_SPACE") : std::string());
    }
  }

  void testTime(int j) {
    const std::string time = TestTimeWord{image_, j}.text();
    // Equal texts, including both sides empty, are no difference.
    if (time == s_.testTimes[j]) return;
    // A time that no row uses is never programmed: the dialer reads it empty.
    const bool expected = !testTimeIsUsed(s_, lists_, j) && s_.testTimes[j] != timeTextOf(kTimeNotProgrammed);
    add(texts_.text("MSG_V_LT") + " " + testTimeLetter(j), {Editor::kTestTime, 0, 0, j}, s_.testTimes[j], time, {},
        expected ? texts_.text("MSG_V_N_TIME") : std::string());
  }

  const DeviceImage& image_;
  const DialerSettings& s_;
  const ItemLists& lists_;
  const std::vector<std::string>& targetList_;
  std::string_view numberPrefix_;
  const TextTable& texts_;
  std::vector<Difference> found_;
};

}  // namespace

VerifyResult verifyImage(const DeviceImage& image, const DialerSettings& settings, const ItemLists& lists,
                         const std::vector<std::string>& targetList, std::string_view numberPrefix,
                         const TextTable& texts) {
  const std::vector<Difference> found = Verifier(image, settings, lists, targetList, numberPrefix, texts).run();
  if (found.empty()) {
    const std::string& ok = texts.text("MSG_V_OK");
    // On success both the message and its caption are the OK text, with no field to focus.
    return VerifyResult{{ok, ok, {}}, true};
  }
  const Difference& first = found.front();
  // Later differences are dropped here; findDifferences reports them all.
  return VerifyResult{{first.finding.text, first.caption, first.finding.focus}, false};
}

std::vector<Finding> findDifferences(const DeviceImage& image, const DialerSettings& settings,
                                     const ItemLists& lists, const std::vector<std::string>& targetList,
                                     std::string_view numberPrefix, const TextTable& texts) {
  std::vector<Finding> findings;
  // Captions belong only to the single message box and are left out of the list.
  for (Difference& d : Verifier(image, settings, lists, targetList, numberPrefix, texts).run())
    findings.push_back(std::move(d.finding));
  return findings;
}

}  // namespace daverar
