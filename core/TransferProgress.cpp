/*
 * Turns block counts and elapsed time into the figures the programming window shows, then puts
 * them into the language file's templates.
 */
#include "core/TransferProgress.h"

namespace daverar {

std::optional<std::int64_t> timeLeftMs(int blocksDone, int blockCount, std::int64_t elapsedMs) {
  if (blocksDone < kBlocksBeforeEstimate || blocksDone >= blockCount || elapsedMs < 0) return std::nullopt;
  // Linear pace: 20 of 100 blocks in 4000 ms gives 4000 * 80 / 20 = 16000 ms.
  return elapsedMs * (blockCount - blocksDone) / blocksDone;
}

std::string formatTimeLeft(std::int64_t ms) {
  // 59001 ms rounds up to 60 s and reads "1 min 00 s".
  const std::int64_t seconds = ms <= 0 ? 0 : (ms + 999) / 1000;
  if (seconds < 60) return std::to_string(seconds) + " s";
  const std::int64_t rest = seconds % 60;
  return std::to_string(seconds / 60) + " min " + (rest < 10 ? "0" : "") + std::to_string(rest) + " s";
}

std::string formatSeconds(std::int64_t ms, std::string_view decimalPoint) {
  // Rounds to the nearest tenth: 12449 ms gives 124 tenths and "12.4", while 12450 ms gives
  // "12.5".
  const std::int64_t tenths = ms <= 0 ? 0 : (ms + 50) / 100;
  return std::to_string(tenths / 10) + std::string(decimalPoint) + std::to_string(tenths % 10);
}

std::string fillIn(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      // %1 takes args[0]; "%0" is copied as written.
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        out += args[n];
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace daverar
