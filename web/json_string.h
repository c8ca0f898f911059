// A text as a JSON string, which is a JavaScript literal too, for the build's small host programs
// that write the page's files (the manifest, the message for a refused WebAssembly): quotes,
// backslashes and control characters escaped, "<" as \u003c so that no text can end a script,
// UTF-8 as it is.
#pragma once

#include <string>
#include <string_view>

namespace lumira::web {

inline std::string json_string(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '<') {
            out += "\\u003c";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace lumira::web
