// gettext PO files, the translators' format: one file per language, each entry keyed by its
// context (the text's key), with the German wording as msgid and the translation as msgstr.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "language/text.h"

namespace lumira {

struct PoEntry {
    std::string key;      // msgctxt
    std::string german;   // msgid
    std::string wording;  // msgstr; empty where not yet translated
    bool fuzzy = false;   // "#, fuzzy": a guess the translator has not confirmed
};

struct PoFile {
    std::string language;  // from the header's "Language:" field
    std::vector<PoEntry> entries;
    std::vector<std::string> faults;  // "line N: reason", for the translator; empty when sound
};

PoFile read_po(std::string_view text);

// The template a translator starts a new language from: every text with an empty msgstr.
std::string po_template(std::span<const Text> texts);

// The same catalogue with no more than a program reads from it: the header's language and the
// key and wording of each confirmed, translated entry (msgid left empty, no comments).
std::string po_wordings(const PoFile& file);

}  // namespace lumira
