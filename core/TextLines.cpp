#include "core/TextLines.h"

namespace daverar {

std::vector<std::string> splitTextLines(std::string_view data) {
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
    if (pos < data.size() && data[pos] == '\n') ++pos;
  }
  return lines;
}

}  // namespace daverar
