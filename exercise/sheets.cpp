#include "sheets.h"

#include <sstream>

#include "model/fourier.h"
#include "model/number_format.h"
#include "language/number_style.h"
#include "language/spreadsheet_csv.h"
#include "model/printed_values.h"
#include "language/texts.h"
#include "model/xml_text.h"
#include "scenario/link_fragment.h"

namespace lumira::exercise {

namespace {

struct KindInfo {
    Question::Kind kind;
    std::string_view prefix;  // key without n, or the whole key
    bool indexed;
    std::string_view unit;
};

constexpr KindInfo kinds[] = {
    {Question::Kind::a, "a", true, "A"},       {Question::Kind::b, "b", true, "A"},
    {Question::Kind::amp, "A", true, "A"},     {Question::Kind::phi, "Phi", true, "°"},
    {Question::Kind::i_eff, "Ieff", false, "A"}, {Question::Kind::dc, "I0", false, "A"},
    {Question::Kind::dist, "k", false, "%"},   {Question::Kind::s, "S", false, "VA"},
    {Question::Kind::p, "P", false, "W"},      {Question::Kind::q, "Q", false, "var"},
};

const KindInfo& info(Question::Kind k)
{
    for (const KindInfo& i : kinds)
        if (i.kind == k) return i;
    return kinds[0];
}

std::string replaced(std::string text, std::string_view mark, std::string_view value)
{
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

std::vector<std::string> csv_header(const std::vector<Question>& questions)
{
    std::vector<std::string> h = {std::string(texts::exercise_csv_seed), std::string(texts::exercise_csv_variant)};
    for (std::size_t i = 0; i < 7; ++i) h.push_back(parameter_heading(i));
    h.emplace_back(texts::values_drive);
    for (const Question& q : questions) h.push_back(question_key(q) + "/" + std::string(info(q.kind).unit));
    return h;
}

}  // namespace

std::string question_label(const Question& q)
{
    using namespace texts;
    const std::string n = std::to_string(q.n);
    switch (q.kind) {
    case Question::Kind::a: return replaced(std::string(exercise_label_a), "%1", n);
    case Question::Kind::b: return replaced(std::string(exercise_label_b), "%1", n);
    case Question::Kind::amp: return replaced(std::string(exercise_label_amp), "%1", n);
    case Question::Kind::phi: return replaced(std::string(exercise_label_phi), "%1", n);
    case Question::Kind::i_eff: return std::string(exercise_label_rms);
    case Question::Kind::dc: return std::string(exercise_label_dc);
    case Question::Kind::dist: return std::string(exercise_label_distortion);
    case Question::Kind::s: return std::string(exercise_label_s);
    case Question::Kind::p: return std::string(exercise_label_p);
    case Question::Kind::q: return std::string(exercise_label_q);
    }
    return {};
}

std::string question_key(const Question& q)
{
    const KindInfo& i = info(q.kind);
    return i.indexed ? std::string(i.prefix) + std::to_string(q.n) : std::string(i.prefix);
}

std::optional<std::vector<Question>> parse_questions(std::string_view list, std::string& bad)
{
    std::vector<Question> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view key = list.substr(start, comma - start);
        std::optional<Question> found;
        for (const KindInfo& i : kinds) {
            if (!i.indexed && key == i.prefix) found = Question{i.kind, 0};
            if (i.indexed && key.size() == i.prefix.size() + 1 && key.substr(0, i.prefix.size()) == i.prefix &&
                key.back() >= '0' && key.back() <= '4')
                found = Question{i.kind, key.back() - '0'};
        }
        if (!found) {
            bad = std::string(key);
            return std::nullopt;
        }
        out.push_back(*found);
        start = comma + 1;
    }
    return out;
}

std::vector<Question> default_questions()
{
    using K = Question::Kind;
    return {{K::i_eff, 0}, {K::dc, 0}, {K::dist, 0}, {K::s, 0}, {K::p, 0}, {K::q, 0}};
}

std::vector<Solution> solve(const Variant& v, const std::vector<Question>& questions)
{
    Fourier f;
    fourier_analysis_values(v.params, v.drive_item, u_eff_of(v.params), f);
    std::vector<Solution> out;
    for (const Question& q : questions) {
        const auto n = static_cast<std::size_t>(q.n);
        const std::string unit(info(q.kind).unit);
        switch (q.kind) {
        case Question::Kind::a: out.push_back({f.a_n[n], printed_text(f, AnalysisValue::a, int(n)), unit}); break;
        case Question::Kind::b: out.push_back({f.b_n[n], printed_text(f, AnalysisValue::b, int(n)), unit}); break;
        case Question::Kind::amp: out.push_back({f.amp_n[n], printed_text(f, AnalysisValue::amp, int(n)), unit}); break;
        case Question::Kind::phi: out.push_back({f.phi_n[n], right_aligned(printed_text(f, AnalysisValue::phi, int(n)), 6), unit}); break;
        case Question::Kind::i_eff: out.push_back({f.i_eff, printed_text(f, AnalysisValue::i_eff), unit}); break;
        case Question::Kind::dc: out.push_back({f.a_n[0], printed_text(f, AnalysisValue::dc), unit}); break;
        case Question::Kind::dist: {
            // Variants always have one; percent as the panel prints it.
            const Real pct = f.dist_factor.value_or(Real(0)) * 100.0L;
            out.push_back({pct, right_aligned(printed_text(f, AnalysisValue::distortion_percent), 5), unit});
            break;
        }
        case Question::Kind::s: out.push_back({f.s_app, printed_text(f, AnalysisValue::s_app), unit}); break;
        case Question::Kind::p: out.push_back({f.p_act, printed_text(f, AnalysisValue::p_act), unit}); break;
        case Question::Kind::q: out.push_back({f.q_react, printed_text(f, AnalysisValue::q_react), unit}); break;
        }
    }
    return out;
}

Scenario scenario_of(const Variant& v)
{
    Scenario s;
    s.model = v.params;
    s.drive_item = v.drive_item;
    s.flags = v.flags;
    return s;
}

std::string variant_link(std::string_view link_base, const Variant& v)
{
    LinkOptions options;
    options.exercise = true;
    return std::string(link_base.substr(0, link_base.find('#'))) + link_fragment(scenario_of(v), options);
}

std::string sheet_value_line(const Variant& v, std::size_t i)
{
    return std::string(parameter_names[i]) + " = " +
           format_in_notation(v.texts[i], paper_notation(), TrailingZeros::drop) + " " + std::string(parameter_units[i]);
}

std::string sheet_solution_text(const Solution& s) { return format_in_notation(s.text, paper_notation()); }

std::string sheets_csv(const std::vector<Variant>& variants, const std::vector<Question>& questions, CsvForm form,
                       const std::optional<std::string>& link_base)
{
    const bool machine = form == CsvForm::machine;
    const std::string separator = csv_separator(form);
    auto number = [&](Real value, const std::string& machine_text) {
        return machine ? machine_text : spreadsheet_number(value);
    };
    auto row = [&](const std::vector<std::string>& fields) {
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? separator : std::string()) + fields[i];
        return line;
    };

