// The window "Spektrum und Oberschwingungen von i ( t )": the spectrum picture of the main
// window's state, drawn anew after every completed redraw; after a refused entry or a fault it
// keeps the last good picture, greyed. It can be made larger (the picture laid out for its size)
// and zoomed like the main window (Ctrl++, Ctrl+−, Ctrl+0: texts and lines drawn at scale).
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

#include "diagrams/colours.h"
#include "files/atomic_file.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/spectrum.h"
#include "diagrams/state.h"
#include "program/spectrum_view.h"
#include "window/commands/commands.h"
#include "window/export/picture_export.h"

class QPrinter;

namespace lumira {

class MainWindow;
class PictureAccess;

// The spectrum picture of a state laid out for size, drawn at scale (round(size · scale) pixels,
// Format_RGB32): at scale 1 by the raster canvas, else by the painter canvas. A fault propagates
// (the window keeps its old picture then; the renderer writes what was drawn).
QImage render_spectrum(const ProgramState& state, QImage* partial = nullptr, const SpectrumOptions& options = {},
                       SpectrumSize size = {}, double scale = 1.0);

// The spectrum picture for the model, drive and display flags of `state` (its colour slots set
// from the flags), as the command-line renderer wants it: a fault's message goes to `messages`
// ("Gleitkommaüberlauf.") and the picture is then the part drawn before it.
QImage render_spectrum_view(const ProgramState& state, QStringList* messages, const SpectrumOptions& options = {},
                            SpectrumSize size = {}, double scale = 1.0);

// Writes the spectrum picture of `state` (colour slots set from its flags) to path, by the
// extension: PNG at scale 1 (the raster canvas, the window's pixels) or 2 … 4, SVG or PDF (the
// painter canvas, texts as text), laid out for size. A fault's message goes to `messages` and the
// part drawn before it is written. Written as the main picture's exports are (save_text): returns
// their German message naming the file and the reason, or nothing. A write-protected file is
// replaced only when replace_read_only says so.
std::optional<QString> save_spectrum(const ProgramState& state, const QString& path, double png_scale,
                                     QStringList* messages, const SpectrumOptions& options = {},
                                     SpectrumSize size = {}, const ReplaceReadOnly& replace_read_only = {});

// What a printed page of the spectrum shows, as a display list: the picture of `state` (its
// colour slots as drawn on screen) laid out for size, in the paper scheme of ink or with the
// screen's colours. A fault ends the list where it came.
std::vector<Op> spectrum_page(const ProgramState& state, const SpectrumOptions& options, SpectrumSize size,
                              PrintColours colours, PaperInk ink);

// Prints that page, scaled to fit the printer's page and centred (mono ink on a grayscale printer).
void print_spectrum(const ProgramState& state, const SpectrumOptions& options, SpectrumSize size,
                    QPrinter& printer, PrintColours colours);

class SpectrumWindow final : public QWidget {
    Q_OBJECT

public:
    explicit SpectrumWindow(MainWindow& form);

    // What each new spectrum window gets below its picture: the row of "Anhören", added by the
    // program (spectrum_sound.h), not by lumira-render, which draws without an audio output.
    using Extras = void (*)(QWidget& spectrum_window, MainWindow& form);
    static void set_extras(Extras add);

    // Opens the window for a form (one per form), or raises the one that is open.
    static SpectrumWindow* open(MainWindow& form);
    // The spectrum window of a form, or nullptr.
    static SpectrumWindow* of(MainWindow& form);

    // The picture as the window shows it: its size in logical pixels drawn at the zoom, at the
    // screen's device pixels (the image's device pixel ratio is the screen's).
    const QImage& picture() const { return picture_; }
    SpectrumSize picture_size() const { return size_; }
    int zoom_percent() const { return zoom_; }
    void zoom_in();
    void zoom_out();
    void zoom_reset();
    bool stale() const { return view_.stale(); }
    // The switch "Spektrum in dB" of the context menu; linear by default.
    bool db() const { return options_.db; }
    void set_db(bool db);
    // The context menu at a point of the screen (the mouse's, or the focus's for Shift+F10).
    void open_menu(QPoint global);
    // The picture in words for assistive technology.
    PictureAccess& access() const { return *access_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void follow(bool complete);
    void options_changed();
    void draw();        // the picture anew, now
    void show_state();  // greyed or not, repainted
    void set_zoom(int percent);
    int row_height() const;
    void save_as();
    void print();

    MainWindow& form_;
    QImage picture_;
    SpectrumView view_;
    SpectrumOptions options_;
    Commands commands_;  // the zoom keys, as the main window binds them
    PictureAccess* access_ = nullptr;
    SpectrumSize size_;  // the picture's layout size, from the window's size and the zoom
    int zoom_ = 100;
    QRgb background_ = 0xFFFFFFFF;  // the scheme's window colour, around a picture drawn at scale
};

}  // namespace lumira
