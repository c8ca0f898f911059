#include "measured_points.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "language/texts.h"
#include "language/visible_controls.h"
#include "language/wide_encoding.h"
#include "scenario/limited_file.h"

namespace lumira {

namespace {

std::string_view trimmed_blanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whether `line` holds `c` outside the quotes of quoted cells.
bool holds_outside_quotes(std::string_view line, char c)
{
    bool quoted = false;
    for (const char k : line) {
        if (k == '"') quoted = !quoted;
        else if (k == c && !quoted) return true;
    }
    return false;
}

// Where the cell that begins at `from` ends: the next separator, not counting those inside the
// quotes of a cell that begins (after blanks) with a quote; npos at the end of the line.
std::size_t cell_end(std::string_view line, std::size_t from, char separator)
{
    std::size_t k = from;
    while (k < line.size() && line[k] != separator && (line[k] == ' ' || line[k] == '\t')) ++k;
    if (k < line.size() && line[k] == '"') {
        for (++k; k < line.size(); ++k) {
            if (line[k] != '"') continue;
            if (k + 1 < line.size() && line[k + 1] == '"') {
                ++k;  // a doubled quote stands for one
                continue;
            }
            ++k;
            break;
        }
    }
    return line.find(separator, k);
}

// A cell quoted as a spreadsheet quotes it ("u/V", "a ""b"""): the text inside; any other cell,
// a badly quoted one too, as it is.
std::string unquoted(std::string_view cell)
{
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return std::string(cell);
    std::string text;
    for (std::size_t k = 1; k + 1 < cell.size(); ++k) {
        if (cell[k] == '"') {
            if (k + 2 >= cell.size() || cell[k + 1] != '"') return std::string(cell);
            ++k;
        }
        text += cell[k];
    }
    return text;
}

std::vector<std::string> split_columns(std::string_view line, char separator)
{
    std::vector<std::string> columns;
    for (std::size_t from = 0;;) {
        const std::size_t at = cell_end(line, from, separator);
        columns.push_back(unquoted(trimmed_blanks(line.substr(from, at == std::string_view::npos ? at : at - from))));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    // A spreadsheet writes the separators of empty columns after the data: not an error.
    while (columns.size() > 2 && columns.back().empty()) columns.pop_back();
    return columns;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A header's first column begins with a letter or the like; a number's with these.
bool begins_like_number(std::string_view s)
{
    return !s.empty() && (is_digit(s.front()) || s.front() == '+' || s.front() == '-' || s.front() == '.' || s.front() == ',');
}

// The factor of a unit "V", "mV", "µA" …, for a column whose base unit is `base`.
std::optional<long double> unit_factor(std::string_view unit, char base)
{
    if (unit.empty() || unit.back() != base) return std::nullopt;
    unit.remove_suffix(1);
    if (unit.empty()) return 1.0L;
    if (unit == "k") return 1e3L;
    if (unit == "m") return 1e-3L;
    if (unit == "µ" || unit == "μ" || unit == "u") return 1e-6L;  // micro sign, Greek mu, ASCII
    if (unit == "n") return 1e-9L;
    if (unit == "p") return 1e-12L;
    return std::nullopt;
}

// The unit a header column names: after the last "/", or within "[…]" or "(…)"; empty if none.
std::string_view unit_of_header(std::string_view column)
{
    for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'(', ')'}}) {
        const std::size_t a = column.rfind(open);
        const std::size_t b = column.rfind(close);
        if (a != std::string_view::npos && b != std::string_view::npos && a < b)
            return trimmed_blanks(column.substr(a + 1, b - a - 1));
    }
    if (const std::size_t slash = column.rfind('/'); slash != std::string_view::npos)
        return trimmed_blanks(column.substr(slash + 1));
    return {};
}

// The length of the UTF-8 sequence that starts `s`, 0 when it is no valid one (a stray byte, an
// overlong or cut sequence, a surrogate).
std::size_t utf8_sequence(std::string_view s)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(0);
    std::size_t n = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
    else return 0;
    if (s.size() < n) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(k) & 0xC0) != 0x80) return 0;
    if ((lead == 0xE0 && b(1) < 0xA0) || (lead == 0xED && b(1) >= 0xA0) || (lead == 0xF0 && b(1) < 0x90) ||
        (lead == 0xF4 && b(1) >= 0x90))
        return 0;
    return n;
}

