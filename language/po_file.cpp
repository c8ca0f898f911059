#include "language/po_file.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace lumira {

namespace {

// The text of one quoted PO string: C escapes for the quote, backslash and the line breaks.
std::optional<std::string> unquote(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') return std::nullopt;
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::string quote(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// A text with line breaks is written one line of its own per line, as translators' tools do.
std::string po_string(std::string_view s)
{
    const std::size_t first_break = s.find('\n');
    if (first_break == std::string_view::npos || first_break + 1 == s.size()) return quote(s);
    std::string out = "\"\"";
    while (!s.empty()) {
        const std::size_t cut = std::min(s.find('\n'), s.size() - 1) + 1;
        out += "\n" + quote(s.substr(0, cut));
        s.remove_prefix(cut);
    }
    return out;
}

std::string header_field(std::string_view header, std::string_view name)
{
    std::size_t at = 0;
    while (at < header.size()) {
        const std::size_t end = std::min(header.find('\n', at), header.size());
        const std::string_view line = header.substr(at, end - at);
        if (line.starts_with(name) && line.substr(name.size()).starts_with(":")) {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
        at = end + 1;
    }
    return {};
}

}  // namespace

PoFile read_po(std::string_view text)
{
    PoFile file;
    PoEntry entry;
    bool has_id = false;
    bool has_context = false;
    std::string* continued = nullptr;  // the string a following "…" line appends to
    std::size_t line_number = 0;
    std::size_t id_line = 0;  // where the entry's msgid stands

    const auto finish = [&] {
        if (has_id) {
            if (entry.german.empty() && !has_context)
                file.language = header_field(entry.wording, "Language");
            else if (!has_context)
                file.faults.push_back("line " + std::to_string(id_line) + ": an entry without msgctxt");
            else
                file.entries.push_back(entry);
        }
        entry = PoEntry{};
        has_id = has_context = false;
        continued = nullptr;
    };

    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        const auto fault = [&](std::string_view why) {
            file.faults.push_back("line " + std::to_string(line_number) + ": " + std::string(why));
        };
        if (line.empty() || line == "\r") {
            finish();
            continue;
        }
        if (line.starts_with("#,")) {
            if (has_id) finish();
            if (line.find("fuzzy") != std::string_view::npos) entry.fuzzy = true;
            continue;
        }
        if (line.starts_with("#")) continue;
        if (line.starts_with("\"")) {
            const auto part = unquote(line);
            if (!continued) fault("a string outside an entry");
            else if (!part) fault("a badly quoted string");
            else *continued += *part;
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const auto value = space == std::string_view::npos ? std::nullopt : unquote(line.substr(space + 1));
        if (!value) {
            fault(word == "msgctxt" || word == "msgid" || word == "msgstr" ? "a badly quoted string"
                                                                            : "not a PO line");
            continued = nullptr;
            continue;
        }
        if (word == "msgctxt") {
            if (has_id) finish();
            has_context = true;
            entry.key = *value;
            continued = &entry.key;
        } else if (word == "msgid") {
            if (has_id) finish();
            has_id = true;
            id_line = line_number;
            entry.german = *value;
            continued = &entry.german;
        } else if (word == "msgstr" && has_id) {
            entry.wording = *value;
            continued = &entry.wording;
        } else {
            fault(word == "msgstr" ? "msgstr without msgid" : "plural forms and other fields are not used");
            continued = nullptr;
        }
    }
    finish();
    return file;
}

std::string po_template(std::span<const Text> texts)
{
    std::string out =
        "# The texts of TARNOVEK_LUMIRA: copy this file to CODE.po (en.po, fr.po) and fill in\n"
        "# each msgstr. msgctxt is the text's key, msgid its German wording. Keep the spaces at\n"
        "# either end, the line breaks (\\r, \\n) and the placeholders (%1, %2).\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: \\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const Text& t : texts)
        out += "\nmsgctxt " + quote(t.key) + "\nmsgid " + po_string(t.german) + "\nmsgstr \"\"\n";
    return out;
}

std::string po_wordings(const PoFile& file)
{
    std::string out = "msgid \"\"\nmsgstr " + quote("Language: " + file.language + "\n") + "\n";
    for (const PoEntry& e : file.entries)
        if (!e.fuzzy && !e.wording.empty()) out += "\nmsgctxt " + quote(e.key) + "\nmsgid \"\"\nmsgstr " + quote(e.wording) + "\n";
    return out;
}

}  // namespace lumira
