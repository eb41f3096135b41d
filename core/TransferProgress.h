#pragma once
// What the programming window says about a transfer beside its gauge: the
// time still to go, reckoned from the pace of the blocks done so far, and how
// long a finished transfer took. The wording comes from the language file as
// templates with %1, %2, ... where the figures go.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daverar {

// Blocks done before the pace is trusted: the first ones carry the opening of
// the port and the dialer's first answers, and would promise too much or too little.
inline constexpr int kBlocksBeforeEstimate = 10;

// Milliseconds still to go at the pace so far. Nothing until
// kBlocksBeforeEstimate blocks are done, nor once every block is.
std::optional<std::int64_t> timeLeftMs(int blocksDone, int blockCount, std::int64_t elapsedMs);

// "7 s", "1 min 05 s": whole seconds, rounded up, so that the last moments
// of a transfer read "1 s" and never "0 s".
std::string formatTimeLeft(std::int64_t ms);

// "12.4": seconds to the tenth, rounded, with the given decimal point.
std::string formatSeconds(std::int64_t ms, std::string_view decimalPoint);

// The template with %1 ... %9 replaced by the arguments in order. A
// placeholder without its argument, and a "%" before anything else, stay as
// written, so a translation that leaves out a figure only loses that figure.
std::string fillIn(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace daverar
