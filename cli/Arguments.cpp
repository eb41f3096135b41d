/*
 * Splits a subcommand's arguments into options and values. nextOption hands back each argument in
 * turn, cutting a "--name=value" at its first '=' and holding the rest until value() takes it;
 * otherwise value() consumes the next argument. The two parse functions accept only a whole string
 * that is in range.
 */
#include "cli/Arguments.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace daverar::cli {

Arguments::Arguments(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) items_.emplace_back(argv[i]);
}

std::string Arguments::nextOption() {
  // There is no bounds check on next_, so callers test atEnd() before each call.
  std::string item = items_[next_++];
  inlineValue_.reset();
  const std::size_t equals = item.find('=');
  if (item.starts_with("--") && equals != std::string::npos) {
    // Only "--" options split, so "a=b" stays a file name, and "--x=b=c" gives the value "b=c".
    inlineValue_ = item.substr(equals + 1);
    item.resize(equals);
  }
  return item;
}

std::optional<std::string> Arguments::value() {
  if (inlineValue_) return std::exchange(inlineValue_, std::nullopt);
  if (atEnd()) return std::nullopt;
  return items_[next_++];
}

std::optional<double> parseProbability(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0 || value > 1)
    return std::nullopt;
  return value;
}

std::optional<unsigned long long> parseCount(std::string_view text, unsigned long long largest) {
  unsigned long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value > largest) return std::nullopt;
  return value;
}

}  // namespace daverar::cli
