// The command line of lumira-render: parameters checked like the entry fields, display flags,
// the output file. No Qt here, so that the parsing is tested without a display.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "diagrams/state.h"
#include "state_options.h"

namespace lumira::render {

// Exit codes: 0 done, 1 file not written, 2 refused entry or bad usage, 3 arithmetic fault.
inline constexpr int exit_ok = 0;
inline constexpr int exit_write = 1;
inline constexpr int exit_usage = 2;
inline constexpr int exit_fault = 3;

// The file types the renderer writes, chosen by the extension of the output file.
enum class FileType { png, svg, pdf };

// The type of a file name's extension (".png", ".svg", ".pdf", in any case); empty for any other.
std::optional<FileType> file_type_of(std::string_view path);

// What is drawn: the window's picture, or the spectrum window's.
enum class View { main, spectrum };

struct Request {
    std::string out;            // file to write: PNG, SVG or PDF
    FileType type = FileType::png;
    double scale = 1.0;         // PNG only: min_png_scale … max_png_scale, the image is 1010·scale × 713·scale pixels
    ProgramState state;         // model, drive and flags set from the options
    bool construction = false;  // draw the point-by-point construction over the picture
    View view = View::main;
    std::vector<cli::StateStep> steps;  // the options that set the state, to name those a fault comes from
};

struct Help {};

// lumira-cli sets this variable to "lumira-cli" when it runs this program for the user, who
// then is pointed to lumira-cli's help, the program typed.
inline constexpr const char* caller_variable = "LUMIRA_RENDER_CALLER";

// The help hint after a refused call: "lumira-render --help", or "lumira-cli render --help"
// when lumira-cli ran this program.
std::string_view help_hint();

// Refused options: the message for stderr ("\n" line breaks) and the exit code.
struct Failure {
    std::string message;
    int exit_code;
};

using Parsed = std::variant<Request, Help, Failure>;

// Parses the arguments after the program name. Parameters are checked in the order given;
// the first refused one decides the message.
Parsed parse_render_options(const std::vector<std::string>& args);

}  // namespace lumira::render
