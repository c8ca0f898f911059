// A text the user sees: its key in the catalogues and its German wording, the program's own.
// It reads as the wording of the language chosen now (language/catalogue.h).
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace lumira {

// The wording of `key` in the chosen language, or `german` where that language has none.
std::string_view translated(std::string_view key, std::string_view german);

struct Text {
    std::string_view key;
    std::string_view german;

    std::string_view str() const { return translated(key, german); }
    operator std::string_view() const { return str(); }
    explicit operator std::string() const { return std::string(str()); }
    const char* data() const { return str().data(); }
    std::size_t size() const { return str().size(); }
    bool empty() const { return str().empty(); }
    std::string_view substr(std::size_t pos, std::size_t n = std::string_view::npos) const { return str().substr(pos, n); }
    friend bool operator==(const Text& t, std::string_view s) { return t.str() == s; }
    friend std::ostream& operator<<(std::ostream& o, const Text& t) { return o << t.str(); }
    friend std::string operator+(std::string a, const Text& t) { return a.append(t.str()); }
    friend std::string operator+(const Text& t, std::string_view b) { return std::string(t.str()).append(b); }
};

}  // namespace lumira
