// Random use of the window: ten thousand clicks, texts and keys from a new seed in every run,
// printed, and the fixed seed of earlier runs for a shorter while. LUMIRA_MONKEY_SEED replays a
// run, LUMIRA_MONKEY_ACTIONS lengthens it. What must hold after every single action:
// - the window answers: no construction left running, no box left open;
// - the model stays inside the ranges the entry admits;
// - a field the user has not edited since the last rewrite shows the model's value, and after
//   an action that ends in a complete redraw every field does;
// - an action changes only what it may: one check changes at most the field it leaves, a refused
//   text changes nothing and leaves its field focused with the text, a toggle flips one flag;
// - the construction changes nothing while it runs, also when input arrives meanwhile.
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "program/program.h"
#include "diagrams/recording_canvas.h"
#include "form_fixture.h"
#include "model/number_format.h"
#include "language/texts.h"
#include "state_snapshot.h"
#include "window/form/message_boxes.h"
#include "language/entry_refusal.h"
#include "language/fault_text.h"

namespace lumira {
namespace {

using test::all_fields;
using test::field_name;
using test::Snapshot;

constexpr std::uint64_t fixed_seed = 0x5EED2026;
constexpr long default_actions = 10000;
constexpr long fixed_seed_actions = 2000;

std::uint64_t env_number(const char* name, std::uint64_t fallback)
{
    const char* s = std::getenv(name);
    if (!s || !*s) return fallback;
    return std::strtoull(s, nullptr, 0);
}

QString shown_value(Real v) { return QString::fromStdString(" " + format_e5_typed(v)); }

// Texts a user might type: everyday numbers, fractions, commas, blanks, the edges of the ranges,
// exponents beyond the extended range, letters and characters outside ASCII.
const char* const special_texts[] = {
    "",       " ",          ".",       "E5",           "1e",          "-",        "+",       "5/0",
    "0/0",    "1e4000/1e-4000", "1e5000", "-1e5000",   "2e-5000",     "1e2467",   "1e1000",  "1e300",
    "1e10",   "-1e10",      "1.0000001e10", "1e-10",   "-1e-10",      "9.9e-11",  "0",       "-0",
    "ä",      "µ",          "1,5",     "1:4",          "-3/4",        "1/2/4",    "  7",     "7 ",
    "1e+5",   "0x10",       "inf",     "nan",          "1/3",         " 2.0000E+000", "€",   "½",
    "3:0",    "1e-4950",    ",",       "/",            ":",           "1/",       "/2",      "äöü/ß",
};

class Monkey {
public:
    Monkey(std::uint64_t seed, long actions) : rng_(seed), seed_(seed), actions_(actions) {}

    void run()
    {
        make({});
        for (step_ = 1; step_ <= actions_ && !failed_; ++step_) {
            Action a = plan_.empty() ? random_action() : take_planned();
            perform_and_check(a);
        }
        form_.reset();
    }

    long steps_done() const { return step_ - 1; }
    const std::vector<long>& counts() const { return counts_; }
    std::size_t boxes_seen() const { return boxes_seen_; }
    long redraws_checked() const { return redraws_checked_; }
    long refusals_checked() const { return refusals_checked_; }

private:
    enum Kind { toggle, radio, click_field, type, enter, tab, backtab, edit_key, construction, quit, kinds };

    struct Action {
        Action(Kind k, int a = 0, QString t = {}, bool p = false) : kind(k), arg(a), text(std::move(t)), post(p) {}
        Kind kind;
        int arg;      // button, item, field, key or typing mode
        QString text;  // for type
        bool post;     // for construction: input arrives during the run
    };

    // ------------------------------------------------------------------ randomness

