#pragma once
// What every daverar-cli command shares: its exit codes, its error lines, the
// words of its command line, and the session (texts and settings as the
// program starts them).

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/DialerDocument.h"
#include "core/TextTable.h"

namespace daverar::cli {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kError = 2;

// "daverar-cli: <message>" on standard error.
void printError(const QString& message);

// A text of the dialer's (Windows-1250) for the terminal, on one line.
std::string forTerminal(const std::string& text);

// A settings file that could not be read or written, in the language file's
// words as the window says it: the message, the file and the reason.
QString fileFailure(const TextTable& texts, TextKey message, const QString& path, const QString& reason);

// A command's words: its file arguments in order and its options.
struct Parsed {
  std::vector<QString> files;
  std::optional<std::string> password;
  std::optional<QString> port;
  std::optional<QString> backup;  // --backup FILE: where write keeps the dialer's old image
  bool verify = false;  // --verify: write reads the dialer back and compares
  bool all = false;  // --all: every finding, not only the first
  bool help = false;
};

// Reads the words after the command; a wrong one sets exitCode and gives nothing.
std::optional<Parsed> parse(int argc, char** argv, bool takesPassword, bool takesPort, int& exitCode,
                            bool takesAll = false, bool takesWriteOptions = false);

// The program's start as far as the settings go: New settings, the language
// file of the working directory, New settings again.
struct Session {
  TextTable texts;
  DialerDocument document;

  bool start();
  // Opens a settings file as the window's Open does.
  bool open(const QString& path);
};

// The texts of the language file start() reads, for a command that needs one
// only on its way out (the advice for a port this user may not open): the
// built-in texts when the file cannot be read or applies nothing, without a
// word about it, as the command has its own failure to tell.
TextTable languageTexts();

// An output as given: "-" is standard output, written through as any other
// named descriptor (/dev/stdout, /dev/fd/N) is; another name is a file's.
QString outputPath(const QString& given);

// The output must not be the input: writing it would destroy what is read.
bool outputIsInput(const QString& input, const QString& output);

// An existing output that is a device or a FIFO is never replaced.
bool outputRefused(const QString& output);

// A usage error unless the command was given `count` files.
bool wrongFileCount(const Parsed& p, std::size_t count, const char* command, int& exitCode);

}  // namespace daverar::cli
