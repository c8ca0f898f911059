// The program core: the one program-wide state and everything a user can do to it, for both
// shells. It runs the full redraw, applies a field's text, a toggle, the drive, a step, an
// example and a scenario, reports faults, computes the construction as a script, draws the
// following construction and the spectrum, and writes every export. It knows no toolkit: a
// shell (shell.h) shows its boxes, texts and picture and owns focus, events and timers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/construction.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/state.h"
#include "language/spreadsheet_csv.h"
#include "model/entry_check.h"
#include "model/fault.h"
#include "scenario/link_fragment.h"
#include "scenario/scenario.h"
#include "program/scenario_state.h"
#include "shell.h"

namespace lumira {

struct Example;

// What a checked entry came to.
enum class EntryOutcome { accepted = 0, refused = 1, fault = 2 };

// The four display toggles, in the order of their buttons.
// Whether a link is the state the program starts from or one opened while it runs.
enum class LinkOpening { at_start, while_open };

enum class Toggle { invert = 0, mono = 1, current = 2, characteristic = 3 };

// The point-by-point construction, computed at once: strokes and pauses (OpKind::pause, x1 =
// milliseconds) in order, each with the canvas state it is drawn in. A shell plays it with
// its own timers (play_construction) and may stop at any pause.
struct ConstructionScript {
    std::vector<Op> ops;
    std::optional<Fault> fault;  // the fault that ended the computation after the last op
    CanvasState end;             // pen, brush and font colour the construction leaves
};

// Draws the ops of `script` from `next` on, up to the next pause; returns that pause in ms,
// or nothing when the script is drawn to its end (the canvas then has the tools it leaves).
std::optional<int> play_construction(const ConstructionScript& script, std::size_t& next, Canvas& canvas);

class Program {
public:
    // `canvas` is the shell's picture; it outlives the program.
    Program(Shell& shell, Canvas& canvas, ProgramState initial = {});

    const ProgramState& state() const { return state_; }
    Canvas& canvas() { return canvas_; }
    // General error reports shown so far: a shell sees whether a handler's checks faulted.
    int faults() const { return faults_; }
    // Whether the last redraw completed (false after a refusal or a fault).
    bool picture_complete() const { return picture_complete_; }
    // The text a redraw writes into a field for the state's value (" 2.0000E+000").
    std::string field_text(Field field) const;

    // The full redraw: clearing, layout and colours, the controls' texts, headings,
    // characteristic, time diagrams and analysis. A fault propagates; what was drawn stays.
    void redraw_all();
    // Switches the language (language/catalogue.h) and relabels; false, and nothing changes,
    // for a language the program does not know.
    bool switch_language(std::string_view code);
    // After a switch of language: the drive's items in the new language, and a complete
    // picture drawn again so that its texts read in it (a fault is reported as by a toggle).
    // The fields keep their texts, and a picture a refusal or a fault left stays as it is.
    void relabel();

    // Runs a handler body: a Fault is reported with the general error report, and the picture
    // is shown afterwards in any case.
    template <class F>
    void handle(F&& body)
    {
        try {
            body();
        } catch (const Fault& fault) {
            report_fault(fault);
        }
        shell_.show_picture_later();
    }
    // The general error report: the picture as far as it was drawn, then the box.
    void report_fault(const Fault& fault);

    // Radio item 0 checked and the first redraw.
    void start();
    // The drive item 0 (sine) or 1 (cosine) chosen; redraws.
    void select_drive(int item);
    // One display toggle; redraws.
    void toggle(Toggle which);
    // Takes a whole state (model, drive, display flags) and redraws with the fields rewritten.
    void load_scenario(const Scenario& scenario);
    // Sets the seven values of an example (each through the entry check) and its drive, drops
    // the measured points (they were measured on another element), and redraws. False (and
    // nothing changes) when a value is refused.
    bool choose_example(const Example& example);

    // The check of a field that was left: the picture is cleared, then the text is refused
    // (box), or its fraction faults (general error report here), or it is stored and the whole
    // picture redrawn. A fault of that redraw propagates to the caller's handle.
    EntryOutcome check_input(Field field, std::string_view text);
    // The field's text one step up (direction > 0) or down, large with Shift; nothing when
    // the step does nothing. The shell writes it into the field and checks it like a typed one.
    static std::optional<std::string> step_text(Field field, std::string_view text, int direction, bool large);

    // A scenario read from a file: taken (true), or refused with one box that names the file,
    // the key and the reason (false, nothing changes).
    bool open_scenario(std::string_view file_name, const ScenarioRead& read);
    // A link read (the page's address): its state taken, or the variant it names drawn around
    // it (true), or refused with one box that names the key and the reason (false). A refused
    // link to start from leaves the defaults; one opened while the program runs changes
    // nothing, as a refused file does, so no typed work is lost. A fraction's fault is boxed
    // under the general error report's title. An exercise's link (exercise=1, a sheet's QR
    // code) turns the teaching mode on, so that the values of i(t) stay hidden until solved.
    bool open_link(const LinkRead& read, LinkOpening when);