    std::uint64_t next() { return rng_(); }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    std::string random_number()
    {
        std::string s;
        if (chance(10)) s += ' ';
        const int sign = below(10);
        if (sign < 2) s += '-';
        else if (sign < 3) s += '+';
        const int digits = 1 + below(6);
        const int point = below(digits + 2);  // digits + 1: no point
        for (int i = 0; i < digits; ++i) {
            if (i == point) s += '.';
            s += char('0' + below(10));
        }
        if (point == digits) s += '.';
        if (chance(45)) {
            s += chance(50) ? 'e' : 'E';
            if (chance(40)) s += chance(70) ? '-' : '+';
            static const int far[] = {10, 11, 300, 1000, 1300, 2467, 4931, 4932, 4933, 4950, 5000};
            s += std::to_string(chance(80) ? below(16) : far[below(std::size(far))]);
        }
        return s;
    }

    QString random_text()
    {
        const int pick = below(100);
        if (pick < 30) return QString::fromUtf8(special_texts[below(std::size(special_texts))]);
        if (pick < 75) {
            std::string s = random_number();
            if (chance(20)) std::replace(s.begin(), s.end(), '.', ',');
            return QString::fromStdString(s);
        }
        if (pick < 90) return QString::fromStdString(random_number() + (chance(50) ? "/" : ":") + random_number());
        static const char* const junk[] = {"1", "0", "e", "E", "+", "-", ".", ",", "/", ":", " ", "x", "ä", "µ", "9"};
        QString s;
        for (int n = 1 + below(8); n > 0; --n) s += QString::fromUtf8(junk[below(std::size(junk))]);
        return s;
    }

    Action random_action()
    {
        const int r = below(1000);
        if (r < 130) return {toggle, below(4)};
        if (r < 190) return {radio, below(2)};
        if (r < 310) return {click_field, below(7)};
        if (r < 590) return {type, below(3), random_text()};
        if (r < 730) return {enter};
        if (r < 800) return {tab};
        if (r < 840) return {backtab};
        if (r < 900) return {edit_key, below(8)};
        if (r < 910) return {construction, 0, {}, chance(50)};
        if (r < 914) return {quit};
        if (r < 922) {  // all coefficients zero, one field after the other
            for (Field f : {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4}) {
                plan_.push_back({click_field, int(f)});
                plan_.push_back({type, 0, chance(50) ? "0" : "-0"});
                plan_.push_back({enter});
            }
            return take_planned();
        }
        if (r < 930) {  // the smallest amplitude, either sign
            static const char* const tiny[] = {"1e-10", "-1e-10", "1.0000E-010", "1e-10/1"};
            plan_.push_back({click_field, int(Field::u1)});
            plan_.push_back({type, 0, tiny[below(std::size(tiny))]});
            plan_.push_back({enter});
            return take_planned();
        }
        return {type, below(3), random_text()};
    }

    Action take_planned()
    {
        Action a = plan_.front();
        plan_.erase(plan_.begin());
        return a;
    }

    // ------------------------------------------------------------------ the window

    void make(const ProgramState& initial)
    {
        boxes_.shown.clear();
        form_.reset();
        FormServices services;
        services.boxes = &boxes_;
        services.screen = ScreenInfo{};
        form_ = std::make_unique<MainWindow>(services, initial);
        form_->set_pause([this](int) { on_pause(); });
        form_->activateWindow();
        if (!QTest::qWaitForWindowActive(form_.get())) fail("the new window did not become active");
        toggles_ = {button("B_invertieren"), button("B_sw"), button("B_y"), button("B_kl")};
        items_ = form_->findChild<QGroupBox*>("rg_x")->findChildren<QRadioButton*>();
        // Each run, also one replayed after another, starts its own count of pauses.
        QObject::connect(button("B_linien"), &QPushButton::pressed, [this] { pauses_ = 0; });
    }

    QPushButton* button(const char* name) { return form_->findChild<QPushButton*>(QLatin1String(name)); }
    EntryField& field(Field f) { return form_->entry(f); }
    static EntryField* focused_field() { return dynamic_cast<EntryField*>(QApplication::focusWidget()); }
    QWidget* key_target() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w : form_.get();
    }

    static std::string name_of(const QWidget* w) { return w ? w->objectName().toStdString() : "none"; }

