// One start of the window as the program starts it, ended right after the first complete
// picture. Prints the time from main to the picture and the peak resident set size;
// window/startup.sh runs it many times and reports medians.
#include <QApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "window/form/main_window.h"
#include "window/application.h"

int main(int argc, char* argv[])
{
    const auto start = std::chrono::steady_clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    lumira::FormServices services;
    services.screen = lumira::ScreenInfo{};  // no start-up note waits for a click
    lumira::MainWindow form(services);           // create_form ends with the first full redraw
    QCoreApplication::processEvents();       // and the picture is painted
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("main_to_picture_ms %.2f peak_rss_kb %ld\n", ms, usage.ru_maxrss);
    return 0;
}
