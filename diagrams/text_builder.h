// A text written as to a stream, for the exports: no std::ostream, whose locales would be a
// twelfth of the page's module for texts that hold no more than strings and integers.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace lumira {

struct TextBuilder {
    std::string text;
    TextBuilder& operator<<(std::string_view s) { return text.append(s), *this; }
    TextBuilder& operator<<(char c) { return text.push_back(c), *this; }
    template <typename Integer>
        requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, char> && !std::is_same_v<Integer, bool>)
    TextBuilder& operator<<(Integer n)
    {
        return text.append(std::to_string(n)), *this;
    }
    const std::string& str() const { return text; }
};

}  // namespace lumira
