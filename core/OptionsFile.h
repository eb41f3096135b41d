#pragma once
// The options file: whether hints are shown and which serial port is chosen,
// CR LF lines ("HLP=1", "COM=0") in the working directory, named after the
// program with the extension ".OPC". A port other than "COM 1".."COM 9" is
// kept on a third line, "PORT=/dev/ttyUSB0"; the two lines before it stay as
// they always were, so older copies of the program still read the file.
// "BACKUP=1" after them says the dialer is backed up before it is written;
// a file without it (one an older copy wrote) means no backup. "VERIFY=1"
// after that says the dialer is read back and compared once it is written;
// older copies pass over the line, as they pass over any they do not know.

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
  // "Check the dialer after programming" in the programming window.
  bool verifyAfterWrite = false;

  bool operator==(const Options&) const = default;
};

// "DAVERAR.EXE" gives "DAVERAR.OPC", "daverar" gives "daverar.OPC"; any folder is dropped.
std::string optionsFileNameFor(std::string_view programFile);

// Reads the file's bytes. Anything but exactly "HLP=0" on line 1 means hints
// on; the two characters after "COM=" on line 2 are the port index (0 when
// they are no number or name no port of COM 1..9); a line "PORT=" after them
// names the device, if any, a line exactly "BACKUP=1" switches the backup on,
// and a line exactly "VERIFY=1" the check after programming.
Options parseOptions(std::string_view data);

// Two lines, the PORT= line only when a device is chosen, the BACKUP= line
// only when the backup is on, and the VERIFY= line only when the check is.
std::string formatOptions(const Options& options);

}  // namespace daverar
