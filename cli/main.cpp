// lumira-cli: "analyse" computes here; "render" hands over to the sibling program lumira-render.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "analyse.h"
#include "fit_command.h"
#include "language/catalogue.h"
#include "language_option.h"
#include "parameter_options.h"
#include "samples.h"
#include "scenario_command.h"
#include "sheets_command.h"
#include "sound_command.h"
#include "sweep_command.h"
#include "language/texts.h"
#include "files/standard_output.h"
#include "own_directory.h"

namespace {

using namespace lumira;

// lumira-render beside this program (the build tree), else where the package installs it
// (relative to this program, so that any installation prefix works).
std::string render_program()
{
    const std::string beside = cli::own_directory() + "/lumira-render";
    if (access(beside.c_str(), X_OK) == 0) return beside;
    const std::string installed = cli::own_directory() + "/" LUMIRA_RENDER_INSTALLED_DIR "/lumira-render";
    if (access(installed.c_str(), X_OK) == 0) return installed;
    return beside;
}

// Replaces this process by lumira-render with the arguments after "render", unchanged and
// without a shell.
int run_render(const std::vector<std::string>& given)
{
    const std::string program = render_program();
    if (access(program.c_str(), X_OK) != 0) {
        std::cerr << texts::cli_render_missing << program << '\n';
        return cli::exit_usage;
    }
    // Its refusals then point to "lumira-cli render --help", the program the user typed
    // (render::caller_variable in cli/render/render_options.h).
    setenv("LUMIRA_RENDER_CALLER", "lumira-cli", 1);
    std::vector<char*> args;
    args.push_back(const_cast<char*>(program.c_str()));
    for (std::size_t k = 1; k < given.size(); ++k) args.push_back(const_cast<char*>(given[k].c_str()));
    args.push_back(nullptr);
    execv(program.c_str(), args.data());
    std::cerr << texts::cli_render_failed << program << " (" << std::strerror(errno) << ")\n";
    return cli::exit_usage;
}

// The command and its options (the program name left out).
int run_command(std::vector<std::string> given)
{
    // "--lang CODE" may stand before the command or among its options.
    if (const std::optional<std::string> refused = cli::take_language_option(given)) {
        std::cerr << *refused << '\n' << texts::cli_help_hint << '\n';
        return cli::exit_usage;
    }
    const std::string command = given.empty() ? "" : given.front();
    if (given.empty() || command == "--help" || command == "-h" || command == "help") {
        std::cout << cli::with_sheet_defaults(texts::cli_usage) << texts::cli_usage_fit << texts::cli_usage_sound << texts::cli_usage_sweep;
        return cli::exit_ok;
    }
    if (command == "render") {
        // lumira-render follows the same language, from its environment.
        setenv("LANGUAGE", std::string(current_language()).c_str(), 1);
        return run_render(given);
    }
    if (command == "analyse" || command == "samples") {
        const std::vector<std::string> args = cli::split_option_values({given.begin() + 1, given.end()});
        return command == "analyse" ? cli::run_analyse(args, std::cout, std::cerr)
                                    : cli::run_samples(args, std::cout, std::cerr);
    }
    if (command == "scenario") {
        const std::vector<std::string> args = cli::split_option_values({given.begin() + 1, given.end()});
        return cli::run_scenario(args, std::cout, std::cerr);
    }
    if (command == "link") {
        const std::vector<std::string> args = cli::split_option_values({given.begin() + 1, given.end()});
        return cli::run_link(args, std::cout, std::cerr);
    }
    if (command == "sheets") {
        const std::vector<std::string> args = cli::split_option_values({given.begin() + 1, given.end()});
        if (!cli::wants_drawing(args)) return cli::run_sheets(args, std::cout, std::cerr);
        // The PDFs and pictures are drawn by lumira-render: it gets the whole command, "sheets" first.
        setenv("LANGUAGE", std::string(current_language()).c_str(), 1);
        std::vector<std::string> forwarded(given);
        forwarded.insert(forwarded.begin(), "");
        return run_render(forwarded);
    }
    if (command == "fit") {
        const std::vector<std::string> args = cli::split_option_values({given.begin() + 1, given.end()});
        return cli::run_fit(args, std::cin, std::cout, std::cerr);
    }
    if (command == "sweep") {
        const std::vector<std::string> args = cli::split_option_values({given.begin() + 1, given.end()});
        if (!cli::sweep_wants_drawing(args)) return cli::run_sweep(args, std::cout, std::cerr);
        // PNG and PDF are drawn by lumira-render: it gets the whole command, "sweep" first.
        setenv("LANGUAGE", std::string(current_language()).c_str(), 1);
        std::vector<std::string> forwarded(given);
        forwarded.insert(forwarded.begin(), "");
        return run_render(forwarded);
    }
    if (command == "sound") return cli::run_sound(cli::split_option_values({given.begin() + 1, given.end()}), std::cerr);
    std::cerr << texts::cli_unknown_command << command << '\n' << texts::cli_help_hint << '\n';
    return cli::exit_usage;
}

}  // namespace

int main(int argc, char** argv)
{
    // Results that did not reach standard output (a full disk) end as "not written", never as success.
    CheckedStandardOutput output;
    const int code = run_command(std::vector<std::string>(argv + 1, argv + argc));
    return exit_code_after_output(code, output, std::cerr, cli::exit_not_written);
}
