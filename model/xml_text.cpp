#include "xml_text.h"

namespace lumira {

namespace {

// Whether XML 1.0 allows the code point in character data.
bool xml_char(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           c >= 0x10000;
}

}  // namespace

std::pair<char32_t, std::size_t> decode_utf8(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1};
    std::size_t n;
    char32_t c, min;
    if ((b0 & 0xE0) == 0xC0) n = 2, c = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) n = 3, c = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) n = 4, c = b0 & 0x07, min = 0x10000;
    else return {replacement_character, 1};
    if (i + n > s.size()) return {replacement_character, 1};
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {replacement_character, 1};
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {replacement_character, 1};
    return {c, n};
}

void append_xml_escaped(std::string& out, std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto [c, n] = decode_utf8(s, i);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c == replacement_character || !xml_char(c))
                out += "\xEF\xBF\xBD";
            else
                out.append(s.substr(i, n));
        }
        i += n;
    }
}

std::string xml_escaped(std::string_view s)
{
    std::string out;
    append_xml_escaped(out, s);
    return out;
}

}  // namespace lumira
