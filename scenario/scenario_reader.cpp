#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/fault.h"
#include "language/texts.h"
#include "language/visible_controls.h"
#include "language/wide_encoding.h"
#include "scenario.h"
#include "scenario_check.h"
#include "scenario_keys.h"
#include "language/fault_text.h"
#include "language/entry_refusal.h"

namespace lumira {

namespace {

using nlohmann::json;


std::string dotted(std::string_view parent, std::string_view key)
{
    std::string s(parent);
    s += '.';
    s += key;
    return s;
}

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Line and column (both from 1, the column in characters) of the place the parser stopped at,
// from the count of bytes it read; the end of the input counts as one place beyond the last byte.
std::string json_error_reason(std::string_view bytes, std::size_t byte)
{
    const std::size_t before = std::min(byte == 0 ? 0 : byte - 1, bytes.size());
    const std::string_view prefix = bytes.substr(0, before);
    const auto line = 1 + std::count(prefix.begin(), prefix.end(), '\n');
    const std::size_t last_break = prefix.rfind('\n');
    const std::string_view in_line = last_break == std::string_view::npos ? prefix : prefix.substr(last_break + 1);
    const auto column = 1 + std::count_if(in_line.begin(), in_line.end(), [](char c) { return !is_utf8_continuation(c); });
    std::string s(texts::scenario_json_line);
    s += std::to_string(line);
    s += texts::scenario_json_column;
    s += std::to_string(column);
    return s;
}

bool is_control_character(char c) { return is_control(static_cast<unsigned char>(c)); }

std::string with_placeholder(std::string_view text, std::string_view value)
{
    std::string s(text);
    if (const std::size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, value);
    return s;
}

// A key that stands twice in one object, with the keys of the objects around it ("parameters.u1").
struct RepeatedKey {
    std::string key;
};

// Watches the parse for a key repeated in one object: nlohmann-json would keep the last one
// silently. Throws RepeatedKey.
class RepeatedKeyWatch {
public:
    bool operator()(int, json::parse_event_t event, const json& parsed)
    {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            containers_.push_back({child_path(), event == json::parse_event_t::object_start, {}});
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end: containers_.pop_back(); break;
        case json::parse_event_t::key:
            key_ = parsed.get<std::string>();
            if (!containers_.back().keys.insert(key_).second) throw RepeatedKey{child_path()};
            break;
        default: break;
        }
        return true;
    }

private:
    struct Container {
        std::string path;  // the keys leading to it, dotted; empty for the outermost
        bool object;
        std::set<std::string> keys;
    };
    // The path of the value that comes next: an object's member adds its key, an array's does not.
    std::string child_path() const
    {
        if (containers_.empty()) return {};
        const Container& parent = containers_.back();
        if (!parent.object) return parent.path;
        return parent.path.empty() ? key_ : dotted(parent.path, key_);
    }
    std::vector<Container> containers_;
    std::string key_;  // the last key read
};

// The version must be a whole number; only 1 is known. A larger one is a newer program's file.
std::optional<ScenarioRefusal> check_version(const json& doc)
{
    const auto it = doc.find(scenario_keys::version);
    if (it == doc.end() || !it->is_number_integer()) return refusal(scenario_keys::version, texts::scenario_not_valid);
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v == std::uint64_t(scenario_keys::current_version)) return std::nullopt;
        if (v > std::uint64_t(scenario_keys::current_version)) {
            std::string s(texts::scenario_version_head);
            s += std::to_string(v);
            s += texts::scenario_version_tail;
            return refusal(scenario_keys::version, s);
        }
    }
    return refusal(scenario_keys::version, texts::scenario_not_valid);
}

// A key inside the object at `within` ("" for the file's own, "reference").
std::string key_within(std::string_view within, std::string_view key)
{
    return within.empty() ? std::string(key) : dotted(within, key);
}

// Each text goes through the entry check of its field, exactly as if it had been typed.
std::optional<ScenarioRefusal> read_parameters(const json& doc, Params& model, std::string_view within = {})
{
    const auto it = doc.find(scenario_keys::parameters_key);
    if (it == doc.end()) return std::nullopt;
    const std::string object_key = key_within(within, scenario_keys::parameters_key);
    if (!it->is_object()) return refusal(object_key, texts::scenario_expected_object);
    for (const ParameterKey& k : scenario_keys::parameters) {
        const auto p = it->find(k.name);
        if (p == it->end()) continue;
        const std::string key = dotted(object_key, k.name);
        if (!p->is_string()) return refusal(key, texts::scenario_expected_text);
        const std::string& text = p->get_ref<const std::string&>();
        // A "\u0000" decoded by the parser: named, never echoed into a message.
        if (const auto c = std::find_if(text.begin(), text.end(), is_control_character); c != text.end())
            return refusal(key, with_placeholder(texts::scenario_text_control, control_name(static_cast<unsigned char>(*c))));
        if (auto r = read_parameter_text(key, k.field, p->get_ref<const std::string&>(), model)) return r;
    }
    return std::nullopt;
}

