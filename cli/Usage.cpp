/*
 * Builds the usage text of daverar-cli from a table of per-command entries and prints it on the
 * two ways a command line ends here: usageError for a wrong one, and commandHelp for one command's
 * --help. allCommands() computes kUsage once, during static initialization, from kCommands, so the
 * table's order is the order of the printed text. Each entry's text already carries its indent and
 * trailing newline and is appended as is.
 */
#include "cli/Usage.h"

#include <iostream>
#include <string>

namespace daverar::cli {

namespace {

// Pairs a command name, which commandHelp matches exactly, with its block of usage text; both
// point at string literals, so the table owns nothing.
struct CommandUsage {
  const char* name;
  const char* text;
};

// The order here is the order of the full usage text. A new command needs an entry here as well as
// its dispatch in main. help and --version have no entry, and only allCommands adds them, so
// commandHelp finds nothing for those names.
const CommandUsage kCommands[] = {
    {"encode",
     "  daverar-cli encode SETTINGS.MVL IMAGE [--password TEXT]\n"
     "      Opens the settings file as the program does, checks it as programming\n"
     "      does and writes the dialer's 4808-byte image. The password defaults\n"
     "      to 58203. Exit 1 with the program's message when a check fails.\n"},
    {"check",
     "  daverar-cli check SETTINGS.MVL [--password TEXT]\n"
     "      Checks the settings file as programming does, but lists every problem,\n"
     "      one a line, the one encode stops at first; then notes, each marked as\n"
     "      one, on settings that would not reach the dialer. Exit 0 when the\n"
     "      settings can be programmed (notes alone do not fail), 1 otherwise.\n"},
    {"decode",
     "  daverar-cli decode IMAGE SETTINGS.MVL [--password TEXT]\n"
     "      Loads a dialer image as a read does and saves the settings file.\n"
     "      Exit 1 when the password does not match the image's.\n"},
    {"verify",
     "  daverar-cli verify SETTINGS.MVL IMAGE [--password TEXT] [--all]\n"
     "      Compares a dialer image with a settings file and prints the first\n"
     "      difference (exit 1) or that they agree (exit 0). With --all, every\n"
     "      difference, one a line: the message, the settings' value, the\n"
     "      image's value and a note where programming leaves the field out,\n"
     "      separated by tabs.\n"},
    {"write",
     "  daverar-cli write IMAGE --port DEVICE [--backup FILE] [--verify]\n"
     "      Programs the dialer on DEVICE (e.g. /dev/ttyUSB0) with the image.\n"
     "      With --backup, reads the dialer whole first and writes its old image\n"
     "      to FILE, only when every block has arrived; a backup that did not\n"
     "      complete ends the command (exit 1) before anything is written.\n"
     "      With --verify, reads the dialer whole after writing it and compares\n"
     "      what it holds with IMAGE: exit 0 only when they are the same, 1 with\n"
     "      the first differing block when they are not.\n"
     "      Exit 2 when the port cannot be opened or FILE cannot be written,\n"
     "      1 when a transfer fails.\n"},
    {"read",
     "  daverar-cli read IMAGE --port DEVICE\n"
     "      Reads the dialer on DEVICE; IMAGE is written only when every block\n"
     "      has arrived. Exit 2 when the port cannot be opened, 1 on failure.\n"},
    {"report",
     "  daverar-cli report SETTINGS.MVL OUT.pdf\n"
     "      Prints the settings report of the file into a PDF (A4).\n"},
    {"ports",
     "  daverar-cli ports\n"
     "      Lists the serial ports the programming window offers, one a line:\n"
     "      COM 1 to COM 9 with the devices behind them, then the system's\n"
     "      other serial ports with what the system says they are.\n"},
    {"simulate",
     "  daverar-cli simulate [--image FILE] [--seed N] [--nak-rate P] [--chunked]\n"
     "                       [--lowercase] [--latency-ms N] [--pace-baud N]\n"
     "                       [--drop-rate P] [--silent-after N] [--garbage-rate P]\n"
     "                       [--zero-rate P] [--slow-rate P] [--slow-ms N]\n"
     "                       [--drop-digit-rate P] [--alter-byte OFFSET]\n"
     "                       [--command-noise-rate P]\n"
     "      Serves a simulated dialer on a new pseudo-terminal until interrupted\n"
     "      (Ctrl+C). The first line of output is the terminal's device path;\n"
     "      the last one counts the commands received and answered.\n"
     "        --image FILE      keep the dialer's memory in FILE: loaded at start\n"
     "                          when it exists (4808 bytes), saved at the end\n"
     "        --seed N          seed of the random faults below (default 1)\n"
     "        --nak-rate P      chance, 0 to 1, that a command is refused (ERROR)\n"
     "        --chunked         answers in pieces of 1 to 5 bytes, up to 1.5 ms apart\n"
     "        --lowercase       echo and answers in lower case\n"
     "        --latency-ms N    think time before each answer, in milliseconds\n"
     "        --pace-baud N     send at this line rate, 10 bits a byte (0: at once)\n"
     "        --drop-rate P     chance, 0 to 1, that a byte sent is lost\n"
     "        --silent-after N  answer nothing more after N answers\n"
     "        --garbage-rate P  chance that 1 to 8 stray bytes precede an answer\n"
     "        --zero-rate P     chance that a zero byte turns up inside an answer\n"
     "        --slow-rate P     chance that a command is echoed at once but answered\n"
     "                          only after the think time of --slow-ms\n"
     "        --slow-ms N       that think time, in milliseconds (default 2000)\n"
     "        --drop-digit-rate P  chance that a read answer loses one of its digits\n"
     "        --alter-byte OFFSET  store the image's byte at OFFSET (0 to 4807)\n"
     "                          inverted on every write, acknowledged all the same\n"
     "        --command-noise-rate P  chance that a command arrives with one character\n"
     "                          changed; the dialer carries out and echoes what arrived\n"},
};

// Joins the heading, the note on the language file, every entry's text in table order, and the two
// lines for help and --version.
std::string allCommands() {
  std::string text =
      "Usage:\n"
      "All commands but ports and simulate read the language file Jezyk.DAN in the\n"
      "current directory, as the program does, or else the one installed with the\n"
      "program (share/daverar beside its folder). Errors of files and arguments exit\n"
      "with 2.\n";
  // Entries are joined with nothing between them, because each text ends in its own newline.
  for (const CommandUsage& c : kCommands) text += c.text;
  text += "  daverar-cli help\n      Shows this text.\n";
  text += "  daverar-cli --version\n      Shows the version.\n";
  return text;
}

}  // namespace

// kCommands is defined above it in the same file, and variables of one file are initialized in
// order of definition, so the table is ready when this runs.
const std::string kUsage = allCommands();

// Writes the problem, a blank line and the whole usage text to standard error. The returned 2 is
// the exit code that main hands back for a wrong command line.
int usageError(std::string_view problem) {
  std::cerr << "daverar-cli: " << problem << "\n\n" << kUsage;
  return 2;
}

// Prints only the entry whose name equals the command; an unknown name prints nothing and still
// returns 0. The loop does not stop at a match, so a name listed twice would print both entries.
int commandHelp(std::string_view command) {
  for (const CommandUsage& c : kCommands)
    if (command == c.name) std::cout << "Usage:\n" << c.text;
  return 0;
}

}  // namespace daverar::cli