// The first control byte of `s`, if any.
std::optional<unsigned char> first_control(std::string_view s)
{
    for (const char c : s)
        if (is_control(static_cast<unsigned char>(c))) return static_cast<unsigned char>(c);
    return std::nullopt;
}

}  // namespace

std::string echoed_text(std::string_view s)
{
    std::string echo;
    std::size_t shown = 0;
    while (!s.empty()) {
        if (shown == max_echoed_characters) {
            echo += "…";
            break;
        }
        const std::size_t n = utf8_sequence(s);
        const auto c = static_cast<unsigned char>(s.front());
        if (n == 0) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "[0x%02X]", unsigned(c));
            echo += byte;
        } else if (n == 1 && is_control(c)) {
            echo += visible_controls(s.substr(0, 1));
        } else {
            echo.append(s.substr(0, n));
        }
        s.remove_prefix(n == 0 ? 1 : n);
        ++shown;
    }
    return echo;
}

namespace {

enum class NumberSyntax { ok, not_a_number, other_mark };

// Sign, digits with at most one decimal mark (digits on at least one side), an optional
// exponent. `mark` is the decimal mark of the file, 0 while it is still open (tab-separated).
NumberSyntax check_syntax(std::string_view s, char mark, char& seen_mark)
{
    std::size_t k = 0;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    std::size_t digits = 0;
    bool point = false;
    for (; k < s.size(); ++k) {
        if (is_digit(s[k])) {
            ++digits;
        } else if ((s[k] == '.' || s[k] == ',') && !point) {
            if (mark != 0 && s[k] != mark) return NumberSyntax::other_mark;
            point = true;
            seen_mark = s[k];
        } else {
            break;
        }
    }
    if (digits == 0) return NumberSyntax::not_a_number;
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        ++k;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        const std::size_t start = k;
        while (k < s.size() && is_digit(s[k])) ++k;
        if (k == start) return NumberSyntax::not_a_number;
    }
    return k == s.size() ? NumberSyntax::ok : NumberSyntax::not_a_number;
}

// `text` with %1 and %2 replaced; a quoted field that itself holds "%2" stays as it is.
std::string with(std::string_view text, std::string_view a, std::string_view b = {})
{
    std::string t;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 1 < text.size() && (text[k + 1] == '1' || text[k + 1] == '2')) {
            t += text[k + 1] == '1' ? a : b;
            ++k;
        } else {
            t += text[k];
        }
    }
    return t;
}

class PointsParser {
public:
    PointsRead parse(std::string_view text)
    {
        if (text.size() > max_points_text_bytes) return PointsRefusal{0, std::string(texts::fit_points_too_large)};
        if (const std::string_view encoding = wide_encoding(text); !encoding.empty())
            return PointsRefusal{0, with(texts::fit_points_wide_encoding, encoding)};
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        std::size_t line_number = 0;
        bool first = true;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++line_number;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (trimmed_blanks(line).empty()) continue;
            std::optional<std::string> refused = first ? first_line(line) : data_line(line);
            first = false;
            if (refused) return PointsRefusal{line_number, std::move(*refused)};
        }
        if (points_.empty()) return PointsRefusal{0, std::string(texts::fit_points_none)};
        return std::move(points_);
    }

