// One QApplication for all window tests, set up as the program sets itself up.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "private_settings.h"
#include "window/application.h"
#include "window/explore/spectrum_sound.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    lumira::install_spectrum_sound();  // the spectrum window as the program makes it
    const QTemporaryDir settings;
    lumira::test::keep_settings_in(settings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
