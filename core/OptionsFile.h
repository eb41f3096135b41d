#pragma once
// The options file: whether hints are shown and which serial port is chosen,
// two CR LF lines ("HLP=1", "COM=0") in the working directory, named after
// the program with the extension ".OPC".

#include <string>
#include <string_view>

namespace daverar {

struct Options {
  bool hintsOn = true;
  int portIndex = 0;  // 0 for "COM 1" .. 8 for "COM 9"; another value selects no port

  bool operator==(const Options&) const = default;
};

// "DAVERAR.EXE" gives "DAVERAR.OPC", "daverar" gives "daverar.OPC"; any folder is dropped.
std::string optionsFileNameFor(std::string_view programFile);

// Reads the file's bytes. Anything but exactly "HLP=0" on line 1 means hints
// on; the two characters after "COM=" on line 2 are the port index (0 when
// they are no number).
Options parseOptions(std::string_view data);

std::string formatOptions(const Options& options);

}  // namespace daverar
