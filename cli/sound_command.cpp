#include "sound_command.h"

#include <optional>

#include "analyse.h"
#include "files/atomic_file.h"
#include "files/file_extension.h"
#include "language/texts.h"
#include "parameter_options.h"
#include "sound/tone.h"
#include "state_options.h"
#include "language/fault_text.h"

namespace lumira::cli {

namespace {

int sound_usage_error(std::ostream& err, std::string_view text, std::string_view arg)
{
    err << text << arg << '\n' << texts::cli_help_hint << '\n';
    return exit_usage;
}

// What is written is a WAV file; a name promising another type (t.mp3) would mislead a player.
bool names_a_wav_file(std::string_view path) { return lower_extension(path) == "wav"; }

}  // namespace

int run_sound(const std::vector<std::string>& args, std::ostream& err)
{
    std::vector<StateStep> steps;
    std::optional<std::string> out_path;
    ToneKind kind = ToneKind::current;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--fundamental") {
            kind = ToneKind::fundamental;
            continue;
        }
        if (std::optional<StateStep> flag = flag_step(a)) {
            steps.push_back(*flag);
            continue;
        }
        if (!takes_state_value(a) && a != "--out") return sound_usage_error(err, texts::cli_unknown_option, a);
        if (k + 1 == args.size()) return sound_usage_error(err, texts::cli_missing_value, a);
        const std::string& value = args[++k];
        if (a == "--out") {
            out_path = value;
        } else if (std::optional<StateStep> step = state_value_step(a, value)) {
            steps.push_back(std::move(*step));
        } else {
            err << texts::cli_bad_drive << value << '\n';
            return exit_usage;
        }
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
    try {
        if (const std::optional<StateFailure> failure = apply_state_steps(steps, s)) {
            err << failure->message << '\n';
            return failure->exit_code;
        }
    } catch (const Fault& e) {
        err << fault_report(e) << '\n';
        return exit_fault;
    }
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
