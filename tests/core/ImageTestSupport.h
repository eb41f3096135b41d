#pragma once
// Shared set-up for the device-image tests: message texts that name their
// own keys, so a composed message shows exactly which texts it was made of,
// and a small valid configuration to vary.

#include <string>

#include "core/DialerSettings.h"
#include "core/TextTable.h"

namespace daverar::testing {

inline TextTable keyNamedTexts() {
  TextTable texts;
  for (const KeyEntry& e : keyTable())
    if (e.group == 12 || e.group == 13) {
      // A template keeps its places, so a test sees what was filled in.
      std::string text(e.key);
      for (const char* place : {"%1", "%2"})
        if (e.builtin.find(place) != std::string_view::npos) text += std::string(" ") + place;
      texts.set(TextKey(e), text);
    }
  return texts;
}

// Default settings with a PIN and SMS centre the dialer accepts.
inline DialerSettings validBase() {
  DialerSettings s;
  s.pin = "1234";
  s.smsCentre = "+48601000111";
  return s;
}

inline const std::string kPolishSample = "Za\xBF\xF3\xB3\xE6";  // "Zażółć"

}  // namespace daverar::testing
