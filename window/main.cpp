// The program: application object, the main window Form1, the message loop.
// "lumira [--zoom PERCENT] [--lang CODE] [FILE.lumira | ADDRESS]" starts at that zoom step, in
// that language, with the state of that file or page address.
#include <QApplication>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "devices/qt_text.h"
#include "language/catalogue.h"
#include "language/language_choice.h"
#include "window/commands/language_commands.h"
#include "window/form/main_window.h"
#include "window/application.h"
#include "window/explore/spectrum_sound.h"
#include "language/texts.h"
#include "files/standard_output.h"
#include "window/scenario/scenario_commands.h"
#include "window/view/zoom.h"

namespace {

// The scenario file among the arguments (the program name first): the first word that is no
// option and no option's value.
std::optional<std::string> file_argument(const std::vector<std::string>& args)
{
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (args[k] == "--zoom" || args[k] == "--lang") {
            ++k;
            continue;
        }
        if (args[k].rfind("--", 0) == 0) continue;
        return args[k];
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    // --lang is read first: a wrong one is refused, and --help answers in the language asked for.
    const std::vector<std::string> given(argv, argv + argc);
    std::optional<std::string> lang;
    if (const std::optional<std::string> text = lumira::lang_argument(given)) {
        lang = lumira::language_option(*text);
        if (!lang) {
            std::cerr << lumira::bad_language_message(*text) << '\n';
            return 2;
        }
    }
    // Answered before Qt starts, so that they work without a display (and make the manual page).
    if (std::any_of(given.begin() + 1, given.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        lumira::set_language(lang.value_or(lumira::language_from_environment()));
        lumira::CheckedStandardOutput output;
        std::cout << lumira::texts::window_usage;
        return lumira::exit_code_after_output(0, output, std::cerr, 1);
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        lumira::CheckedStandardOutput output;
        std::cout << "lumira " LUMIRA_VERSION "\n";
        return lumira::exit_code_after_output(0, output, std::cerr, 1);
    }
    lumira::prepare_process();
    QApplication app(argc, argv);  // takes Qt's own options out of the arguments
    lumira::configure_application();
    lumira::install_spectrum_sound();
    lumira::use_language(lumira::start_language(lang));
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toLocal8Bit().toStdString());
    const int zoom = lumira::zoom_argument(args);
    if (zoom == 0) {
        std::cerr << lumira::bad_zoom_message(lumira::zoom_value(args).value_or("")) << '\n';
        return 2;
    }
    // A zoom too large for the screen, 100 % on a low projector among them, starts at the largest
    // step that fits, and says so.
    const int fitting = lumira::start_zoom(zoom);
    if (fitting != zoom)
        std::cerr << lumira::qs(lumira::texts::window_zoom_reduced).arg(zoom).arg(fitting).toLocal8Bit().constData()
                  << '\n';
    lumira::FormServices services;
    services.zoom = fitting / 100.0;
    services.zoom_asked = zoom;
    lumira::MainWindow form(services);  // create_form runs as part of its creation
    // A refused file shows its message; the window then keeps the defaults. A page's address
    // (a sheet's QR code, a copied link) opens as the page opens it.
    if (const std::optional<std::string> file = file_argument(args)) {
        const QString argument = QString::fromLocal8Bit(file->c_str());
        if (lumira::is_address_argument(argument))
            lumira::open_link_address(form, argument, lumira::LinkOpening::at_start);
        else
            lumira::open_scenario_file(form, argument);
    }
    return app.exec();
}
