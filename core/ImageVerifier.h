#pragma once
// Compares a device image read from the dialer with the settings the window
// shows, field by field in a fixed order: every difference in that order, or
// the first one as its message box. Changes neither the settings nor the image.

#include <string>
#include <string_view>
#include <vector>

#include "core/DeviceImage.h"
#include "core/DialerSettings.h"
#include "core/Finding.h"
#include "core/OperatorMessage.h"
#include "core/TextTable.h"

namespace daverar {

// The one message box of a verification: MSG_V_OK as text and caption when
// all is equal; otherwise the first difference, whose focus the window brings
// into view (subscriber k before the box, row r after it, then the editor).
struct VerifyResult : OperatorMessage {
  bool allEqual = false;
};

// targetList is the target list as the window holds it (ComboBoxTelSMS).
// The first difference's box, or MSG_V_OK; always the first of findDifferences.
VerifyResult verifyImage(const DeviceImage& image, const DialerSettings& settings, const ItemLists& lists,
                         const std::vector<std::string>& targetList, std::string_view numberPrefix,
                         const TextTable& texts);

// Every difference, in the order of the comparisons, with the window's and
// the dialer's value. A difference that programming these settings would
// leave (a test time no row uses, the number of a subscriber no row calls, a
// row without reaction, spaces that end an SMS text) says so in its note.
// When the password differs that is the only difference: the dialer's
// settings are not shown to whoever does not know its password.
std::vector<Finding> findDifferences(const DeviceImage& image, const DialerSettings& settings,
                                     const ItemLists& lists, const std::vector<std::string>& targetList,
                                     std::string_view numberPrefix, const TextTable& texts);

}  // namespace daverar
