#include "program.h"

#include <cmath>
#include <utility>
#include <variant>

#include "diagrams/characteristic.h"
#include "diagrams/colours.h"
#include "diagrams/hidden_canvas.h"
#include "diagrams/construction.h"
#include "diagrams/layout.h"
#include "diagrams/panels.h"
#include "diagrams/reference.h"
#include "diagrams/redraw_texts.h"
#include "diagrams/spectrum.h"
#include "diagrams/time_diagrams.h"
#include "diagrams/values_export.h"
#include "program/examples.h"
#include "program/shaping.h"
#include "model/number_format.h"
#include "model/stepping.h"
#include "language/catalogue.h"
#include "language/filled.h"
#include "language/texts.h"
#include "scenario/link_fragment.h"
#include "exercise/variant_link.h"
#include "language/fault_text.h"
#include "language/entry_refusal.h"

namespace lumira {

namespace {

// A value typed again as it was is no new exercise; a -0 for a 0 is. (No value is ever a NaN.)
bool same_value(Real a, Real b) { return a.value() == b.value() && std::signbit(a.value()) == std::signbit(b.value()); }

bool same_values(Params a, Params b)
{
    for (Field f : {Field::u0, Field::u1, Field::c0, Field::c1, Field::c2, Field::c3, Field::c4})
        if (!same_value(parameter_of(a, f), parameter_of(b, f))) return false;
    return true;
}

// A field shows its value with one blank in front.
std::string field_text(Real v) { return " " + format_e5_typed(v); }

// The recorder of the construction measures texts as the picture's device does, so that the
// positions it logs are the ones the device would have reached.
class ScriptRecorder final : public RecordingCanvas {
public:
    explicit ScriptRecorder(const Canvas& measure) : measure_(measure) {}
    int text_width(std::string_view s) const override { return measure_.text_width(s); }

private:
    const Canvas& measure_;
};

// One sequence for every redraw: with a shell (the window, the page) or without (pictures).
// With the fields kept, the shell's fields show what they showed before (a relabel).
void redraw_sequence(Canvas& canvas, ProgramState& state, Shell& shell, bool keep_fields = false)
{
    const auto set_field = [&](Field f, Real v) {
        if (!keep_fields) shell.set_field_text(f, field_text(v));
    };
    clear_canvas(canvas, state.colours);  // in the window colour of the previous picture
    // The layout step: anchors, colours, then the system's repaint of the window surface at
    // once, so that nothing the system still owes the window lands on what is drawn next.
    set_layout_anchors(state.layout);
    set_colours(state.flags, state.colours);
    shell.apply_colours(state.colours);
    repaint_window(canvas, state.colours);
    // A drag's frames (the current's range held) are shown once each, when drawn: nothing owes
    // the window a repaint between them, and one more would cost a whole frame per move.
    if (!state.shaping.held) shell.show_picture_now();
    shell.set_drive_text(0, texts::drive_sine);
    shell.set_drive_text(1, texts::drive_cosine);
    draw_voltage_heading(canvas, state);
    set_field(Field::u0, state.model.u0);
    set_field(Field::u1, state.model.u1);
    draw_characteristic_heading(canvas, state);
    for (Field f : {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4})
        set_field(f, parameter_of(state.model, f));
    draw_characteristic(canvas, state);
    draw_time_diagrams(canvas, state);
    fourier_analysis(canvas, state);
}

}  // namespace

std::optional<int> play_construction(const ConstructionScript& script, std::size_t& next, Canvas& canvas)
{
    while (next < script.ops.size()) {
        const Op& op = script.ops[next++];
        if (op.kind == OpKind::pause) return op.x1;
        canvas.set_tools(op.state);
        switch (op.kind) {
        case OpKind::move: canvas.MoveTo(op.x1, op.y1); break;
        case OpKind::line: canvas.LineTo(op.x2, op.y2); break;  // from where the last stroke ended
        case OpKind::ellipse: canvas.Ellipse(op.x1, op.y1, op.x2, op.y2); break;
        case OpKind::rectangle: canvas.Rectangle(op.x1, op.y1, op.x2, op.y2); break;
        case OpKind::text: canvas.TextOut(op.x1, op.y1, op.text); break;
        default: break;  // the construction repaints no background or labels
        }
    }
    canvas.set_tools(script.end);
    return std::nullopt;
}

Program::Program(Shell& shell, Canvas& canvas, ProgramState initial)
    : shell_(shell), canvas_(canvas), state_(std::move(initial))
{
}

std::string Program::field_text(Field field) const
{
    Params model = state_.model;
    return lumira::field_text(parameter_of(model, field));
}

void Program::redraw_all()
{
    redraw(false);
}

void Program::redraw(bool keep_fields)
{
    redraw_sequence(canvas_, state_, shell_, keep_fields);
    picture_complete_ = true;
    shell_.picture_changed(true);
}

bool Program::switch_language(std::string_view code)
{
    if (!set_language(code)) return false;
    relabel();
    return true;
}

void Program::relabel()
{
    // The drive's items are written by a redraw, but a picture that a refusal or a fault left is
    // not drawn again: that would hide what its box spoke of. The fields keep what they show, so
    // a refused text or a value being typed stays.
    shell_.set_drive_text(0, texts::drive_sine);
    shell_.set_drive_text(1, texts::drive_cosine);
    if (picture_complete_) handle([&] { redraw(true); });
}

void Program::report_fault(const Fault& fault)
{
    picture_complete_ = false;
    shell_.picture_changed(false);
    ++faults_;
    shell_.show_picture_now();  // what was drawn before the fault stays and is seen under the box
    shell_.show_box(BoxIcon::error, texts::application_title, fault_report(fault));
}

void Program::start()
{
    state_.drive_item = 0;
    shell_.check_drive(0);
    handle([this] { redraw_all(); });
}

void Program::select_drive(int item)
{
    new_exercise_if((item == 0 ? 0 : 1) != state_.drive_item);
    state_.drive_item = item == 0 ? 0 : 1;
    handle([this] { redraw_all(); });
}

void Program::toggle(Toggle which)
{
    handle([&] {
        DisplayFlags& f = state_.flags;
        switch (which) {
        case Toggle::invert: f.inverted = !f.inverted; break;
        case Toggle::mono: f.colour_mode = !f.colour_mode; break;
        case Toggle::current: f.show_i_curve = !f.show_i_curve; break;
        case Toggle::characteristic: f.show_char_curve = !f.show_char_curve; break;
        }
        if (which == Toggle::invert || which == Toggle::mono) set_colours(state_.flags, state_.colours);
        redraw_all();
    });
}

void Program::load_scenario(const Scenario& scenario)
{
    const Scenario before = scenario_of(state_);
    apply_scenario(scenario, state_);
    new_exercise_if(!same_values(state_.model, before.model) || state_.drive_item != before.drive_item);
    shell_.check_drive(state_.drive_item);
    handle([this] {
        set_colours(state_.flags, state_.colours);
        redraw_all();
    });
}

bool Program::choose_example(const Example& example)
{
    const std::optional<Params> params = example_params(example);
    if (!params) return false;
    new_exercise_if(!same_values(*params, state_.model) || (example.drive_item == 0 ? 0 : 1) != state_.drive_item);
    state_.model = *params;
    state_.drive_item = example.drive_item == 0 ? 0 : 1;
    // An example brings a characteristic of its own: the measured crosses belong to another.
    state_.markers = {};
    shell_.check_drive(state_.drive_item);
    handle([this] { redraw_all(); });
    return true;
}

EntryOutcome Program::check_input(Field field, std::string_view text)
{
    clear_canvas(canvas_, state_.colours);
    shell_.show_picture_now();
    EntryResult result;
    try {
        result = check_entry(field, text);
    } catch (const Fault& fault) {  // the division of a fraction
        report_fault(fault);
        return EntryOutcome::fault;
    }
    if (const auto* refused = std::get_if<Refused>(&result)) {
        picture_complete_ = false;
        shell_.picture_changed(false);
        shell_.show_box(BoxIcon::error, texts::box_error_title, refusal_message(*refused));
        return EntryOutcome::refused;
    }
    const Real value = std::get<Accepted>(result).value;
    new_exercise_if(!same_value(value, parameter_of(state_.model, field)));
    parameter_of(state_.model, field) = value;
    redraw_all();
    return EntryOutcome::accepted;
}

void Program::new_exercise_if(bool changed)
{
    if (!changed || !state_.teaching.on) return;
    state_.teaching.solved = false;
    ++state_.teaching.exercise;
}

void Program::toggle_teaching()
{
    Teaching& t = state_.teaching;
    t.on = !t.on;
    t.solved = false;
    ++t.exercise;
    handle([this] { redraw_all(); });
}

void Program::set_measured_markers(std::vector<MarkedPoint> points, bool shown)
{
    // Points kept while they are off change nothing to see: no redraw then.
    const bool seen = shown || state_.markers.shown;
    state_.markers.points = std::move(points);
    state_.markers.shown = shown;
    if (seen) handle([this] { redraw_all(); });
}

void Program::keep_reference()
{
    handle([this] {
        state_.reference = make_reference(state_.model, state_.drive_item);
        redraw_all();
    });
}

void Program::clear_reference()
{
    if (!state_.reference) return;
    state_.reference.reset();
    handle([this] { redraw_all(); });
}

void Program::solve_teaching()
{
    if (!state_.teaching.on || state_.teaching.solved) return;
    state_.teaching.solved = true;
    handle([this] { redraw_all(); });
}

void Program::toggle_shaping()
{
    Shaping& h = state_.shaping;
    h.on = !h.on;
    h.focused = -1;
    h.held = false;
    handle([this] { redraw_all(); });
}

void Program::focus_shape_handle(int k)
{
    if (k == state_.shaping.focused) return;
    state_.shaping.focused = k;
    if (state_.shaping.on) handle([this] { redraw_all(); });
}

bool Program::apply_shape(int k, Real i, bool say)
{
    const ShapeResult result = shaped_model(state_.model, k, i);
    if (const auto* refused = std::get_if<ShapeRefusal>(&result)) {
        if (say) shell_.show_box(BoxIcon::error, texts::box_error_title, shape_refusal_message(*refused));
        return false;
    }
    const Params before = state_.model;
    const Params& after = std::get<ShapedModel>(result).model;
    if (same_values(before, after)) return true;
    new_exercise_if(true);
    state_.model = after;
    try {
        redraw_all();
    } catch (const Fault& fault) {
        // The shaped curve cannot be drawn (an overflow far out): the last one comes back.
        state_.model = before;
        handle([this] { redraw_all(); });
        if (say) report_fault(fault);
        return false;
    }
    return true;
}

void Program::begin_shape_drag(int k)
{
    Shaping& h = state_.shaping;
    h.held = true;
    h.held_lo = state_.scales.i_lo;
    h.held_hi = state_.scales.i_hi;
    drag_start_ = state_.model;
    drag_handle_ = k;
}

Real Program::shape_drag_current(double rows) const
{
    const Shaping& h = state_.shaping;
    const Real per_row = (h.held_hi - h.held_lo) / 320.0L;
    return i_of_u(drag_start_, shape_voltage(drag_start_, drag_handle_)) - Real((long double)rows) * per_row;
}

bool Program::drag_shape(double rows)
{
    if (!state_.shaping.held) return false;
    try {
        apply_shape(drag_handle_, shape_drag_current(rows), false);
    } catch (const Fault&) {  // a current beyond the range of numbers: the last curve stays
    }
    shell_.show_picture_later();
    return !same_values(drag_start_, state_.model);
}

bool Program::end_shape_drag(double rows)
{
    if (!state_.shaping.held) return false;
    std::optional<Real> i;
    try {
        i = shape_drag_current(rows);
    } catch (const Fault&) {
    }
    state_.shaping.held = false;  // the redraw that takes the last position rescales
    const Params last = state_.model;
    if (!i || !apply_shape(drag_handle_, *i, false)) {
        // Refused where the pointer was let go: the curve as it was before the drag, and why.
        const std::optional<ShapeResult> result = i ? std::optional(shaped_model(state_.model, drag_handle_, *i)) : std::nullopt;
        state_.model = drag_start_;
        handle([this] { redraw_all(); });
        if (const auto* refused = result ? std::get_if<ShapeRefusal>(&*result) : nullptr)
            shell_.show_box(BoxIcon::error, texts::box_error_title, shape_refusal_message(*refused));
        return false;
    }
    if (same_values(last, state_.model))
        handle([this] { redraw_all(); });  // the position of the last move, rescaled
    else
        shell_.show_picture_later();
    if (same_values(drag_start_, state_.model)) return false;
    record_shape_step(drag_start_);
    return true;
}

bool Program::step_shape(int k, int direction, bool large)
{
    if (k < 0 || k >= shape_handle_count) return false;
    const Params before = state_.model;
    Real i;
    try {
        i = i_of_u(before, shape_voltage(before, k)) + (direction > 0 ? 1 : -1) * shape_key_step(state_, large);
    } catch (const Fault& fault) {
        report_fault(fault);
        return false;
    }
    const bool taken = apply_shape(k, i, true);
    shell_.show_picture_later();
    if (!taken || same_values(before, state_.model)) return false;
    record_shape_step(before);
    return true;
}

void Program::record_shape_step(const Params& before)
{
    // Steps before a change of another kind are no longer the way back.
    if (!shape_history_.empty() && !same_values(shape_history_.back().after, before)) shape_history_.clear();
    shape_history_.push_back({before, state_.model});
}

bool Program::can_undo_shape() const
{
    return !shape_history_.empty() && same_values(shape_history_.back().after, state_.model);
}

bool Program::undo_shape()
{
    if (!can_undo_shape()) {
        shape_history_.clear();
        return false;
    }
    state_.model = shape_history_.back().before;
    shape_history_.pop_back();
    new_exercise_if(true);
    handle([this] { redraw_all(); });
    return true;
}

std::optional<std::string> Program::step_text(Field field, std::string_view text, int direction, bool large)
{
    return step_entry(field, text, direction, large);
}

namespace {

// A state read whose whole picture would fault (U1 = 1E4000 overflows the RMS value) is refused
// as a whole, like a bad value: taken, it would leave a broken picture and fields never written.
// The trial draws on a canvas that shows nothing.
ScenarioRead drawable(ScenarioRead read, const ProgramState& now, Canvas& canvas)
{
    const auto* scenario = std::get_if<Scenario>(&read);
    if (!scenario) return read;
    ProgramState trial = now;
    HiddenCanvas scratch(canvas);
    try {
        apply_scenario(*scenario, trial);  // the reference's analysis can fault as well
        draw_picture(scratch, trial);
    } catch (const Fault& fault) {
        return ScenarioRefusal{{}, filled(texts::scenario_state_faults, {fault_message(fault.kind())}), false};
    }
    return read;
}

}  // namespace

bool Program::open_scenario(std::string_view file_name, const ScenarioRead& given)
{
    const ScenarioRead read = drawable(given, state_, canvas_);
    if (const auto* refusal = std::get_if<ScenarioRefusal>(&read)) {
        shell_.show_box(BoxIcon::error, texts::box_error_title, scenario_refusal_message(file_name, *refusal));
        return false;
    }
    load_scenario(std::get<Scenario>(read));
    return true;
}

bool Program::open_link(const LinkRead& read, LinkOpening when)
{
    const ScenarioRead state = drawable(exercise::state_of_link(read), state_, canvas_);
    if (const auto* refusal = std::get_if<ScenarioRefusal>(&state)) {
        const bool at_start = when == LinkOpening::at_start;
        shell_.show_box(BoxIcon::error, refusal->fault ? texts::application_title : texts::box_error_title,
                        link_refusal_message(*refusal, at_start ? texts::link_refused_head : texts::link_refused_kept));
        if (at_start) load_scenario(Scenario{});
        return false;
    }
    load_scenario(std::get<Scenario>(state));
    if (read.options.exercise && !state_.teaching.on) toggle_teaching();
    return true;
}

ConstructionScript Program::construction() const
{
    // The script starts from the state the picture left on the canvas (the markers use its brush).
    ScriptRecorder recorder(canvas_);
    const CanvasState& s = canvas_.state();
    recorder.set_tools(s);
    recorder.MoveTo(s.x, s.y);
    recorder.clear_log();
    ConstructionScript script;
    try {
        run_construction(recorder, state_, [&recorder](int ms) { recorder.record_pause(ms); });
    } catch (const Fault& fault) {
        script.fault = fault;
    }
    script.ops = recorder.ops();
    script.end = recorder.state();
    return script;
}

void Program::draw_instant(Canvas& canvas, int offset, const InstantRoom& room) const
{
    draw_instant_at(canvas, state_, offset, room);
}

void Program::draw_spectrum(Canvas& canvas, bool db) const { lumira::draw_spectrum(canvas, state_, {db}); }

namespace {

std::optional<ComparedState> compared(const ProgramState& state)
{
    if (!state.reference) return std::nullopt;
    return ComparedState{state.reference->model, state.reference->drive_item};
}

}  // namespace

std::string Program::values_text() const { return lumira::values_text(state_.model, state_.drive_item, compared(state_)); }

std::string Program::values_csv(CsvForm form) const
{
    return samples_csv(state_.model, state_.drive_item, default_sample_count, form, compared(state_));
}

std::string Program::values_json() const
{
    // The object of lumira-cli analyse --json, with the state it came from.
    return analysis_json(state_.model, state_.drive_item, scenario_text(), format_shortest, compared(state_));
}

std::string Program::scenario_text() const { return lumira::scenario_text(scenario_of(state_)); }

void draw_picture(Canvas& canvas, ProgramState& state)
{
    SilentShell shell;
    redraw_sequence(canvas, state, shell);
}

}  // namespace lumira
