#include "cli/Ports.h"

#include <iostream>

#include "cli/Session.h"
#include "cli/Usage.h"
#include "platform/PortList.h"

namespace daverar::cli {

// COM 1..9 with the devices behind them, then the system's other ports, one a
// line, as the programming window lists them.
int runPorts(int& argc, char** argv) {
  int exitCode = kOk;
  const auto p = parse(argc, argv, false, false, exitCode);
  if (!p) return exitCode;
  if (p->help) return commandHelp("ports");
  if (!p->files.empty()) return usageError("ports takes no arguments");
  for (const PortEntry& entry : listPorts(systemSerialPorts())) std::cout << entry.line().toStdString() << '\n';
  std::cout.flush();
  return std::cout ? kOk : kError;
}

}  // namespace daverar::cli
