#pragma once
// Line splitting shared by the program's text-file readers (language,
// settings and options files): a line ends at CR, one LF directly after the
// CR belongs to the line end, an LF anywhere else is an ordinary character,
// and a 0x1A byte ends the data just as the end of the file does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daverar {

std::vector<std::string> splitTextLines(std::string_view data);

// A decimal integer as the text files have always been read: leading blanks,
// an optional sign, then digits and nothing else.
std::optional<int> parseDecimalInteger(std::string_view text);

}  // namespace daverar
