#pragma once
// daverar-cli ports: the serial ports the programming window offers.

namespace daverar::cli {

int runPorts(int& argc, char** argv);

}  // namespace daverar::cli
