#pragma once
// daverar-cli simulate: a simulated dialer on a pseudo-terminal.

namespace daverar::cli {

// Runs the subcommand whose options start at argv[2]; returns the exit code.
int runSimulate(int& argc, char** argv);

}  // namespace daverar::cli
