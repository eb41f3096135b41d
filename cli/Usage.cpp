#include "cli/Usage.h"

#include <iostream>

namespace daverar::cli {

const char kUsage[] =
    "Usage:\n"
    "  daverar-cli simulate [--image FILE] [--seed N] [--nak-rate P] [--chunked]\n"
    "                       [--lowercase] [--latency-ms N] [--pace-baud N]\n"
    "                       [--drop-rate P] [--silent-after N]\n"
    "      Serves a simulated dialer on a new pseudo-terminal until interrupted\n"
    "      (Ctrl+C). The first line of output is the terminal's device path.\n"
    "        --image FILE      keep the dialer's memory in FILE: loaded at start\n"
    "                          when it exists (4808 bytes), saved at the end\n"
    "        --seed N          seed of the random faults below (default 1)\n"
    "        --nak-rate P      chance, 0 to 1, that a command is refused (ERROR)\n"
    "        --chunked         answers in pieces of 1 to 5 bytes, a few ms apart\n"
    "        --lowercase       echo and answers in lower case\n"
    "        --latency-ms N    think time before each answer, in milliseconds\n"
    "        --pace-baud N     send at this line rate, 10 bits a byte (0: at once)\n"
    "        --drop-rate P     chance, 0 to 1, that a byte sent is lost\n"
    "        --silent-after N  answer nothing more after N answers\n"
    "  daverar-cli help\n"
    "      Shows this text.\n";

int usageError(std::string_view problem) {
  std::cerr << "daverar-cli: " << problem << "\n\n" << kUsage;
  return 2;
}

}  // namespace daverar::cli
