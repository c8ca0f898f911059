// The window "Spektrum und Oberschwingungen von i ( t )": the spectrum picture of the main
// window's state, drawn anew after every completed redraw; after a refused entry or a fault it
// keeps the last good picture, greyed.
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <optional>

#include "diagrams/spectrum.h"
#include "diagrams/state.h"

namespace lumira {

class MainWindow;

// The spectrum picture of a state, spectrum_width × spectrum_height, Format_RGB32. A fault
// propagates (the window keeps its old picture then; the renderer writes what was drawn).
QImage render_spectrum(const ProgramState& state, QImage* partial = nullptr, const SpectrumOptions& options = {});

// The spectrum picture for the model, drive and display flags of `state` (its colour slots set
// from the flags), as the command-line renderer wants it: a fault's message goes to `messages`
// ("Gleitkommaüberlauf.") and the picture is then the part drawn before it.
QImage render_spectrum_view(const ProgramState& state, QStringList* messages, const SpectrumOptions& options = {});

// Writes the spectrum picture of `state` (colour slots set from its flags) to path, by the
// extension: PNG at scale 1 (the raster canvas, the window's pixels) or 2 … 4, SVG or PDF (the
// painter canvas, texts as text). A fault's message goes to `messages` and the part drawn before
// it is written. Returns the German message naming the file and the reason, or nothing.
std::optional<QString> save_spectrum(const ProgramState& state, const QString& path, double png_scale,
                                     QStringList* messages, const SpectrumOptions& options = {});

class SpectrumWindow final : public QWidget {
    Q_OBJECT

public:
    explicit SpectrumWindow(MainWindow& form);

    // Opens the window for a form (one per form), or raises the one that is open.
    static SpectrumWindow* open(MainWindow& form);
    // The spectrum window of a form, or nullptr.
    static SpectrumWindow* of(MainWindow& form);

    const QImage& picture() const { return picture_; }
    bool stale() const { return stale_; }
    // The switch "Spektrum in dB" of the context menu; linear by default.
    bool db() const { return options_.db; }
    void set_db(bool db);

protected:
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void follow(bool complete);
    void save_as();

    MainWindow& form_;
    QImage picture_;
    bool stale_ = false;
    bool dirty_ = false;  // a redraw came while the window was hidden
    SpectrumOptions options_;
};

}  // namespace lumira
