// The main window MainWindow with its one instance Form1: the controls, the full redraw cycle,
// the display toggles, the checked entry, the construction and the one general error report.
//
// The picture lives in a client-area image that the canvas draws into; paintEvent only copies
// it, so a repaint asked for by the system shows the picture, not a blank area.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "window/commands/commands.h"
#include "diagrams/construction.h"
#include "diagrams/state.h"
#include "window/form/entry_field.h"
#include "window/form/message_boxes.h"
#include "files/atomic_file.h"
#include "program/entry_focus.h"
#include "program/held_input.h"
#include "program/program.h"
#include "model/entry_check.h"
#include "model/fault.h"
#include "program/startup.h"
#include "devices/raster/raster_canvas.h"
#include "window/view/view_places.h"
#include "window/view/window_picture.h"

class QButtonGroup;
class QEvent;
class QEventLoop;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace lumira {

class FormAccess;
class InstantOverlay;
class ShapeEditor;
class MainWindow;
struct Example;

// Thrown from a pause of the construction when the user stops it; ends the run, no fault.
struct ConstructionStopped {};

// What the window takes from outside; tests replace each part.
struct FormServices {
    MessageBoxes* boxes = nullptr;     // null: real message boxes
    std::optional<ScreenInfo> screen;  // empty: the primary screen
    bool on_screen = true;             // false: a window that is shown but never reaches the screen
    double zoom = 1.0;                 // the zoom the window starts at (a view setting only)
    int zoom_asked = 0;                // percent asked for where `zoom` is less because it did not fit
};

class MainWindow final : public QWidget, private Shell {
    Q_OBJECT

public:
    // Builds the controls and runs create_form: notes, caption, size, placement, show,
    // item 0, first redraw. `initial` is the model and the flags the run starts from.
    explicit MainWindow(FormServices services = {}, ProgramState initial = {});
    ~MainWindow() override;

    // Handlers, as the controls call them.
    void BendeClick();
    void invertieren_click();
    void x_click();
    void B_linienClick();
    void B_swClick();
    void B_yClick();
    void B_klClick();
    void e_click(EntryField& field);
    void e_exit(EntryField& field, Qt::FocusReason reason);
    bool e_key(EntryField& field, int key);  // true: the key was consumed
    void move_focus(entry_focus::Move move);  // along the tab order, as the fields' rules say
    // Up (direction > 0) or Down in a field, large with Shift: the stepped value goes through
    // the field's check like a typed one and redraws; a step out of range does nothing.
    void e_step(EntryField& field, int direction, bool large);
    // Sets the seven values of an example (each through the entry check) and its drive, redraws.
    void choose_example(const Example& example);

    // The full redraw cycle, and the check of a field's text.
    void redraw_all();
    void check_input(EntryField& field);

    // Selects item 0 (sine) or 1 (cosine) of the radio group as a click does.
    void select_drive(int item);
    // One error box ("Fehler") with this text, as a refused entry shows it.
    void show_error(const QString& text);

    // Replaces the waiting between the strokes of the construction (tests: no waiting).
    void set_pause(Pause pause) { pause_ = std::move(pause); }
    // Waits ms milliseconds, keeps the window painted and answering, leaves user input queued.
    static void wait_without_input(int ms);

