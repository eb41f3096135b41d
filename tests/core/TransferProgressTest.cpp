// The figures beside the programming window's gauge: the time left from the
// pace so far, the duration of a finished transfer, and the language's
// templates they are put into.

#include <gtest/gtest.h>

#include "core/TransferProgress.h"

using namespace daverar;

TEST(TransferProgress, TimeLeftFollowsThePaceSoFar) {
  struct Case {
    int blocksDone;
    std::int64_t elapsedMs;
    std::optional<std::int64_t> leftMs;
  };
  const Case cases[] = {
      {0, 0, std::nullopt},
      {1, 20, std::nullopt},           // one block tells nothing of the pace yet
      {9, 180, std::nullopt},
      {10, 200, 591 * 20},             // 20 ms a block, 591 to go
      {300, 6000, 301 * 20},
      {600, 12000, 20},                // the last block still to come
      {601, 12020, std::nullopt},      // done: nothing is left to estimate
      {100, 100000, 501 * 1000},       // a slow dialer, a second a block
  };
  for (const Case& c : cases)
    EXPECT_EQ(timeLeftMs(c.blocksDone, 601, c.elapsedMs), c.leftMs) << c.blocksDone << " blocks in " << c.elapsedMs;
}

TEST(TransferProgress, DurationsAsTheOperatorReadsThem) {
  struct Case {
    std::int64_t ms;
    const char* left;     // time left, whole seconds rounded up
    const char* elapsed;  // a finished transfer, to the tenth
  };
  const Case cases[] = {
      {0, "0 s", "0.0"},
      {1, "1 s", "0.0"},
      {49, "1 s", "0.0"},
      {50, "1 s", "0.1"},
      {999, "1 s", "1.0"},
      {1000, "1 s", "1.0"},
      {1001, "2 s", "1.0"},
      {12449, "13 s", "12.4"},
      {12450, "13 s", "12.5"},
      {59000, "59 s", "59.0"},
      {59001, "1 min 00 s", "59.0"},
      {60000, "1 min 00 s", "60.0"},
      {65000, "1 min 05 s", "65.0"},
      {605000, "10 min 05 s", "605.0"},
      {-5, "0 s", "0.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatTimeLeft(c.ms), c.left) << c.ms;
    EXPECT_EQ(formatSeconds(c.ms, "."), c.elapsed) << c.ms;
  }
  EXPECT_EQ(formatSeconds(12449, ","), "12,4");
}

TEST(TransferProgress, TemplatesTakeTheFiguresByNumber) {
  struct Case {
    const char* pattern;
    const char* filled;
  };
  const std::vector<std::string> args{"601", "601", "12.4"};
  const Case cases[] = {
      {"%1 of %2 blocks, %3 s", "601 of 601 blocks, 12.4 s"},
      {"%3 s: %1/%2", "12.4 s: 601/601"},               // a translation may reorder them
      {"Done", "Done"},                                  // or leave them out
      {"%1 of %2, %4 s", "601 of 601, %4 s"},            // a figure that is not there stays a placeholder
      {"100%, %1%", "100%, 601%"},                        // a percent sign of the text itself
      {"%%1", "%601"},
      {"%", "%"},
      {"%0 %a", "%0 %a"},
  };
  for (const Case& c : cases) EXPECT_EQ(fillIn(c.pattern, args), c.filled) << c.pattern;
  // An argument is put in as it is, never read as a template itself.
  EXPECT_EQ(fillIn("%1 and %2", {"%2", "x"}), "%2 and x");
}
