// One run of the exercise sheets, as lumira-cli sheets and the window's dialog both make it:
// the settings around a base state, the variants, and the bytes of every file asked for, all
// made in memory before any is written. No Qt: the PDFs come from makers the Qt side hands in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "files/atomic_file.h"
#include "scorm_package.h"
#include "sheets.h"

namespace lumira::exercise {

// Told after each page of a PDF how many are done of how many; false stops the making.
using Progress = std::function<bool(int done, int total)>;

// The PDF sheets (lumira-render and the window draw them). Nothing when the progress said stop.
// `picture`, when given, draws a variant's sheet picture as PNG for the Moodle quiz. Without a
// progress the three are called at once, each from a thread of its own.
struct PdfMakers {
    std::function<std::optional<std::string>(const std::vector<Variant>&, const std::vector<Question>&,
                                             const std::optional<std::string>& link_base, const Progress&)>
        sheets;
    std::function<std::optional<std::string>(const std::vector<Variant>&, const std::vector<Question>&,
                                             const Progress&)>
        solutions;
    std::function<std::string(const Variant&)> picture;
};

struct SheetRequest {
    int count = 1;
    std::uint64_t seed = 0;
    Params base;         // every value without a range of its own varies around this one
    int base_drive = 0;  // 0 sine, 1 cosine
    std::vector<std::pair<Field, std::string>> ranges;  // "VALUE" or "FROM..TO", in the order given
    Real spread_percent = default_spread_percent;
    std::optional<DriveChoice> drive;  // empty: the base's
    int digits = default_digits;
    Real band_from_percent = default_band_from_percent;
    Real band_to_percent = default_band_to_percent;
    std::vector<Question> questions = default_questions();
    Real tolerance_percent = default_tolerance_percent;
    std::optional<std::string> link_base;
    CsvForm csv_form = CsvForm::spreadsheet;
    // The files; an empty one is not made.
    std::optional<std::string> csv_path, moodle_path, sheets_path, solutions_path;
    // The SCORM package (exercise/scorm_package.h), made from the page's zip `page_zip`.
    std::optional<std::string> scorm_path, page_zip;
    ScormVersion scorm_version = ScormVersion::v1_2;
};

struct SheetFile {
    std::string path;
    std::string bytes;
};

// Why nothing was made; `field` names the range to blame when one is, `link_base` tells that
// the link base is, `scorm_page` that the page for the SCORM package is.
struct SheetRefusal {
    std::string message;
    std::optional<Field> field;
    bool link_base = false;
    bool scorm_page = false;
};

// The progress said stop: nothing was made.
struct SheetsStopped {};

using SheetRun = std::variant<std::vector<SheetFile>, SheetRefusal, SheetsStopped>;

// The files in the order CSV, Moodle XML, exercise sheets, solutions, SCORM package. Without a
// progress the quiz's pictures and the two PDFs are drawn at once; with one, one after another. A
// package without the page's zip, or with one that is unreadable or holds no page, is refused
// before any PDF is drawn. A PDF asked for without a
// maker is refused, and so is a link base that is no address (is_link_base) or, with the
// exercise sheets, one that makes a variant's link too long for its QR code. A fraction's 5/0 in a range throws its Fault, as the entry check does.
SheetRun make_sheet_files(const SheetRequest& request, const PdfMakers* pdf, const Progress& progress = {});

// Writes the files all or none (write_files_atomically); on failure the message says that none
// was written, names the file that failed and why. A write-protected file is replaced only when
// replace_read_only says so.
std::optional<std::string> write_sheet_files(const std::vector<SheetFile>& files,
                                             const ReplaceReadOnly& replace_read_only = {});

}  // namespace lumira::exercise