    std::string describe(const Action& a) const
    {
        static const char* const toggle_names[] = {"B_invertieren", "B_sw", "B_y", "B_kl"};
        static const char* const key_names[] = {"Backspace", "Delete", "Home", "End", "Left", "Space", "Escape", "a"};
        static const char* const modes[] = {"replace", "insert", "keys"};
        std::ostringstream o;
        switch (a.kind) {
        case toggle: o << "click " << toggle_names[a.arg]; break;
        case radio: o << "click item " << a.arg; break;
        case click_field: o << "click E_" << field_name(Field(a.arg)); break;
        case type: o << "type (" << modes[a.arg] << ") \"" << a.text.toStdString() << '"'; break;
        case enter: o << "Enter"; break;
        case tab: o << "Tab"; break;
        case backtab: o << "Backtab"; break;
        case edit_key: o << "key " << key_names[a.arg]; break;
        case construction: o << "construction" << (a.post ? " with input during it" : ""); break;
        case quit: o << "click Bende"; break;
        case kinds: break;
        }
        o << "  [focus " << name_of(QApplication::focusWidget()) << "]";
        return o.str();
    }

    // ------------------------------------------------------------------ actions

    void perform(const Action& a)
    {
        switch (a.kind) {
        case toggle:
            if (toggles_[a.arg]->isVisible()) QTest::mouseClick(toggles_[a.arg], Qt::LeftButton);
            break;
        case radio: QTest::mouseClick(items_[a.arg], Qt::LeftButton); break;
        case click_field: QTest::mouseClick(&field(Field(a.arg)), Qt::LeftButton); break;
        case type: type_text(a); break;
        case enter: QTest::keyClick(key_target(), chance(80) ? Qt::Key_Return : Qt::Key_Enter); break;
        case tab: QTest::keyClick(key_target(), Qt::Key_Tab); break;
        case backtab:
            if (chance(50)) QTest::keyClick(key_target(), Qt::Key_Backtab, Qt::ShiftModifier);
            else QTest::keyClick(key_target(), Qt::Key_Tab, Qt::ShiftModifier);
            break;
        case edit_key: {
            static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End,
                                           Qt::Key_Left,      Qt::Key_Space,  Qt::Key_Escape, Qt::Key_A};
            QTest::keyClick(key_target(), keys[a.arg]);
            break;
        }
        case construction:
            post_during_run_ = a.post;
            QTest::mouseClick(button("B_linien"), Qt::LeftButton);
            post_during_run_ = false;  // a press that left a refused field started no run
            break;
        case quit: QTest::mouseClick(button("Bende"), Qt::LeftButton); break;
        case kinds: break;
        }
        QCoreApplication::processEvents();  // replayed input, requests to close, paints
    }

    void type_text(const Action& a)
    {
        bool ascii = true;
        for (QChar c : a.text) ascii &= c.unicode() < 128;
        EntryField* f = focused_field();
        if (f && a.arg == 0) {
            f->selectAll();
            f->insert(a.text);
        } else if (f && (a.arg == 1 || !ascii)) {
            f->insert(a.text);
        } else if (ascii) {
            // keyClicks cannot type outside ASCII; into a button a blank is a click
            QTest::keyClicks(key_target(), a.text);
        }
    }

    // The construction's pause: no waiting; the state must not move while it runs.
    // Leaving a field for the button checks it first, so the run's state is the one of its first pause.
    void on_pause()
    {
        if (pauses_++ == 0) {
            run_start_ = Snapshot::of(form_->state());
            for (Field f : all_fields) run_texts_[int(f)] = field(f).text();
        }
        if (!(Snapshot::of(form_->state()) == run_start_))
            fail("the state changed during the construction: " + Snapshot::of(form_->state()).describe() +
                 "; at its start: " + run_start_.describe());
        for (Field f : all_fields)
            if (field(f).text() != run_texts_[int(f)])
                fail(std::string("E_") + field_name(f) + " changed during the construction from \"" +
                     run_texts_[int(f)].toStdString() + "\" to \"" + field(f).text().toStdString() + '"');
        if (post_during_run_) {
            post_during_run_ = false;
            for (int n = 1 + below(3); n > 0; --n) post_random_input();
            MainWindow::wait_without_input(0);  // the posted input reaches the window now, during the run
        }
    }

