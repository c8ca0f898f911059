// Texts a program saved in UTF-16 or UTF-32 (a Windows editor, a spreadsheet's "Unicode text"):
// read as UTF-8 they hold a zero byte between the characters, and a reader would stop at the
// first of them without a word why. The file readers (scenario files, measured points) name the
// encoding instead.
#pragma once

#include <string_view>

namespace lumira {

// "UTF-16" or "UTF-32" by the byte order mark or, without one, by the zero bytes of a first
// character from ASCII; empty for any other text.
std::string_view wide_encoding(std::string_view bytes);

}  // namespace lumira
