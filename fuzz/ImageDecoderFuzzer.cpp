// The decoder and the verifier on arbitrary device images (the input cut or
// padded with zero bytes to the image's size).
//
// With the password the image holds, decoding succeeds, and verifying the
// image against what was decoded finds everything equal, except where the
// decoder knowingly does not carry a value into the settings: a phone model
// the list has no entry for, arming mode 3, fewer than 10 events an hour, a
// subscriber timing outside its editor's range (it comes in at the nearest
// limit), a control byte in the PIN or an SMS slot (it comes in as "?"), or
// an SMS slot holding a Polish letter (the dialer only sends them replaced).
// With another password nothing is decoded and the settings stay as they were.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DeviceImage.h"
#include "core/DialerSettings.h"
#include "core/ImageDecoder.h"
#include "core/ImageVerifier.h"
#include "core/TextTable.h"

namespace {

using namespace daverar;
using namespace daverar::layout;

void require(bool ok) {
  if (!ok) std::abort();
}

constexpr std::string_view kPrefix = "+48";

// Message texts that name their own keys, so a verification result says which check it came from.
const TextTable& keyNamedTexts() {
  static const TextTable texts = [] {
    TextTable t;
    for (const KeyEntry& e : keyTable())
      if (e.group == 12 || e.group == 13) t.set(TextKey(e), std::string(e.key));
    return t;
  }();
  return texts;
}

bool holdsPolishLetter(const DeviceImage& image, int row) {
  const std::string text = SmsSlot{image, row}.text();
  return replacePolishLetters(text) != text;
}

bool holdsControlByte(const std::string& text) { return replaceControlBytes(text) != text; }

bool outside(int value, IntRange range) { return value != range.clamp(value); }

// Is this first difference one the decoder leaves on purpose?
bool knownDifference(const VerifyResult& v, const DeviceImage& image, const ItemLists& lists) {
  if (v.text == "MSG_V_TEL") return ImageHeader{image}.phoneModel() >= static_cast<int>(lists.phoneModels.size());
  if (v.text == "MSG_V_UZB")
    return static_cast<int>(ImageHeader{image}.armingMode()) >= static_cast<int>(lists.armingModes.size());
  if (v.text == "MSG_V_ME") return ImageHeader{image}.maxEventsPerHour() < kMaxEventsRange.min;
  if (v.text == "MSG_V_PIN") return holdsControlByte(PinField{image}.text());
  for (int k = 1; k <= kSubscriberCount; ++k) {
    const TimingRecord timing{image, k};
    const std::string n = " " + std::to_string(k);
    if (v.text == "MSG_V_TR" + n) return outside(timing.ringTime(), kRingTimeRange);
    if (v.text == "MSG_V_TB" + n) return outside(timing.pauseTime(), kPauseTimeRange);
    if (v.text == "MSG_V_TC" + n) return outside(timing.repeatCount(), kRepeatCountRange);
  }
  for (int r = 1; r <= kReactionRowCount; ++r)
    if (v.text == "MSG_V_LS " + std::to_string(r))
      return holdsPolishLetter(image, r) || holdsControlByte(SmsSlot{image, r}.text());
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ItemLists lists;
  const TextTable& texts = keyNamedTexts();

  DeviceImage image;  // zero-filled past the input
  std::copy_n(data, std::min<std::size_t>(size, kImageSize), image.bytes.begin());
  const DeviceImage imageBefore = image;

  // Another password: refused, and nothing changes.
  {
    DialerSettings settings;
    settings.password = unscramblePassword(image) + "0";
    const DialerSettings before = settings;
    const auto failure = decodeImage(image, settings, lists, kPrefix, texts);
    require(failure.has_value() && failure->text == "MSG_D_HASLO");
    require(settings == before);
  }

  DialerSettings settings;
  settings.password = unscramblePassword(image);
  require(!decodeImage(image, settings, lists, kPrefix, texts));
  require(image == imageBefore);

  std::vector<std::string> targets;
  for (int k = 1; k <= kSubscriberCount; ++k) targets.push_back(targetText("Ab", k, settings.subscribers[k - 1].number));

  const DialerSettings decoded = settings;
  const VerifyResult v = verifyImage(image, settings, lists, targets, kPrefix, texts);
  require(settings == decoded && image == imageBefore);
  if (v.allEqual) {
    require(v.text == "MSG_V_OK");
  } else {
    require(knownDifference(v, image, lists));
  }
  return 0;
}
