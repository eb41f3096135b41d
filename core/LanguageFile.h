#pragma once
// The language file reader. It knows the file's format and which entries
// apply; what an entry changes is up to the sink (the windows and the text
// table), so the reader runs without any window.

#include <string>
#include <string_view>

#include "core/TextTable.h"

namespace daverar {

// The name the program looks for in its working directory.
inline constexpr std::string_view kLanguageFileName = "Jezyk.DAN";

class LanguageSink {
 public:
  virtual ~LanguageSink() = default;
  // One key-table entry matched by a line of the chosen section, in file
  // order. For hints the value already has its line breaks.
  virtual void applyEntry(const KeyEntry& entry, const std::string& value) = 0;
  // A DEF_COM line anywhere in the file: the port "COM n" to preselect.
  virtual void presetPort(int portNumber) = 0;
  // The header of the section named by DEF_LENG was reached; its entries follow.
  virtual void sectionChosen(const std::string& /*languageName*/) {}
  // Every key-table entry of every section, the chosen one included, with
  // the section's name, in file order; nothing of it is applied. A settings
  // file keeps the list texts of the language it was saved in, and these
  // tell which texts each section would have shown.
  virtual void sectionEntry(const std::string& /*section*/, const KeyEntry& /*entry*/, const std::string& /*value*/) {}
};

// Reads the whole file (its bytes as read from disk) and applies the entries
// of the section named by DEF_LENG. Lines without "=", unknown keys and
// entries outside that section change nothing. The program writes and ships
// the file in Windows-1250, but a text editor may save it as UTF-8: a file
// that starts with the UTF-8 byte-order mark, or that is well-formed UTF-8
// holding a letter beyond ASCII, is read as UTF-8 and its values reach the
// sink in Windows-1250 all the same. (Polish letters in Windows-1250 almost
// never form valid UTF-8, so such a file keeps being read as it is.)
// Apart from what it applies, every section's entries go to
// sink.sectionEntry: a line "[name]" starts the section "name", and any other
// line that begins with "[" ends it.
// Returns false when no entry was applied: no DEF_LENG line names a section
// of the file, or that section holds no key the program knows.
bool readLanguageFile(std::string_view data, LanguageSink& sink);

// The ISO 639-1 code of the language a section is named after ("POLSKI" and
// "POLISH" give "pl", "ENGLISH" gives "en"), letter case not counting; empty
// for a name the program does not know. Qt's own dialogs and the report's
// date follow it.
std::string_view languageCodeOf(std::string_view languageName);

}  // namespace daverar
