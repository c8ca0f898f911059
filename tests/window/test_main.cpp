// One QApplication for all window tests, set up as the program sets itself up.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "window/application.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    // The settings the tests write (the remembered language) go to a test folder, never to
    // the user's own.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