    // The teaching mode ("Erst rechnen, dann prüfen", F6) on or off; redraws. On, i(t), the
    // panels and the spectrum are hidden until solve_teaching; off shows everything again.
    // While it is on, a change of a value, the drive, an example or a scenario makes a new
    // exercise (state().teaching.exercise counts on) and hides the solutions again.
    void toggle_teaching();
    // "Auflösen": shows what the mode hid; redraws. Nothing when the mode is off.
    void solve_teaching();

    // "Als Vergleich festhalten": the current values and drive kept as the reference to compare
    // with, with their analysis; redraws. A fault of that analysis is reported (the general error
    // report) and the reference before stays. No new exercise: nothing of the state asked changes.
    void keep_reference();
    // "Vergleich löschen": the reference removed; redraws when there was one.
    void clear_reference();
    // The reference kept, with its analysis; empty when none is.
    const std::optional<Reference>& reference() const { return state_.reference; }

    // The measured points as crosses in the characteristic: `points` kept, shown or not;
    // redraws when they are or were shown. No new exercise: the points are no value of the model.
    void set_measured_markers(std::vector<MarkedPoint> points, bool shown);

    // "Kennlinie formen" (program/shaping.h): the five handles shown or not; redraws. Off ends a
    // drag and lets go of the focused handle; the steps taken can still be undone.
    void toggle_shaping();
    // The handle the keyboard moves (-1: none); redraws when it changes, since its ring shows it.
    void focus_shape_handle(int k);
    // A drag of handle k: begun (the current's range held, so that the handle stays under the
    // pointer), its moves and its end, each with the pointer's rows from where it was pressed
    // (fractional, downward positive): the handle's current moves with the pointer, so a press
    // let go where it was changes nothing. A move the fields would refuse, or whose picture
    // faults, leaves the last curve; an end there returns the curve to where the drag began, and
    // one box says why. The end releases the range (rescaled) and is one step back when the
    // drag changed the model; it returns whether it did.
    void begin_shape_drag(int k);
    // A move returns whether the model now differs from the drag's start.
    bool drag_shape(double rows);
    bool end_shape_drag(double rows);
    // The current the dragged handle is taken to after `rows` (A).
    Real shape_drag_current(double rows) const;
    bool shape_dragging() const { return state_.shaping.held; }
    // Handle k one grid step of the current up (direction > 0) or down, ten with Shift: taken
    // (true, a step back) or refused with one box, and nothing changes.
    bool step_shape(int k, int direction, bool large);
    // Whether there is a step of shaping to take back: the last one's result is still the model
    // (a value typed, an example or a scenario since then ends the history).
    bool can_undo_shape() const;
    // The model as it was before the last step of shaping, exactly; redraws. False: none.
    bool undo_shape();

    // The construction over the current picture, from the canvas state the picture left.
    ConstructionScript construction() const;

    // The construction that follows the pointer: the instant at `offset` (0 … 320) into the
    // period drawn on `canvas` over a copy of the picture, its values within `room`. A fault
    // propagates.
    void draw_instant(Canvas& canvas, int offset, const InstantRoom& room = {}) const;
    // The spectrum picture (spectrum_width × spectrum_height) of the current state, in dB if asked.
    void draw_spectrum(Canvas& canvas, bool db = false) const;

    // Exports of the current state. A fault propagates.
    std::string values_text() const;
    // The samples of one period in `form`: the spreadsheet of the language shown, or exactly.
    std::string values_csv(CsvForm form) const;
    std::string values_json() const;
    std::string scenario_text() const;

private:
    void redraw(bool keep_fields);
    // Called before a change of the asked state is redrawn: in the teaching mode a changed
    // state is a new exercise, its solutions hidden again.
    void new_exercise_if(bool changed);
    // Handle k through current i: the model shaped and redrawn (true), or left as it was, with
    // one box when `say` (a refusal's message, a fault's report).
    bool apply_shape(int k, Real i, bool say);
    // The step from `before` to the model now, as the latest step back.
    void record_shape_step(const Params& before);

    Shell& shell_;
    Canvas& canvas_;
    ProgramState state_;
    int faults_ = 0;
    bool picture_complete_ = true;
    // Each step of shaping: the model before and after it, the latest last.
    struct ShapeStep {
        Params before, after;
    };
    std::vector<ShapeStep> shape_history_;
    Params drag_start_;
    int drag_handle_ = 0;
};

// The whole picture of a full redraw on a canvas without a shell (renderer, tests). A fault
// propagates; what was drawn and stored before it stays.
void draw_picture(Canvas& canvas, ProgramState& state);

}  // namespace lumira
