// The settings file reader on arbitrary bytes. Whatever it accepts must
// survive a round trip: written out and read into fresh settings it gives the
// same settings, and writing those gives the very same bytes. The written
// file always has its fixed number of lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DialerSettings.h"
#include "core/SettingsFile.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace daverar;
  static const ItemLists lists;

  DialerSettings first;
  if (readSettingsFile(std::string_view(reinterpret_cast<const char*>(data), size), first, lists)) return 0;

  const std::string written = writeSettingsFile(first, lists);
  require(std::count(written.begin(), written.end(), '\r') == kSettingsFileLines);

  DialerSettings second;
  require(!readSettingsFile(written, second, lists));
  require(second == first);
  require(writeSettingsFile(second, lists) == written);
  return 0;
}
