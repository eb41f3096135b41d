#pragma once
// Letter case in the Windows-1250 code page. Every text in core holds
// Windows-1250 bytes; comparisons that ignore case must know its accented
// letters as well as ASCII, so that "ŁĄKA" and "łąka" are the same word.

#include <string>
#include <string_view>

namespace daverar {

// The capital form of one Windows-1250 byte; bytes without one come back unchanged.
unsigned char cp1250ToUpper(unsigned char c);

// True when the two texts differ only in letter case.
bool cp1250EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace daverar
