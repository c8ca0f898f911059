#include "devices/qt_text.h"
#include "window/explore/spectrum_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QPrinter>
#include <QShortcut>

#include <algorithm>

#include "window/form/file_dialogs.h"
#include "window/form/main_window.h"
#include "window/view/picture_access.h"
#include "window/view/zoom.h"
#include "diagrams/colours.h"
#include "diagrams/spectrum.h"
#include "program/png_scales.h"
#include "diagrams/svg_canvas.h"
#include "language/texts.h"
#include "devices/painter/painter_canvas.h"
#include "devices/raster/raster_canvas.h"
#include "diagrams/display_list.h"
#include "files/atomic_file.h"
#include "window/export/export_commands.h"
#include "window/export/picture_export.h"
#include "language/fault_text.h"

namespace lumira {

QImage render_spectrum(const ProgramState& state, QImage* partial, const SpectrumOptions& options, SpectrumSize size,
                       double scale)
{
    const SpectrumLayout L = spectrum_layout(size);
    QImage image(qRound(L.width * scale), qRound(L.height * scale), QImage::Format_RGB32);
    // A scaled picture's last pixels may lie beyond its logical box: they get the window colour.
    image.fill(QColor::fromRgb(QRgb(0xFF000000u | (state.colours.window & 0xFFFFFFu))));
    try {
        if (scale == 1.0) {
            RasterCanvas canvas(image);
            draw_spectrum(canvas, state, options, size);
            canvas.finish();
        } else {
            PainterCanvas canvas(image, scale);
            canvas.set_area(L.width, L.height);
            draw_spectrum(canvas, state, options, size);
            canvas.finish();
        }
    } catch (...) {
        if (partial) *partial = image;
        throw;
    }
    return image;
}

QImage render_spectrum_view(const ProgramState& state, QStringList* messages, const SpectrumOptions& options,
                            SpectrumSize size, double scale)
{
    ProgramState s = state;
    set_colours(s.flags, s.colours);
    QImage partial;
    try {
        return render_spectrum(s, &partial, options, size, scale);
    } catch (const Fault& fault) {
        if (messages) messages->append(QString::fromStdString(fault_report(fault)));
        return partial;
    }
}

std::optional<QString> save_spectrum(const ProgramState& state, const QString& path, double png_scale,
                                     QStringList* messages, const SpectrumOptions& options, SpectrumSize size,
                                     const ReplaceReadOnly& replace_read_only)
{
    ProgramState s = state;
    set_colours(s.flags, s.colours);
    const SpectrumLayout L = spectrum_layout(size);
    // A fault leaves what was drawn before it, and its report in the messages.
    const auto draw_on = [&](Canvas& canvas) {
        try {
            draw_spectrum(canvas, s, options, size);
        } catch (const Fault& fault) {
            if (messages) messages->append(QString::fromStdString(fault_report(fault)));
        }
    };
    const auto draw = [&](PainterCanvas& canvas) {
        canvas.set_area(L.width, L.height);
        draw_on(canvas);
        canvas.finish();
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString ext = QFileInfo(path).suffix().toLower();
    bool done = false;
    if (ext == QLatin1String("svg")) {
        // Our own SVG writer, as the page's: a curve is one path, not a segment per step, so that
        // it stays smooth when the picture is scaled; texts stay texts.
        SvgCanvas svg(L.width, L.height);
        svg.set_title(texts::spectrum_title);
        draw_on(svg);
        const std::string document = svg.str();
        done = buffer.write(document.data(), qint64(document.size())) == qint64(document.size());
    } else if (ext == QLatin1String("pdf")) {
        // Ten device units per logical pixel (1/96 inch), as the window's PDF.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(960);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(L.width / 96.0, L.height / 96.0), QPageSize::Inch),
                                      QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle(qs(texts::spectrum_title));
        QPainter painter;
        if (painter.begin(&pdf)) {
            {  // the canvas gives back the painter's state before the painter ends
                PainterCanvas canvas(painter, 10.0);
                draw(canvas);
            }
            done = painter.end();
        }
    } else {
        // 1×: the raster canvas, the window's own pixels at 100 %; else drawn at scale.
        const QImage image = render_spectrum_view(state, messages, options, size, png_scale);
        done = image.save(&buffer, "PNG");
    }
    if (!done) return save_failure(path, texts::reason_other, buffer.errorString());
    const QByteArray& bytes = buffer.data();
    return save_text(path, std::string_view(bytes.constData(), std::size_t(bytes.size())), replace_read_only);
}

std::vector<Op> spectrum_page(const ProgramState& state, const SpectrumOptions& options, SpectrumSize size,
                              PrintColours colours, PaperInk ink)
{
    // On paper the harmonics take the colours they have on a white window (mono: black, dotted);
    // the slots stay the screen's, so that on_paper finds them.
    ProgramState s = state;
    if (colours == PrintColours::paper) {
        s.flags.colour_mode = ink == PaperInk::colour;
        s.flags.inverted = true;
    }
    RecordingCanvas canvas;
    try {
        draw_spectrum(canvas, s, options, size);
    } catch (const Fault&) {  // what was drawn before the fault is printed, as it is saved
    }
    if (colours == PrintColours::screen) return canvas.ops();
    return on_paper(canvas.ops(), state.colours, ink);
}

void print_spectrum(const ProgramState& state, const SpectrumOptions& options, SpectrumSize size, QPrinter& printer,
                    PrintColours colours)
{
    const PaperInk ink = printer.colorMode() == QPrinter::GrayScale ? PaperInk::mono : PaperInk::colour;
    const std::vector<Op> ops = spectrum_page(state, options, size, colours, ink);
    const SpectrumLayout L = spectrum_layout(size);
    QPainter painter(&printer);
    const double s = fit_to_page(painter, printer.pageLayout().paintRectPixels(printer.resolution()), L.width, L.height);
    PainterCanvas canvas(painter, s);
    canvas.set_area(L.width, L.height);
    replay(ops, canvas);
}

namespace {
SpectrumWindow::Extras& spectrum_extras()
{
    static SpectrumWindow::Extras add = nullptr;
    return add;
}
}  // namespace

void SpectrumWindow::set_extras(Extras add) { spectrum_extras() = add; }

SpectrumWindow::SpectrumWindow(MainWindow& form) : QWidget(&form, Qt::Window), form_(form)
{
    setWindowTitle(qs(texts::spectrum_title));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (spectrum_extras()) spectrum_extras()(*this, form);
    // Today's size to start with and as the smallest; larger at will.
    setMinimumSize(spectrum_width, spectrum_height + row_height());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(spectrum_width, spectrum_height + row_height());
    commands_.add("zoom_in", [this] { zoom_in(); });
    commands_.add("zoom_out", [this] { zoom_out(); });
    commands_.add("zoom_reset", [this] { zoom_reset(); });
    commands_.bind_keys(this);
    access_ = new PictureAccess(
        *this,
        [this]() -> std::vector<PicturePart> {
            if (view_.stale()) return {};
            try {
                return describe_spectrum(form_.state(), options_);
            } catch (const Fault&) {
                return {};
            }
        },
        [this] { return QRect(0, 0, width(), height() - row_height()); });
    access_->set_name(qs(texts::spectrum_title));
    // Shift+F10 opens this window's menu from each of its controls, at the focused one.
    auto* menu_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    menu_key->setContext(Qt::WindowShortcut);
    connect(menu_key, &QShortcut::activated, this, [this] {
        const QWidget* w = QApplication::focusWidget();
        if (w && (w == this || isAncestorOf(w)))
            open_menu(w->mapToGlobal(w->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
        else
            open_menu(mapToGlobal(QPoint(width() / 2, (height() - row_height()) / 2)));
    });
    // Opened from a zoomed window (a projector, a large screen), it starts at the same zoom.
    if (const int zoom = lumira::zoom_percent(form); zoom != zoom_) set_zoom(zoom);
    connect(&form, &MainWindow::picture_done, this, &SpectrumWindow::follow);
    connect(&form, &MainWindow::language_changed, this, [this] {
        setWindowTitle(qs(texts::spectrum_title));
        access_->set_name(qs(texts::spectrum_title));
    });
    place_over(*this, form);
    show();
    follow(true);
}

SpectrumWindow* SpectrumWindow::of(MainWindow& form)
{
    return form.findChild<SpectrumWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

SpectrumWindow* SpectrumWindow::open(MainWindow& form)
{
    SpectrumWindow* window = of(form);
    if (!window) window = new SpectrumWindow(form);
    window->show();
    if (window->view_.opened()) window->draw();
    window->show_state();
    window->raise();
    window->activateWindow();
    return window;
}

int SpectrumWindow::row_height() const
{
    const QWidget* row = findChild<QWidget*>(QStringLiteral("spectrum_sound"), Qt::FindDirectChildrenOnly);
    return row ? row->height() : 0;
}

void SpectrumWindow::follow(bool complete)
{
    if (view_.picture_changed(complete, isVisible())) draw();
    show_state();
}

void SpectrumWindow::options_changed()
{
    if (view_.options_changed(isVisible())) draw();
    show_state();
}

void SpectrumWindow::draw()
{
    try {
        // At the screen's pixels, as the main window's picture: the zoom times the ratio.
        const double ratio = devicePixelRatioF();
        picture_ = render_spectrum(form_.state(), nullptr, options_, size_, zoom_ / 100.0 * ratio);
        picture_.setDevicePixelRatio(ratio);
        background_ = 0xFF000000u | (form_.state().colours.window & 0xFFFFFFu);
        view_.drawn(true);
    } catch (const Fault&) {  // the last good picture stays, greyed
        view_.drawn(false);
    }
}

void SpectrumWindow::show_state()
{
    setEnabled(!view_.stale());
    update();
    if (access_) access_->changed();
}

void SpectrumWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int row = row_height();
    if (auto* r = findChild<QWidget*>(QStringLiteral("spectrum_sound"), Qt::FindDirectChildrenOnly))
        r->setGeometry(0, height() - row, width(), row);
    // The layout's size in logical pixels: what the picture's area holds at the zoom.
    const double z = zoom_ / 100.0;
    const SpectrumSize size{std::max(spectrum_width, qRound(width() / z)),
                            std::max(spectrum_height, qRound((height() - row) / z))};
    if (size == size_ && !picture_.isNull()) return;
    size_ = size;
    options_changed();  // a greyed picture stays as it was; the next good one has the new size
}

void SpectrumWindow::set_zoom(int percent)
{
    const double z = percent / 100.0;
    const int row = row_height();
    const QSize wanted(scaled_length(size_.width, z), scaled_length(size_.height, z) + row);
    if (percent > zoom_ && !fits_on_screen(*this, wanted.width(), wanted.height())) {
        // The picture stays as it is; the title says why nothing happened.
        setWindowTitle(qs(texts::zoom_not_fitting_title).arg(qs(texts::spectrum_title)).arg(percent));
        return;
    }
    setWindowTitle(qs(texts::spectrum_title));
    if (percent == zoom_) return;
    const SpectrumSize keep = size_;
    zoom_ = percent;
    setMinimumSize(scaled_length(spectrum_width, z), scaled_length(spectrum_height, z) + row);
    resize(wanted);
    // The layout keeps its logical size whatever the rounding of the window's pixels.
    size_ = keep;
    options_changed();
    keep_on_screen(*this);
}

void SpectrumWindow::zoom_in() { set_zoom(next_zoom_step(zoom_, +1)); }
void SpectrumWindow::zoom_out() { set_zoom(next_zoom_step(zoom_, -1)); }
void SpectrumWindow::zoom_reset() { set_zoom(100); }

void SpectrumWindow::paintEvent(QPaintEvent* e)
{
    // A screen of another ratio draws the picture again at its pixels; a greyed one stays.
    if (!picture_.isNull() && !view_.stale() && picture_.devicePixelRatio() != devicePixelRatioF()) draw();
    QPainter p(this);
    if (picture_.isNull()) {
        p.fillRect(e->rect(), palette().window());
        return;
    }
    const QRect area(0, 0, width(), height() - row_height());
    p.fillRect(e->rect() & area, QColor::fromRgb(background_));
    p.save();
    p.setClipRect(e->rect());
    p.drawImage(QPoint(0, 0), picture_);  // one image pixel per device pixel
    p.restore();
    if (view_.stale()) p.fillRect(e->rect(), QColor(128, 128, 128, 160));
}

void SpectrumWindow::set_db(bool db)
{
    if (options_.db == db) return;
    options_.db = db;
    options_changed();  // a greyed picture stays as it was; the next good one follows the switch
}

// As the main window's "Bild speichern unter …": PNG (1× to 4×, the zoom's step chosen), SVG or
// PDF by the extension, at the window's size.
void SpectrumWindow::save_as()
{
    const QString path = choose_save_file(this, qs(texts::save_picture_title),
                                          qs(texts::spectrum_picture_name) + QStringLiteral(".png"), qs(texts::save_picture_filter));
    if (path.isEmpty()) return;
    double scale = 1.0;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("png")) {
        // Each scale with the size of this window's picture at it (not the main window's).
        QStringList scales;
        for (int k = min_png_scale; k <= max_png_scale; ++k)
            scales << qs(texts::spectrum_png_scale_item).arg(k).arg(size_.width * k).arg(size_.height * k);
        const int now = std::clamp(qRound(zoom_ / 100.0), min_png_scale, max_png_scale);
        bool ok = false;
        const QString item = QInputDialog::getItem(this, qs(texts::png_scale_title), qs(texts::spectrum_png_scale_label),
                                                   scales, now - min_png_scale, false, &ok);
        if (!ok) return;
        scale = scales.indexOf(item) + min_png_scale;
    }
    if (const std::optional<QString> failed = save_spectrum(form_.state(), path, scale, nullptr, options_, size_,
                                                                   form_.read_only_question()))
        form_.show_message(BoxIcon::error, texts::save_failed_title, *failed);
}

void SpectrumWindow::print()
{
    print_with_dialog(*this, [this](QPrinter& printer, PrintColours colours) {
        print_spectrum(form_.state(), options_, size_, printer, colours);
    });
}

void SpectrumWindow::contextMenuEvent(QContextMenuEvent* e) { open_menu(e->globalPos()); }

void SpectrumWindow::open_menu(QPoint global)
{
    QMenu menu(this);
    QAction* db = menu.addAction(qs(texts::spectrum_db_switch));
    db->setCheckable(true);
    db->setChecked(options_.db);
    connect(db, &QAction::toggled, this, &SpectrumWindow::set_db);
    menu.addSeparator();
    connect(menu.addAction(qs(texts::menu_copy_picture)), &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(picture_); });
    connect(menu.addAction(qs(texts::menu_save_picture)), &QAction::triggered, this, &SpectrumWindow::save_as);
    connect(menu.addAction(qs(texts::menu_print)), &QAction::triggered, this, &SpectrumWindow::print);
    menu.exec(global);
}

}  // namespace lumira
