/*
 * Cuts raw text-file bytes into lines and reads decimal integers from their fields; both work on
 * views, and only the lines are copied out.
 */
#include "core/TextLines.h"

#include <charconv>

namespace daverar {

std::vector<std::string> splitTextLines(std::string_view data) {
  // Everything from the first 0x1A on is dropped before splitting, so a CR after it makes no line.
  if (auto eof = data.find('\x1A'); eof != std::string_view::npos) data = data.substr(0, eof);

  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t cr = data.find('\r', pos);
    if (cr == std::string_view::npos) {
      lines.emplace_back(data.substr(pos));  // last line without an end
      break;
    }
    lines.emplace_back(data.substr(pos, cr - pos));
    pos = cr + 1;
    // "a\r\r\nb" gives "a", "" and "b".
    if (pos < data.size() && data[pos] == '\n') ++pos;
  }
  return lines;
}

std::optional<int> parseDecimalInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // "++5" is refused here; a '-' is left to from_chars.
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing blanks or an out-of-range value give nothing: " +42" reads 42, "42 " nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace daverar
