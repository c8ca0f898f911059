#include "sheet_files.h"

#include <array>
#include <future>

#include "files/atomic_file.h"
#include "language/texts.h"
#include "scenario/link_fragment.h"
#include "scorm_package.h"

namespace lumira::exercise {

namespace {

// The package's record of the run: what the teacher chose, as the options name it.
ScormSettings scorm_settings_of(const SheetRequest& r)
{
    static constexpr const char* keys[] = {"u0", "u1", "c0", "c1", "c2", "c3", "c4"};
    ScormSettings s;
    s.version = r.scorm_version;
    s.seed = r.seed;
    s.base = link_fragment(Scenario{r.base, r.base_drive, DisplayFlags{}});
    s.spread_percent = r.spread_percent;
    // In field order, whatever order the options came in; a range given twice counts as given last.
    std::array<std::optional<std::string>, 7> given;
    for (const auto& [field, text] : r.ranges) given[static_cast<std::size_t>(field)] = text;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (given[i]) s.ranges.emplace_back(keys[i], *given[i]);
    if (r.drive) s.drive = *r.drive == DriveChoice::sine ? "sin" : *r.drive == DriveChoice::cosine ? "cos" : "mixed";
    s.digits = r.digits;
    s.band_from_percent = r.band_from_percent;
    s.band_to_percent = r.band_to_percent;
    s.questions = r.questions;
    s.tolerance_percent = r.tolerance_percent;
    return s;
}

// The package's bytes, or the refusal of its page.
std::variant<std::string, SheetRefusal> scorm_file(const SheetRequest& r, const std::vector<Variant>& variants)
{
    if (!r.page_zip) return SheetRefusal{std::string(texts::scorm_page_missing), std::nullopt, false, true};
    std::variant<std::vector<ZipEntry>, std::string> page = read_zip_file(*r.page_zip);
    if (const std::string* bad = std::get_if<std::string>(&page))
        return SheetRefusal{std::string(texts::scorm_page_unreadable) + *bad, std::nullopt, false, true};
    std::variant<std::string, Refusal> package = scorm_package(std::get<std::vector<ZipEntry>>(page), scorm_settings_of(r), variants);
    if (Refusal* refusal = std::get_if<Refusal>(&package))
        return SheetRefusal{refusal->message + *r.page_zip, std::nullopt, false, true};
    return std::move(std::get<std::string>(package));
}

}  // namespace

SheetRun make_sheet_files(const SheetRequest& r, const PdfMakers* pdf, const Progress& progress)
{
    if ((r.sheets_path || r.solutions_path) && !pdf)
        return SheetRefusal{std::string(texts::cli_sheets_not_yet) + *(r.sheets_path ? r.sheets_path : r.solutions_path),
                            std::nullopt};

    if (r.link_base && !is_link_base(*r.link_base)) return SheetRefusal{link_base_refusal(*r.link_base), std::nullopt, true};

    Settings settings = settings_around(r.base, r.base_drive, r.spread_percent);
    for (const auto& [field, text] : r.ranges) {
        std::variant<Range, Refusal> range = parse_range(field, text);
        if (Refusal* refusal = std::get_if<Refusal>(&range)) return SheetRefusal{std::move(refusal->message), field};
        settings.ranges[static_cast<std::size_t>(field)] = std::get<Range>(range);
    }
    if (r.drive) settings.drive = *r.drive;
    settings.count = r.count;
    settings.digits = r.digits;
    settings.band_from = r.band_from_percent / 100.0L;
    settings.band_to = r.band_to_percent / 100.0L;

    std::variant<std::vector<Variant>, Refusal> drawn = draw_variants(settings, r.seed);
    if (Refusal* refusal = std::get_if<Refusal>(&drawn)) return SheetRefusal{std::move(refusal->message), std::nullopt};
    const std::vector<Variant>& variants = std::get<std::vector<Variant>>(drawn);
    // A sheet would show neither the QR code nor the link.
    if (r.link_base && r.sheets_path)
        for (const Variant& v : variants)
            if (const std::size_t bytes = variant_link(*r.link_base, v).size(); bytes > sheet_link_max_bytes) {
                std::string message(texts::sheets_link_too_long);
                message.replace(message.find("%1"), 2, std::to_string(v.k));
                message.replace(message.find("%2"), 2, std::to_string(bytes));
                message.replace(message.find("%3"), 2, std::to_string(sheet_link_max_bytes));
                return SheetRefusal{std::move(message), std::nullopt, true};
            }

    std::optional<std::string> scorm;
    if (r.scorm_path) {
        std::variant<std::string, SheetRefusal> made = scorm_file(r, variants);
        if (SheetRefusal* refusal = std::get_if<SheetRefusal>(&made)) return std::move(*refusal);
        scorm = std::move(std::get<std::string>(made));
    }

    // One count over both PDFs, so that a progress bar runs once from start to end.
    const int pages = static_cast<int>(variants.size());
    const int total = (r.sheets_path ? pages : 0) + (r.solutions_path ? pages : 0);
    auto from = [&](int offset) -> Progress {
        if (!progress) return {};
        return [&progress, offset, total](int done, int) { return progress(offset + done, total); };
    };
    // Without a progress to tell (lumira-cli) the quiz's pictures and the two PDFs are drawn at
    // once, each on a thread of its own: they share nothing but the variants. With one (the
    // window's dialog) they are drawn one after another, when asked for below: the count runs in
    // order, and a stop leaves the rest undrawn.
    const std::launch when = progress ? std::launch::deferred : std::launch::async;
    std::future<std::vector<std::string>> pictures;
    if (r.moodle_path && pdf && pdf->picture)
        pictures = std::async(when, [&] {
            std::vector<std::string> made;
            made.reserve(variants.size());
            for (const Variant& v : variants) made.push_back(pdf->picture(v));
            return made;
        });
    std::future<std::optional<std::string>> sheets, solutions;
    if (r.sheets_path)
        sheets = std::async(when, [&, told = from(0)] { return pdf->sheets(variants, r.questions, r.link_base, told); });
    if (r.solutions_path)
        solutions = std::async(when, [&, told = from(r.sheets_path ? pages : 0)] {
            return pdf->solutions(variants, r.questions, told);
        });

    std::vector<SheetFile> files;
    if (r.csv_path) files.push_back({*r.csv_path, sheets_csv(variants, r.questions, r.csv_form, r.link_base)});
    if (r.moodle_path) {
        // With a drawing side, every question shows its variant's sheet picture.
        MoodleOptions options{r.tolerance_percent, pictures.valid() ? pictures.get() : std::vector<std::string>{}};
        files.push_back({*r.moodle_path, sheets_moodle_xml(variants, r.questions, options)});
    }
    if (r.sheets_path) {
        std::optional<std::string> bytes = sheets.get();
        if (!bytes) return SheetsStopped{};
        files.push_back({*r.sheets_path, std::move(*bytes)});
    }
    if (r.solutions_path) {
        std::optional<std::string> bytes = solutions.get();
        if (!bytes) return SheetsStopped{};
        files.push_back({*r.solutions_path, std::move(*bytes)});
    }
    if (scorm) files.push_back({*r.scorm_path, std::move(*scorm)});
    return files;
}

std::optional<std::string> write_sheet_files(const std::vector<SheetFile>& files, const ReplaceReadOnly& replace_read_only)
{
    std::vector<FileToWrite> set;
    set.reserve(files.size());
    for (const SheetFile& f : files) set.push_back({f.path, f.bytes});
    const std::optional<FilesFailure> failed = write_files_atomically(set, replace_read_only);
    if (!failed) return std::nullopt;
    std::string message(texts::cli_sheets_not_written);
    if (const std::size_t at = message.find("%1"); at != std::string::npos) message.replace(at, 2, files[failed->index].path);
    return std::string(texts::files_none_written) + message + failed->failure.reason();
}

}  // namespace lumira::exercise
