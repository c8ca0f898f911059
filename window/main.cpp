// The program: application object, the main window Form1, the message loop.
#include <QApplication>

#include "Unit1.h"
#include "application.h"
#include "model/texts.h"
#include "zoom.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toStdString());
    const int zoom = lumira::zoom_argument(args);
    if (zoom == 0) {
        std::cerr << lumira::texts::window_bad_zoom << '\n';
        return 2;
    }
    lumira::FormServices services;
    services.zoom = zoom / 100.0;
    lumira::TForm1 form(services);  // create_form runs as part of its creation
    return app.exec();
}
