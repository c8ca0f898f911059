// The window rendered without a screen: the whole client area with the controls, as the
// command-line renderer and the tests want it.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

#include "diagrams/state.h"

namespace lumira {

// Builds the window for the model, drive choice and display flags of `state`, runs the full
// redraw (then, if it succeeded and `construction` is set, the construction without pauses) and returns the
// client area, 1010 × 713, Format_RGB32. Needs a QApplication (configure_application done).
// The texts of the error reports the run would have shown ("Gleitkommaüberlauf.") go to
// `messages`, if given; the picture is then the part drawn before the fault.
QImage render_window(const ProgramState& state, bool construction, QStringList* messages = nullptr);

class MainWindow;
// The same run as render_window, then the file written by the window's own "Bild speichern
// unter …" from 100 % (PNG at the zoom, 1 … 4, the controls scaled with the picture; SVG or
// PDF by the extension). Returns the message of a failed write, if any; the faults go to `messages`.
std::optional<QString> render_window_to_file(const ProgramState& state, bool construction, double zoom,
                                             const QString& path, QStringList* messages = nullptr);

}  // namespace lumira
