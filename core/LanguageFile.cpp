#include "core/LanguageFile.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Cp1250.h"
#include "core/TextLines.h"

namespace daverar {

namespace {

std::string hintText(std::string value) {
  for (char& c : value)
    if (c == '|') c = '\r';
  return value;
}

// The reader's own keys and the texts shown when no file could be read are never taken from one.
bool takenFromFile(const KeyEntry& entry) {
  return entry.kind != KeyKind::kFileControl && entry.kind != KeyKind::kBuiltIn;
}

std::string valueFor(const KeyEntry& entry, std::string_view value) {
  return entry.kind == KeyKind::kHint ? hintText(std::string(value)) : std::string(value);
}

// A key's first entry in the table, if a file may give it. (REACTION's second
// entry only matters for what is applied.)
const KeyEntry* fileEntry(std::string_view key) {
  for (const KeyEntry& entry : keyTable())
    if (entry.key == key && takenFromFile(entry)) return &entry;
  return nullptr;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The file's text in Windows-1250, whichever of the two encodings it came in.
std::string windows1250Text(std::string_view data) {
  if (data.starts_with(kUtf8Mark)) return cp1250FromUtf8(data.substr(kUtf8Mark.size()));
  const bool beyondAscii = std::any_of(data.begin(), data.end(), [](char c) { return c & 0x80; });
  if (beyondAscii && isUtf8(data)) return cp1250FromUtf8(data);
  return std::string(data);
}

}  // namespace

bool readLanguageFile(std::string_view data, LanguageSink& sink) {
  std::string languageName;
  bool inLanguageSection = false;
  bool applied = false;
  std::optional<std::string> section;  // the section of the line, for sectionEntry

  for (const std::string& line : splitTextLines(windows1250Text(data))) {
    // Key and value split at the first "="; neither is trimmed, so spaces
    // around the "=" belong to them.
    std::string_view key, value;
    if (auto eq = line.find('='); eq != std::string::npos) {
      key = std::string_view(line).substr(0, eq);
      value = std::string_view(line).substr(eq + 1);
    }

    if (!line.empty() && line.front() == '[') {
      if (line.size() >= 2 && line.back() == ']') section = line.substr(1, line.size() - 2);
      else section.reset();
    } else if (section && !line.empty()) {
      if (const KeyEntry* entry = fileEntry(key)) sink.sectionEntry(*section, *entry, valueFor(*entry, value));
    }

    if (key == "DEF_COM") sink.presetPort(parseDecimalInteger(value).value_or(1));  // not a number: port 1
    if (key == "DEF_LENG") languageName = value;

    if (inLanguageSection && !line.empty()) {
      // The next header ends the section; that line is not taken as a header itself.
      if (line.front() == '[') inLanguageSection = false;
      for (const KeyEntry& entry : keyTable()) {
        if (entry.key != key || !takenFromFile(entry)) continue;
        applied = true;
        sink.applyEntry(entry, valueFor(entry, value));
      }
    } else if (line == "[" + languageName + "]") {
      inLanguageSection = true;
      sink.sectionChosen(languageName);
    }
  }
  return applied;
}

std::string_view languageCodeOf(std::string_view languageName) {
  // Section names as language files write them: the language's own name and
  // its English and Polish names, for the languages written in Windows-1250
  // and for English.
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"POLSKI", "pl"},     {"POLISH", "pl"},    {"ENGLISH", "en"},    {"ANGIELSKI", "en"},
      {"CESKY", "cs"},      {"CZECH", "cs"},     {"CZESKI", "cs"},     {"SLOVENSKY", "sk"},
      {"SLOVAK", "sk"},     {"SLOWACKI", "sk"},  {"MAGYAR", "hu"},     {"HUNGARIAN", "hu"},
      {"WEGIERSKI", "hu"},  {"DEUTSCH", "de"},   {"GERMAN", "de"},     {"NIEMIECKI", "de"},
      {"HRVATSKI", "hr"},   {"CROATIAN", "hr"},  {"CHORWACKI", "hr"},  {"SLOVENSCINA", "sl"},
      {"SLOVENIAN", "sl"},  {"SLOWENSKI", "sl"}, {"ROMANA", "ro"},     {"ROMANIAN", "ro"},
      {"RUMUNSKI", "ro"},
  };
  std::string upper(languageName);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  for (const auto& [name, code] : kNames)
    if (upper == name) return code;
  return {};
}

}  // namespace daverar
