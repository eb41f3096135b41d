/*
 * Holds what every command shares: the error-line format, turning dialer texts into one terminal
 * line, the option parser that fills a Parsed, the Session that loads the language file and
 * settings, and the checks on output paths and file counts. A command calls parse first, then
 * Session::start before Session::open, because open words its failures in the texts that start
 * loaded.
 */
#include "cli/Session.h"

#include <QDir>
#include <QFileInfo>
#include <iostream>

#include "cli/Arguments.h"
#include "cli/Usage.h"
#include "core/LanguageFile.h"
#include "core/TextsAndDocumentSink.h"
#include "platform/Files.h"
#include "platform/InstallPaths.h"
#include "platform/TextCodec.h"
#include "platform/Translations.h"

namespace daverar::cli {

void printError(const QString& message) { std::cerr << "daverar-cli: " << message.toStdString() << '\n'; }

// Carriage returns and newlines become spaces, so "a\r\nb" prints as "a  b" on one line.
std::string forTerminal(const std::string& text) {
  QString line = toQt(text);
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line.toStdString();
}

QString fileFailure(const TextTable& texts, TextKey message, const QString& path, const QString& reason) {
  // forTerminal has converted the text already: its UTF-8 is no Windows-1250.
  return QString::fromStdString(forTerminal(texts.text(message))) + QStringLiteral(" %1: %2").arg(path, reason);
}

std::optional<Parsed> parse(int argc, char** argv, bool takesPassword, bool takesPort, int& exitCode,
                            bool takesAll, bool takesWriteOptions) {
  Parsed parsed;
  // Index 2 skips the program name and the command word.
  Arguments args(argc, argv, 2);
  while (!args.atEnd()) {
    const std::string item = args.nextOption();
    // Help does not stop the loop, so an unknown option after --help is still a usage error.
    if (item == "--help" || item == "-h") {
      parsed.help = true;
      continue;
    }
    // A flag is known only where the command enables it; elsewhere "--all" reaches the
    // unknown-option error.
    if ((takesAll && item == "--all") || (takesWriteOptions && item == "--verify")) {
      if (args.hasInlineValue()) {
        exitCode = usageError(item + " takes no value");
        return std::nullopt;
      }
      (item == "--all" ? parsed.all : parsed.verify) = true;
      continue;
    }
    if (item.starts_with("--")) {
      const bool known = (takesPassword && item == "--password") || (takesPort && item == "--port") ||
                         (takesWriteOptions && item == "--backup");
      if (!known) {
        exitCode = usageError("unknown option " + item);
        return std::nullopt;
      }
      // value() takes the "=value" part or the next word, even one starting with "--", so "--port
      // --help" sets the port to "--help".
      const auto value = args.value();
      if (!value) {
        exitCode = usageError(item + " needs a value");
        return std::nullopt;
      }
      // The password is converted from the local encoding into the dialer's text form, while the
      // paths stay QStrings. A repeated option overwrites the earlier one.
      if (item == "--password") parsed.password = fromQt(QString::fromLocal8Bit(value->c_str()));
      else if (item == "--backup") parsed.backup = QString::fromLocal8Bit(value->c_str());
      else parsed.port = QString::fromLocal8Bit(value->c_str());
      continue;
    }
    // Any other word, even "-x", is a file argument.
    parsed.files.push_back(QString::fromLocal8Bit(item.c_str()));
  }
  return parsed;
}

namespace {

// The working directory's language file, or the one installed beside the program.
QString languageFilePath() { return findFilePlaces(QDir::currentPath(), programDirectory(), QString()).languageFile; }

}  // namespace

bool Session::start() {
  // Only an unreadable file fails. A file that applies nothing gets a warning and the built-in
  // texts, with the locale set to "pl". Either way the document is reset to new settings
  // afterwards.
  const QString path = languageFilePath();
  const Result<QByteArray> data = readWholeFile(path, kLanguageFileLimit);
  if (!data) {
    printError(QStringLiteral("cannot read the language file %1: %2").arg(path, data.error()));
    return false;
  }
  TextsAndDocumentSink sink(texts, document);
  const bool applied = readLanguageFile(bytesOf(*data), sink);
  useLanguage(applied ? languageCodeOf(sink.languageName) : "pl");  // the report's date is written in it
  if (!applied)
    printError(QStringLiteral("the language file %1 has no section named by DEF_LENG; going on with built-in texts")
                   .arg(QFileInfo(path).absoluteFilePath()));
  document.newSettings();
  return true;
}

TextTable languageTexts() {
  Session s;
  // Unlike start, every failure here is silent, and only texts are kept.
  if (const Result<QByteArray> data = readWholeFile(languageFilePath(), kLanguageFileLimit)) {
    TextsAndDocumentSink sink(s.texts, s.document);
    readLanguageFile(bytesOf(*data), sink);  // applying nothing leaves the built-in texts
  }
  return s.texts;
}

bool Session::open(const QString& path) {
  const Result<QByteArray> data = readWholeFile(path, kSettingsFileLimit);
  if (!data) {
    printError(fileFailure(texts, "MSG_F_READ", path, data.error()));
    return false;
  }
  // document.open gets the absolute path; any error it returns becomes the reason after the
  // MSG_F_READ words.
  if (auto error = document.open(bytesOf(*data), QFileInfo(path).absoluteFilePath().toStdString())) {
    printError(fileFailure(texts, "MSG_F_READ", path, toQt(settingsFileErrorText(*error, texts))));
    return false;
  }
  return true;
}

QString outputPath(const QString& given) { return given == QLatin1String("-") ? QStringLiteral("/dev/stdout") : given; }

bool outputIsInput(const QString& input, const QString& output) {
  if (!sameFile(input, output)) return false;
  printError(QStringLiteral("%1 is the input file; choose another output file").arg(output));
  return true;
}

bool outputRefused(const QString& output) {
  const Result<> writable = checkWritable(output, 0);
  if (writable) return false;
  printError(QStringLiteral("cannot write %1: %2").arg(output, writable.error()));
  return true;
}

bool wrongFileCount(const Parsed& p, std::size_t count, const char* command, int& exitCode) {
  if (p.files.size() == count) return false;
  // A count of 1 gives "takes 1 file argument"; a count of 2 gives "takes 2 file arguments".
  exitCode = usageError(std::string(command) + " takes " + std::to_string(count) + " file argument" +
                        (count == 1 ? "" : "s"));
  return true;
}

}  // namespace daverar::cli
