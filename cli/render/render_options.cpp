#include "render_options.h"

#include <string_view>
#include <utility>

#include "model/entry_check.h"
#include "model/texts.h"
#include "parameter_options.h"

namespace lumira::render {

namespace {

Failure usage_failure(std::string_view text, std::string_view arg)
{
    return {std::string(text) + std::string(arg) + "\n" + std::string(texts::render_help_hint), exit_usage};
}

}  // namespace

Parsed parse_render_options(const std::vector<std::string>& args)
{
    Request r;
    std::vector<std::pair<Field, std::string>> entries;
    bool have_out = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help" || a == "-h") return Help{};
        if (a == "--inverted") { r.state.flags.inverted = true; continue; }
        if (a == "--mono") { r.state.flags.colour_mode = false; continue; }
        if (a == "--no-current") { r.state.flags.show_i_curve = false; continue; }
        if (a == "--no-characteristic") { r.state.flags.show_char_curve = false; continue; }
        if (a == "--construction") { r.construction = true; continue; }

        const std::optional<Field> option = cli::parameter_field(a);
        if (!option && a != "--drive" && a != "--out" && a != "--view")
            return usage_failure(texts::cli_unknown_option, a);
        if (k + 1 == args.size()) return usage_failure(texts::cli_missing_value, a);
        const std::string& value = args[++k];
        if (option) {
            entries.emplace_back(*option, value);
        } else if (a == "--out") {
            r.out = value;
            have_out = true;
        } else if (a == "--view") {
            if (value != "main" && value != "spectrum") return usage_failure(texts::render_bad_view, value);
            r.view = value == "main" ? View::main : View::spectrum;
        } else if (const std::optional<int> item = cli::drive_item_of(value)) {
            r.state.drive_item = *item;
        } else {
            return Failure{std::string(texts::cli_bad_drive) + value, exit_usage};
        }
    }
    if (!have_out || r.out.empty())
        return Failure{std::string(texts::render_missing_out) + "\n" + std::string(texts::render_help_hint), exit_usage};

    // A fraction's division can fault (5/0); that is an arithmetic fault, not a refusal.
    try {
        if (const std::optional<std::string> refused = cli::apply_entries(entries, r.state.model))
            return Failure{*refused, exit_usage};
    } catch (const Fault& f) {
        return Failure{std::string(f.what()) + ".", exit_fault};
    }
    return r;
}

}  // namespace lumira::render
