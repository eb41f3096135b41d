// daverar-cli: the command-line companion of DAVERAR. The first argument
// names the subcommand; each one reads its own options.

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/Ports.h"
#include "cli/Simulate.h"
#include "cli/Usage.h"
#include "platform/Files.h"

int main(int argc, char* argv[]) {
  using namespace daverar::cli;
  // A reader that goes away (`daverar-cli write ... | head -c 3`) must not end
  // the program half-way through programming a dialer: output to it is lost,
  // the work goes on.
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
  daverar::reportWritesPastTheSizeLimit();
  if (argc < 2) return usageError("no command given");
  const std::string_view command = argv[1];
  if (command == "simulate") return runSimulate(argc, argv);
  if (command == "encode") return runEncode(argc, argv);
  if (command == "check") return runCheck(argc, argv);
  if (command == "decode") return runDecode(argc, argv);
  if (command == "verify") return runVerify(argc, argv);
  if (command == "write") return runWrite(argc, argv);
  if (command == "read") return runRead(argc, argv);
  if (command == "report") return runReport(argc, argv);
  if (command == "ports") return runPorts(argc, argv);
  if (command == "--version" || command == "version") {
    std::cout << "daverar-cli " << DAVERAR_VERSION << "\n";
    return 0;
  }
  if (command == "help" || command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  return usageError("unknown command " + std::string(command));
}
