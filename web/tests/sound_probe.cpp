// The sound probe: a state set up as the page sets it (each field's text through the entry
// check, the drive), then the samples the page's "Anhören" plays, as little-endian Float32 in
// a file. sound_test.js holds them against the desktop's lumira-cli sound.
//   sound_probe <u0> <u1> <c0> <c1> <c2> <c3> <c4> <sin|cos> <current|fundamental> <out.f32>
#include <fstream>
#include <iostream>
#include <string>

#include "diagrams/recording_canvas.h"
#include "page_state.h"
#include "program/program.h"
#include "web/sound.h"

using namespace lumira;

int main(int argc, char** argv)
{
    if (argc != 11) {
        std::cerr << "usage: sound_probe u0 u1 c0 c1 c2 c3 c4 sin|cos current|fundamental out.f32\n";
        return 2;
    }
    SilentShell shell;
    RecordingCanvas canvas;
    Program program(shell, canvas);
    if (!probe::set_up_as_page(program, argv + 1)) return 2;
    const std::vector<float> samples = web::page_tone(program.state(), std::string(argv[9]) == "fundamental");
    std::ofstream out(argv[10], std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return out ? 0 : 1;
}
