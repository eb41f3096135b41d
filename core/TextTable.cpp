#include "core/TextTable.h"

#include <stdexcept>

namespace daverar {

std::span<const KeyEntry> keyTable() { return kKeyTable; }

TextTable::TextTable() {
  // A key listed twice keeps the built-in text of its first entry.
  for (const KeyEntry& e : kKeyTable) texts_.try_emplace(std::string(e.key), std::string(e.builtin));
}

// A key named in code is checked while compiling; only a KeyEntry made by hand,
// outside the table, can miss, and that is a programming error.
const std::string& TextTable::text(TextKey key) const {
  auto it = texts_.find(key.name());
  if (it == texts_.end()) throw std::out_of_range("unknown text key: " + std::string(key.name()));
  return it->second;
}

void TextTable::set(TextKey key, std::string value) {
  auto it = texts_.find(key.name());
  if (it == texts_.end()) throw std::out_of_range("unknown text key: " + std::string(key.name()));
  it->second = std::move(value);
}

bool TextTable::isKey(std::string_view key) {
  for (const KeyEntry& e : kKeyTable)
    if (e.key == key) return true;
  return false;
}

}  // namespace daverar