    const ProgramState& state() const { return program_->state(); }
    // The program core this window is a shell of.
    Program& program() { return *program_; }
    const QImage& picture() const { return canvas_->image(); }
    // The picture with its display list and view (zoom, device pixel ratio).
    WindowPicture& picture_canvas() { return *canvas_; }
    EntryField& entry(Field f) const { return *entries_[std::size_t(f)]; }
    bool construction_running() const { return constructing_; }
    // A modal message box over the window, as the window's own messages are shown.
    void show_message(BoxIcon icon, std::string_view title, const QString& text) { show_box_text(icon, title, text); }
    // Asks in a box over the window whether a write-protected file may be replaced, for the
    // window's saves (lumira-render's window, whose boxes no one answers, refuses).
    ReplaceReadOnly read_only_question();
    // Escape during the construction: it ends at its next pause and the input held so far is dropped.
    void stop_construction();
    // The construction that follows the mouse; paintEvent shows it over the picture.
    InstantOverlay& overlay() const { return *overlay_; }
    // "Kennlinie formen" (F9): the handles' mouse and keys.
    ShapeEditor& shaper() const { return *shaper_; }
    // Counts the changes of the picture; an overlay drawn on an older picture is not shown.
    unsigned picture_generation() const { return picture_generation_; }
    // The commands of the context menu, the keys and the help window.
    const Commands& commands() const { return commands_; }
    // Opens the context menu of those commands at a point of the screen (the mouse's, or the
    // focused control's for Shift+F10 and the menu key); not during the construction.
    void open_menu(QPoint global);
    // Where a menu opened by the keyboard stands: at the focused control, as the menu key puts
    // a control's own menu (a field's at its cursor), else at the picture's centre.
    QPoint keyboard_menu_point() const;
    // The picture, the spectrum and the results for assistive technology.
    FormAccess& access() const { return *access_; }

    // The texts of the controls, the menu, the help and the picture in the language chosen now
    // (language_commands.h switches); nothing else changes. Not during the construction.
    void retranslate();

    // The zoom's memory of this window.
    ViewPlaces& view_places() { return view_places_; }

signals:
    // After every completed redraw (true) and when the picture is left incomplete by a refused
    // entry or a fault (false); the spectrum window, the overlay and the toggles' descriptions
    // follow the picture so.
    void picture_done(bool complete);
    // After a switch of language, for the windows that show texts of their own.
    void language_changed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void create_form();
    void build_controls();
    int drive_item() const;
    void show_box_text(BoxIcon icon, std::string_view title, const QString& text);

    // The shell the program core draws and asks through.
    void show_box(BoxIcon icon, std::string_view title, std::string_view text) override;
    void set_field_text(Field field, std::string_view text) override;
    void set_drive_text(int item, std::string_view text) override;
    void check_drive(int item) override;
    void apply_colours(const Colours& colours) override;
    void show_picture_now() override;
    void show_picture_later() override;
    void picture_changed(bool complete) override;
    void pause(int ms);
    void replay_deferred_input();
        void swallow_current_press();
    void end_swallowing_press();

    // Runs a handler body; a Fault abandons it, keeps what was drawn and is reported.
    template <class F>
    void handle(F&& body)
    {
        program_->handle(std::forward<F>(body));
    }

    FormServices services_;
    Commands commands_;
    QtMessageBoxes real_boxes_;
    std::unique_ptr<WindowPicture> canvas_;
    std::unique_ptr<Program> program_;
    Pause pause_;

    QGroupBox* rg_x_ = nullptr;
    std::array<QRadioButton*, 2> rg_items_{};
    QButtonGroup* rg_group_ = nullptr;
    QPushButton* Bende_ = nullptr;
    QPushButton* B_invertieren_ = nullptr;
    QPushButton* B_linien_ = nullptr;
    QPushButton* B_sw_ = nullptr;
    QPushButton* B_y_ = nullptr;
    std::array<EntryField*, 7> entries_{};  // E_u0, E_u1, E_c0 … E_c4
    QPushButton* B_kl_ = nullptr;

    // Re-entrancy guards: a message box takes the focus, and a focus change inside a check
    // makes other fields lose it; none of that may start another check.
    bool checking_ = false;
    int boxes_open_ = 0;
    bool constructing_ = false;
    bool swallowing_press_ = false;  // the mouse press that left a refused field is dropped
    QEventLoop* pause_loop_ = nullptr;  // the running pause of the construction, ended early by a stop
    unsigned picture_generation_ = 0;
    ViewPlaces view_places_;
    std::unique_ptr<InstantOverlay> overlay_;
    std::unique_ptr<ShapeEditor> shaper_;
    FormAccess* access_ = nullptr;
    // Input and close requests (null event) that came during the construction, in order; stopped
    // by Escape or a close.
    HeldInput<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_input_;
};

// Whether the primary screen's horizontal logical resolution is exactly 96 dots per inch.
bool is_96_dpi();

// The one main window of the program (null before it exists and after it is gone).
inline MainWindow* Form1 = nullptr;

}  // namespace lumira
