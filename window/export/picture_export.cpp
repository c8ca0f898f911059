#include "devices/qt_text.h"
#include "window/export/picture_export.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSvgGenerator>

#include <cerrno>
#include <cmath>

#include "window/form/main_window.h"
#include "diagrams/display_list.h"
#include "files/atomic_file.h"
#include "language/texts.h"

namespace lumira {

namespace {

// The reason shown for the step that failed: a write that found the disk full is short of
// space, a temporary file that could not take the target's place is an unknown error.
std::string_view reason_of(const WriteFailure& f)
{
    switch (f.step) {
    case WriteStep::create: return texts::reason_open;
    case WriteStep::mode: return texts::reason_permissions;
    case WriteStep::write:
    case WriteStep::backup: return f.error == ENOSPC ? texts::reason_resource : texts::reason_write;
    case WriteStep::read_only: return texts::reason_read_only_file;
    case WriteStep::replace: break;
    }
    return texts::reason_other;
}

// Renders through fill into memory and writes the bytes atomically; fill returns false when it
// failed, and then nothing is written.
template <class Fill>
std::optional<QString> write_atomically(MainWindow& form, const QString& path, Fill&& fill)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!fill(buffer)) return save_failure(path, texts::reason_other, buffer.errorString());
    return save_text(path, std::string_view(buffer.data().constData(), std::size_t(buffer.data().size())),
                     form.read_only_question());
}

// A 1-px pen of the picture is one logical pixel: 1/96 inch.
constexpr double logical_dpi = 96.0;
// The PDF's resolution: ten device units per logical pixel, so texts have whole pixel sizes.
constexpr int pdf_resolution = 960;

// The controls as they are drawn at the current zoom, scaled to this picture. (Onto a printer,
// Qt renders widgets as images; on every other device as lines and text.)
void paint_controls(MainWindow& form, QPainter& painter, double scale)
{
    const WindowPicture& picture = form.picture_canvas();
    painter.save();
    painter.scale(scale / picture.zoom(), scale / picture.zoom());
    for (QObject* o : form.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        w->render(&painter, w->pos() - picture.origin(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    painter.restore();
}

// A control's place in the picture's logical pixels (at 100 %, whatever the zoom).
QRectF logical_place(const WindowPicture& picture, const QWidget& w)
{
    const QRectF r(QPointF(w.mapTo(w.window(), QPoint(0, 0)) - picture.origin()), QSizeF(w.size()));
    return QRectF(r.topLeft() / picture.zoom(), r.size() / picture.zoom());
}

}  // namespace

QString save_failure(const QString& path, std::string_view reason, const QString& system)
{
    QString why = qs(reason);
    if (!system.isEmpty()) why += QStringLiteral("\n") + qs(texts::reason_system) + system;
    return qs(texts::save_failed).arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), why);
}

void control_text(PainterCanvas& canvas, const QRectF& place, int inset, const QString& text)
{
    const int cell = 13;  // the window font's cell at 11 px
    const int y = static_cast<int>(std::lround(place.top() + (place.height() - cell) / 2.0));
    canvas.TextOut(static_cast<int>(std::lround(place.left())) + inset, y, text.toStdString());
}

double fit_to_page(QPainter& painter, const QRectF& page, int width, int height)
{
    const double s = std::min(page.width() / width, page.height() / height);
    painter.translate((page.width() - width * s) / 2.0, (page.height() - height * s) / 2.0);
    return s;
}

void paint_paper(MainWindow& form, QPainter& painter, double scale, PaperInk ink)
{
    WindowPicture& picture = form.picture_canvas();
    picture.finish();
    PainterCanvas canvas(painter, scale);
    replay(on_paper(picture.ops(), form.state().colours, ink), canvas);
    Colours paper;
    set_paper_colours(ink, paper);
    canvas.set_font_colour(paper.window_font);
    canvas.set_brush_style(BrushStyle::bsClear);
    for (int f = 0; f < 7; ++f) {
        const EntryField& e = form.entry(Field(f));
        control_text(canvas, logical_place(picture, e), 3, e.text());
    }
    // The chosen drive by its caption, where the caption stands beside its circle. Only the
    // drive's own items: the print dialog, open over the window, has checked items of its own.
    for (QRadioButton* r : form.findChild<QGroupBox*>(QStringLiteral("rg_x"))->findChildren<QRadioButton*>()) {
        if (!r->isChecked()) continue;
        QStyleOptionButton option;
        option.initFrom(r);
        option.text = r->text();
        const QRect contents = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, r);
        const int inset = static_cast<int>(std::lround(contents.left() / picture.zoom()));
        control_text(canvas, logical_place(picture, *r), inset, r->text());
    }
}

