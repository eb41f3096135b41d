// The options file on arbitrary bytes: whatever was read, writing it and
// reading that back gives the same options, and the written form is stable.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/OptionsFile.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace daverar;
  const Options read = parseOptions(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string written = formatOptions(read);
  const Options again = parseOptions(written);
  require(again == read);
  require(formatOptions(again) == written);
  return 0;
}