    void post_random_input()
    {
        switch (below(5)) {
        case 0: post_click(toggles_[below(4)]); break;
        case 1: post_click(items_[below(2)]); break;
        case 2: post_click(&field(Field(below(7)))); break;
        case 3: post_click(button(chance(50) ? "Bende" : "B_linien")); break;
        default: {
            static const std::pair<int, const char*> keys[] = {
                {Qt::Key_7, "7"}, {Qt::Key_Slash, "/"}, {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"}, {Qt::Key_X, "x"}};
            const auto& [key, text] = keys[below(std::size(keys))];
            log_.back() += std::string(" / posted key ") + (key == Qt::Key_Return ? "Enter" : key == Qt::Key_Tab ? "Tab" : text) +
                           " to " + name_of(key_target());
            test::post_key(key_target(), key, QString::fromLatin1(text));
        }
        }
    }

    void post_click(QWidget* w)
    {
        log_.back() += " / posted click on " + name_of(w);
        test::post_click(w);
    }

    // ------------------------------------------------------------------ checks

    void fail(const std::string& what)
    {
        if (failed_) return;
        failed_ = true;
        std::ostringstream o;
        o << "seed " << seed_ << " (LUMIRA_MONKEY_SEED), action #" << step_ << ": " << what << "\nlast actions:\n";
        for (const std::string& line : log_) o << "  " << line << '\n';
        ADD_FAILURE() << o.str();
    }

    void expect(bool ok, const std::string& what)
    {
        if (!ok) fail(what);
    }

    // The fields that do not show the model's value (all: also those holding an edit). A window
    // whose first redraw failed before the fields has never written them: they stay empty.
    std::string fields_against_model(bool all) const
    {
        std::string bad;
        for (Field f : all_fields) {
            const EntryField& e = form_->entry(f);
            if (!all && e.isModified()) continue;
            if (!all && fields_unwritten_ && e.text().isEmpty()) continue;
            const QString want = shown_value(test::value_of(form_->state().model, f));
            if (e.text() != want || (all && e.isModified()))
                bad += std::string(" E_") + field_name(f) + " shows \"" + e.text().toStdString() + "\" for \"" +
                       want.toStdString() + "\"" + (e.isModified() ? " (edited)" : "");
        }
        return bad;
    }

    // What leaving field f holding `typed` must do, as the entry's own check of the text says:
    // store exactly its value, or report its refusal once and keep model, focus and text, or
    // report the fault of its division and store nothing. `also` may change on the way.
    void judge_leaving(Field f, const QString& typed, const std::vector<test::ShownBox>& boxes,
                       const std::vector<Field>& changed, const Params& m, std::optional<Field> also)
    {
        const std::string text = typed.toStdString();
        std::optional<EntryResult> result;
        std::string fault;
        try {
            result = check_entry(f, text);
        } catch (const Fault& e) {
            fault = fault_report(e);
        }
        auto nothing_stored = [&](const char* what) {
            for (Field c : changed) expect(c == also, std::string(what) + " changed model value " + field_name(c));
        };
        if (!result) {
            nothing_stored("a faulting fraction");
            expect(boxes.size() == 1 && boxes[0].title == test::qs(texts::application_title) &&
                       boxes[0].text == box_text(fault),
                   "the division fault of \"" + text + "\" was not reported once as " + fault);
            expect(QApplication::focusWidget() == &field(f),
                   "after a division fault the focus is on " + name_of(QApplication::focusWidget()));
            expect(field(f).text() == typed, "a division fault changed the typed text");
        } else if (const auto* refused = std::get_if<Refused>(&*result)) {
            ++refusals_checked_;
            expect(boxes.size() == 1 && boxes[0].title == test::qs(texts::box_error_title) &&
                       boxes[0].text == box_text(refusal_message(*refused)),
                   "the refusal of \"" + text + "\" was not reported once with its message");
            nothing_stored("a refused text");
            expect(QApplication::focusWidget() == &field(f),
                   "after a refusal the focus is on " + name_of(QApplication::focusWidget()));
            expect(field(f).text() == typed, "a refusal changed the typed text");
        } else {
            const Real want = std::get<Accepted>(*result).value;
            expect(test::same_bits(test::value_of(m, f), want),
                   std::string("E_") + field_name(f) + " accepted \"" + text + "\" as " +
                       test::show(test::value_of(m, f)) + ", not " + test::show(want));
            for (const test::ShownBox& b : boxes)
                expect(b.title == test::qs(texts::application_title), "an accepted text was refused");
        }
    }

    void perform_and_check(const Action& a)
    {
        ++counts_[a.kind];
        log_.push_back("#" + std::to_string(step_) + " " + describe(a));
        if (log_.size() > 40) log_.pop_front();

        const Snapshot before = Snapshot::of(form_->state());
        const ProgramState state_before = form_->state();
        // The field that had the focus, by its identity: a closed window takes its widgets along.
        EntryField* const focus_field = focused_field();
        const std::optional<Field> focus_f = focus_field ? std::optional(focus_field->field()) : std::nullopt;
        const QString focus_text = focus_field ? focus_field->text() : QString();
        const bool focus_on_quit = QApplication::focusWidget() == button("Bende");
        const std::size_t boxes_before = boxes_.shown.size();
        pauses_ = 0;
        const bool toggle_visible = a.kind == toggle && toggles_[a.arg]->isVisible();

        perform(a);

        std::vector<test::ShownBox> boxes(boxes_.shown.begin() + long(boxes_before), boxes_.shown.end());
        boxes_seen_ += boxes.size();
        for (const test::ShownBox& b : boxes) log_.back() += " -> box " + b.title.toStdString() + ": " + b.text.toStdString();

        expect(!form_->construction_running(), "the construction is still marked as running");
        expect(QApplication::activeModalWidget() == nullptr, "a modal window stayed open");

        // Bende, by a click or replayed after the construction, closes the window; the run goes
        // on in a new one that starts from the state the old one had.
        bool recreated = false;
        if (!form_->isVisible()) {
            // A blank typed on the focused button is a click as well.
            const bool by_quit = a.kind == quit || (a.kind == construction && a.post) ||
                                 ((a.kind == type || a.kind == edit_key) && focus_on_quit);
            expect(by_quit, "the window closed without Bende");
            const ProgramState kept = form_->state();
            make(kept);
            recreated = true;
            fields_unwritten_ = form_->entry(Field::u0).text().isEmpty();
            for (std::size_t i = 0; i < boxes_.shown.size(); ++i) {
                boxes.push_back(boxes_.shown[i]);
                log_.back() += " -> new window, box " + boxes_.shown[i].text.toStdString();
            }
            // A new window starts on the sine item; model and flags carry over.
            const Snapshot now = Snapshot::of(form_->state()), was = Snapshot::of(kept);
            expect(now.changed_fields(was).empty() && now.same_flags(was) && now.drive_item == 0,
                   "the new window did not take over the state: " + now.describe());
        }
        const Snapshot after = Snapshot::of(form_->state());
        const Params& m = after.model;

        // Only values the entry admits ever reach the model.
        for (Field f : all_fields) {
            const Real v = test::value_of(m, f);
            const bool ok = f == Field::u1 ? abs(v) >= Real(1e-10L) : (v >= Real(-1e10L) && v <= Real(1e10L));
            expect(ok, std::string("model value ") + field_name(f) + " = " + test::show(v) + " outside its range");
        }

        // A field not edited since it was last written shows the model.
        if (std::string bad = fields_against_model(false); !bad.empty())
            fail("unedited field differs from the model:" + bad);

        const std::vector<Field> changed = after.changed_fields(before);
        auto only_changed = [&](std::initializer_list<std::optional<Field>> checked) {
            for (Field f : changed) {
                bool allowed = false;
                for (const std::optional<Field>& e : checked) allowed |= e == f;
                expect(allowed, std::string("model value ") + field_name(f) + " changed from " +
                                    test::show(test::value_of(before.model, f)) + " to " +
                                    test::show(test::value_of(m, f)) + " though its field was not left");
            }
        };

        const bool left_field = focus_field && !recreated && (a.kind == enter || a.kind == tab || a.kind == backtab);
        // A press on another control leaves the focused field; when its text is refused or its
        // division faults the press ends there, and the control does not act.
        const bool press_refused = [&] {
            if (!focus_field || recreated) return false;
            if (a.kind != toggle && a.kind != radio && a.kind != click_field && a.kind != quit &&
                a.kind != construction)
                return false;
            if (a.kind == click_field && focus_f == Field(a.arg)) return false;
            try {
                const EntryResult r = check_entry(*focus_f, focus_text.toStdString());
                if (std::holds_alternative<Refused>(r)) return true;
                // An accepted text whose redraw faults ends the press as well.
                ProgramState s = state_before;
                parameter_of(s.model, *focus_f) = std::get<Accepted>(r).value;
                RecordingCanvas canvas;
                draw_picture(canvas, s);
                return false;
            } catch (const Fault&) {
                return true;
            }
        }();
        bool complete_redraw_expected = false;
        if (press_refused && (a.kind != toggle || toggle_visible)) {
            judge_leaving(*focus_f, focus_text, boxes, changed, m, {});
            expect(after.same_flags(before) && after.drive_item == before.drive_item,
                   "a press that left a refused field acted on its control");
            expect(pauses_ == 0, "a press that left a refused field started the construction");
        } else switch (a.kind) {
        case toggle: {
            if (!toggle_visible) {  // a hidden button takes no click (B_sw in the colour mode)
                expect(after == before && boxes.empty(), "a click on a hidden button did something");
                break;
            }
            only_changed({focus_f});
            const bool flips[] = {before.flags.inverted != after.flags.inverted,
                                  before.flags.colour_mode != after.flags.colour_mode,
                                  before.flags.show_i_curve != after.flags.show_i_curve,
                                  before.flags.show_char_curve != after.flags.show_char_curve};
            for (int i = 0; i < 4; ++i)
                expect(flips[i] == (i == a.arg), "toggle " + std::to_string(a.arg) + " flipped flag " + std::to_string(i) +
                                                     " = " + std::to_string(flips[i]));
            expect(after.drive_item == before.drive_item, "a toggle changed the drive");
            complete_redraw_expected = true;
            break;
        }
        case radio:
            only_changed({focus_f});
            expect(after.drive_item == a.arg, "the drive is " + std::to_string(after.drive_item) + " after item " +
                                                  std::to_string(a.arg) + " was clicked");
            expect(after.same_flags(before), "the drive item changed a flag");
            complete_redraw_expected = true;
            break;
        case click_field: {
            const Field g = Field(a.arg);
            const std::optional<Field> next = g == Field::c4 ? std::nullopt : std::optional(Field(int(g) + 1));
            only_changed({focus_f, g, next});
            expect(after.same_flags(before) && after.drive_item == before.drive_item, "a field click changed flags or drive");
            // A click into the focused field leaves it and comes back: one check of its text,
            // and on the way back one of the next field as it shows.
            if (focus_f == g && !recreated) judge_leaving(g, focus_text, boxes, changed, m, next);
            complete_redraw_expected = true;
            break;
        }
        case enter:
        case tab:
        case backtab:
            only_changed({focus_f});
            expect(after.same_flags(before) && after.drive_item == before.drive_item, "a key in a field changed flags or drive");
            if (left_field) {
                expect(boxes.size() <= 1, "leaving one field reported " + std::to_string(boxes.size()) + " errors");
                judge_leaving(*focus_f, focus_text, boxes, changed, m, {});
                complete_redraw_expected = true;
            }
            break;
        case type:
        case edit_key:
            // Typing is only text until the field is left: nothing is checked. (A blank typed
            // into a focused button clicks it.)
            if (focus_field) {
                expect(changed.empty(), "typing changed the model");
                expect(after.same_flags(before) && after.drive_item == before.drive_item, "typing changed flags or drive");
            }
            break;
        case construction:
            // Replayed input may do anything a user may; without it, only the field left for
            // the button was checked.
            if (!a.post) {
                only_changed({focus_f});
                expect(pauses_ == 0 || after == run_start_, "the construction changed the state: " + after.describe());
                expect(after.same_flags(before) && after.drive_item == before.drive_item,
                       "the construction changed flags or drive");
                expect(pauses_ > 0 || !boxes.empty(), "the construction neither paused nor reported an error");
            }
            break;
        case quit:
            expect(recreated, "Bende did not close the window");
            only_changed({focus_f});
            expect(after.same_flags(before), "Bende changed flags");
            complete_redraw_expected = true;
            break;
        case kinds: break;
        }

        // An action that ends in a redraw and reported nothing leaves every field showing the model.
        if (complete_redraw_expected && boxes.empty()) {
            ++redraws_checked_;
            fields_unwritten_ = false;
            if (std::string bad = fields_against_model(true); !bad.empty())
                fail("after a complete redraw a field differs from the model:" + bad);
        }
    }

    std::mt19937_64 rng_;
    std::uint64_t seed_;
    long actions_;
    long step_ = 0;
    bool failed_ = false;
    std::deque<std::string> log_;
    std::vector<Action> plan_;
    std::vector<long> counts_ = std::vector<long>(kinds, 0);
    std::size_t boxes_seen_ = 0;
    bool fields_unwritten_ = false;  // no redraw of this window reached the fields yet
    long redraws_checked_ = 0;   // actions after which every field was compared with the model
    long refusals_checked_ = 0;  // refusals whose model, focus and text were compared

    test::RecordingBoxes boxes_;
    std::unique_ptr<MainWindow> form_;
    std::array<QPushButton*, 4> toggles_{};
    QList<QRadioButton*> items_;

    bool post_during_run_ = false;
    int pauses_ = 0;
    Snapshot run_start_;
    std::array<QString, 7> run_texts_;
};

// LUMIRA_MONKEY_SEED when it is given, else a seed never used before.
std::uint64_t run_seed()
{
    std::random_device device;
    const std::uint64_t fresh = (std::uint64_t(device()) << 32) ^ device();
    return env_number("LUMIRA_MONKEY_SEED", fresh);
}

void check_random_use(std::uint64_t seed, long actions)
{
    std::cout << "monkey seed " << seed << ", " << actions << " actions\n";
    SCOPED_TRACE("monkey seed " + std::to_string(seed) + "; LUMIRA_MONKEY_SEED=" + std::to_string(seed) + " replays it");
    Monkey monkey(seed, actions);
    monkey.run();
    if (!::testing::Test::HasFailure()) {
        EXPECT_EQ(monkey.steps_done(), actions);
    }
    std::cout << "actions per kind (toggle radio field type enter tab backtab key construction quit):";
    for (long n : monkey.counts()) std::cout << ' ' << n;
    std::cout << "; boxes answered: " << monkey.boxes_seen() << "; complete redraws compared: "
              << monkey.redraws_checked() << "; refusals compared: " << monkey.refusals_checked() << '\n';
    // A run that never reached the error paths or never compared a whole redraw would prove little.
    EXPECT_GT(monkey.boxes_seen(), std::size_t(actions / 100));
    EXPECT_GT(monkey.redraws_checked(), actions / 10);
    EXPECT_GT(monkey.refusals_checked(), actions / 200);
}

// A new seed in every run finds what a fixed one never reaches.
TEST(Monkey, RandomUseKeepsWindowModelAndFieldsConsistent)
{
    check_random_use(run_seed(), long(env_number("LUMIRA_MONKEY_ACTIONS", default_actions)));
}

// The seed of earlier runs, shorter: what it found once stays found.
TEST(Monkey, TheFixedSeedStillHolds)
{
    check_random_use(fixed_seed, fixed_seed_actions);
}

}  // namespace
}  // namespace lumira
