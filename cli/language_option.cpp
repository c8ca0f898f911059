#include "language_option.h"

#include "language/catalogue.h"
#include "language/language_choice.h"

namespace lumira::cli {

std::optional<std::string> take_language_option(std::vector<std::string>& args)
{
    std::optional<std::string> given;
    std::vector<std::string> rest;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--lang")
            given = k + 1 < args.size() ? args[++k] : std::string();
        else if (args[k].starts_with("--lang="))
            given = args[k].substr(7);
        else
            rest.push_back(std::move(args[k]));
    }
    args = std::move(rest);
    set_language(language_from_environment());  // also the language of a refusal of --lang
    if (!given) return std::nullopt;
    const std::optional<std::string> code = language_option(*given);
    if (!code) return bad_language_message(*given);
    set_language(*code);
    return std::nullopt;
}

}  // namespace lumira::cli
