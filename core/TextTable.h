#pragma once
// The program's user-visible texts under their language keys, and the key
// table that says what each key of the language file sets.

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace daverar {

// What an entry of the language file does with its value.
enum class KeyKind {
  kFileControl,  // DEF_COM, DEF_LENG, LOGO: read by the language-file reader itself
  kCaption,      // a window, menu, group, label, button or header-cell text shown at once
  kListFirst,    // empties its list, then adds the value as the first entry
  kListNext,     // appends the value to its list
  kHint,         // a control's hint; "|" in the value becomes a line break
  kStored,       // kept for later use: messages, button captions, report texts, prefix
};

struct KeyEntry {
  std::string_view key;
  int group;  // 1..15, as the keys are grouped for translators
  KeyKind kind;
  std::string_view builtin;  // Windows-1250; what is in force when the file does not give the key
};

// The 215 keys, in their groups' order. REACTION stands twice: one line of the
// language file sets both the group title and the list label with its header cell.
std::span<const KeyEntry> keyTable();

// Texts by key, Windows-1250. Starts with every key's built-in text; the
// language-file reader replaces what the chosen section gives.
class TextTable {
 public:
  TextTable();

  // The current text of a key. An unknown key is a programming error and throws.
  const std::string& text(std::string_view key) const;
  void set(std::string_view key, std::string value);

  static bool isKey(std::string_view key);

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace daverar
