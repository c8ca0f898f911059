// The program: application object, the main window Form1, the message loop.
// "lumira [--zoom PERCENT] [FILE.lumira]" starts at that zoom step with the state of that file.
#include <QApplication>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "window/form/main_window.h"
#include "window/application.h"
#include "model/texts.h"
#include "window/scenario/scenario_commands.h"
#include "window/view/zoom.h"

namespace {

// The scenario file among the arguments (the program name first): the first word that is no
// option and no option's value.
std::optional<std::string> file_argument(const std::vector<std::string>& args)
{
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (args[k] == "--zoom") {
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
    // Answered before Qt starts, so that they work without a display (and make the manual page).
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << lumira::texts::window_usage;
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "lumira " LUMIRA_VERSION "\n";
        return 0;
    }
    lumira::prepare_process();
    QApplication app(argc, argv);  // takes Qt's own options out of the arguments
    lumira::configure_application();
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toLocal8Bit().toStdString());
    const int zoom = lumira::zoom_argument(args);
    if (zoom == 0) {
        std::cerr << lumira::texts::window_bad_zoom << '\n';
        return 2;
    }
    lumira::FormServices services;
    services.zoom = zoom / 100.0;
    lumira::MainWindow form(services);  // create_form runs as part of its creation
    // A refused file shows its message; the window then keeps the defaults.
    if (const std::optional<std::string> file = file_argument(args))
        lumira::open_scenario_file(form, QString::fromLocal8Bit(file->c_str()));
    return app.exec();
}