    std::vector<std::string> header;
    for (const std::string& h : csv_header(questions)) header.push_back(csv_field(h, separator));
    if (link_base) header.emplace_back("Link");
    std::string out(machine ? std::string_view() : spreadsheet_bom);
    out += row(header) + "\n";
    for (const Variant& v : variants) {
        std::vector<std::string> fields = {std::to_string(v.seed), std::to_string(v.k)};
        Params values = v.params;
        for (std::size_t i = 0; i < 7; ++i)
            fields.push_back(number(parameter_of(values, static_cast<Field>(i)), csv_field(v.texts[i], separator)));
        fields.emplace_back(is_sine_drive(v.drive_item) ? "sin" : "cos");
        for (const Solution& s : solve(v, questions)) fields.push_back(number(s.value, format_round_trip(s.value)));
        // The fragment writes decimal commas, so the address is always quoted.
        if (link_base) fields.push_back(csv_field(variant_link(*link_base, v), separator, true));
        out += row(fields) + "\n";
    }
    return out;
}

std::string cdata(std::string_view text)
{
    std::string out = "<![CDATA[";
    for (std::size_t at; (at = text.find("]]>")) != std::string_view::npos;) {
        // "]]" ends this section, ">" starts the next one.
        out.append(text.substr(0, at + 2));
        out += "]]><![CDATA[";
        text.remove_prefix(at + 2);
    }
    out.append(text);
    return out + "]]>";
}

