// One QApplication for all window tests, set up as the program sets itself up.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "private_settings.h"
#include "window/application.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    const QTemporaryDir settings;
    lumira::test::keep_settings_in(settings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
