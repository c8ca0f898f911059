#include "startup.h"

#include "model/texts.h"

namespace lumira {

std::vector<std::string_view> startup_notes(const ScreenInfo& screen)
{
    std::vector<std::string_view> notes;
    if (screen.width < 1024 || screen.height < 768) notes.push_back(texts::note_small_screen);
    if (screen.dpi_x != 96) notes.push_back(texts::note_not_96_dpi);
    return notes;
}

Placement window_placement(const ScreenInfo& screen)
{
    // C++ integer division truncates toward zero, as the placement wants.
    return {(screen.width - outer_width) / 2, (screen.height - taskbar_height - outer_height) / 2};
}

}  // namespace lumira
