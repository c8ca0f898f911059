// The variants probe: exercise variants drawn by the core as the page draws them, on standard
// output as the machine CSV that lumira-cli sheets writes for the same settings (every value ± 20 %
// around the defaults), then the fragment of the state a variant=S:K link shows.
//   variants_probe <seed> <count> <sin|cos|mixed> <link fragment>
#include <cstdlib>
#include <iostream>
#include <string>

#include "exercise/sheets.h"
#include "exercise/variant_link.h"

using namespace lumira;
using namespace lumira::exercise;

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: variants_probe seed count sin|cos|mixed fragment\n";
        return 2;
    }
    Settings s = settings_around(Params{}, 0, default_spread_percent);
    s.count = std::atoi(argv[2]);
    const std::string drive = argv[3];
    s.drive = drive == "cos" ? DriveChoice::cosine : drive == "mixed" ? DriveChoice::mixed : DriveChoice::sine;
    const auto drawn = draw_variants(s, std::strtoull(argv[1], nullptr, 10));
    if (const Refusal* r = std::get_if<Refusal>(&drawn)) {
        std::cerr << r->message << '\n';
        return 2;
    }
    std::cout << sheets_csv(std::get<std::vector<Variant>>(drawn), default_questions(), CsvForm::machine);
    const ScenarioRead shown = state_of_link(parse_link(argv[4]));
    if (const ScenarioRefusal* r = std::get_if<ScenarioRefusal>(&shown)) {
        std::cerr << r->reason << '\n';
        return 2;
    }
    std::cout << link_fragment(std::get<Scenario>(shown)) << '\n';
    return 0;
}
