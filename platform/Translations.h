#pragma once
// Qt's own texts (the buttons of message boxes, the file, print and preview
// dialogs) and the way dates are written follow the language the language
// file chose, not the machine's locale.

#include <string_view>

namespace daverar {

// Makes the language with this ISO 639-1 code ("pl", "en") the program's
// locale and installs Qt's translation of its standard texts when the system
// has one. An empty code changes nothing. Returns whether Qt's translation
// was found (English needs none: Qt's texts are English).
bool useLanguage(std::string_view code);

}  // namespace daverar
