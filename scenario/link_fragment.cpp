#include "link_fragment.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <variant>

#include "language/language_choice.h"
#include "model/fault.h"
#include "model/number_format.h"
#include "language/texts.h"
#include "language/visible_controls.h"
#include "scenario_check.h"
#include "scenario_keys.h"

namespace lumira {

namespace {

namespace link_keys {
inline constexpr std::string_view drive = "drive";
inline constexpr std::string_view embed = "embed";
inline constexpr std::string_view lang = "lang";
inline constexpr std::string_view exercise = "exercise";
inline constexpr std::string_view variant = "variant";
// The reference to compare with: "ref_" before a parameter's key, and its drive.
inline constexpr std::string_view reference_prefix = "ref_";
inline constexpr std::string_view reference_drive = "ref_drive";
}  // namespace link_keys

// The four display flags: invert and mono say what a click on their buttons turns on, so mono
// is the opposite of the colour mode a scenario file stores.
struct FlagKey {
    std::string_view name;
    bool DisplayFlags::*flag;
    bool negated;
};
constexpr FlagKey flag_keys[] = {
    {"invert", &DisplayFlags::inverted, false},
    {"mono", &DisplayFlags::colour_mode, true},
    {"current", &DisplayFlags::show_i_curve, false},
    {"characteristic", &DisplayFlags::show_char_curve, false},
};

// Every key once: the seven parameters, the drive, the four flags, the options, the reference's
// seven parameters and its drive.
enum class Key { parameter, drive, flag, embed, lang, variant, exercise, reference_parameter, reference_drive };
struct KeyRef {
    Key kind;
    int index;  // parameter or flag
    int slot;   // for "seen"
};

std::optional<KeyRef> find_key(std::string_view name)
{
    int slot = 0;
    for (int k = 0; k < int(std::size(scenario_keys::parameters)); ++k, ++slot)
        if (name == scenario_keys::parameters[k].name) return KeyRef{Key::parameter, k, slot};
    if (name == link_keys::drive) return KeyRef{Key::drive, 0, slot};
    ++slot;
    for (int k = 0; k < int(std::size(flag_keys)); ++k, ++slot)
        if (name == flag_keys[k].name) return KeyRef{Key::flag, k, slot};
    if (name == link_keys::embed) return KeyRef{Key::embed, 0, slot};
    ++slot;
    if (name == link_keys::lang) return KeyRef{Key::lang, 0, slot};
    ++slot;
    if (name == link_keys::variant) return KeyRef{Key::variant, 0, slot};
    ++slot;
    if (name == link_keys::exercise) return KeyRef{Key::exercise, 0, slot};
    ++slot;
    if (name.starts_with(link_keys::reference_prefix)) {
        const std::string_view own = name.substr(link_keys::reference_prefix.size());
        for (int k = 0; k < int(std::size(scenario_keys::parameters)); ++k, ++slot)
            if (own == scenario_keys::parameters[k].name) return KeyRef{Key::reference_parameter, k, slot};
    } else {
        slot += int(std::size(scenario_keys::parameters));
    }
    if (name == link_keys::reference_drive) return KeyRef{Key::reference_drive, 0, slot};
    return std::nullopt;
}
constexpr int key_count = 7 + 1 + 4 + 2 + 1 + 1 + 7 + 1;

// "S:K" with decimal digits only: a seed that fits 64 bits and a number 1 … 1000.
std::optional<VariantRef> variant_ref(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto digits = [](std::string_view t) {
        return !t.empty() && t.size() <= 20 && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::string_view seed = text.substr(0, colon), k = text.substr(colon + 1);
    if (!digits(seed) || !digits(k) || k.size() > 4) return std::nullopt;
    VariantRef ref;
    for (char c : seed) {
        const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        if (ref.seed > (UINT64_MAX - d) / 10) return std::nullopt;
        ref.seed = ref.seed * 10 + d;
    }
    ref.k = std::stoi(std::string(k));
    if (ref.k < 1 || ref.k > 1000) return std::nullopt;
    return ref;
}


int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "%XY" decoded; nothing when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> percent_decoded(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// An unknown key as the message names it: printable ASCII, control characters written out
// (visible_controls), anything else as "?", cut short (the box shows it as text).
std::string shown_key(std::string_view key)
{
    constexpr std::size_t longest = 32;
    std::string s;
    for (char c : key.substr(0, longest)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < ' ' || byte == 0x7F)
            s += visible_controls(std::string_view(&c, 1));
        else
            s += (byte > ' ' && byte < 0x7F) ? c : '?';
    }
    if (key.size() > longest) s += "…";
    return s;
}

std::optional<bool> flag_value(std::string_view v)
{
    if (v == "0") return false;
    if (v == "1") return true;
    return std::nullopt;
}

bool reads_back(Field field, const std::string& text, Real value)
{
    try {
        const EntryResult r = check_entry(field, text);
        const auto* accepted = std::get_if<Accepted>(&r);
        return accepted && identical(accepted->value, value);
    } catch (const Fault&) {
        return false;
    }
}

// "%.*Le" output (any decimal point the locale gives) as a readable text: comma as decimal
// point, a power of ten only where it makes the text shorter ("2", "0,5", "1E-3", "3,2E-5").
std::string readable(const char* printed)
{
    std::string_view p(printed);
    std::string sign;
    if (!p.empty() && p.front() == '-') {
        sign = "-";
        p.remove_prefix(1);
    }
    const std::size_t e_at = p.find_first_of("eE");
    std::string digits;
    for (char c : p.substr(0, e_at))
        if (c >= '0' && c <= '9') digits += c;
    long exponent = e_at == std::string_view::npos ? 0 : std::strtol(std::string(p.substr(e_at + 1)).c_str(), nullptr, 10);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits.empty() || digits == "0") return sign + "0";

    const long n = long(digits.size());
    const long plain_length = exponent >= 0 ? std::max(n, exponent + 1) + (n > exponent + 1 ? 1 : 0) : 1 + -exponent + n;
    const std::string power = exponent == 0 ? "" : "E" + std::to_string(exponent);
    const long e_length = n + (n > 1 ? 1 : 0) + long(power.size());
    if (e_length < plain_length) {
        std::string s = sign + digits.substr(0, 1);
        if (n > 1) s += "," + digits.substr(1);
        return s + power;
    }
    if (exponent >= 0) {
        if (n <= exponent + 1) return sign + digits + std::string(std::size_t(exponent + 1 - n), '0');
        return sign + digits.substr(0, std::size_t(exponent + 1)) + "," + digits.substr(std::size_t(exponent + 1));
    }
    return sign + "0," + std::string(std::size_t(-exponent - 1), '0') + digits;
}

}  // namespace

std::string link_number(Field field, Real value)
{
    // Correctly rounded to p digits for p = 1, 2, …: the first that reads back is the shortest
    // (36 digits are enough even for a 113-bit long double).
    for (int p = 1; p <= 40; ++p) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.*Le", p - 1, value.value());
        std::string text = readable(buf);
        if (reads_back(field, text, value)) return text;
    }
    return format_round_trip(value);  // a value no entry would give (out of the field's range)
}

