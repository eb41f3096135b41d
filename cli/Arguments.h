#pragma once
// The arguments of a subcommand, read one option at a time, and the checks of
// their values. Options come as "--name value" or "--name=value".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daverar::cli {

class Arguments {
 public:
  Arguments(int argc, char** argv, int first);

  bool atEnd() const { return next_ >= items_.size(); }
  // The next argument as an option name ("--name" also of "--name=value").
  std::string nextOption();
  // The value of the option just read, from after its "=" or the following
  // argument; nothing when there is none.
  std::optional<std::string> value();
  // True when the option just read came with "=value" although it takes none.
  bool hasInlineValue() const { return inlineValue_.has_value(); }

 private:
  std::vector<std::string> items_;
  std::size_t next_ = 0;
  std::optional<std::string> inlineValue_;
};

// A probability, 0 to 1 inclusive.
std::optional<double> parseProbability(std::string_view text);
// A non-negative integer of decimal digits, at most `largest`.
std::optional<unsigned long long> parseCount(std::string_view text, unsigned long long largest);

}  // namespace daverar::cli
