#include "sound_command.h"

#include <optional>

#include "analyse.h"
#include "command_options.h"
#include "files/atomic_file.h"
#include "files/file_extension.h"
#include "language/texts.h"
#include "parameter_options.h"
#include "sound/tone.h"
#include "state_options.h"
#include "language/fault_text.h"

namespace lumira::cli {

namespace {

// What is written is a WAV file; a name promising another type (t.mp3) would mislead a player.
bool names_a_wav_file(std::string_view path) { return lower_extension(path) == "wav"; }

}  // namespace

int run_sound(const std::vector<std::string>& args, std::ostream& err)
{
    std::vector<StateStep> steps;
    std::optional<std::string> out_path;
    ToneKind kind = ToneKind::current;
    const std::vector<CommandOption> own = {
        {"--fundamental", false, [&kind](const std::string&) { kind = ToneKind::fundamental; return std::optional<std::string>(); }},
        {"--out", true, [&out_path](const std::string& value) { out_path = value; return std::optional<std::string>(); }},
    };
    StateOptionRules rules{.help_hint = texts::cli_help_hint};
    // The sound's drive refusal does not name its option.
    rules.bad_drive = [](std::string_view value) { return std::string(texts::cli_bad_drive) + std::string(value); };
    if (const std::optional<std::string> refused = read_command_options(args, own, rules, steps)) {
        err << *refused << '\n';
        return exit_usage;
    }
    if (!out_path || out_path->empty()) {
        err << texts::cli_sound_missing_out << '\n' << texts::cli_help_hint << '\n';
        return exit_usage;
    }
    if (!names_a_wav_file(*out_path)) {
        err << option_message("--out", std::string(texts::cli_sound_bad_type) + *out_path) << '\n';
        return exit_usage;
    }

    const auto sounded = [kind](const Scenario& s) { return wav_file(pcm16(tone_samples(s.model, s.drive_item, kind)), tone_rate); };
    std::string bytes;
    Scenario s;
    if (const std::optional<int> refused = read_state(steps, s, err)) return *refused;
    try {
        bytes = sounded(s);
    } catch (const Fault& e) {
        err << state_fault_message(steps, e, sounded) << '\n';
        return exit_fault;
    }
    if (const std::optional<WriteFailure> failure = write_file_atomically(*out_path, bytes)) {
        std::string message(texts::cli_sound_not_written);
        message.replace(message.find("%1"), 2, *out_path);
        err << message << failure->reason() << '\n';
        return exit_not_written;
    }
    return exit_ok;
}

}  // namespace lumira::cli