std::string_view fragment_of_address(std::string_view address)
{
    const std::size_t hash = address.find('#');
    return hash == std::string_view::npos ? address : address.substr(hash + 1);
}

LinkRead parse_link(std::string_view fragment)
{
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    LinkRead out{Scenario{}, {}, std::nullopt};
    if (fragment.size() > link_size_limit) {
        out.state = refusal({}, texts::link_too_large);
        return out;
    }

    Scenario s;
    std::optional<ScenarioRefusal> refused;
    const auto note = [&refused](ScenarioRefusal r) {
        if (!refused) refused = std::move(r);
    };
    bool seen[key_count] = {};
    // The pairs in order; after the first refusal only the options are still looked at.
    std::size_t start = 0;
    while (start <= fragment.size()) {
        std::size_t end = fragment.find('&', start);
        if (end == std::string_view::npos) end = fragment.size();
        const std::string_view pair = fragment.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;

        const std::size_t eq = pair.find('=');
        const std::optional<std::string> name = percent_decoded(pair.substr(0, eq));
        if (!name) {
            note(refusal({}, texts::link_bad_percent));
            continue;
        }
        const std::optional<KeyRef> key = find_key(*name);
        if (!key) {
            note(refusal(shown_key(*name), texts::link_unknown_key));
            continue;
        }
        if (seen[key->slot]) {
            note(refusal(*name, texts::link_duplicate_key));
            continue;
        }
        seen[key->slot] = true;
        if (eq == std::string_view::npos) {
            note(refusal(*name, texts::link_missing_value));
            continue;
        }
        const std::optional<std::string> value = percent_decoded(pair.substr(eq + 1));
        if (!value) {
            note(refusal(*name, texts::link_bad_percent));
            continue;
        }
        switch (key->kind) {
        case Key::parameter:
            if (!refused)
                if (auto r = read_parameter_text(*name, scenario_keys::parameters[key->index].field, *value, s.model))
                    note(*r);
            break;
        case Key::drive:
            if (const std::optional<int> item = drive_item_of_word(*value))
                s.drive_item = *item;
            else
                note(refusal(*name, texts::scenario_bad_drive));
            break;
        case Key::reference_parameter:
            if (!s.reference) s.reference = ScenarioReference{};
            if (!refused)
                if (auto r = read_parameter_text(*name, scenario_keys::parameters[key->index].field, *value, s.reference->model))
                    note(*r);
            break;
        case Key::reference_drive:
            if (!s.reference) s.reference = ScenarioReference{};
            if (const std::optional<int> item = drive_item_of_word(*value))
                s.reference->drive_item = *item;
            else
                note(refusal(*name, texts::scenario_bad_drive));
            break;
        case Key::flag:
            if (const std::optional<bool> on = flag_value(*value))
                s.flags.*flag_keys[key->index].flag = *on != flag_keys[key->index].negated;
            else
                note(refusal(*name, texts::link_expected_flag));
            break;
        case Key::embed:
        case Key::exercise:
            if (const std::optional<bool> on = flag_value(*value))
                (key->kind == Key::embed ? out.options.embed : out.options.exercise) = *on;
            else
                note(refusal(*name, texts::link_expected_flag));
            break;
        case Key::lang:
            if (language_option(*value))
                out.options.lang = *value;
            else
                note(refusal(*name, with_language_codes(texts::link_bad_lang)));
            break;
        case Key::variant:
            if (const std::optional<VariantRef> ref = variant_ref(*value))
                out.variant = ref;
            else
                note(refusal(*name, texts::link_bad_variant));
            break;
        }
    }
    if (refused) {
        out.state = *refused;
        out.variant.reset();
    } else
        out.state = s;
    return out;
}

