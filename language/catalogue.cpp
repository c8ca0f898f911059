#include "language/catalogue.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "language/po_file.h"

namespace lumira {

namespace {

// Keys are looked up as string_views, without a copy.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One language's wordings by key; only confirmed, non-empty translations count, so a missing
// or fuzzy entry reads as the German wording.
struct Catalogue {
    std::string name;
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> wordings;
};

const std::map<std::string, Catalogue, std::less<>>& catalogues()
{
    static const auto all = [] {
        std::map<std::string, Catalogue, std::less<>> out;
        for (const CatalogueFile& f : catalogue_files()) {
            Catalogue c;
            for (PoEntry& e : read_po(f.po).entries)
                if (!e.fuzzy && !e.wording.empty()) c.wordings.emplace(std::move(e.key), std::move(e.wording));
            const auto name = c.wordings.find("language_name");
            c.name = name == c.wordings.end() ? std::string(f.code) : name->second;
            out.emplace(std::string(f.code), std::move(c));
        }
        return out;
    }();
    return all;
}

const Catalogue* chosen = nullptr;  // nullptr: German
std::string chosen_code(german_code);

}  // namespace

std::string_view translated(std::string_view key, std::string_view german)
{
    if (!chosen) return german;
    const auto it = chosen->wordings.find(key);
    return it == chosen->wordings.end() ? german : std::string_view(it->second);
}

std::vector<Language> languages()
{
    std::vector<Language> out{{std::string(german_code), "Deutsch"}};
    for (const auto& [code, c] : catalogues())
        if (code != german_code) out.push_back({code, c.name});
    return out;
}

bool set_language(std::string_view code)
{
    if (code == german_code) {
        chosen = nullptr;
    } else {
        const auto it = catalogues().find(code);
        if (it == catalogues().end()) return false;
        chosen = &it->second;
    }
    chosen_code = code;
    return true;
}

std::string_view current_language() { return chosen_code; }

}  // namespace lumira
