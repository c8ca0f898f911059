#include "visible_controls.h"

namespace lumira {

namespace {
constexpr char hex_digits[] = "0123456789ABCDEF";
}  // namespace

std::string visible_controls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!is_control(byte)) {
            out += c;
            continue;
        }
        out += "\\x";
        out += hex_digits[byte >> 4];
        out += hex_digits[byte & 0xF];
    }
    return out;
}

std::string control_name(unsigned char c)
{
    return std::string("U+00") + hex_digits[c >> 4] + hex_digits[c & 0xF];
}

}  // namespace lumira