std::string link_fragment(const Scenario& scenario, const LinkOptions& options)
{
    std::string f = "#";
    Params model = scenario.model;
    for (const ParameterKey& k : scenario_keys::parameters) {
        f += k.name;
        f += '=';
        f += link_number(k.field, parameter_of(model, k.field));
        f += '&';
    }
    f += link_keys::drive;
    f += '=';
    f += is_sine_drive(scenario.drive_item) ? scenario_keys::sine : scenario_keys::cosine;
    for (const FlagKey& k : flag_keys) {
        f += '&';
        f += k.name;
        f += (scenario.flags.*k.flag != k.negated) ? "=1" : "=0";
    }
    if (scenario.reference) {
        Params reference = scenario.reference->model;
        for (const ParameterKey& k : scenario_keys::parameters) {
            f += '&';
            f += link_keys::reference_prefix;
            f += k.name;
            f += '=';
            f += link_number(k.field, parameter_of(reference, k.field));
        }
        f += '&';
        f += link_keys::reference_drive;
        f += '=';
        f += is_sine_drive(scenario.reference->drive_item) ? scenario_keys::sine : scenario_keys::cosine;
    }
    if (options.embed) f += "&embed=1";
    if (options.exercise) f += "&exercise=1";
    if (!options.lang.empty()) {
        f += "&lang=";
        f += options.lang;
    }
    return f;
}

std::string link_refusal_message(const ScenarioRefusal& refusal, std::string_view head)
{
    return refusal_with_head(head, refusal);
}

bool is_link_base(std::string_view base)
{
    for (const char c : base)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
    std::string lower(base.substr(0, std::min<std::size_t>(base.size(), 8)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("file:///", 0) == 0) return true;
    std::size_t host = 0;
    if (lower.rfind("http://", 0) == 0) host = 7;
    else if (lower.rfind("https://", 0) == 0) host = 8;
    else return false;
    return host < base.size() && base.find_first_of("/?#", host) != host;
}

std::string link_base_refusal(std::string_view base) { return std::string(texts::cli_link_bad_base) + std::string(base); }

}  // namespace lumira
