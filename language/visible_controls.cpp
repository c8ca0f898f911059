#include "visible_controls.h"

namespace lumira {

std::string visible_controls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        // U+2400 + byte (U+2421 for DEL) in UTF-8: E2 90, then 0x80 + that offset.
        out += "\xE2\x90";
        out += static_cast<char>(0x80 + (byte == 0x7F ? 0x21 : byte));
    }
    return out;
}

}  // namespace lumira
