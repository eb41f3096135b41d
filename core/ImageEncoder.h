#pragma once
// Settings to device image, checking on the way everything the dialer cannot
// work without. The checks run in a fixed order and the first failure ends
// the encoding; the image is then incomplete and must not be sent. The same
// checks can also go on past a failure, to list every problem at once.

#include <optional>
#include <string_view>
#include <vector>

#include "core/DeviceImage.h"
#include "core/DialerSettings.h"
#include "core/Finding.h"
#include "core/OperatorMessage.h"
#include "core/TextTable.h"

namespace daverar {

// Checks the encoder uses, each on one text.
bool isDigits(std::string_view text);       // non-empty, "0".."9" only
bool isPhoneNumber(std::string_view text);  // "+" and 11 or 12 digits
bool isValidTime(std::string_view text);    // "hh:mm", the first place may be a space

// The longest PIN the image holds.
inline constexpr int kPinStoredDigits = layout::kPinSize;
static_assert(kPinMaxLength == kPinStoredDigits, "the PIN box takes what the image holds");

// Rebuilds the image from the settings. Nothing when it may be written; the
// first failure otherwise.
std::optional<OperatorMessage> encodeImage(const DialerSettings& settings, const ItemLists& lists,
                                         const TextTable& texts, DeviceImage& image);

// Every problem encodeImage would refuse, in its checking order (the first
// is its refusal, with the same text and focus), then notes on settings that
// will not reach the dialer: a subscriber's number (other than the bare
// prefix) that no row calls, a row without reaction that holds anything, an
// SMS text on a row that only rings, a test time that no row uses. A check
// that depends on an earlier one that failed is not made. Empty when the
// settings encode and all of them reach the dialer.
std::vector<Finding> checkSettings(const DialerSettings& settings, const ItemLists& lists, const TextTable& texts,
                                   std::string_view numberPrefix);

}  // namespace daverar
