#pragma once
// The program's user-visible texts under their language keys, and the key
// table that says what each key of the language file sets.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/TextKeys.h"

namespace daverar {

// Every entry of the key table, in its order.
std::span<const KeyEntry> keyTable();

// Texts by key, Windows-1250. Starts with every key's built-in text; the
// language-file reader replaces what the chosen section gives.
class TextTable {
 public:
  TextTable();

  // The current text of a key.
  const std::string& text(TextKey key) const;
  void set(TextKey key, std::string value);

  static bool isKey(std::string_view key);

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace daverar
