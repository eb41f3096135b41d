#include "core/ImageDecoder.h"

namespace daverar {

std::string subscriberNumberOf(const DeviceImage& image, int k, std::string_view numberPrefix) {
  const SubscriberNumberRecord record{image, k};
  return record.isUnset() ? std::string(numberPrefix) : record.number();
}

std::string eventTextOf(EventCode code, const ItemLists& lists) {
  const int position = eventPositionOf(code);
  if (position < 0 || position >= static_cast<int>(lists.events.size())) return {};
  return lists.events[static_cast<std::size_t>(position)];
}

std::string reactionTextOf(ReactionCode code, const ItemLists& lists) {
  const int position = reactionPositionOf(code);
  if (position < 0 || position >= static_cast<int>(lists.reactions.size())) return {};
  return lists.reactions[static_cast<std::size_t>(position)];
}

std::optional<OperatorMessage> decodeImage(const DeviceImage& image, DialerSettings& s, const ItemLists& lists,
                                         std::string_view numberPrefix, const TextTable& texts) {
  if (PasswordField{image}.text() != s.password)
    return OperatorMessage{texts.text("MSG_D_HASLO"), texts.text("MSG_D"), {FocusTarget::Editor::kPassword}};

  // A phone byte or arming mode that names no list entry comes in as none
  // (-1): the list shows no selection and the encoder refuses it until the
  // operator chooses, so a read never leads to programming another value.
  const ImageHeader header{image};
  const int model = header.phoneModel();
  s.phoneModel = model < static_cast<int>(lists.phoneModels.size()) ? model : -1;
  s.line7Delayed = header.line7Delayed();
  s.line6AllDay = header.line6AllDay();
  const int arming = static_cast<int>(header.armingMode());
  s.armingMode = arming < static_cast<int>(lists.armingModes.size()) ? arming : -1;
  s.maxEventsPerHour = header.maxEventsPerHour();
  // Texts from the dialer go into the window and the settings file: a control
  // byte comes in as the replacement character. Verify compares the dialer's
  // own bytes, so it still reports such a text as a difference.
  s.pin = replaceControlBytes(PinField{image}.text());
  s.smsCentre = SmsCentreRecord{image}.number();

  for (int k = 1; k <= kSubscriberCount; ++k) {
    Subscriber& sub = s.subscribers[k - 1];
    const TimingRecord timing{image, k};
    sub.ringTime = timing.ringTime();
    sub.pauseTime = timing.pauseTime();
    sub.repeatCount = timing.repeatCount();
    sub.endSignalling = timing.endSignalling();
    sub.number = subscriberNumberOf(image, k, numberPrefix);
  }

  for (int r = 1; r <= kReactionRowCount; ++r) {
    ReactionRow& row = s.reactions[r - 1];
    const ReactionRecord record{image, r};
    row.event = eventTextOf(record.event(), lists);

    // kNone and kReservedA0 name no list position: the reaction stays as it was.
    const ReactionCode code = record.reaction();
    if (reactionPositionOf(code) >= 0) row.reaction = reactionTextOf(code, lists);
    if (hasTarget(code)) {
      // Decoded targets always begin with "Ab", whatever the tabs are called.
      const int k = record.target();
      row.target = targetText("Ab", k, s.subscribers[k - 1].number);
    }
    if (sendsSmsText(code)) row.smsText = replaceControlBytes(SmsSlot{image, r}.text());
  }

  for (int j = 0; j < kTestTimeCount; ++j) s.testTimes[j] = TestTimeWord{image, j}.text();
  return std::nullopt;
}

}  // namespace daverar
