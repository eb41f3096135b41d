#pragma once
// The printed settings report: title and maker line, basic settings, test
// times, special functions, the subscriber table and the used reaction rows,
// with "Strona n z m" at the foot of every page. Laid out twice over the same
// code: a counting pass that only measures, to learn the number of pages,
// then the printing pass.

#include <string>
#include <string_view>
#include <vector>

#include "core/DialerSettings.h"
#include "core/Printer.h"
#include "core/TextTable.h"

namespace daverar {

struct ReportInput {
  const DialerSettings& settings;
  const ItemLists& lists;
  const std::vector<std::string>& targetList;  // the target list as the window holds it
  const TextTable& texts;                      // PRINT_ texts, operator captions and numbers
  std::string fileName;                        // Windows-1250, as it is to be printed
  std::string date;                            // the local date in the system's short format
};

// False when the printer refused the document or could not finish it.
bool printSettingsReport(const ReportInput& input, Printer& printer);

// The report's margins within the printer's printable area, in its device
// units: half an inch on every side. The program's other printouts keep to
// them too, so that every page it prints looks alike.
struct PageMargins {
  int horizontal;  // left and right
  int vertical;    // top and bottom
};
PageMargins reportMargins(int dpiX, int dpiY);

// The line breaker of every column but the SMS text: the longest start of
// `text` no wider than `width` that ends before a space, so that a word that
// does not fit goes to the next line whole; only a word wider than the column
// alone is cut, at the longest start that fits (at least one character). The
// spaces at a break are printed on neither line. A text that fits, and an
// empty one, is one line.
struct WrappedLineSplit {
  std::string_view line;
  std::string_view rest;  // empty: the text is done
};
WrappedLineSplit splitWrappedLine(std::string_view text, int width, Printer& printer);

// The SMS line breaker: the longest start of `text` no wider than `width`
// (breaking between any two characters, at least one character), and the rest.
// An empty text is one empty line and nothing remains, whatever the width.
// Both parts are views into `text`.
struct SmsLineSplit {
  std::string_view line;
  std::string_view rest;
  bool remains;  // another line follows, empty when the rest is empty
};
SmsLineSplit splitSmsLine(std::string_view text, int width, Printer& printer);

}  // namespace daverar
