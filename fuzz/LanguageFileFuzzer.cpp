// The language file reader on arbitrary bytes. Whatever the file holds, the
// reader may only hand its sink entries of the key table that a file may set
// (never one it reads itself), and a value is one line: no line end, no end of
// file mark; a hint has its "|" already turned into line breaks. The reader
// reports a file as applied exactly when it handed on an entry.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/LanguageFile.h"
#include "core/TextTable.h"

namespace {

using namespace daverar;

void require(bool ok) {
  if (!ok) std::abort();
}

bool inKeyTable(const KeyEntry& entry) {
  for (const KeyEntry& e : keyTable())
    if (e.key == entry.key && e.group == entry.group && e.kind == entry.kind && e.builtin == entry.builtin) return true;
  return false;
}

class CheckingSink : public LanguageSink {
 public:
  bool applied = false;

  void applyEntry(const KeyEntry& entry, const std::string& value) override {
    applied = true;
    require(inKeyTable(entry));
    require(TextTable::isKey(entry.key));
    require(entry.kind != KeyKind::kFileControl && entry.kind != KeyKind::kBuiltIn);
    require(value.find('\x1A') == std::string::npos);
    if (entry.kind == KeyKind::kHint) {
      require(value.find('|') == std::string::npos);
    } else {
      require(value.find('\r') == std::string::npos);
    }
    // The text table takes every applied entry (it throws on a key it does not know).
    texts_.set(TextKey(entry), value);
    require(texts_.text(TextKey(entry)) == value);
  }
  void presetPort(int) override {}  // any number is a port the window may or may not have

 private:
  TextTable texts_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckingSink sink;
  const bool applied = readLanguageFile(std::string_view(reinterpret_cast<const char*>(data), size), sink);
  require(applied == sink.applied);
  return 0;
}