private:
    std::optional<std::string> first_line(std::string_view line)
    {
        if (holds_outside_quotes(line, '\t')) {
            separator_ = '\t';
        } else if (holds_outside_quotes(line, ';')) {
            separator_ = ';';
            mark_ = ',';
        } else {
            separator_ = ',';
            mark_ = '.';
        }
        const std::vector<std::string> columns = split_columns(line, separator_);
        if (columns.empty() || begins_like_number(columns.front())) return data_line(line);
        if (columns.size() != 2) return columns_refusal();
        return header(columns);
    }

    std::optional<std::string> header(const std::vector<std::string>& columns)
    {
        const char bases[2] = {'V', 'A'};
        long double* factors[2] = {&u_factor_, &i_factor_};
        for (int c = 0; c < 2; ++c) {
            const std::string_view unit = unit_of_header(columns[c]);
            if (unit.empty()) continue;
            const std::optional<long double> factor = unit_factor(unit, bases[c]);
            if (!factor) return with(texts::fit_points_bad_unit, echoed_text(unit), std::string_view(&bases[c], 1));
            *factors[c] = *factor;
        }
        return std::nullopt;
    }

    std::optional<std::string> data_line(std::string_view line)
    {
        const std::vector<std::string> columns = split_columns(line, separator_);
        if (columns.size() != 2) return columns_refusal();
        if (points_.size() == max_measured_points) return std::string(texts::fit_points_too_many);
        MeasuredPoint p;
        if (std::optional<std::string> refused = number(columns[0], u_factor_, p.u)) return refused;
        if (std::optional<std::string> refused = number(columns[1], i_factor_, p.i)) return refused;
        points_.push_back(p);
        return std::nullopt;
    }

    std::optional<std::string> number(std::string_view s, long double factor, Real& value)
    {
        // A pasted run of digits is refused before it is converted or echoed whole.
        if (s.size() > max_point_field_chars)
            return with(texts::fit_points_field_too_long, echoed_text(s), std::to_string(max_point_field_chars));
        if (const std::optional<unsigned char> control = first_control(s))
            return with(texts::fit_points_control_byte, echoed_text(s), control_name(*control));
        char seen = 0;
        switch (check_syntax(s, mark_, seen)) {
        case NumberSyntax::not_a_number: return with(texts::fit_points_not_a_number, echoed_text(s));
        case NumberSyntax::other_mark:
            return with(texts::fit_points_other_mark, echoed_text(s), std::string_view(&mark_, 1));
        case NumberSyntax::ok: break;
        }
        if (seen != 0) mark_ = seen;  // a tab-separated file: the first mark holds for the rest

        std::string plain(s.front() == '+' ? s.substr(1) : s);
        for (char& c : plain)
            if (c == ',') c = '.';
        long double v = 0;
        const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
        // Overflow and underflow alike: such a value is no measurement.
        if (r.ec != std::errc() || r.ptr != plain.data() + plain.size())
            return with(texts::fit_points_out_of_range, echoed_text(s));
        v *= factor;
        if (!(std::fabs(v) <= max_point_magnitude)) return with(texts::fit_points_out_of_range, echoed_text(s));
        value = Real(v);
        return std::nullopt;
    }

    std::string columns_refusal() const
    {
        if (separator_ == '\t') return std::string(texts::fit_points_columns_tab);
        return with(texts::fit_points_columns, std::string_view(&separator_, 1));
    }

    char separator_ = ',';
    char mark_ = 0;  // the decimal mark, 0 while a tab-separated file has shown none
    long double u_factor_ = 1, i_factor_ = 1;
    std::vector<MeasuredPoint> points_;
};

PointsRefusal whole_text_refusal(std::string_view reason) { return {0, std::string(reason)}; }

}  // namespace

PointsRead parse_points(std::string_view text) { return PointsParser().parse(text); }

PointsRead read_points_file(const std::string& path)
{
    LimitedRead read = read_limited_file(path, max_points_text_bytes, texts::fit_points_too_large);
    if (!read.refusal.empty()) return whole_text_refusal(read.refusal);
    return parse_points(read.bytes);
}

PointsRead read_points_stream(std::istream& in)
{
    std::string bytes(max_points_text_bytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    if (in.bad()) return whole_text_refusal(texts::scenario_unreadable);
    bytes.resize(std::size_t(in.gcount()));
    return parse_points(bytes);
}

std::string points_refusal_message(const PointsRefusal& refusal)
{
    if (refusal.line == 0) return refusal.reason;
    return with(texts::fit_points_line, std::to_string(refusal.line)) + refusal.reason;
}

}  // namespace lumira
