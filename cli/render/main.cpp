// lumira-render: the picture of the window for one parameter set, written as PNG, SVG or PDF.
#include <QApplication>
#include <QImage>
#include <QString>

#include <iostream>
#include <string>
#include <vector>

#include "language_option.h"
#include "parameter_options.h"
#include "sheets_command.h"
#include "sweep_command.h"
#include "window/explore/sweep_window.h"
#include "window/exercise/exercise_sheets.h"
#include "language/texts.h"
#include "files/standard_output.h"
#include "diagrams/recording_canvas.h"
#include "program/png_scales.h"
#include "program/program.h"
#include "program/scenario_state.h"
#include "state_options.h"
#include "render_options.h"
#include "window/application.h"
#include "devices/raster/raster_canvas.h"
#include "window/export/render_window.h"
#include "window/explore/spectrum_window.h"

using namespace lumira;

namespace {

// The application the pictures are drawn in: off screen unless the caller chose a platform, and
// Qt sees only the program name, so that none of our options is taken for one of its own.
template <typename Run>
int run_with_pictures(char* program, Run run)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    char* qt_argv[] = {program, nullptr};
    prepare_process();
    QApplication app(qt_argc, qt_argv);
    configure_application();
    return run();
}

// "lumira-render sheets …": the sheets command of lumira-cli, with the PDFs drawn here.
int run_sheets_with_pdfs(char* program, const std::vector<std::string>& args)
{
    return run_with_pictures(program, [&] {
        const cli::SheetPdfMaker maker{exercise_sheets_pdf, solution_sheets_pdf, sheet_picture_png};
        return cli::run_sheets(cli::split_option_values({args.begin() + 1, args.end()}), std::cout, std::cerr, &maker);
    });
}

// "lumira-render sweep …": lumira-cli's sweep, its PNG or PDF drawn here.
int run_sweep_with_pictures(char* program, const std::vector<std::string>& args)
{
    return run_with_pictures(program, [&] {
        const cli::SweepPictureMaker maker = [](const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                                                const std::string& extension) {
            return sweep_picture_bytes(state, sweep, mark, extension);
        };
        return cli::run_sweep(cli::split_option_values({args.begin() + 1, args.end()}), std::cout, std::cerr, maker);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<std::string> refused = cli::take_language_option(args)) {
        std::cerr << *refused << '\n' << render::help_hint() << '\n';
        return render::exit_usage;
    }
    if (!args.empty() && args.front() == "sheets") return run_sheets_with_pdfs(argv[0], args);
    if (!args.empty() && args.front() == "sweep") return run_sweep_with_pictures(argv[0], args);
    render::Parsed parsed = render::parse_render_options(args);
    if (std::holds_alternative<render::Help>(parsed)) {
        CheckedStandardOutput output;
        std::cout << with_png_scale_range(texts::render_usage);
        return exit_code_after_output(render::exit_ok, output, std::cerr, render::exit_write);
    }
    if (const auto* failure = std::get_if<render::Failure>(&parsed)) {
        std::cerr << failure->message << '\n';
        return failure->exit_code;
    }
    render::Request& request = std::get<render::Request>(parsed);

    return run_with_pictures(argv[0], [&] {
        // The real window, controls included, off screen at the scale asked for, written by the
        // window's own save command; or the spectrum window's picture. The partial picture of a
        // fault is written too: it shows how far the redraw came.
        // A file not written: the saving's own message, which names the file and the reason.
        QStringList faults;
        const QString out = QString::fromStdString(request.out);
        const double scale = request.type == render::FileType::png ? request.scale : 1.0;
        const std::optional<QString> failed = request.view == render::View::spectrum
                                                  ? save_spectrum(request.state, out, scale, &faults)
                                                  : render_window_to_file(request.state, request.construction, scale, out, &faults);
        if (failed) {
            std::cerr << failed->toStdString() << '\n';
            return render::exit_write;
        }
        if (!faults.isEmpty()) {
            // The options to blame, when the picture's own drawing shows the fault again.
            const auto drawn = [&request](const Scenario& s) {
                ProgramState trial = request.state;
                apply_scenario(s, trial);
                RecordingCanvas canvas;
                draw_picture(canvas, trial);
            };
            std::string message = faults.first().toStdString();
            try {
                drawn(scenario_of(request.state));
            } catch (const Fault& fault) {
                message = cli::state_fault_message(request.steps, fault, drawn);
            }
            std::cerr << message << '\n' << texts::render_incomplete << '\n';
            return render::exit_fault;
        }
        return render::exit_ok;
    });
}
