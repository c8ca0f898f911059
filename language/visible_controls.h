// A text that reaches a message as the user gave it (a link's value, a file's entry): its
// control characters written out, so that a NUL cuts no message short and a line break or tab
// inside it reads as what it is.
#pragma once

#include <string>
#include <string_view>

namespace lumira {

// Every byte 0x00 … 0x1F and 0x7F as "\x" and two hexadecimal digits ("\x00", "\x09", "\x7F"),
// which any font shows (the pictures U+2400 … are missing from many); everything else as it is.
std::string visible_controls(std::string_view text);

}  // namespace lumira
