#include "core/ImageVerifier.h"

#include <optional>

#include "core/ImageDecoder.h"

namespace daverar {

using namespace layout;
using Editor = FocusTarget::Editor;

namespace {

// The pause, repeat and number boxes have this caption of their own.
constexpr std::string_view kErrorCaption = "B\xA3\xA5" "D";  // "BŁĄD"
constexpr char kTimeLetters[] = "ABCDEFGH";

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
      if (timeTextOf(image_.word(testTimeWord(j))) != s_.testTimes[j])
        return differs(texts_.text("MSG_V_LT") + " " + kTimeLetters[j], {Editor::kTestTime, 0, 0, j});
    }
    const std::string& ok = texts_.text("MSG_V_OK");
    return VerifyResult{true, ok, ok, {}};
  }

 private:
  VerifyResult differs(std::string text, FocusTarget focus, std::string_view caption = {}) const {
    return VerifyResult{false, std::move(text), caption.empty() ? texts_.text("MSG_V") : std::string(caption), focus};
  }

  std::optional<VerifyResult> basicSettings() const {
    if (unscramblePassword(image_) != s_.password)
      return differs(texts_.text("MSG_D_HASLO"), {Editor::kPassword}, texts_.text("MSG_D"));
    if (s_.phoneModel < 0 || image_[kPhoneModel] != s_.phoneModel)
      return differs(texts_.text("MSG_V_TEL"), {Editor::kPhoneModel});
    if (pinOf(image_) != s_.pin) return differs(texts_.text("MSG_V_PIN"), {Editor::kPin});
    if (unpackNumberDigits(image_, kSmsCentre + 2) != s_.smsCentre)
      return differs(texts_.text("MSG_V_CEN"), {Editor::kSmsCentre});
    const Byte flags = image_[kLineFlags];
    if (((flags & kLine7Bit) != 0) != s_.line7Delayed) return differs(texts_.text("MSG_V_LIN7"), {Editor::kLine7});
    if (((flags & kLine6Bit) != 0) != s_.line6AllDay) return differs(texts_.text("MSG_V_LIN6"), {Editor::kLine6});
    if ((flags & kArmingMask) != s_.armingMode) return differs(texts_.text("MSG_V_UZB"), {Editor::kArmingMode});
    if (image_[kMaxEventsPerHour] != s_.maxEventsPerHour)
      return differs(texts_.text("MSG_V_ME"), {Editor::kMaxEvents});
    return std::nullopt;
  }

  std::optional<VerifyResult> subscriber(int k) const {
    const Subscriber& sub = s_.subscribers[k - 1];
    const int t = subscriberTiming(k);
    const std::string n = " " + std::to_string(k);
    if ((image_[t] >> 2) != sub.ringTime)
      return differs(texts_.text("MSG_V_TR") + n, {Editor::kRingTime, 0, k});
    if ((image_[t + 1] >> 2) != sub.pauseTime)
      return differs(texts_.text("MSG_V_TB") + n, {Editor::kPauseTime, 0, k}, kErrorCaption);
    // Bit 7 is the end-of-signalling flag, not part of the count.
    if ((image_[t + 2] & kRepeatCountMask) != sub.repeatCount)
      return differs(texts_.text("MSG_V_TC") + n, {Editor::kRepeatCount, 0, k}, kErrorCaption);
    if (subscriberNumberOf(image_, k, numberPrefix_) != sub.number)
      return differs(texts_.text("MSG_V_TN") + n, {Editor::kSubscriberNumber, 0, k}, kErrorCaption);
    return std::nullopt;
  }

  std::optional<VerifyResult> row(int r) const {
    const ReactionRow& row = s_.reactions[r - 1];
    const Byte b = image_[reactionRecord(r)];
    const Byte t = image_[reactionRecord(r) + 1];
    const std::string n = " " + std::to_string(r);
    const FocusTarget focus{Editor::kRow, r};

    if (eventTextOf(b, lists_) != row.event) return differs(texts_.text("MSG_V_LW") + n, focus);

    const Byte code = b & kReactionMask;
    if (code == 0x00) {
      // The encoder leaves the record of a row without reaction ("BRAK" or
      // empty) all zero, so either of the two is what the dialer holds.
      if (!row.reaction.empty() && (lists_.reactions.empty() || row.reaction != lists_.reactions[0]))
        return differs(texts_.text("MSG_V_LR") + n, focus);
    } else {
      const int position = reactionPositionOf(code);
      const std::string expected = position >= 0 && position < static_cast<int>(lists_.reactions.size())
                                       ? lists_.reactions[static_cast<std::size_t>(position)]
                                       : std::string();
      if (expected != row.reaction) return differs(texts_.text("MSG_V_LR") + n, focus);
    }

    if (code == 0x00 || code == 0x20 || code == 0x60) return std::nullopt;
    const std::size_t target = t & 7;
    const std::string expectedTarget = target < targetList_.size() ? targetList_[target] : std::string();
    if (expectedTarget != row.target) return differs(texts_.text("MSG_V_LN") + n, focus);

    if (code == 0x80) return std::nullopt;  // CLIP sends no text
    if (smsTextOf(image_, smsSlot(r)) != replacePolishLetters(row.smsText))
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
