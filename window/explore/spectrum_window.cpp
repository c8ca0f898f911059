#include "devices/qt_text.h"
#include "window/explore/spectrum_window.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

#include "window/explore/spectrum_sound.h"
#include "window/form/main_window.h"
#include "window/view/zoom.h"
#include "diagrams/colours.h"
#include "diagrams/spectrum.h"
#include "model/texts.h"
#include "devices/raster/raster_canvas.h"

namespace lumira {

QImage render_spectrum(const ProgramState& state, QImage* partial)
{
    QImage image(spectrum_width, spectrum_height, QImage::Format_RGB32);
    image.fill(Qt::white);
    try {
        RasterCanvas canvas(image);
        draw_spectrum(canvas, state);
        canvas.finish();
    } catch (...) {
        if (partial) *partial = image;
        throw;
    }
    return image;
}

QImage render_spectrum_view(const ProgramState& state, QStringList* messages)
{
    ProgramState s = state;
    set_colours(s.flags, s.colours);
    QImage partial;
    try {
        return render_spectrum(s, &partial);
    } catch (const Fault& fault) {
        if (messages) messages->append(QString::fromStdString(fault_report(fault)));
        return partial;
    }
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
            picture_ = render_spectrum(form_.state());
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

}  // namespace lumira
