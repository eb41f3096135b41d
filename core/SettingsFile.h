#pragma once
// The settings file (.MVL): 315 lines of key "=" value in a fixed order, each
// ended by CR LF. The reader goes by line position only; keys are written for
// people and never looked at.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/DialerSettings.h"
#include "core/TextTable.h"

namespace daverar {

inline constexpr int kSettingsFileLines = 315;

// The key of each line, as the writer writes it: TELEFON on line 1 ([0]) to SMS64 on line 315.
const std::array<std::string, kSettingsFileLines>& settingsFileKeys();

// Why a file's bytes were not taken as settings.
struct SettingsFileError {
  enum class Kind {
    kNotSettingsFile,  // binary bytes, or not one line with a key the program writes
    kNotANumber,       // the value of a number's line is not a decimal integer
    kMissingLine,      // the data ends before a number's line
  };
  Kind kind;
  int line = 0;       // 1..315, for a number's line
  std::string value;  // what stands there instead of a number

  bool operator==(const SettingsFileError&) const = default;
};

// What the operator is told, in the words of the language in use: "Wiersz 21,
// PRZEZ1: '3O' nie jest liczbą".
std::string settingsFileErrorText(const SettingsFileError& error, const TextTable& texts);

// The whole file for these settings. The phone model is written as its list
// text, the arming mode as its index; the password is not written. A control
// byte in a text is written as kReplacementCharacter, so the file always has
// its 315 lines.
std::string writeSettingsFile(const DialerSettings& settings, const ItemLists& lists);

// Reads a file's bytes into `settings`, which keeps every field the file does
// not restore (password, loud arming, output 3 and its time, signalling
// time). Numbers come in at the nearest end of their editors' ranges, an
// arming mode that names no list entry as -1, control bytes in texts as
// kReplacementCharacter. A file that holds a NUL byte, or no line with one of
// the file's keys, is no settings file (a picture, a document) and nothing of
// it is read; a real settings file never holds either. Otherwise the lines go
// by position, keys unread, until a number's line is missing or holds no
// number: that is the error, and `settings` is then partly changed and must
// be thrown away by the caller.
std::optional<SettingsFileError> readSettingsFile(std::string_view data, DialerSettings& settings, const ItemLists& lists);

}  // namespace daverar
