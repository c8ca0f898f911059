// The browser page's counterpart of the desktop window: the program-wide state, the full
// redraw cycle, the toggles, the checked entry, the construction and the general error report,
// all through model/ and diagrams/. The page script (page.js) owns the controls and the event
// loop and calls the handlers exported below; boxes are queued to it and shown modally there.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "diagrams/recording_canvas.h"
#include "diagrams/state.h"
#include "model/entry_check.h"
#include "model/fault.h"
#include "web_canvas.h"

namespace lumira::web {

enum class BoxIcon { information = 0, error = 1 };

// What a checked entry came to.
enum class CheckOutcome { accepted = 0, refused = 1, fault = 2 };

// The four display toggles, in the order of their buttons.
enum class Toggle { invert = 0, mono = 1, current = 2, characteristic = 3 };

class Page {
public:
    // Captions, the start-up notes for a browser window of this size, item 0, the first redraw.
    void start(int window_width, int window_height);

    void redraw_all();
    void x_click(int item);
    void toggle(Toggle which);
    // Checks the text of a field that was left; a refusal shows its box, a fault the report.
    CheckOutcome check_input(Field field, std::string_view text);

    // The construction is drawn in steps: begin computes every stroke at once (into a log);
    // each step draws the strokes up to the next pause and returns that pause in ms, or −1
    // when all is drawn (after showing the report of a fault that ended it).
    void construction_begin();
    int construction_step();

    const ProgramState& state() const { return state_; }

private:
    template <class F>
    void handle(F&& body)
    {
        try {
            body();
        } catch (const Fault& fault) {
            report_fault(fault);
        }
        canvas_.flush();
    }
    void set_layout();
    void report_fault(const Fault& fault);

    ProgramState state_;
    WebCanvas canvas_;

    RecordingCanvas construction_;
    std::size_t construction_next_ = 0;
    std::optional<Fault> construction_fault_;
};

// Shows a modal box (queued behind any box that is up); "\r" in the text is a line break.
void show_box(BoxIcon icon, std::string_view title, std::string_view text);

}  // namespace lumira::web
