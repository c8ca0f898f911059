// An accepted entry to the redrawn picture: the check of the field, storing the value and
// the full redraw, with the picture painted. Offscreen platform.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "window/form/main_window.h"
#include "window/application.h"

namespace {

lumira::MainWindow* the_form = nullptr;

void BM_AcceptedEntryToPicture(benchmark::State& state)
{
    lumira::EntryField& c2 = the_form->entry(lumira::Field::c2);
    const QString values[] = {QStringLiteral("1/2"), QStringLiteral(" 8.0000E-005")};
    int i = 0;
    for (auto _ : state) {
        c2.setText(values[i++ & 1]);
        the_form->check_input(c2);
        QCoreApplication::processEvents();  // the pending paint of the picture
    }
    benchmark::DoNotOptimize(the_form->picture().constBits());
}
BENCHMARK(BM_AcceptedEntryToPicture)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state)
{
    for (auto _ : state) {
        the_form->redraw_all();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    lumira::FormServices services;
    services.screen = lumira::ScreenInfo{};
    lumira::MainWindow form(services);
    the_form = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
