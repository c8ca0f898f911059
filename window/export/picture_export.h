// The window's picture out of the window: as an image at any scale, SVG, PDF, on a printer,
// and text files, each written atomically. One function per output, shared by the context
// menu's commands and lumira-render.
#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/colours.h"
#include "diagrams/paper_ops.h"
#include "diagrams/recording_canvas.h"
#include "files/atomic_file.h"

class QPainter;
class QRectF;
class QPrinter;

namespace lumira {

class MainWindow;
class PainterCanvas;

// The picture as the user sees it, controls included, at scale s (1010·s × 713·s pixels).
// At the window's own zoom × device pixel ratio it is the window itself, pixel for pixel.
QImage window_image(MainWindow& form, double scale);

// Paints the picture (replayed from the display list with real lines and texts) and the
// controls over it onto painter at scale s, from the painter's origin.
void paint_window(MainWindow& form, QPainter& painter, double scale);

// The picture for paper onto painter at scale s: the picture in the paper scheme of ink, the
// fields' values as text in the fields' places, the chosen drive's caption in its place, no
// buttons and no radio circles. The window, its picture and its state stay as they are.
void paint_paper(MainWindow& form, QPainter& painter, double scale, PaperInk ink);

// A control's text on paper in the window font, `inset` from the left of its place (logical
// pixels) and centred in its height, as the control showed it.
void control_text(PainterCanvas& canvas, const QRectF& place, int inset, const QString& text);

// How a page is printed: for paper (the paper scheme in colour, or mono on a grayscale
// printer) or with the screen's colours (the window as seen, controls included).
enum class PrintColours { paper, screen };

// Moves painter's origin so that a picture of width × height logical pixels, scaled to fit the
// page's paint rectangle, stands centred on it; returns that scale.
double fit_to_page(QPainter& painter, const QRectF& page, int width, int height);

// The picture on one page of the printer, landscape, scaled to fit and centred.
void print_window(MainWindow& form, QPrinter& printer, PrintColours colours = PrintColours::paper);

// Writes the page printing gives (A4 landscape, the paper scheme in colour) as a PDF to path,
// atomically; the German message on failure, or nothing.
std::optional<QString> save_paper_pdf(MainWindow& form, const QString& path);

// Writes the picture to path as PNG (at png_scale), SVG or PDF, by the extension. Nothing is
// left behind on failure. Returns the German message naming the file and the reason, or nothing.
std::optional<QString> save_picture(MainWindow& form, const QString& path, double png_scale = 1.0);

// Writes bytes to path atomically (a write-protected file only when replace_read_only says so);
// the German message naming the file and the reason on failure, or nothing. Every export of
// the window and of lumira-render writes through it.
std::optional<QString> save_text(const QString& path, std::string_view bytes, const ReplaceReadOnly& replace_read_only = {});

// The message of a save that failed: the file (absolute), the reason, and the system's or the
// renderer's own words when there are any.
QString save_failure(const QString& path, std::string_view reason, const QString& system);

}  // namespace lumira
