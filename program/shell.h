// What the program core asks of a shell (the desktop window, the browser page): the boxes,
// the controls' texts and colours, and showing the picture. The shell owns its widgets, its
// events, the focus and its event loop; every decision about the state is the core's.
#pragma once

#include <string_view>

#include "diagrams/state.h"
#include "model/entry_check.h"

namespace lumira {

enum class BoxIcon { information = 0, error = 1 };

class Shell {
public:
    virtual ~Shell() = default;

    // A modal box with one "OK" button; "\r" in the text breaks the line. The desktop returns
    // when it is confirmed, the page queues it.
    virtual void show_box(BoxIcon icon, std::string_view title, std::string_view text) = 0;
    // The text an entry field shows.
    virtual void set_field_text(Field field, std::string_view text) = 0;
    // The caption of radio item 0 (sine) or 1 (cosine), and which one is checked.
    virtual void set_drive_text(int item, std::string_view text) = 0;
    virtual void check_drive(int item) = 0;
    // The window colour and font colour of the controls, and whether B_sw is visible.
    virtual void apply_colours(const Colours& colours) = 0;
    // Shows what is drawn so far at once (the synchronous repaint of the layout step).
    virtual void show_picture_now() = 0;
    // Shows the picture when the shell next gets to it (the end of every handler).
    virtual void show_picture_later() = 0;
    // The picture was completed by a redraw (true), or left incomplete by a refusal or a fault.
    virtual void picture_changed(bool /*complete*/) {}
};

// A shell that shows nothing: for pictures drawn without a window (renderer, tests).
class SilentShell : public Shell {
public:
    void show_box(BoxIcon, std::string_view, std::string_view) override {}
    void set_field_text(Field, std::string_view) override {}
    void set_drive_text(int, std::string_view) override {}
    void check_drive(int) override {}
    void apply_colours(const Colours&) override {}
    void show_picture_now() override {}
    void show_picture_later() override {}
};

}  // namespace lumira
