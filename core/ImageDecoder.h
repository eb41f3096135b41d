#pragma once
// Device image to settings, after a read. The password typed in the window
// must match the dialer's, or nothing is loaded.

#include <optional>
#include <string_view>

#include "core/DeviceImage.h"
#include "core/DialerSettings.h"
#include "core/OperatorMessage.h"
#include "core/TextTable.h"

namespace daverar {

// A subscriber's number as read back: its digits, or the prefix for an unset record.
std::string subscriberNumberOf(const DeviceImage& image, int k, std::string_view numberPrefix);
// Event and reaction texts of a reaction record's codes from the current
// lists; empty when the code names no position or the list has no entry there.
std::string eventTextOf(EventCode code, const ItemLists& lists);
std::string reactionTextOf(ReactionCode code, const ItemLists& lists);

// Loads the image into the settings (the caller has reset them first). On a
// password mismatch nothing is changed and the failure says so. The
// password, loud arming, output 3 and signalling time are never set here.
// Numbers come as the dialer holds them (the document brings them into their
// ranges as they enter it), a phone model or arming mode without list entry as -1, control bytes in the PIN and SMS
// texts as kReplacementCharacter.
std::optional<OperatorMessage> decodeImage(const DeviceImage& image, DialerSettings& settings,
                                         const ItemLists& lists, std::string_view numberPrefix,
                                         const TextTable& texts);

}  // namespace daverar
