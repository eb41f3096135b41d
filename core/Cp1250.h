#pragma once
// The Windows-1250 code page in core. Every text in core holds Windows-1250
// bytes; comparisons that ignore case must know its accented letters as well
// as ASCII, so that "ŁĄKA" and "łąka" are the same word, and a text that
// arrives as UTF-8 is brought into the code page before anything reads it.

#include <string>
#include <string_view>

namespace daverar {

// The capital form of one Windows-1250 byte; bytes without one come back unchanged.
unsigned char cp1250ToUpper(unsigned char c);

// True when the two texts differ only in letter case.
bool cp1250EqualsIgnoreCase(std::string_view a, std::string_view b);

// True when the bytes are well-formed UTF-8: no stray continuation byte, no
// overlong form, no surrogate and nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);

// The Windows-1250 form of a well-formed UTF-8 text; a character the code page
// does not have becomes '?'. Bytes that break the UTF-8 form become '?' too.
std::string cp1250FromUtf8(std::string_view utf8);

}  // namespace daverar
