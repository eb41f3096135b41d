#include "core/OptionsFile.h"

#include <charconv>

#include "core/TextLines.h"

namespace daverar {

std::string optionsFileNameFor(std::string_view programFile) {
  if (auto slash = programFile.find_last_of("/\\"); slash != std::string_view::npos)
    programFile.remove_prefix(slash + 1);
  std::string name(programFile);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
  return name + ".OPC";
}

namespace {

// A decimal number as the runtime reads one: leading blanks, an optional sign, digits, nothing after.
int numberOr(std::string_view text, int fallback) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return fallback;
  return value;
}

}  // namespace

Options parseOptions(std::string_view data) {
  const auto lines = splitTextLines(data);
  Options options;
  options.hintsOn = lines.empty() || lines[0] != "HLP=0";
  const std::string line2 = lines.size() > 1 ? lines[1] : std::string();
  options.portIndex = numberOr(line2.size() > 4 ? std::string_view(line2).substr(4, 2) : std::string_view(), 0);
  return options;
}

std::string formatOptions(const Options& options) {
  return std::string(options.hintsOn ? "HLP=1" : "HLP=0") + "\r\nCOM=" + std::to_string(options.portIndex) + "\r\n";
}

}  // namespace daverar
