// The sheets as a SCORM package for a learning platform (Moodle, ILIAS, OpenOLAT), SCORM 1.2 or
// SCORM 2004 4th edition: a zip with imsmanifest.xml (one organization, one item, one SCO), the browser page's files as the
// page's own zip holds them, and its index.html as the launch page with the sheet's settings in
// it. In the platform the page gives each learner a variant (exercise/learner_variant.h) and
// reports the check (web/scorm.js). No Qt; the page itself does not build it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sheets.h"
#include "variant.h"

namespace lumira::exercise {

// A file of a zip: its name inside (no leading "/", no ".."), its bytes.
struct ZipEntry {
    std::string name;
    std::string bytes;
};

// The files of a zip, or why it is not read (the path named). Folders are skipped.
std::variant<std::vector<ZipEntry>, std::string> read_zip_file(const std::string& path);
// A zip of `entries` in that order, deflated, every time stamp 1980-01-01 00:00 so that the same
// files give the same bytes.
std::string zip_bytes(const std::vector<ZipEntry>& entries);

// The page's zip (lumira-web.zip, which the page's build writes) for a program in `program_dir`:
// installed `share/lumira/lumira-web.zip` (from bin or libexec/lumira), else in the build tree
// the page's build beside the program's, `../../web/lumira-web.zip` (build/ci/bin → build/web).
// Nothing when none exists.
std::optional<std::string> find_page_zip(const std::string& program_dir);

// The form of the package: its manifest, and the run-time API the page looks for (API or
// API_1484_11).
enum class ScormVersion { v1_2, v2004 };

// The sheet's settings as the package keeps them (scorm.json beside the launch page and the
// same JSON inside it): what the teacher chose, and per variant its state as the page's link
// takes it and each asked value as the machine CSV writes it (21 digits).
struct ScormSettings {
    ScormVersion version = ScormVersion::v1_2;
    std::uint64_t seed = 0;
    std::string base;                     // the base state's link fragment
    Real spread_percent = default_spread_percent;
    std::vector<std::pair<std::string, std::string>> ranges;  // field key ("u0"), its text
    std::string drive;                    // "sin", "cos", "mixed" or "" (the base's)
    int digits = default_digits;
    Real band_from_percent = default_band_from_percent;
    Real band_to_percent = default_band_to_percent;
    std::vector<Question> questions = default_questions();
    Real tolerance_percent = default_tolerance_percent;
};

std::string scorm_settings_json(const ScormSettings& settings, const std::vector<Variant>& variants);

// index.html with the settings as a <script type="application/json" id="lumira-scorm"> before
// </head> ("</" escaped), which turns the page's platform mode on. Nothing when there is no </head>.
std::optional<std::string> scorm_launch_page(std::string_view index_html, std::string_view settings_json);

// imsmanifest.xml of that version: `title` for the organization and its item, the launch file
// index.html, every file of `files` listed in the one SCO resource.
std::string scorm_manifest(std::string_view identifier, std::string_view title, const std::vector<std::string>& files,
                           ScormVersion version = ScormVersion::v1_2);

// The whole package's bytes from the page's zip, or why not (a page without index.html or
// </head>).
std::variant<std::string, Refusal> scorm_package(const std::vector<ZipEntry>& page, const ScormSettings& settings,
                                                     const std::vector<Variant>& variants);

}  // namespace lumira::exercise
