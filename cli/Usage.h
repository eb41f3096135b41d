#pragma once
// The usage text of daverar-cli and the way a wrong command line ends.

#include <string>
#include <string_view>

namespace daverar::cli {

extern const std::string kUsage;

// Prints "daverar-cli: <problem>" and the usage text on standard error;
// returns the exit code of a wrong command line, 2.
int usageError(std::string_view problem);

// "--help" of one command: its usage on standard output; returns 0.
int commandHelp(std::string_view command);

}  // namespace daverar::cli
