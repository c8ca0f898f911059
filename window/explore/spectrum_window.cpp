#include "devices/qt_text.h"
#include "window/explore/spectrum_window.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

#include "window/form/main_window.h"
#include "diagrams/colours.h"
#include "diagrams/spectrum.h"
#include "model/texts.h"
#include "devices/raster/raster_canvas.h"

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

SpectrumWindow::SpectrumWindow(MainWindow& form) : QWidget(&form, Qt::Window), form_(form)
{
    setWindowTitle(qs(texts::spectrum_title));
    setFixedSize(spectrum_width, spectrum_height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&form, &MainWindow::picture_done, this, &SpectrumWindow::follow);
    connect(&form, &MainWindow::language_changed, this, [this] { setWindowTitle(qs(texts::spectrum_title)); });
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

void SpectrumWindow::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* db = menu.addAction(qs(texts::spectrum_db_switch));
    db->setCheckable(true);
    db->setChecked(options_.db);
    connect(db, &QAction::toggled, this, &SpectrumWindow::set_db);
    menu.exec(e->globalPos());
}

}  // namespace lumira
