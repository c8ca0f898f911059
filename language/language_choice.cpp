#include "language/language_choice.h"

#include <cstdlib>
#include <vector>

#include "language/catalogue.h"
#include "language/texts.h"

namespace lumira {

std::optional<std::string> known_language(std::string_view preference)
{
    if (preference.size() < 2) return std::nullopt;
    if (preference.size() > 2 && preference[2] != '_' && preference[2] != '-' && preference[2] != '.' &&
        preference[2] != '@')
        return std::nullopt;
    std::string code(preference.substr(0, 2));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const Language& l : languages())
        if (l.code == code) return code;
    return std::nullopt;
}

std::string language_from_preferences(std::span<const std::string> preferences)
{
    for (const std::string& p : preferences)
        if (auto code = known_language(p)) return *code;
    return std::string(german_code);
}

std::vector<std::string> environment_preferences()
{
    std::vector<std::string> preferences;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            preferences.emplace_back(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            preferences.emplace_back(value);
            break;  // the first one set decides, as for the C library
        }
    return preferences;
}

std::string language_from_environment() { return language_from_preferences(environment_preferences()); }

std::string starting_language(std::string_view chosen, std::string_view remembered,
                              std::span<const std::string> preferences)
{
    if (!chosen.empty()) return std::string(chosen);
    if (const std::optional<std::string> known = language_option(remembered)) return *known;
    return language_from_preferences(preferences);
}

std::optional<std::string> language_option(std::string_view code)
{
    for (const Language& l : languages())
        if (l.code == code) return l.code;
    return std::nullopt;
}

std::optional<std::string> lang_argument(std::span<const std::string> args)
{
    std::optional<std::string> value;
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (args[k] == "--lang")
            value = k + 1 < args.size() ? args[++k] : std::string();
        else if (args[k].starts_with("--lang="))
            value = args[k].substr(7);
    }
    return value;
}

std::string with_language_codes(std::string_view text)
{
    std::string out(text);
    if (const std::size_t at = out.find("%1"); at != std::string::npos) out.replace(at, 2, language_codes());
    return out;
}

std::string bad_language_message(std::string_view code) { return with_language_codes(texts::bad_language).append(code); }

std::string language_codes()
{
    std::string out;
    for (const Language& l : languages()) out += (out.empty() ? "" : ", ") + l.code;
    return out;
}

}  // namespace lumira
