#include "core/OptionsFile.h"

#include <gtest/gtest.h>

using namespace daverar;

TEST(OptionsFile, NameFollowsTheProgram) {
  EXPECT_EQ(optionsFileNameFor("daverar"), "daverar.OPC");
  EXPECT_EQ(optionsFileNameFor("DAVERAR.EXE"), "DAVERAR.OPC");
  EXPECT_EQ(optionsFileNameFor("/usr/local/bin/daverar"), "daverar.OPC");
  EXPECT_EQ(optionsFileNameFor("C:\\Tools\\DAVERAR.EXE"), "DAVERAR.OPC");
}

TEST(OptionsFile, ReadsAsTheDialerToolAlwaysHas) {
  struct Case { const char* data; bool hints; int port; };
  const Case cases[] = {
      {"HLP=0\r\nCOM=4\r\n", false, 4},
      {"HLP=1\r\nCOM=0\r\n", true, 0},
      {"hlp=0\r\nCOM=8\r\n", true, 8},   // only exactly "HLP=0" switches hints off
      {"HLP=0 \r\nCOM=2\r\n", true, 2},
      {"\r\nCOM=3\r\n", true, 3},
      {"HLP=0\r\nCOM=012\r\n", false, 1},  // two characters only
      // No such port: COM 1, as without a file, never no port at all.
      {"HLP=0\r\nCOM=9\r\n", false, 0},
      {"HLP=0\r\nCOM=12\r\n", false, 0},
      {"HLP=0\r\nCOM=99\r\n", false, 0},
      {"HLP=0\r\nCOM=-1\r\n", false, 0},
      {"HLP=0\r\nCOM=-5\r\n", false, 0},
      {"HLP=0\r\nCOM=-5\r\nPORT=/dev/ttyUSB0\r\n", false, 0},
      {"HLP=0\r\nCOM=x\r\n", false, 0},
      {"HLP=0\r\nCOM=\r\n", false, 0},
      {"HLP=0", false, 0},
      {"", true, 0},
      {"HLP=0\nCOM=5\n", true, 0},  // LF alone ends no line
  };
  for (const Case& c : cases) {
    const Options o = parseOptions(c.data);
    EXPECT_EQ(o.hintsOn, c.hints) << c.data;
    EXPECT_EQ(o.portIndex, c.port) << c.data;
  }
}

TEST(OptionsFile, WritesTwoCrLfLines) {
  EXPECT_EQ(formatOptions({true, 0, ""}), "HLP=1\r\nCOM=0\r\n");
  EXPECT_EQ(formatOptions({false, 8, ""}), "HLP=0\r\nCOM=8\r\n");
  EXPECT_EQ(formatOptions({true, -1, ""}), "HLP=1\r\nCOM=-1\r\n");
  EXPECT_EQ(parseOptions(formatOptions({false, 6, ""})), (Options{false, 6, ""}));
}

// A device other than COM 1..9 rides on a third line; the first two keep
// their old meaning, so files of either age read in either direction.
TEST(OptionsFile, DeviceOnItsOwnLineBesideTheComIndex) {
  struct Case { const char* data; int port; const char* device; };
  const Case cases[] = {
      {"HLP=1\r\nCOM=3\r\n", 3, ""},  // written before devices were remembered
      {"HLP=1\r\nCOM=3\r\nPORT=/dev/ttyUSB0\r\n", 3, "/dev/ttyUSB0"},
      {"HLP=1\r\nCOM=0\r\nPORT=\r\n", 0, ""},
      {"HLP=1\r\nCOM=0\r\nPORT=COM12=x\r\n", 0, "COM12=x"},  // the value is all after the first "="
      {"HLP=1\r\nCOM=0\r\nport=/dev/ttyACM0\r\n", 0, ""},
      {"HLP=1\r\nPORT=/dev/ttyUSB0\r\n", 0, ""},  // line 2 is the COM= line whatever it holds
      {"HLP=1\r\nCOM=1\r\nPORT=/dev/ttyUSB0", 1, "/dev/ttyUSB0"},
      {"HLP=1\r\nCOM=1\r\nPORT=/dev/ttyUSB0\x1A" "garbage\r\n", 1, "/dev/ttyUSB0"},
  };
  for (const Case& c : cases) {
    const Options o = parseOptions(c.data);
    EXPECT_EQ(o.portIndex, c.port) << c.data;
    EXPECT_EQ(o.portDevice, c.device) << c.data;
  }

  const Options chosen{false, 2, "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"};
  const std::string written = formatOptions(chosen);
  EXPECT_EQ(written, "HLP=0\r\nCOM=2\r\nPORT=/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\r\n");
  EXPECT_EQ(parseOptions(written), chosen);
  EXPECT_EQ(formatOptions(parseOptions(written)), written);
  // What an older copy of the program takes from it: its two lines.
  EXPECT_EQ(parseOptions(written.substr(0, written.find("PORT="))), (Options{false, 2, ""}));
}

