#pragma once
// The options file: whether hints are shown and which serial port is chosen,
// CR LF lines ("HLP=1", "COM=0") in the working directory, named after the
// program with the extension ".OPC". A port other than "COM 1".."COM 9" is
// kept on a third line, "PORT=/dev/ttyUSB0"; the two lines before it stay as
// they always were, so older copies of the program still read the file.
// "BACKUP=1" after them says the dialer is backed up before it is written;
// a file without it (one an older copy wrote) means no backup.

#include <string>
#include <string_view>

namespace daverar {

inline constexpr int kLastComIndex = 8;  // "COM 9"

struct Options {
  bool hintsOn = true;
  int portIndex = 0;  // 0 for "COM 1" .. kLastComIndex for "COM 9"
  // A device the system reports, chosen instead of COM n; empty when one of
  // COM 1..9 is chosen. portIndex then names the COM n to fall back on.
  std::string portDevice;
  // "Back up the dialer first" in the programming window.
  bool backupBeforeWrite = false;

  bool operator==(const Options&) const = default;
};

// "DAVERAR.EXE" gives "DAVERAR.OPC", "daverar" gives "daverar.OPC"; any folder is dropped.
std::string optionsFileNameFor(std::string_view programFile);

// Reads the file's bytes. Anything but exactly "HLP=0" on line 1 means hints
// on; the two characters after "COM=" on line 2 are the port index (0 when
// they are no number or name no port of COM 1..9); a line "PORT=" after them names the device, if any,
// and a line exactly "BACKUP=1" switches the backup on.
Options parseOptions(std::string_view data);

// Two lines, the PORT= line only when a device is chosen, and the BACKUP=
// line only when the backup is on.
std::string formatOptions(const Options& options);

}  // namespace daverar
