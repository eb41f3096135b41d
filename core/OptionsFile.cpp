/*
 * Names the options file after the program and turns its CR LF text into Options and back.
 * parseOptions reads the first two lines by position and keyed lines only from the third on, the
 * layout formatOptions writes.
 */
#include "core/OptionsFile.h"

#include "core/TextLines.h"

namespace daverar {

std::string optionsFileNameFor(std::string_view programFile) {
  if (auto slash = programFile.find_last_of("/\\"); slash != std::string_view::npos)
    programFile.remove_prefix(slash + 1);
  std::string name(programFile);
  // The dot is sought only after the folder is dropped, so a dot in a folder name stays, and only
  // the last dot goes: "a.b.exe" gives "a.b.OPC".
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
  return name + ".OPC";
}

Options parseOptions(std::string_view data) {
  const auto lines = splitTextLines(data);
  Options options;
  options.hintsOn = lines.empty() || lines[0] != "HLP=0";
  const std::string line2 = lines.size() > 1 ? lines[1] : std::string();
  // A second line under five characters gives 0; "COM=12" gives 12, which the range check below
  // turns back to 0.
  options.portIndex =
      parseDecimalInteger(line2.size() > 4 ? std::string_view(line2).substr(4, 2) : std::string_view()).value_or(0);
  // A port the list does not have would leave none chosen: COM 1, as without a file.
  if (options.portIndex < 0 || options.portIndex > kLastComIndex) options.portIndex = 0;
  constexpr std::string_view kPortKey = "PORT=";
  // Each matching line overwrites its field, so the last one wins.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (std::string_view(lines[i]).starts_with(kPortKey)) options.portDevice = lines[i].substr(kPortKey.size());
    if (std::string_view(lines[i]).starts_with("BACKUP=")) options.backupBeforeWrite = lines[i] == "BACKUP=1";
    if (std::string_view(lines[i]).starts_with("VERIFY=")) options.verifyAfterWrite = lines[i] == "VERIFY=1";
  }
  return options;
}

std::string formatOptions(const Options& options) {
  std::string text =
      std::string(options.hintsOn ? "HLP=1" : "HLP=0") + "\r\nCOM=" + std::to_string(options.portIndex) + "\r\n";
  if (!options.portDevice.empty()) text += "PORT=" + options.portDevice + "\r\n";
  if (options.backupBeforeWrite) text += "BACKUP=1\r\n";
  if (options.verifyAfterWrite) text += "VERIFY=1\r\n";
  return text;
}

}  // namespace daverar
