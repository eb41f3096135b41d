#include "core/OptionsFile.h"

#include "core/TextLines.h"

namespace daverar {

std::string optionsFileNameFor(std::string_view programFile) {
  if (auto slash = programFile.find_last_of("/\\"); slash != std::string_view::npos)
    programFile.remove_prefix(slash + 1);
  std::string name(programFile);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
  return name + ".OPC";
}

Options parseOptions(std::string_view data) {
  const auto lines = splitTextLines(data);
  Options options;
  options.hintsOn = lines.empty() || lines[0] != "HLP=0";
  const std::string line2 = lines.size() > 1 ? lines[1] : std::string();
  options.portIndex =
      parseDecimalInteger(line2.size() > 4 ? std::string_view(line2).substr(4, 2) : std::string_view()).value_or(0);
  return options;
}

std::string formatOptions(const Options& options) {
  return std::string(options.hintsOn ? "HLP=1" : "HLP=0") + "\r\nCOM=" + std::to_string(options.portIndex) + "\r\n";
}

}  // namespace daverar
