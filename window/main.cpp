// The program: application object, the main window Form1, the message loop.
#include <QApplication>

#include "Unit1.h"
#include "application.h"

int main(int argc, char* argv[])
{
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    lumira::TForm1 form;  // create_form runs as part of its creation
    return app.exec();
}
