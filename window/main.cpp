// The program: application object, the main window Form1, the message loop.
// "lumira FILE.lumira" starts with the state of that scenario file.
#include <QApplication>

#include <cstring>
#include <iostream>

#include "Unit1.h"
#include "application.h"
#include "model/texts.h"
#include "scenario_commands.h"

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
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    lumira::configure_application();
    lumira::TForm1 form;  // create_form runs as part of its creation
    // A refused file shows its message; the window then keeps the defaults.
    if (argc > 1) lumira::open_scenario_file(form, QString::fromLocal8Bit(argv[1]));
    return app.exec();
}
