// A scenario: the state a user sets up (parameters, drive, display), saved as a small JSON
// file and opened again bit for bit. The reader checks every parameter text exactly as the
// entry field would; a file is either accepted as a whole or refused with one message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/display_flags.h"
#include "model/params.h"

namespace lumira {

// The values and drive of a state kept to compare with ("Als Vergleich festhalten").
struct ScenarioReference {
    Params model;
    int drive_item = 0;  // 0 sine, 1 cosine
};

struct Scenario {
    Params model;
    int drive_item = 0;  // 0 sine, 1 cosine
    DisplayFlags flags;
    // The reference, when one is kept: the file's object "reference" ({"parameters", "drive"},
    // missing values the defaults), the link's ref_u0 … ref_c4 and ref_drive. A file or link
    // without it reads and is written as before there was one.
    std::optional<ScenarioReference> reference = std::nullopt;
};

// Why a file was refused. `key` names the culprit ("parameters.u1", "version"); empty when the
// file as a whole is to blame. `reason` is German, "\r" breaks lines as in the entry messages.
struct ScenarioRefusal {
    std::string key;
    std::string reason;
    bool fault = false;  // a fraction's division faulted (5/0): an arithmetic fault, not a refusal
    friend bool operator==(const ScenarioRefusal&, const ScenarioRefusal&) = default;
};

using ScenarioRead = std::variant<Scenario, ScenarioRefusal>;

inline constexpr std::string_view scenario_extension = ".lumira";
// A real scenario is well under 1 KB; anything beyond this is refused before it is parsed.
inline constexpr std::size_t scenario_size_limit = 64 * 1024;

// Reads the bytes of a file. Missing values keep the defaults, unknown keys are ignored; a key
// that stands twice in one object, a file in UTF-16 or UTF-32 and a control character in a
// value are refused, each named.
ScenarioRead parse_scenario(std::string_view bytes);

// Reads the file at `path` (a regular file of at most scenario_size_limit bytes) and parses it.
ScenarioRead read_scenario_file(const std::string& path);

// The whole message of a refusal, of a file or of a link: `head` (what was refused, what
// happens instead), the key when one is to blame, the reason; "\r" breaks lines.
std::string refusal_with_head(std::string_view head, const ScenarioRefusal& refusal);

// The whole message for a refused file: file name, key, reason; "\r" breaks lines.
std::string scenario_refusal_message(std::string_view path, const ScenarioRefusal& refusal);

// The whole message for a file not saved: file name and reason; "\r" breaks lines.
std::string scenario_not_saved_message(std::string_view path, std::string_view reason);

// The file's bytes: UTF-8 JSON, two-blank indentation, every parameter as its shortest text
// that reads back bit for bit (0.001, 8e-05; format_shortest), a final line break.
std::string scenario_text(const Scenario& scenario);

}  // namespace lumira
