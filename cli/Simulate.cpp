/*
 * Runs a simulated dialer on a pseudo-terminal until a stop signal. The command line becomes
 * SimulatorOptions and an optional image file, and the image is loaded or left blank. The device
 * path is printed as the first output line for the tool under test, and then the Qt loop runs. On
 * stop, it prints counts of commands and, when a file was named, saves the emulator's image back
 * to it. Usage errors and help exit with their own codes, an unreadable or wrong-sized image with
 * 2, and a failed setup or save with 1.
 */
#include "cli/Simulate.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <climits>
#include <iostream>
#include <optional>
#include <string>

#include "cli/Arguments.h"
#include "cli/Session.h"  // printError: one way to the terminal for every command
#include "cli/StopSignals.h"
#include "cli/Usage.h"
#include "platform/Files.h"
#include "platform/SimulatedDialer.h"

namespace daverar::cli {

namespace {

struct SimulateSettings {
  SimulatorOptions simulator;
  QString imagePath;  // empty: the image lives only as long as the run
};

// The settings of the command line, or the exit code of a wrong one.
std::optional<SimulateSettings> parseSimulate(int argc, char** argv, int& exitCode) {
  SimulateSettings settings;
  SimulatorOptions& sim = settings.simulator;
  Arguments arguments(argc, argv, 2);
  // fail sets exitCode and returns nullopt, so each check can end parsing in one return.
  auto fail = [&](const std::string& problem) {
    exitCode = usageError(problem);
    return std::nullopt;
  };
  while (!arguments.atEnd()) {
    const std::string option = arguments.nextOption();
    if (option == "--help" || option == "-h") {
      // Unlike parse, help ends parsing at once and hands back the help's exit code through
      // nullopt.
      exitCode = commandHelp("simulate");
      return std::nullopt;
    }
    // simulate takes no file arguments.
    if (!option.starts_with("--")) return fail("simulate: unexpected argument " + option);
    const bool isFlag = option == "--chunked" || option == "--lowercase";
    if (isFlag) {
      if (arguments.hasInlineValue()) return fail(option + " takes no value");
      (option == "--chunked" ? sim.chunked : sim.lowercase) = true;
      continue;
    }
    if (option == "--alter-byte") {
      const std::optional<std::string> value = arguments.value();
      if (!value) return fail(option + " needs a value");
      // The largest offset is kImageSize - 1, the image's last byte.
      const auto offset = parseCount(*value, layout::kImageSize - 1);
      if (!offset)
        return fail(option + " takes an offset from 0 to " + std::to_string(layout::kImageSize - 1) + ", not \"" +
                    *value + "\"");
      sim.alterByte = static_cast<int>(*offset);
      continue;
    }
    const bool known = option == "--image" || option == "--seed" || option == "--nak-rate" ||
                       option == "--garbage-rate" || option == "--zero-rate" ||
                       option == "--latency-ms" || option == "--pace-baud" || option == "--drop-rate" ||
                       option == "--silent-after" || option == "--slow-rate" || option == "--slow-ms" ||
                       option == "--drop-digit-rate" || option == "--command-noise-rate";
    if (!known) return fail("simulate: unknown option " + option);
    const std::optional<std::string> value = arguments.value();
    if (!value) return fail(option + " needs a value");

    // An empty "--image=" is refused. With no --image at all, imagePath stays empty and no file is
    // read or written.
    if (option == "--image") {
      if (value->empty()) return fail("--image needs a file name");
      settings.imagePath = QString::fromLocal8Bit(value->c_str());
    } else if (option == "--nak-rate" || option == "--drop-rate" || option == "--garbage-rate" ||
               option == "--zero-rate" || option == "--slow-rate" || option == "--drop-digit-rate" ||
               option == "--command-noise-rate") {
      // All rates share one check, each option sets only its own field, and a repeated option
      // overwrites the earlier one.
      const std::optional<double> rate = parseProbability(*value);
      if (!rate) return fail(option + " takes a probability from 0 to 1, not \"" + *value + "\"");
      if (option == "--nak-rate") sim.nakRate = *rate;
      if (option == "--drop-rate") sim.dropRate = *rate;
      if (option == "--garbage-rate") sim.garbageRate = *rate;
      if (option == "--zero-rate") sim.zeroRate = *rate;
      if (option == "--slow-rate") sim.slowRate = *rate;
      if (option == "--drop-digit-rate") sim.dropDigitRate = *rate;
      if (option == "--command-noise-rate") sim.commandNoiseRate = *rate;
    } else {
      // --seed may reach UINT_MAX because it fills an unsigned. The others fill ints and stop at
      // INT_MAX, so the casts below keep the value.
      const unsigned long long largest = option == "--seed" ? UINT_MAX : INT_MAX;
      const std::optional<unsigned long long> count = parseCount(*value, largest);
      if (!count) return fail(option + " takes a whole number from 0 to " + std::to_string(largest) +
                              ", not \"" + *value + "\"");
      if (option == "--seed") sim.seed = static_cast<unsigned>(*count);
      if (option == "--latency-ms") sim.latencyMs = static_cast<int>(*count);
      if (option == "--pace-baud") sim.paceBaud = static_cast<int>(*count);
      if (option == "--silent-after") sim.silentAfter = static_cast<int>(*count);
      if (option == "--slow-ms") sim.slowMs = static_cast<int>(*count);
    }
  }
  return settings;
}

// The image kept in the file, when there is one; false with a message when
// the file cannot be read or is not an image.
bool loadImage(const QString& path, DeviceImage& image, int& exitCode) {
  // A named file that does not exist yet is not an error: the blank image is used and is saved
  // there on exit.
  if (!QFile::exists(path)) return true;
  const Result<QByteArray> bytes = readWholeFile(path, layout::kImageSize);
  if (!bytes) {
    printError(QStringLiteral("cannot read %1: %2").arg(path, bytes.error()));
    exitCode = 2;
    return false;
  }
  // Only the size is judged here, unlike write, which also judges the header constants.
  if (bytes->size() != layout::kImageSize) {
    printError(QStringLiteral("%1 is not a dialer image: it has %2 bytes, an image has %3")
                   .arg(path, QString::number(bytes->size()), QString::number(layout::kImageSize)));
    exitCode = 2;
    return false;
  }
  std::copy(bytes->begin(), bytes->end(), image.bytes.begin());
  return true;
}

// Complete or not at all: a failure leaves the old file whole, and says so.
bool saveImage(const QString& path, const DeviceImage& image) {
  const Result<> written =
      writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size()));
  if (written) return true;
  printError(QStringLiteral("cannot save the image to %1: %2").arg(path, written.error()));
  return false;
}

}  // namespace