void paint_window(MainWindow& form, QPainter& painter, double scale)
{
    WindowPicture& picture = form.picture_canvas();
    picture.finish();
    {
        PainterCanvas canvas(painter, scale);
        replay(picture.ops(), canvas);
    }
    paint_controls(form, painter, scale);
}

QImage window_image(MainWindow& form, double scale)
{
    WindowPicture& picture = form.picture_canvas();
    picture.finish();
    if (scale == picture.zoom() * picture.device_pixel_ratio())
        return form.grab(QRect(picture.origin(), picture.logical_size())).toImage().convertToFormat(QImage::Format_RGB32);
    QImage image(scaled_length(client_width, scale), scaled_length(client_height, scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (scale == 1.0) {  // the exact raster canvas at scale 1; only the controls go through a painter
        {
            RasterCanvas canvas(image);
            replay(picture.ops(), canvas);
        }
        QPainter painter(&image);
        paint_controls(form, painter, 1.0);
        return image;
    }
    QPainter painter(&image);
    paint_window(form, painter, scale);
    return image;
}

void print_window(MainWindow& form, QPrinter& printer, PrintColours colours)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&printer);
    const double s =
        fit_to_page(painter, printer.pageLayout().paintRectPixels(printer.resolution()), client_width, client_height);
    if (colours == PrintColours::screen) {
        paint_window(form, painter, s);
        return;
    }
    paint_paper(form, painter, s, printer.colorMode() == QPrinter::GrayScale ? PaperInk::mono : PaperInk::colour);
}

std::optional<QString> save_paper_pdf(MainWindow& form, const QString& path)
{
    return write_atomically(form, path, [&](QBuffer& f) {
        // The page a printer is given: A4 landscape with Qt's default printer margins.
        QPdfWriter pdf(&f);
        pdf.setResolution(QPrinter(QPrinter::HighResolution).resolution());
        const QPageLayout printers = QPrinter(QPrinter::HighResolution).pageLayout();
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, printers.margins(),
                                      printers.units()));
        pdf.setTitle(qs(texts::application_title));
        QPainter painter;
        if (!painter.begin(&pdf)) return false;
        const double s =
            fit_to_page(painter, pdf.pageLayout().paintRectPixels(pdf.resolution()), client_width, client_height);
        paint_paper(form, painter, s, PaperInk::colour);
        return painter.end();
    });
}

std::optional<QString> save_picture(MainWindow& form, const QString& path, double png_scale)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("png")) {
        const QImage image = window_image(form, png_scale);
        return write_atomically(form, path, [&](QBuffer& f) { return image.save(&f, "PNG"); });
    }
    if (ext == QLatin1String("svg")) {
        return write_atomically(form, path, [&](QBuffer& f) {
            QSvgGenerator svg;
            svg.setOutputDevice(&f);
            svg.setSize(QSize(client_width, client_height));
            svg.setViewBox(QRect(0, 0, client_width, client_height));
            svg.setResolution(static_cast<int>(logical_dpi));
            svg.setTitle(qs(texts::application_title));
            QPainter painter;
            if (!painter.begin(&svg)) return false;
            paint_window(form, painter, 1.0);
            return painter.end();
        });
    }
    if (ext == QLatin1String("pdf")) {
        return write_atomically(form, path, [&](QBuffer& f) {
            QPdfWriter pdf(&f);
            pdf.setResolution(pdf_resolution);
            const QSizeF inches(client_width / logical_dpi, client_height / logical_dpi);
            pdf.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
            pdf.setTitle(qs(texts::application_title));
            QPainter painter;
            if (!painter.begin(&pdf)) return false;
            paint_window(form, painter, pdf_resolution / logical_dpi);
            return painter.end();
        });
    }
    const std::string why = qs(texts::save_bad_type).arg(QStringLiteral(".png, .svg, .pdf")).toStdString();
    return save_failure(path, why, {});
}

std::optional<QString> save_text(const QString& path, std::string_view bytes, const ReplaceReadOnly& replace_read_only)
{
    const std::optional<WriteFailure> f = write_file_atomically(QFile::encodeName(path).toStdString(), bytes, replace_read_only);
    if (!f) return std::nullopt;
    // A refused write-protected file has no system message: the system was not asked.
    const QString system = f->step == WriteStep::read_only ? QString() : QString::fromLocal8Bit(f->system_reason());
    return save_failure(path, reason_of(*f), system);
}

}  // namespace lumira
