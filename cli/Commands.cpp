#include "cli/Commands.h"

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Session.h"
#include "cli/StopSignals.h"
#include "cli/Usage.h"
#include "core/DialerDocument.h"
#include "platform/Files.h"
#include "platform/TransferRunner.h"

namespace daverar::cli {

namespace {

std::optional<DeviceImage> loadImage(const QString& path) {
  const Result<QByteArray> data = readWholeFile(path, layout::kImageSize);
  if (!data) {
    printError(QStringLiteral("cannot read %1: %2").arg(path, data.error()));
    return std::nullopt;
  }
  if (data->size() != layout::kImageSize) {
    printError(QStringLiteral("%1 is not a dialer image: it has %2 bytes, an image has %3")
                   .arg(path, QString::number(data->size()), QString::number(layout::kImageSize)));
    return std::nullopt;
  }
  DeviceImage image;
  std::copy(data->begin(), data->end(), image.bytes.begin());
  return image;
}

bool saveImage(const QString& path, const DeviceImage& image) {
  const Result<> written =
      writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size()));
  if (written) return true;
  printError(QStringLiteral("cannot write %1: %2").arg(path, written.error()));
  return false;
}

}  // namespace

int runEncode(int& argc, char** argv) {
  int exitCode = kOk;
  const auto p = parse(argc, argv, true, false, exitCode);
  if (!p) return exitCode;
  if (p->help) return commandHelp("encode");
  if (wrongFileCount(*p, 2, "encode", exitCode)) return exitCode;
  if (outputIsInput(p->files[0], p->files[1]) || outputRefused(p->files[1])) return kError;

  Session s;
  if (!s.start() || !s.open(p->files[0])) return kError;
  s.document.setPassword(p->password.value_or(std::string(kDefaultPassword)));
  if (auto failure = s.document.encode(s.texts)) {
    std::cerr << forTerminal(failure->text) << '\n';
    return kFailed;
  }
  return saveImage(p->files[1], s.document.image()) ? kOk : kError;
}

int runCheck(int& argc, char** argv) {
  int exitCode = kOk;
  const auto p = parse(argc, argv, true, false, exitCode);
  if (!p) return exitCode;
  if (p->help) return commandHelp("check");
  if (wrongFileCount(*p, 1, "check", exitCode)) return exitCode;

  Session s;
  if (!s.start() || !s.open(p->files[0])) return kError;
  s.document.setPassword(p->password.value_or(std::string(kDefaultPassword)));
  // Problems first, the one encode refuses with at their head; notes after them.
  bool accepted = true;
  const std::vector<Finding> findings = s.document.checkSettings(s.texts);
  for (const Finding& f : findings) {
    if (f.kind != Finding::Kind::kProblem) continue;
    accepted = false;
    std::cout << forTerminal(f.text) << '\n';
  }
  if (accepted) std::cout << forTerminal(s.texts.text("MSG_D_OK")) << '\n';
  for (const Finding& f : findings)
    if (f.kind == Finding::Kind::kNote) std::cout << forTerminal(s.texts.text("MSG_N") + ": " + f.text) << '\n';
  return accepted ? kOk : kFailed;
}

int runDecode(int& argc, char** argv) {
  int exitCode = kOk;
  const auto p = parse(argc, argv, true, false, exitCode);
  if (!p) return exitCode;
  if (p->help) return commandHelp("decode");
  if (wrongFileCount(*p, 2, "decode", exitCode)) return exitCode;
  if (outputIsInput(p->files[0], p->files[1]) || outputRefused(p->files[1])) return kError;

  const auto image = loadImage(p->files[0]);
  if (!image) return kError;
  Session s;
  if (!s.start()) return kError;
  s.document.setPassword(p->password.value_or(std::string(kDefaultPassword)));
  s.document.image() = *image;
  if (auto failure = s.document.decodeImage(s.texts)) {
    std::cerr << forTerminal(failure->text) << '\n';
    return kFailed;
  }
  if (const Result<> written = writeWholeFile(p->files[1], s.document.fileData()); !written) {
    printError(fileFailure(s.texts, "MSG_F_SAVE", p->files[1], written.error()));
    return kError;
  }
  return kOk;
}

