// Which language a run starts in: an explicit choice (--lang, &lang=) before the remembered
// one, before the system's preferences; German where none of them names a known language.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

// The known language a preference names ("en_GB.UTF-8", "en-US", "de"), by its first two
// letters; nothing for "C", "POSIX", "" or a language without a catalogue.
std::optional<std::string> known_language(std::string_view preference);

// The first of the preferences, most wanted first, that names a known language; else German.
std::string language_from_preferences(std::span<const std::string> preferences);

// The desktop's system preferences, most wanted first: LANGUAGE (a colon list), then the
// first of LC_ALL, LC_MESSAGES, LANG that is set.
std::vector<std::string> environment_preferences();

// The language from environment_preferences().
std::string language_from_environment();

// The language a run starts in, the same order in both shells: the explicit choice (--lang,
// the link's lang=; empty: none) as it is, else the remembered one when it is a known code,
// else language_from_preferences of the system's preferences.
std::string starting_language(std::string_view chosen, std::string_view remembered,
                              std::span<const std::string> preferences);

// "--lang CODE": the code when it is known, else nothing (the caller reports it).
std::optional<std::string> language_option(std::string_view code);

// The value of "--lang CODE" or "--lang=CODE" among the arguments (the program's name first),
// the last one given; nothing when absent. language_option checks it.
std::optional<std::string> lang_argument(std::span<const std::string> args);

// The message for an unknown code: "Unzulässige Sprache (bekannt sind de, en): fr".
std::string bad_language_message(std::string_view code);

// The text with the known codes in place of its %1: "erwartet wird einer der Sprachcodes de, en".
std::string with_language_codes(std::string_view text);

// The known codes for messages: "de, en".
std::string language_codes();

}  // namespace lumira
