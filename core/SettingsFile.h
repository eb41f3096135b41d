#pragma once
// The settings file (.MVL): 315 lines of key "=" value in a fixed order, each
// ended by CR LF. The reader goes by line position only; keys are written for
// people and never looked at.

#include <optional>
#include <string>
#include <string_view>

#include "core/DialerSettings.h"

namespace daverar {

inline constexpr int kSettingsFileLines = 315;

// The whole file for these settings. The phone model is written as its list
// text, the arming mode as its index; the password is not written. A control
// byte in a text is written as kReplacementCharacter, so the file always has
// its 315 lines.
std::string writeSettingsFile(const DialerSettings& settings, const ItemLists& lists);

// Reads a file's bytes into `settings`, which keeps every field the file does
// not restore (password, loud arming, output 3 and its time, signalling
// time). Numbers come in at the nearest end of their editors' ranges, an
// arming mode that names no list entry as -1, control bytes in texts as
// kReplacementCharacter. Returns the conversion error ("'x' is not a valid
// integer value") when a number is not one; `settings` is then partly changed
// and must be thrown away by the caller.
std::optional<std::string> readSettingsFile(std::string_view data, DialerSettings& settings, const ItemLists& lists);

}  // namespace daverar
