// The browser page's shell around the program core: it shows the core's boxes, field texts
// and colours through the page script (page.js), draws on the WebCanvas and plays the
// construction script with the script's timers. The page script owns the controls, focus and
// the event loop and calls the handlers exported in page.cpp.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "diagrams/display_list.h"
#include "program/program.h"
#include "web_canvas.h"

namespace lumira::web {

class Page final : private Shell {
public:
    Page();

    // Captions, item 0, the first redraw.
    void start();
    // Every text of the page in the language `code` at once: the captions, and a complete
    // picture drawn again (its texts are the core's). The fields keep their texts, even one
    // being typed. False, and nothing changes, for an unknown code. Before start() only the
    // language is chosen: the start shows everything in it.
    bool switch_language(std::string_view code);

    Program& program() { return program_; }
    // What the picture shows now (the last redraw and the strokes drawn over it), for drawing
    // it again on another target: an image at another scale, SVG, a change of device pixels.
    const DisplayList& picture() const { return picture_; }
    // Sends what is drawn so far to the browser.
    void flush() { canvas_.flush(); }

    // The construction is played in steps: begin computes the script; each step draws the
    // strokes up to the next pause and returns that pause in ms, or −1 when all is drawn
    // (after showing the report of a fault that ended it).
    void construction_begin();
    int construction_step();

private:
    void show_box(BoxIcon icon, std::string_view title, std::string_view text) override;
    void set_field_text(Field field, std::string_view text) override;
    void set_drive_text(int item, std::string_view text) override;
    void check_drive(int item) override;
    void apply_colours(const Colours& colours) override;
    void show_picture_now() override;
    void show_picture_later() override;
    void picture_changed(bool complete) override;
    void set_captions();

    WebCanvas canvas_;
    DisplayList picture_{&canvas_};  // the program draws here, and through onto canvas_
    Program program_;
    ConstructionScript construction_;
    std::size_t construction_next_ = 0;
    bool started_ = false;      // before the start a switch only chooses the language
    static constexpr int field_count = 7;
    unsigned fields_written_ = 0;  // bit f: the core has written field f at least once
    int faults_seen_ = 0;          // the program's general error reports already followed
};

// The one page of this document.
Page& the_page();

}  // namespace lumira::web