std::string base64(std::string_view bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (left > 2) v |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += left > 1 ? digits[(v >> 6) & 63] : '=';
        out += left > 2 ? digits[v & 63] : '=';
    }
    return out;
}

// One cloze question per variant, all of a seed in one category: a quiz's random question draws
// one question from a category, so only a variant held in one question reaches one student whole.
// Each asked value is a NUMERICAL part {1:NUMERICAL:=VALUE:TOLERANCE}: weight 1, "=" the correct
// answer, the tolerance absolute. The braces hold only numbers in the form Moodle's NUMBER_REGEX
// reads (exponent included), so none of the characters Cloze escapes there (} # ~ / " \) occurs.
// A part has no unit handling, so the unit stands after its box.
std::string sheets_moodle_xml(const std::vector<Variant>& variants, const std::vector<Question>& questions,
                              const MoodleOptions& options)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    std::vector<std::string> labels;
    for (const Question& q : questions) labels.push_back(xml_escaped(question_label(q)));
    for (std::size_t vi = 0; vi < variants.size(); ++vi) {
        const Variant& v = variants[vi];
        const std::string seed = std::to_string(v.seed), k = std::to_string(v.k);
        // One run has one seed; a category before each run of equal seeds keeps any list right.
        if (vi == 0 || variants[vi - 1].seed != v.seed)
            out << "  <question type=\"category\">\n    <category><text>"
                << xml_escaped("$course$/top/" + replaced(std::string(texts::exercise_moodle_category), "%1", seed))
                << "</text></category>\n  </question>\n";
        const std::string picture = vi < options.pictures.size() ? options.pictures[vi] : std::string();
        const std::string picture_name = "variante-" + k + ".png";
        std::string html = "<p>" + xml_escaped(replaced(std::string(texts::exercise_moodle_intro), "%1",
                                                        is_sine_drive(v.drive_item) ? texts::drive_sine.str()
                                                                                    : texts::drive_cosine.str())) +
                           "</p>\n<p>";
        // "; " between the values: a comma would run into the decimal commas.
        for (std::size_t i = 0; i < 7; ++i) html += std::string(i ? "; " : "") + xml_escaped(sheet_value_line(v, i));
        html += "</p>\n";
        if (!picture.empty())
            html += "<p><img src=\"@@PLUGINFILE@@/" + picture_name + "\" alt=\"" +
                    xml_escaped(texts::exercise_moodle_picture.str()) + "\"></p>\n";
        html += "<p>" + xml_escaped(texts::exercise_moodle_asked.str()) + "</p>\n";

        const std::vector<Solution> solutions = solve(v, questions);
        for (std::size_t qi = 0; qi < questions.size(); ++qi) {
            const Solution& s = solutions[qi];
            const Real tolerance = abs(s.value) * options.tolerance_percent / 100.0L;
            html += "<p>" + labels[qi] + " = {1:NUMERICAL:=" + format_round_trip(s.value) + ":" +
                    format_round_trip(tolerance) + "} " + xml_escaped(s.unit) + "</p>\n";
        }

        const std::string name =
            replaced(replaced(std::string(texts::exercise_moodle_name), "%1", seed), "%2", k);
        out << "  <question type=\"cloze\">\n"
            << "    <name><text>" << xml_escaped(name) << "</text></name>\n"
            << "    <questiontext format=\"html\">\n      <text>" << cdata(html) << "</text>\n";
        if (!picture.empty())
            out << "      <file name=\"" << picture_name << "\" path=\"/\" encoding=\"base64\">" << base64(picture)
                << "</file>\n";
        out << "    </questiontext>\n"
            << "    <generalfeedback format=\"html\"><text></text></generalfeedback>\n"
            << "    <penalty>0.3333333</penalty>\n"  // Moodle's default, for the interactive modes
            << "    <hidden>0</hidden>\n"
            << "  </question>\n";
    }
    out << "</quiz>\n";
    return out.str();
}

}  // namespace lumira::exercise
