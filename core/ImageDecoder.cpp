#include "core/ImageDecoder.h"

namespace daverar {

using namespace layout;

std::string pinOf(const DeviceImage& image) {
  std::string pin;
  for (int i = 0; i < kPinSize; ++i)
    if (Byte b = image[kPin + i]; b != 0) pin += static_cast<char>(b);
  return pin;
}

std::string subscriberNumberOf(const DeviceImage& image, int k, std::string_view numberPrefix) {
  // An all-zero record, as left for a subscriber no row targets, unpacks to "+000000000000".
  std::string number = unpackNumberDigits(image, subscriberNumber(k) + 2);
  if (number.size() >= 5 && number.compare(1, 4, "0000") == 0) return std::string(numberPrefix);
  return number;
}

std::string eventTextOf(Byte code, const ItemLists& lists) {
  const int position = eventPositionOf(code);
  if (position < 0 || position >= static_cast<int>(lists.events.size())) return {};
  return lists.events[static_cast<std::size_t>(position)];
}

std::optional<EncodeFailure> decodeImage(const DeviceImage& image, DialerSettings& s, const ItemLists& lists,
                                         std::string_view numberPrefix, const TextTable& texts) {
  if (unscramblePassword(image) != s.password)
    return EncodeFailure{texts.text("MSG_D_HASLO"), texts.text("MSG_D"), {FocusTarget::Editor::kPassword}};

  // A phone byte or arming mode that names no list entry comes in as none
  // (-1): the list shows no selection and the encoder refuses it until the
  // operator chooses, so a read never leads to programming another value.
  const int model = image[kPhoneModel];
  s.phoneModel = model < static_cast<int>(lists.phoneModels.size()) ? model : -1;
  const Byte flags = image[kLineFlags];
  s.line7Delayed = (flags & kLine7Bit) != 0;
  s.line6AllDay = (flags & kLine6Bit) != 0;
  const int arming = flags & kArmingMask;
  s.armingMode = arming < static_cast<int>(lists.armingModes.size()) ? arming : -1;
  s.maxEventsPerHour = image[kMaxEventsPerHour];
  // Texts from the dialer go into the window and the settings file: a control
  // byte comes in as the replacement character. Verify compares the dialer's
  // own bytes, so it still reports such a text as a difference.
  s.pin = replaceControlBytes(pinOf(image));
  s.smsCentre = unpackNumberDigits(image, kSmsCentre + 2);

  for (int k = 1; k <= kSubscriberCount; ++k) {
    Subscriber& sub = s.subscribers[k - 1];
    const int t = subscriberTiming(k);
    sub.ringTime = image[t] / 4;
    sub.pauseTime = image[t + 1] / 4;
    // Bit 7 is the end-of-signalling flag; the count is the rest, so 8 reads back as 8.
    sub.repeatCount = image[t + 2] & kRepeatCountMask;
    sub.endSignalling = (image[t + 2] & kEndSignallingBit) != 0;
    sub.number = subscriberNumberOf(image, k, numberPrefix);
  }
  // Out-of-range numbers come in at the nearest limit, for every subscriber.
  s.limitToRanges();

  for (int r = 1; r <= kReactionRowCount; ++r) {
    ReactionRow& row = s.reactions[r - 1];
    const Byte b0 = image[reactionRecord(r)];
    const Byte b1 = image[reactionRecord(r) + 1];
    row.event = eventTextOf(b0, lists);

    const Byte code = b0 & kReactionMask;
    const int reaction = reactionPositionOf(code);
    if (reaction >= 1) {
      row.reaction = reaction < static_cast<int>(lists.reactions.size())
                         ? lists.reactions[static_cast<std::size_t>(reaction)]
                         : std::string();
    }
    if (code != 0x00 && code != 0x20 && code != 0x60) {
      // Decoded targets always begin with "Ab", whatever the tabs are called.
      const int k = (b1 & 7) + 1;
      row.target = targetText("Ab", k, s.subscribers[k - 1].number);
    }
    if (code != 0x00 && code != 0x20 && code != 0x60 && code != 0x80)
      row.smsText = replaceControlBytes(smsTextOf(image, smsSlot(r)));
  }

  for (int j = 0; j < kTestTimeCount; ++j) s.testTimes[j] = timeTextOf(image.word(testTimeWord(j)));
  return std::nullopt;
}

}  // namespace daverar
