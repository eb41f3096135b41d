#include "core/LanguageFile.h"

#include "core/TextLines.h"

namespace daverar {

namespace {

std::string hintText(std::string value) {
  for (char& c : value)
    if (c == '|') c = '\r';
  return value;
}

}  // namespace

void readLanguageFile(std::string_view data, LanguageSink& sink) {
  std::string languageName;
  bool inLanguageSection = false;

  for (const std::string& line : splitTextLines(data)) {
    // Key and value split at the first "="; neither is trimmed, so spaces
    // around the "=" belong to them.
    std::string_view key, value;
    if (auto eq = line.find('='); eq != std::string::npos) {
      key = std::string_view(line).substr(0, eq);
      value = std::string_view(line).substr(eq + 1);
    }

    if (key == "DEF_COM") sink.presetPort(parseDecimalInteger(value).value_or(1));  // not a number: port 1
    if (key == "DEF_LENG") languageName = value;

    if (inLanguageSection && !line.empty()) {
      // The next header ends the section; that line is not taken as a header itself.
      if (line.front() == '[') inLanguageSection = false;
      for (const KeyEntry& entry : keyTable()) {
        if (entry.key != key || entry.kind == KeyKind::kFileControl || entry.kind == KeyKind::kBuiltIn) continue;
        if (entry.kind == KeyKind::kHint)
          sink.applyEntry(entry, hintText(std::string(value)));
        else
          sink.applyEntry(entry, std::string(value));
      }
    } else if (line == "[" + languageName + "]") {
      inLanguageSection = true;
    }
  }
}

}  // namespace daverar
