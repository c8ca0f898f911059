// A text that reaches a message as the user gave it (a link's value, a file's entry): its
// control characters written out, so that a NUL cuts no message short and a line break or tab
// inside it reads as what it is.
#pragma once

#include <string>
#include <string_view>

namespace lumira {

// The control characters: the bytes 0x00 … 0x1F and 0x7F.
inline bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Every control character as "\x" and two hexadecimal digits ("\x00", "\x09", "\x7F"), which
// any font shows (the pictures U+2400 … are missing from many); everything else as it is.
std::string visible_controls(std::string_view text);

// How a message names a control character: "U+0000", "U+001B", "U+007F".
std::string control_name(unsigned char c);

}  // namespace lumira
