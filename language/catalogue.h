// The languages the program speaks: German, its own, and one catalogue per PO file compiled
// in. Switching changes what every Text reads as, at once; numbers and entries stay as they are.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

// A PO file compiled into the program: its language code (the file name) and its text.
struct CatalogueFile {
    std::string_view code;
    std::string_view po;
};

// Defined by the build's generated list of the language/po files (and any extra ones).
std::span<const CatalogueFile> catalogue_files();

inline constexpr std::string_view german_code = "de";

struct Language {
    std::string code;
    std::string name;  // in the language itself: "Deutsch", "English"
};

// German first, then the catalogues in the order of their codes.
std::vector<Language> languages();

// Switches every text to the language `code`; false (and no change) for an unknown code.
bool set_language(std::string_view code);
std::string_view current_language();

}  // namespace lumira
