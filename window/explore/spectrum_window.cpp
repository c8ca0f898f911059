#include "devices/qt_text.h"
#include "window/explore/spectrum_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

#include "window/explore/spectrum_sound.h"
#include "window/form/main_window.h"
#include "window/view/zoom.h"
#include "diagrams/colours.h"
#include "diagrams/spectrum.h"
#include "model/texts.h"
#include "devices/painter/painter_canvas.h"
#include "devices/raster/raster_canvas.h"
#include "files/atomic_file.h"

namespace lumira {

QImage render_spectrum(const ProgramState& state, QImage* partial, const SpectrumOptions& options)
{
    QImage image(spectrum_width, spectrum_height, QImage::Format_RGB32);
    image.fill(Qt::white);
    try {
        RasterCanvas canvas(image);
        draw_spectrum(canvas, state, options);
        canvas.finish();
    } catch (...) {
        if (partial) *partial = image;
        throw;
    }
    return image;
}

QImage render_spectrum_view(const ProgramState& state, QStringList* messages, const SpectrumOptions& options)
{
    ProgramState s = state;
    set_colours(s.flags, s.colours);
    QImage partial;
    try {
        return render_spectrum(s, &partial, options);
    } catch (const Fault& fault) {
        if (messages) messages->append(QString::fromStdString(fault_report(fault)));
        return partial;
    }
}

std::optional<QString> save_spectrum(const ProgramState& state, const QString& path, double png_scale,
                                     QStringList* messages, const SpectrumOptions& options)
{
    ProgramState s = state;
    set_colours(s.flags, s.colours);
    // Draws on the painter canvas; a fault leaves what was drawn before it.
    const auto draw = [&](PainterCanvas& canvas) {
        try {
            draw_spectrum(canvas, s, options);
        } catch (const Fault& fault) {
            if (messages) messages->append(QString::fromStdString(fault_report(fault)));
        }
        canvas.finish();
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString ext = QFileInfo(path).suffix().toLower();
    bool done = false;
    if (ext == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(spectrum_width, spectrum_height));
        svg.setViewBox(QRect(0, 0, spectrum_width, spectrum_height));
        svg.setResolution(96);
        svg.setTitle(qs(texts::spectrum_title));
        QPainter painter;
        if (painter.begin(&svg)) {
            PainterCanvas canvas(painter, 1.0);
            draw(canvas);
            done = painter.end();
        }
    } else if (ext == QLatin1String("pdf")) {
        // Ten device units per logical pixel (1/96 inch), as the window's PDF.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(960);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(spectrum_width / 96.0, spectrum_height / 96.0), QPageSize::Inch),
                                      QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle(qs(texts::spectrum_title));
        QPainter painter;
        if (painter.begin(&pdf)) {
            PainterCanvas canvas(painter, 10.0);
            draw(canvas);
            done = painter.end();
        }
    } else {
        QImage image;
        if (png_scale == 1.0) {
            image = render_spectrum_view(state, messages, options);
        } else {
            image = QImage(qRound(spectrum_width * png_scale), qRound(spectrum_height * png_scale), QImage::Format_RGB32);
            image.fill(Qt::white);
            PainterCanvas canvas(image, png_scale);
            draw(canvas);
        }
        done = image.save(&buffer, "PNG");
    }
    if (!done) return QString::fromStdString(std::string(texts::render_write_failed)) + path;
    const QByteArray& bytes = buffer.data();
    if (write_file_atomically(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return QString::fromStdString(std::string(texts::render_write_failed)) + path;
    return std::nullopt;
}

SpectrumWindow::SpectrumWindow(MainWindow& form) : QWidget(&form, Qt::Window), form_(form)
{
    setWindowTitle(qs(texts::spectrum_title));
    setFixedSize(spectrum_width, spectrum_height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    add_spectrum_sound(*this, form);
    connect(&form, &MainWindow::picture_done, this, &SpectrumWindow::follow);
    connect(&form, &MainWindow::language_changed, this, [this] { setWindowTitle(qs(texts::spectrum_title)); });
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
    if (window->dirty_) window->follow(true);
    window->raise();
    window->activateWindow();
    return window;
}

void SpectrumWindow::follow(bool complete)
{
    stale_ = !complete;
    dirty_ = complete;
    if (!isVisible()) return;  // drawn when shown again
    if (dirty_) {
        dirty_ = false;
        try {
            picture_ = render_spectrum(form_.state(), nullptr, options_);
        } catch (const Fault&) {  // the last good picture stays, greyed
            stale_ = true;
        }
    }
    setEnabled(!stale_);
    update();
}

void SpectrumWindow::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (picture_.isNull()) {
        p.fillRect(e->rect(), palette().window());
        return;
    }
    p.drawImage(e->rect(), picture_, e->rect());
    if (stale_) p.fillRect(e->rect(), QColor(128, 128, 128, 160));
}


void SpectrumWindow::set_db(bool db)
{
    if (options_.db == db) return;
    options_.db = db;
    if (stale_) return;  // a greyed picture stays as it was; the next good one follows the switch
    dirty_ = true;
    follow(true);
}

// As the main window's "Bild speichern unter …": PNG (1× to 4×), SVG or PDF by the extension.
void SpectrumWindow::save_as()
{
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, qs(texts::save_picture_title), QString(),
                                                qs(texts::save_picture_filter), &filter);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) {
        const qsizetype star = filter.indexOf(QLatin1String("*."));
        if (star >= 0) path += filter.mid(star + 1, filter.indexOf(QLatin1Char(')'), star) - star - 1);
    }
    double scale = 1.0;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("png")) {
        const QStringList scales = {QStringLiteral("1×"), QStringLiteral("2×"), QStringLiteral("3×"), QStringLiteral("4×")};
        bool ok = false;
        const QString item =
            QInputDialog::getItem(this, qs(texts::png_scale_title), qs(texts::png_scale_label), scales, 0, false, &ok);
        if (!ok) return;
        scale = scales.indexOf(item) + 1;
    }
    if (const std::optional<QString> failed = save_spectrum(form_.state(), path, scale, nullptr, options_))
        form_.show_message(BoxIcon::error, texts::save_failed_title, *failed);
}

void SpectrumWindow::contextMenuEvent(QContextMenuEvent* e)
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
    menu.exec(e->globalPos());
}

}  // namespace lumira
