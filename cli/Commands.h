#pragma once
// The subcommands that do what the window does: encode, check, decode,
// verify, write, read and report. Each returns the process's exit status. The report
// (Report.cpp) is the one that prints, and the one that needs widgets.

namespace daverar::cli {

int runEncode(int& argc, char** argv);
int runCheck(int& argc, char** argv);
int runDecode(int& argc, char** argv);
int runVerify(int& argc, char** argv);
int runWrite(int& argc, char** argv);
int runRead(int& argc, char** argv);
int runReport(int& argc, char** argv);

}  // namespace daverar::cli
