// A text that reaches a message as the user gave it (a link's value, a file's entry): its
// control characters shown as the pictures Unicode has for them, so that a NUL cuts no message
// short and a line break or tab inside it reads as what it is.
#pragma once

#include <string>
#include <string_view>

namespace lumira {

// Every byte 0x00 … 0x1F as U+2400 … U+241F ("␀", "␉", "␊", …) and 0x7F as U+2421 ("␡");
// everything else as it is.
std::string visible_controls(std::string_view text);

}  // namespace lumira
