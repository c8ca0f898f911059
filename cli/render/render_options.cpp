#include "render_options.h"

#include <string_view>
#include <utility>

#include "model/entry_check.h"
#include "model/texts.h"

namespace lumira::render {

namespace {

struct ParameterOption {
    std::string_view name;
    Field field;
};

constexpr ParameterOption parameter_options[] = {
    {"--u0", Field::u0}, {"--u1", Field::u1}, {"--c0", Field::c0}, {"--c1", Field::c1},
    {"--c2", Field::c2}, {"--c3", Field::c3}, {"--c4", Field::c4},
};

// Entry messages break lines with "\r"; a terminal wants "\n".
std::string terminal_lines(std::string_view message)
{
    std::string s(message);
    for (char& c : s)
        if (c == '\r') c = '\n';
    return s;
}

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

        const ParameterOption* option = nullptr;
        for (const ParameterOption& o : parameter_options)
            if (a == o.name) option = &o;
        if (!option && a != "--drive" && a != "--out") return usage_failure(texts::cli_unknown_option, a);
        if (k + 1 == args.size()) return usage_failure(texts::cli_missing_value, a);
        const std::string& value = args[++k];
        if (option) {
            entries.emplace_back(option->field, value);
        } else if (a == "--out") {
            r.out = value;
            have_out = true;
        } else if (value == "sin") {
            r.state.drive_item = 0;
        } else if (value == "cos") {
            r.state.drive_item = 1;
        } else {
            return Failure{std::string(texts::cli_bad_drive) + value, exit_usage};
        }
    }
    if (!have_out || r.out.empty())
        return Failure{std::string(texts::render_missing_out) + "\n" + std::string(texts::render_help_hint), exit_usage};

    // A fraction's division can fault (5/0); that is an arithmetic fault, not a refusal.
    try {
        for (const auto& [field, text] : entries) {
            const EntryResult e = check_entry(field, text);
            if (const auto* refused = std::get_if<Refused>(&e)) return Failure{terminal_lines(refused->message), exit_usage};
            parameter_of(r.state.model, field) = std::get<Accepted>(e).value;
        }
    } catch (const Fault& f) {
        return Failure{std::string(f.what()) + ".", exit_fault};
    }
    return r;
}

}  // namespace lumira::render
