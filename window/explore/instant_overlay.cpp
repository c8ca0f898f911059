#include "window/explore/instant_overlay.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <QMouseEvent>

#include "window/form/main_window.h"
#include "diagrams/construction.h"
#include "program/instant.h"

namespace lumira {

InstantOverlay::InstantOverlay(MainWindow& form) : QObject(&form), form_(form)
{
    form_.setMouseTracking(true);
    form_.installEventFilter(this);
    connect(&form_, &MainWindow::picture_done, this, [this](bool complete) {
        picture_complete_ = complete;
        hide();
        stop_keyboard();
    });
}

InstantOverlay::~InstantOverlay()
{
    if (keyboard_) qApp->removeEventFilter(this);
}

std::optional<int> InstantOverlay::offset_at(int x, int y)
{
    return instant_offset_at(Layout{}, x, y);  // the anchors are never different
}

// An overlay drawn before a change of zoom or screen has another size and is not shown.
const QImage& InstantOverlay::shown(const QImage& picture) const
{
    return visible() && image_.size() == picture.size() ? image_ : picture;
}

bool InstantOverlay::visible() const { return offset_ && generation_ == form_.picture_generation(); }

void InstantOverlay::show_at(int offset)
{
    // Nothing to follow while the construction runs or over a picture a refusal or fault left.
    if (form_.construction_running() || !picture_complete_) return;
    if (visible() && *offset_ == offset) return;
    QImage image;
    try {
        image = form_.picture_canvas().drawn_over([&](Canvas& c) { form_.program().draw_instant(c, offset); });
    } catch (const Fault&) {  // scales of a failed redraw: there is nothing to follow
        hide();
        return;
    }
    image_ = std::move(image);
    generation_ = form_.picture_generation();
    offset_ = offset;
    form_.update();
}

void InstantOverlay::hide()
{
    if (!offset_) return;
    offset_.reset();
    image_ = QImage();
    form_.update();
}

void InstantOverlay::start_keyboard()
{
    if (form_.construction_running()) return;
    if (!keyboard_) qApp->installEventFilter(this);
    keyboard_ = true;
    show_at(visible() ? *offset_ : 0);
}

void InstantOverlay::stop_keyboard()
{
    if (!keyboard_) return;
    keyboard_ = false;
    qApp->removeEventFilter(this);
}

bool InstantOverlay::key(QEvent* e)
{
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    int direction = 0;
    if (k->key() == Qt::Key_Left) direction = -1;
    else if (k->key() == Qt::Key_Right) direction = 1;
    else if (k->key() != Qt::Key_Escape) return false;
    if (e->type() == QEvent::ShortcutOverride) {  // the key is ours, not a field's cursor key
        e->accept();
        return true;
    }
    if (direction == 0) {
        stop_keyboard();
        hide();
        return true;
    }
    const int from = visible() ? *offset_ : 0;
    show_at(instant_step(from, direction, shift));
    return true;
}

bool InstantOverlay::eventFilter(QObject* watched, QEvent* e)
{
    const bool ours = watched == &form_ ||
                      (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &form_);
    if (keyboard_ && ours && !form_.construction_running() &&
        (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && key(e))
        return true;
    if (watched != &form_ || form_.construction_running()) return false;
    if (e->type() == QEvent::MouseMove) {
        // From window pixels to the picture's client pixels (zoom, and the origin in full screen).
        const WindowPicture& picture = form_.picture_canvas();
        const QPointF w = static_cast<QMouseEvent*>(e)->position() - QPointF(picture.origin());
        const int x = static_cast<int>(std::floor(w.x() / picture.zoom()));
        const int y = static_cast<int>(std::floor(w.y() / picture.zoom()));
        if (const std::optional<int> at = offset_at(x, y))
            show_at(*at);
        else if (!keyboard_)
            hide();
    } else if (e->type() == QEvent::Leave && !keyboard_) {
        hide();
    }
    return false;
}

}  // namespace lumira