int runSimulate(int& argc, char** argv) {
  int exitCode = 0;
  const std::optional<SimulateSettings> settings = parseSimulate(argc, argv, exitCode);
  if (!settings) return exitCode;

  DeviceImage image;
  image.bytes.fill(0xFF);  // a dialer never programmed
  if (!settings->imagePath.isEmpty() && !loadImage(settings->imagePath, image, exitCode)) return exitCode;

  // The application is made after parsing and loading, so a usage or file error exits before Qt
  // starts.
  QCoreApplication app(argc, argv);
  StopSignals stopSignals;
  if (const Result<> installed = stopSignals.install(); !installed) {
    printError(installed.error());
    return 1;
  }
  // A stop ends the event loop, after which the counts print and the image is saved.
  QObject::connect(&stopSignals, &StopSignals::stopRequested, &app, &QCoreApplication::quit);

  SimulatedDialer dialer(settings->simulator);
  // The emulator starts from the loaded image before the port opens.
  dialer.emulator().image() = image;
  if (const Result<> opened = dialer.open(); !opened) {
    printError(QStringLiteral("cannot create a pseudo-terminal: %1").arg(opened.error()));
    return 1;
  }
  // The first line is for whoever started us: the port to hand to the tool.
  std::cout << dialer.devicePath().toLocal8Bit().constData() << std::endl;

  // The loop runs until quit; the only quit connected here is the stop signal's.
  app.exec();

  // The last line, when stopped: what the tool made of the dialer's answers.
  std::cout << dialer.commandsReceived() << " commands received, " << dialer.commandsAnswered() << " answered, "
            << dialer.commandsWhileThinking() << " while a slow answer was due" << std::endl;
  // The saved image is the emulator's, holding every write the tool made during the run. A failed
  // save exits 1 after the counts have already printed.
  if (!settings->imagePath.isEmpty() && !saveImage(settings->imagePath, dialer.emulator().image())) return 1;
  return 0;
}

}  // namespace daverar::cli
