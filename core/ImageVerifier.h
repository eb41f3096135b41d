#pragma once
// Compares a device image read from the dialer with the settings the window
// shows, field by field in a fixed order, and reports the first difference.
// Changes neither the settings nor the image.

#include <string>
#include <string_view>
#include <vector>

#include "core/DeviceImage.h"
#include "core/DialerSettings.h"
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
VerifyResult verifyImage(const DeviceImage& image, const DialerSettings& settings, const ItemLists& lists,
                         const std::vector<std::string>& targetList, std::string_view numberPrefix,
                         const TextTable& texts);

}  // namespace daverar
