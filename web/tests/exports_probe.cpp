// The exports probe: a state set up as the page sets it (each field's text through the entry
// check, the drive, the toggles), then the page's exports of it as one JSON object
// {"csv", "json", "scenario", "csv_spreadsheet"} on standard output (the last for a German
// spreadsheet). exports_test.js holds them against the desktop's lumira-cli.
//   exports_probe <u0> <u1> <c0> <c1> <c2> <c3> <c4> <sin|cos> [inverted] [mono] [no-current] [no-characteristic]
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "diagrams/recording_canvas.h"
#include "page_state.h"
#include "program/program.h"

using namespace lumira;

int main(int argc, char** argv)
{
    if (argc < 9) {
        std::cerr << "usage: exports_probe u0 u1 c0 c1 c2 c3 c4 sin|cos [flags]\n";
        return 2;
    }
    SilentShell shell;
    RecordingCanvas canvas;
    Program program(shell, canvas);
    if (!probe::set_up_as_page(program, argv + 1)) return 2;
    for (int k = 9; k < argc; ++k) {
        const std::string flag = argv[k];
        if (flag == "inverted") program.toggle(Toggle::invert);
        else if (flag == "mono") program.toggle(Toggle::mono);
        else if (flag == "no-current") program.toggle(Toggle::current);
        else if (flag == "no-characteristic") program.toggle(Toggle::characteristic);
        else {
            std::cerr << "unknown flag: " << flag << '\n';
            return 2;
        }
    }
    if (program.faults() != 0) {
        std::cerr << "a fault was reported\n";
        return 3;
    }
    const nlohmann::json out = {{"csv", program.values_csv(CsvForm::machine)},
                                {"json", program.values_json()},
                                {"scenario", program.scenario_text()},
                                {"csv_spreadsheet", program.values_csv(CsvForm::spreadsheet)}};
    std::cout << out.dump() << '\n';
    return 0;
}