int runVerify(int& argc, char** argv) {
  int exitCode = kOk;
  const auto p = parse(argc, argv, true, false, exitCode, true);
  if (!p) return exitCode;
  if (p->help) return commandHelp("verify");
  if (wrongFileCount(*p, 2, "verify", exitCode)) return exitCode;

  Session s;
  if (!s.start() || !s.open(p->files[0])) return kError;
  const auto image = loadImage(p->files[1]);
  if (!image) return kError;
  s.document.setPassword(p->password.value_or(std::string(kDefaultPassword)));
  s.document.image() = *image;
  if (p->all) {
    // One line a difference, in the window's list order: its text, the
    // window's value, the dialer's value and the note, separated by tabs.
    const std::vector<Finding> differences = s.document.allDifferences(s.texts);
    for (const Finding& d : differences) std::cout << forTerminal(findingLine(d)) << '\n';
    if (!differences.empty()) return kFailed;
  }
  const VerifyResult result = s.document.verify(s.texts);
  std::cout << forTerminal(result.text) << '\n';
  return result.allEqual ? kOk : kFailed;
}

namespace {

// Progress on standard error: a bar on a terminal, plain percentages otherwise.
class ProgressReport {
 public:
  ProgressReport() : terminal_(isatty(STDERR_FILENO) == 1) {}
  void show(int percent) {
    if (percent == last_) return;
    last_ = percent;
    if (terminal_) {
      const int filled = percent * 40 / 100;
      std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                << std::string(static_cast<std::size_t>(40 - filled), ' ') << "] " << percent << "%" << std::flush;
    } else {
      std::cerr << percent << "%\n";
    }
  }
  void end() {
    if (terminal_ && last_ >= 0) std::cerr << '\n';
  }

 private:
  bool terminal_;
  int last_ = -1;
};

int runTransfer(int& argc, char** argv, LinkMode mode) {
  const char* name = mode == LinkMode::kWrite ? "write" : "read";
  int exitCode = kOk;
  const auto p = parse(argc, argv, false, true, exitCode);
  if (!p) return exitCode;
  if (p->help) return commandHelp(name);
  if (wrongFileCount(*p, 1, name, exitCode)) return exitCode;
  if (!p->port || p->port->isEmpty()) return usageError(std::string(name) + " needs --port DEVICE");

  DeviceImage image;
  if (mode == LinkMode::kWrite) {
    const auto loaded = loadImage(p->files[0]);
    if (!loaded) return kError;
    image = *loaded;
  } else {
    // Found out now, not after the transfer has been spent.
    if (const Result<> writable = checkWritable(p->files[0], layout::kImageSize); !writable) {
      printError(QStringLiteral("cannot write %1: %2").arg(p->files[0], writable.error()));
      return kError;
    }
  }

  QCoreApplication app(argc, argv);
  StopSignals stopSignals;
  if (const Result<> installed = stopSignals.install(); !installed) {
    printError(installed.error());
    return kError;
  }
  TransferRunner runner;
  ProgressReport progress;
  TransferRunner::Outcome outcome = TransferRunner::Outcome::kStopped;
  QString detail;
  QObject::connect(&runner, &TransferRunner::progressChanged, &app, [&](int percent) { progress.show(percent); });
  QObject::connect(&runner, &TransferRunner::finished, &app,
                   [&](TransferRunner::Outcome o, const QString& d) {
                     outcome = o;
                     detail = d;
                     app.quit();
                   });
  QObject::connect(&stopSignals, &StopSignals::stopRequested, &runner, &TransferRunner::stop);

  if (const Result<> started = runner.startOn(mode, image, *p->port); !started) {
    printError(QStringLiteral("cannot open %1: %2").arg(*p->port, started.error()));
    return kError;
  }
  progress.show(0);
  app.exec();
  progress.end();

  switch (outcome) {
    case TransferRunner::Outcome::kCompleted:
      // A read is kept only when every block has arrived.
      if (mode == LinkMode::kRead && !saveImage(p->files[0], image)) return kError;
      return kOk;
    case TransferRunner::Outcome::kStopped: printError(QStringLiteral("stopped; the transfer did not complete")); break;
    case TransferRunner::Outcome::kTimedOut:
      printError(QStringLiteral("the dialer on %1 does not answer; the transfer did not complete").arg(*p->port));
      break;
    case TransferRunner::Outcome::kBadData:
      printError(QStringLiteral("invalid data from the dialer: \"%1\"; the transfer did not complete").arg(detail));
      break;
    case TransferRunner::Outcome::kPortLost:
      printError(QStringLiteral("lost the connection to %1: %2; the transfer did not complete").arg(*p->port, detail));
      break;
  }
  // Blocks already written stay in the dialer's memory beside the old ones.
  if (mode == LinkMode::kWrite && runner.dataWritten())
    printError(QStringLiteral("the dialer now holds a mix of old and new settings; write the whole image again"));
  return kFailed;
}

}  // namespace

int runWrite(int& argc, char** argv) { return runTransfer(argc, argv, LinkMode::kWrite); }
int runRead(int& argc, char** argv) { return runTransfer(argc, argv, LinkMode::kRead); }

}  // namespace daverar::cli