std::optional<ScenarioRefusal> read_drive(const json& doc, int& drive_item, std::string_view within = {})
{
    const auto it = doc.find(scenario_keys::drive);
    if (it == doc.end()) return std::nullopt;
    const std::optional<int> item = it->is_string() ? drive_item_of_word(it->get_ref<const std::string&>()) : std::nullopt;
    if (!item) return refusal(key_within(within, scenario_keys::drive), texts::scenario_bad_drive);
    drive_item = *item;
    return std::nullopt;
}

std::optional<ScenarioRefusal> read_display(const json& doc, DisplayFlags& flags)
{
    const auto it = doc.find(scenario_keys::display);
    if (it == doc.end()) return std::nullopt;
    if (!it->is_object()) return refusal(scenario_keys::display, texts::scenario_expected_object);
    const struct {
        std::string_view name;
        bool DisplayFlags::*flag;
    } keys[] = {
        {scenario_keys::inverted, &DisplayFlags::inverted},
        {scenario_keys::colour, &DisplayFlags::colour_mode},
        {scenario_keys::current, &DisplayFlags::show_i_curve},
        {scenario_keys::characteristic, &DisplayFlags::show_char_curve},
    };
    for (const auto& k : keys) {
        const auto f = it->find(k.name);
        if (f == it->end()) continue;
        if (!f->is_boolean()) return refusal(dotted(scenario_keys::display, k.name), texts::scenario_expected_bool);
        flags.*k.flag = f->get<bool>();
    }
    return std::nullopt;
}

// The reference to compare with: its parameters and drive as the file's own, missing ones the
// defaults; nothing when the file keeps none.
std::optional<ScenarioRefusal> read_reference(const json& doc, std::optional<ScenarioReference>& reference)
{
    const auto it = doc.find(scenario_keys::reference);
    if (it == doc.end()) return std::nullopt;
    if (!it->is_object()) return refusal(scenario_keys::reference, texts::scenario_expected_object);
    ScenarioReference r;
    if (auto refused = read_parameters(*it, r.model, scenario_keys::reference)) return refused;
    if (auto refused = read_drive(*it, r.drive_item, scenario_keys::reference)) return refused;
    reference = r;
    return std::nullopt;
}

}  // namespace

std::optional<ScenarioRefusal> read_parameter_text(std::string_view key, Field field, std::string_view text, Params& model)
{
    try {
        const EntryResult r = check_entry(field, text);
        if (const auto* refused = std::get_if<Refused>(&r)) return refusal(key, refusal_message(*refused));
        parameter_of(model, field) = std::get<Accepted>(r).value;
    } catch (const Fault& f) {
        return refusal(key, fault_report(f), true);
    }
    return std::nullopt;
}

std::optional<int> drive_item_of_word(std::string_view word)
{
    if (word == scenario_keys::sine) return 0;
    if (word == scenario_keys::cosine) return 1;
    return std::nullopt;
}

ScenarioRead parse_scenario(std::string_view bytes)
{
    if (bytes.size() > scenario_size_limit) return refusal({}, texts::scenario_too_large);
    if (bytes.empty()) return refusal({}, texts::scenario_empty);
    if (const std::string_view encoding = wide_encoding(bytes); !encoding.empty())
        return refusal({}, with_placeholder(texts::scenario_wide_encoding, encoding));

    json doc;
    try {
        // Strict JSON: no comments, nothing after the value. A UTF-8 byte-order mark is skipped.
        doc = json::parse(bytes.begin(), bytes.end(), RepeatedKeyWatch());
    } catch (const json::parse_error& e) {
        std::string reason = json_error_reason(bytes, e.byte);
        // A control byte where the parser stopped is named: it would not show on a terminal.
        if (e.byte >= 1 && e.byte <= bytes.size() && is_control_character(bytes[e.byte - 1]))
            reason += with_placeholder(texts::scenario_json_control, control_name(static_cast<unsigned char>(bytes[e.byte - 1])));
        return refusal({}, reason);
    } catch (const RepeatedKey& repeated) {
        return refusal(repeated.key, texts::link_duplicate_key);
    } catch (const json::out_of_range&) {  // a number beyond double, anywhere in the file
        return refusal({}, texts::scenario_json_number);
    }
    if (!doc.is_object()) return refusal({}, texts::scenario_not_valid);
    const auto format = doc.find(scenario_keys::format);
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != scenario_keys::format_name)
        return refusal(scenario_keys::format, texts::scenario_not_valid);
    if (auto r = check_version(doc)) return *r;

    // Everything is read into a fresh state; the caller takes it only when all was accepted.
    Scenario s;
    if (auto r = read_parameters(doc, s.model)) return *r;
    if (auto r = read_drive(doc, s.drive_item)) return *r;
    if (auto r = read_display(doc, s.flags)) return *r;
    if (auto r = read_reference(doc, s.reference)) return *r;
    return s;
}

std::string refusal_with_head(std::string_view head, const ScenarioRefusal& refusal)
{
    std::string m(head);
    m += "\r\r";
    if (!refusal.key.empty()) {
        m += texts::scenario_key;
        m += refusal.key;
        m += "\r\r";
    }
    m += refusal.reason;
    return m;
}

std::string scenario_refusal_message(std::string_view path, const ScenarioRefusal& refusal)
{
    std::string head(texts::scenario_refused_head);
    head += path;
    head += texts::scenario_refused_tail;
    return refusal_with_head(head, refusal);
}

}  // namespace lumira
