#include "core/ImageVerifier.h"

#include <optional>

#include "core/ImageDecoder.h"

namespace daverar {

using Editor = FocusTarget::Editor;

namespace {

// The pause, repeat and number boxes have this caption of their own.
constexpr std::string_view kErrorCaption = "B\xA3\xA5" "D";  // "BŁĄD"

class Verifier {
 public:
  Verifier(const DeviceImage& image, const DialerSettings& s, const ItemLists& lists,
           const std::vector<std::string>& targetList, std::string_view numberPrefix, const TextTable& texts)
      : image_(image), s_(s), lists_(lists), targetList_(targetList), numberPrefix_(numberPrefix), texts_(texts) {}

  VerifyResult run() {
    if (auto d = basicSettings()) return *d;
    for (int k = 1; k <= kSubscriberCount; ++k)
      if (auto d = subscriber(k)) return *d;
    for (int r = 1; r <= kReactionRowCount; ++r)
      if (auto d = row(r)) return *d;
    for (int j = 0; j < kTestTimeCount; ++j) {
      if (TestTimeWord{image_, j}.text() != s_.testTimes[j])
        return differs(texts_.text("MSG_V_LT") + " " + testTimeLetter(j), {Editor::kTestTime, 0, 0, j});
    }
    const std::string& ok = texts_.text("MSG_V_OK");
    return VerifyResult{{ok, ok, {}}, true};
  }

 private:
  VerifyResult differs(std::string text, FocusTarget focus, std::string_view caption = {}) const {
    return VerifyResult{{std::move(text), caption.empty() ? texts_.text("MSG_V") : std::string(caption), focus}, false};
  }

  std::optional<VerifyResult> basicSettings() const {
    if (PasswordField{image_}.text() != s_.password)
      return differs(texts_.text("MSG_D_HASLO"), {Editor::kPassword}, texts_.text("MSG_D"));
    const ImageHeader header{image_};
    if (s_.phoneModel < 0 || header.phoneModel() != s_.phoneModel)
      return differs(texts_.text("MSG_V_TEL"), {Editor::kPhoneModel});
    if (PinField{image_}.text() != s_.pin) return differs(texts_.text("MSG_V_PIN"), {Editor::kPin});
    if (SmsCentreRecord{image_}.number() != s_.smsCentre)
      return differs(texts_.text("MSG_V_CEN"), {Editor::kSmsCentre});
    if (header.line7Delayed() != s_.line7Delayed) return differs(texts_.text("MSG_V_LIN7"), {Editor::kLine7});
    if (header.line6AllDay() != s_.line6AllDay) return differs(texts_.text("MSG_V_LIN6"), {Editor::kLine6});
    if (static_cast<int>(header.armingMode()) != s_.armingMode)
      return differs(texts_.text("MSG_V_UZB"), {Editor::kArmingMode});
    if (header.maxEventsPerHour() != s_.maxEventsPerHour)
      return differs(texts_.text("MSG_V_ME"), {Editor::kMaxEvents});
    return std::nullopt;
  }

  std::optional<VerifyResult> subscriber(int k) const {
    const Subscriber& sub = s_.subscribers[k - 1];
    const TimingRecord timing{image_, k};
    const std::string n = " " + std::to_string(k);
    if (timing.ringTime() != sub.ringTime) return differs(texts_.text("MSG_V_TR") + n, {Editor::kRingTime, 0, k});
    if (timing.pauseTime() != sub.pauseTime)
      return differs(texts_.text("MSG_V_TB") + n, {Editor::kPauseTime, 0, k}, kErrorCaption);
    // The end-of-signalling flag shares the byte but is not part of the count.
    if (timing.repeatCount() != sub.repeatCount)
      return differs(texts_.text("MSG_V_TC") + n, {Editor::kRepeatCount, 0, k}, kErrorCaption);
    if (subscriberNumberOf(image_, k, numberPrefix_) != sub.number)
      return differs(texts_.text("MSG_V_TN") + n, {Editor::kSubscriberNumber, 0, k}, kErrorCaption);
    return std::nullopt;
  }

  std::optional<VerifyResult> row(int r) const {
    const ReactionRow& row = s_.reactions[r - 1];
    const ReactionRecord record{image_, r};
    const std::string n = " " + std::to_string(r);
    const FocusTarget focus{Editor::kRow, r};

    if (eventTextOf(record.event(), lists_) != row.event) return differs(texts_.text("MSG_V_LW") + n, focus);

    const ReactionCode code = record.reaction();
    if (code == ReactionCode::kNone) {
      // The encoder leaves the record of a row without reaction ("BRAK" or
      // empty) all zero, so either of the two is what the dialer holds.
      if (!row.reaction.empty() &&
          (lists_.reactions.size() <= kNoReactionPosition || row.reaction != lists_.reactions[kNoReactionPosition]))
        return differs(texts_.text("MSG_V_LR") + n, focus);
    } else if (reactionTextOf(code, lists_) != row.reaction) {
      return differs(texts_.text("MSG_V_LR") + n, focus);
    }

    if (!hasTarget(code)) return std::nullopt;
    const std::size_t target = static_cast<std::size_t>(record.target() - 1);
    const std::string expectedTarget = target < targetList_.size() ? targetList_[target] : std::string();
    if (expectedTarget != row.target) return differs(texts_.text("MSG_V_LN") + n, focus);

    if (!sendsSmsText(code)) return std::nullopt;
    if (SmsSlot{image_, r}.text() != replacePolishLetters(row.smsText))
      return differs(texts_.text("MSG_V_LS") + n, focus);
    return std::nullopt;
  }

  const DeviceImage& image_;
  const DialerSettings& s_;
  const ItemLists& lists_;
  const std::vector<std::string>& targetList_;
  std::string_view numberPrefix_;
  const TextTable& texts_;
};

}  // namespace

VerifyResult verifyImage(const DeviceImage& image, const DialerSettings& settings, const ItemLists& lists,
                         const std::vector<std::string>& targetList, std::string_view numberPrefix,
                         const TextTable& texts) {
  return Verifier(image, settings, lists, targetList, numberPrefix, texts).run();
}

}  // namespace daverar
