/*
 * Carries out the dialer subcommands. Each one parses its words with parse and checks its file
 * count, and also its output where it has one, before any work. It then drives a Session's
 * DialerDocument (encode, check, decode, verify), or for write and read, a TransferRunner on a
 * serial port inside a Qt event loop. kOk means success, kFailed a refusal, difference or
 * incomplete transfer, and kError unreadable input, unwritable output or a port that cannot be
 * opened. TransferSession runs transfers in turn on one runner. Each transfer ends when the
 * runner's finished signal quits the loop, and a stop signal aborts the current transfer and
 * refuses any later one.
 */
#include "cli/Commands.h"

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Session.h"
#include "cli/StopSignals.h"
#include "cli/Usage.h"
#include "core/DialerDocument.h"
#include "platform/Files.h"
#include "platform/TransferRunner.h"

namespace daverar::cli {

namespace {

// What is to be programmed must be a dialer's image, not any file of its size:
// its header constants are judged too, when `wholeImage` says so.
std::optional<DeviceImage> loadImage(const QString& path, bool wholeImage = false) {
  const Result<QByteArray> data = readWholeFile(path, layout::kImageSize);
  if (!data) {
    printError(QStringLiteral("cannot read %1: %2").arg(path, data.error()));
    return std::nullopt;
  }
  // With wholeImage, imageFileFault judges the bytes as a whole image. Otherwise only the size is
  // checked, so decode and verify accept any file of the image's size.
  const std::optional<ImageFileFault> fault =
      wholeImage ? imageFileFault(bytesOf(*data))
                 : data->size() != layout::kImageSize ? std::optional(ImageFileFault{ImageFileFault::Kind::kSize})
                                                      : std::nullopt;
  if (fault) {
    const QString notImage = QStringLiteral("%1 is not a dialer image: ").arg(path);
    switch (fault->kind) {
      case ImageFileFault::Kind::kSize:
        printError(notImage + QStringLiteral("it has %1 bytes, an image has %2")
                                  .arg(QString::number(data->size()), QString::number(layout::kImageSize)));
        break;
      case ImageFileFault::Kind::kSettingsFile:
        printError(notImage + QStringLiteral("it is a settings file; encode makes an image of it"));
        break;
      case ImageFileFault::Kind::kConstant:
        // Found and expected bytes print as two hex digits padded with zero, so 10 prints as "0a".
        printError(notImage + QStringLiteral("byte %1 is 0x%2, where every image has 0x%3")
                                  .arg(fault->offset)
                                  .arg(fault->found, 2, 16, QLatin1Char('0'))
                                  .arg(fault->expected, 2, 16, QLatin1Char('0')));
        break;
    }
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
  // Encode takes --password but not --port.
  const auto p = parse(argc, argv, true, false, exitCode);
  if (!p) return exitCode;
  if (p->help) return commandHelp("encode");
  if (wrongFileCount(*p, 2, "encode", exitCode)) return exitCode;
  const QString output = outputPath(p->files[1]);
  // Both output checks come before the session starts, so a refused output costs no language-file
  // read.
  if (outputIsInput(p->files[0], output) || outputRefused(output)) return kError;

  Session s;
  if (!s.start() || !s.open(p->files[0])) return kError;
  // Without --password, kDefaultPassword is set, so encode always runs with a password.
  s.document.setPassword(p->password.value_or(std::string(kDefaultPassword)));
  // The failure text comes from the language file and is flattened to one line; a refusal exits
  // kFailed, not kError.
  if (auto failure = s.document.encode(s.texts)) {
    std::cerr << forTerminal(failure->text) << '\n';
    return kFailed;
  }
  return saveImage(output, s.document.image()) ? kOk : kError;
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
  // The findings are walked twice so every problem prints before the OK line and the notes. Notes
  // never change the exit code; any problem makes it kFailed.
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
  const QString output = outputPath(p->files[1]);
  if (outputIsInput(p->files[0], output) || outputRefused(output)) return kError;

  // The image is loaded before the session starts, so a wrong-sized file fails without reading the
  // language file.
  const auto image = loadImage(p->files[0]);
  if (!image) return kError;
  Session s;
  if (!s.start()) return kError;
  s.document.setPassword(p->password.value_or(std::string(kDefaultPassword)));
  // decodeImage takes only the texts and works on the image the document now holds.
  s.document.image() = *image;
  if (auto failure = s.document.decodeImage(s.texts)) {
    std::cerr << forTerminal(failure->text) << '\n';
    return kFailed;
  }
  // The file is reported in the language file's MSG_F_SAVE words, as the window says it, with the
  // system reason after it.
  if (const Result<> written = writeWholeFile(output, s.document.fileData()); !written) {
    printError(fileFailure(s.texts, "MSG_F_SAVE", output, written.error()));
    return kError;
  }
  return kOk;
}

int runVerify(int& argc, char** argv) {
  int exitCode = kOk;
  // The last true lets verify take --all.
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
  // With --all, every difference is listed first and any one of them exits kFailed. With none, the
  // summary of verify prints as usual.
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

// Progress on standard error: a bar on a terminal, plain percentages otherwise,
// each after the name of its phase when a command has more than one.
class ProgressReport {
 public:
  // isatty is tested once. A redirected standard error gets one line per percentage instead of
  // carriage-return redraws.
  ProgressReport() : terminal_(isatty(STDERR_FILENO) == 1) {}
  void begin(std::string phase) {
    // An empty phase stays empty, so a single-phase command prints no leading space.
    phase_ = phase.empty() ? phase : phase + ' ';
    last_ = -1;
  }
  void show(int percent) {
    // Repeated percentages are dropped, which keeps the non-terminal output to one line per value.
    if (percent == last_) return;
    last_ = percent;
    if (terminal_) {
      // The bar has 40 cells: 55% gives 55*40/100 = 22 '#' and 18 spaces, and integer division
      // rounds down.
      const int filled = percent * 40 / 100;
      std::cerr << '\r' << phase_ << '[' << std::string(static_cast<std::size_t>(filled), '#')
                << std::string(static_cast<std::size_t>(40 - filled), ' ') << "] " << percent << "%" << std::flush;
    } else {
      std::cerr << phase_ << percent << "%\n";
    }
  }
  void end() {
    // Only a drawn bar leaves the cursor mid-line; last_ stays -1 when nothing was shown.
    if (terminal_ && last_ >= 0) std::cerr << '\n';
  }

 private:
  bool terminal_;
  std::string phase_;
  int last_ = -1;
};

// The transfers of one command, one after another on the same port, each
// shown on standard error and run to its end.
class TransferSession {
 public:
  // The connections are made once, so the same handlers serve every run of this session.
  TransferSession(QCoreApplication& app, StopSignals& stopSignals, QString port) : app_(app), port_(std::move(port)) {
    QObject::connect(&runner_, &TransferRunner::progressChanged, &app_, [this](int percent) { progress_.show(percent); });
    QObject::connect(&runner_, &TransferRunner::finished, &app_,
                     [this](TransferRunner::Outcome o, const QString& d) {
                       outcome_ = o;
                       detail_ = d;
                       // Quitting returns control from app_.exec() in run, which then reads
                       // outcome_ and detail_.
                       app_.quit();
                     });
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &app_, [this] {
      // The flag is never cleared, so every later run refuses to begin after a stop.
      stopRequested_ = true;
      runner_.stop();
    });
  }

  // kOk when every block went, kError when the port cannot be opened, and
  // kFailed, said on standard error, when the transfer did not complete.
  int run(LinkMode mode, DeviceImage& image, const std::string& phase) {
    if (stopRequested_) {
      printError(QStringLiteral("stopped; the transfer did not begin"));
      return kFailed;
    }
    // When the port cannot be opened, no event loop is entered, and the result is kError rather
    // than kFailed.
    if (const PortResult started = runner_.startOn(mode, image, port_); !started) {
      printError(QStringLiteral("cannot open %1: %2").arg(port_, started.error()));
      // What to do about it, in the language file's words as the window says it.
      if (started.accessDenied())
        printError(QString::fromStdString(forTerminal(languageTexts().text("MSG_P_ACCESS"))));
      return kError;
    }
    // Both are reset on each run, so an earlier transfer's outcome or detail never carries over.
    outcome_ = TransferRunner::Outcome::kStopped;
    detail_.clear();
    progress_.begin(phase);
    progress_.show(0);
    // This blocks until the finished handler calls quit.
    app_.exec();
    progress_.end();

    switch (outcome_) {
      case TransferRunner::Outcome::kCompleted: return kOk;
      case TransferRunner::Outcome::kStopped: printError(QStringLiteral("stopped; the transfer did not complete")); break;
      case TransferRunner::Outcome::kTimedOut:
        printError(QStringLiteral("the dialer on %1 does not answer; the transfer did not complete").arg(port_));
        break;
      case TransferRunner::Outcome::kBadData:
        printError(QStringLiteral("invalid data from the dialer: \"%1\"; the transfer did not complete").arg(detail_));
        break;
      case TransferRunner::Outcome::kPortLost:
        printError(QStringLiteral("lost the connection to %1: %2; the transfer did not complete").arg(port_, detail_));
        break;
      case TransferRunner::Outcome::kRefused:
        printError(QStringLiteral("the device on %1 refuses the dialer's commands; check that the dialer is on this "
                                  "port; the transfer did not complete")
                       .arg(port_));
        break;
    }
    // Blocks already written stay in the dialer's memory beside the old ones.
    if (mode == LinkMode::kWrite && runner_.dataWritten())
      printError(QStringLiteral("the dialer now holds a mix of old and new settings; write the whole image again"));
    // Every outcome but kCompleted ends here.
    return kFailed;
  }

 private:
  QCoreApplication& app_;
  QString port_;
  TransferRunner runner_;
  ProgressReport progress_;
  TransferRunner::Outcome outcome_ = TransferRunner::Outcome::kStopped;
  QString detail_;
  bool stopRequested_ = false;
};

int runTransfer(int& argc, char** argv, LinkMode mode) {
  const bool writing = mode == LinkMode::kWrite;
  const char* name = writing ? "write" : "read";
  int exitCode = kOk;
  // Transfers take --port but no password; the last flag allows --backup and --verify only for
  // write.
  const auto p = parse(argc, argv, false, true, exitCode, false, writing);
  if (!p) return exitCode;
  if (p->help) return commandHelp(name);
  if (wrongFileCount(*p, 1, name, exitCode)) return exitCode;
  // An empty "--port=" is refused like a missing one.
  if (!p->port || p->port->isEmpty()) return usageError(std::string(name) + " needs --port DEVICE");

  // The file the dialer's image is kept in: the read's output, or the backup
  // of the dialer's old image before a write.
  const std::optional<QString> given = writing ? p->backup : std::optional<QString>(p->files[0]);
  const std::optional<QString> kept = given ? std::optional(outputPath(*given)) : std::nullopt;
  // Only write can collide here, since for read the kept file is the file argument itself.
  if (kept && writing && outputIsInput(p->files[0], *kept)) return kError;
  DeviceImage image;
  if (writing) {
    const auto loaded = loadImage(p->files[0], true);  // before the port is opened
    if (!loaded) return kError;
    image = *loaded;
  }
  if (kept) {
    // Found out now, not after the transfer has been spent.
    if (const Result<> writable = checkWritable(*kept, layout::kImageSize); !writable) {
      printError(QStringLiteral("cannot write %1: %2").arg(*kept, writable.error()));
      return kError;
    }
  }

  // The Qt application is built only after every file check, just before the port is used.
  QCoreApplication app(argc, argv);
  StopSignals stopSignals;
  if (const Result<> installed = stopSignals.install(); !installed) {
    printError(installed.error());
    return kError;
  }
  TransferSession session(app, stopSignals, *p->port);

  if (!writing) {
    // The read fills image in place; an empty phase draws the bar without a name.
    const int read = session.run(LinkMode::kRead, image, {});
    // A read is kept only when every block has arrived.
    if (read != kOk) return read;
    return saveImage(*kept, image) ? kOk : kError;
  }
  if (kept) {
    DeviceImage old;
    // A kError from the backup (a port that would not open) is returned without the extra line,
    // since no transfer began.
    if (const int backup = session.run(LinkMode::kRead, old, "backup"); backup != kOk) {
      if (backup == kFailed)
        printError(QStringLiteral("the backup of the dialer did not complete; nothing was written to it"));
      return backup;
    }
    // The backup is saved before writing, so a failed save leaves the dialer untouched.
    if (!saveImage(*kept, old)) {
      printError(QStringLiteral("nothing was written to the dialer"));
      return kError;
    }
  }
  // The write is named only when another phase also shows, so a plain write prints a bare bar.
  const int written = session.run(LinkMode::kWrite, image, kept || p->verify ? "write" : "");
  // Without --verify, the write's own result is the exit code.
  if (written != kOk || !p->verify) return written;

  // Echoes prove the line, not the memory: what the dialer holds is read back.
  DeviceImage held;
  if (const int check = session.run(LinkMode::kRead, held, "verify"); check != kOk) {
    if (check == kFailed)
      printError(QStringLiteral("the dialer was written, but reading it back did not complete; it is not verified"));
    return check;
  }
  // nullopt means the two images agree in every block. Otherwise the block's bytes run from
  // block*kBlockSize to block*kBlockSize + kBlockSize - 1, so block 0 starts at byte 0.
  const std::optional<int> differing = firstDifferingBlock(held, image);
  if (!differing) return kOk;
  const int block = *differing;
  printError(QStringLiteral("the dialer does not hold what was written: the first differing block is %1 "
                            "(bytes %2 to %3); write the dialer again")
                 .arg(block)
                 .arg(block * layout::kBlockSize)
                 .arg(block * layout::kBlockSize + layout::kBlockSize - 1));
  return kFailed;
}

}  // namespace

// Both commands share runTransfer; only the link mode differs.
int runWrite(int& argc, char** argv) { return runTransfer(argc, argv, LinkMode::kWrite); }
int runRead(int& argc, char** argv) { return runTransfer(argc, argv, LinkMode::kRead); }

}  // namespace daverar::cli