// The backup switch rides on a line of its own after the others, written only
// when on: a file without it, as older copies of the program wrote, means no
// backup, and such a copy reads its own lines from the new file unchanged.
TEST(OptionsFile, BackupSwitchOnItsOwnLine) {
  struct Case { const char* data; bool backup; const char* device; };
  const Case cases[] = {
      {"HLP=1\r\nCOM=3\r\n", false, ""},
      {"HLP=1\r\nCOM=3\r\nPORT=/dev/ttyUSB0\r\n", false, "/dev/ttyUSB0"},
      {"HLP=1\r\nCOM=3\r\nBACKUP=1\r\n", true, ""},
      {"HLP=1\r\nCOM=3\r\nPORT=/dev/ttyUSB0\r\nBACKUP=1\r\n", true, "/dev/ttyUSB0"},
      {"HLP=1\r\nCOM=3\r\nBACKUP=1\r\nPORT=/dev/ttyUSB0\r\n", true, "/dev/ttyUSB0"},
      {"HLP=1\r\nCOM=3\r\nBACKUP=0\r\n", false, ""},
      {"HLP=1\r\nCOM=3\r\nBACKUP=1\r\nBACKUP=0\r\n", false, ""},  // the last line says
      {"HLP=1\r\nCOM=3\r\nBACKUP=yes\r\n", false, ""},
      {"HLP=1\r\nCOM=3\r\nbackup=1\r\n", false, ""},
      {"HLP=1\r\nBACKUP=1\r\n", false, ""},  // line 2 is the COM= line whatever it holds
      {"HLP=1\r\nCOM=3\r\nBACKUP=1", true, ""},
  };
  for (const Case& c : cases) {
    const Options o = parseOptions(c.data);
    EXPECT_EQ(o.backupBeforeWrite, c.backup) << c.data;
    EXPECT_EQ(o.portDevice, c.device) << c.data;
  }

  Options on{false, 2, "/dev/ttyUSB0"};
  on.backupBeforeWrite = true;
  const std::string written = formatOptions(on);
  EXPECT_EQ(written, "HLP=0\r\nCOM=2\r\nPORT=/dev/ttyUSB0\r\nBACKUP=1\r\n");
  EXPECT_EQ(parseOptions(written), on);
  on.portDevice.clear();
  EXPECT_EQ(formatOptions(on), "HLP=0\r\nCOM=2\r\nBACKUP=1\r\n");
  EXPECT_EQ(parseOptions(formatOptions(on)), on);
  EXPECT_EQ(formatOptions(Options{false, 2, ""}), "HLP=0\r\nCOM=2\r\n");  // off: the file an older copy writes
}

// The check after programming rides on a line of its own after the backup's,
// written only when on; files without it, of any age, leave it off.
TEST(OptionsFile, VerifySwitchOnItsOwnLine) {
  struct Case { const char* data; bool verify; bool backup; const char* device; };
  const Case cases[] = {
      {"HLP=1\r\nCOM=3\r\n", false, false, ""},
      {"HLP=1\r\nCOM=3\r\nBACKUP=1\r\n", false, true, ""},
      {"HLP=1\r\nCOM=3\r\nVERIFY=1\r\n", true, false, ""},
      {"HLP=1\r\nCOM=3\r\nPORT=/dev/ttyUSB0\r\nBACKUP=1\r\nVERIFY=1\r\n", true, true, "/dev/ttyUSB0"},
      {"HLP=1\r\nCOM=3\r\nVERIFY=1\r\nBACKUP=1\r\n", true, true, ""},
      {"HLP=1\r\nCOM=3\r\nVERIFY=0\r\n", false, false, ""},
      {"HLP=1\r\nCOM=3\r\nVERIFY=1\r\nVERIFY=0\r\n", false, false, ""},  // the last line says
      {"HLP=1\r\nCOM=3\r\nVERIFY=yes\r\n", false, false, ""},
      {"HLP=1\r\nCOM=3\r\nverify=1\r\n", false, false, ""},
      {"HLP=1\r\nVERIFY=1\r\n", false, false, ""},  // line 2 is the COM= line whatever it holds
      {"HLP=1\r\nCOM=3\r\nBACKUP=1\r\nVERIFY=1", true, true, ""},
      {"HLP=1\r\nCOM=3\r\nZOOM=2\r\nVERIFY=1\r\n", true, false, ""},  // a line it does not know is passed over
  };
  for (const Case& c : cases) {
    const Options o = parseOptions(c.data);
    EXPECT_EQ(o.verifyAfterWrite, c.verify) << c.data;
    EXPECT_EQ(o.backupBeforeWrite, c.backup) << c.data;
    EXPECT_EQ(o.portDevice, c.device) << c.data;
  }

  // Written after the others, and read back as it was written, byte for byte.
  struct Written { bool backup; const char* device; const char* text; };
  const Written written[] = {
      {false, "", "HLP=0\r\nCOM=2\r\nVERIFY=1\r\n"},
      {true, "", "HLP=0\r\nCOM=2\r\nBACKUP=1\r\nVERIFY=1\r\n"},
      {true, "/dev/ttyUSB0", "HLP=0\r\nCOM=2\r\nPORT=/dev/ttyUSB0\r\nBACKUP=1\r\nVERIFY=1\r\n"},
  };
  for (const Written& w : written) {
    Options on{false, 2, w.device};
    on.backupBeforeWrite = w.backup;
    on.verifyAfterWrite = true;
    EXPECT_EQ(formatOptions(on), w.text);
    EXPECT_EQ(parseOptions(w.text), on) << w.text;
    EXPECT_EQ(formatOptions(parseOptions(w.text)), w.text);
  }
  EXPECT_FALSE(Options{}.verifyAfterWrite);  // a new options file leaves Program as it was
}
