// UTF-8 text read by code point, and written as XML: the SVG export and the Moodle quiz share it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace lumira {

inline constexpr char32_t replacement_character = 0xFFFD;

// The code point starting at s[i] and its length in bytes; an invalid sequence (overlong,
// surrogate, beyond U+10FFFF, cut short) is U+FFFD of length 1.
std::pair<char32_t, std::size_t> decode_utf8(std::string_view s, std::size_t i);

// The text as XML character data or attribute value: markup characters as entities, valid
// UTF-8 kept, every byte that is no part of a valid sequence or not allowed in XML as U+FFFD.
void append_xml_escaped(std::string& out, std::string_view s);
std::string xml_escaped(std::string_view s);

}  // namespace lumira
