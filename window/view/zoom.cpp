#include "window/view/zoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "window/form/main_window.h"
#include "window/commands/commands.h"
#include "devices/window_font.h"
#include "model/texts.h"

namespace lumira {

namespace {

QRect scaled(const QRect& r, double z)
{
    const int left = scaled_length(r.left(), z), top = scaled_length(r.top(), z);
    return {left, top, scaled_length(r.left() + r.width(), z) - left, scaled_length(r.top() + r.height(), z) - top};
}

// Moves each control to its place at 100 % (noted the first time), scaled by z.
void place_controls(QWidget& parent, double z, QPoint origin, ViewPlaces& places)
{
    for (QObject* o : parent.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        auto base = places.base.find(w);
        if (base == places.base.end()) base = places.base.insert(w, w->geometry());
        w->setGeometry(scaled(*base, z).translated(origin));
        place_controls(*w, z, QPoint(), places);
    }
}

QSize screen_size(const QWidget& form)
{
    const QScreen* s = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(client_width, client_height);
}

void apply(MainWindow& form, double zoom, QPoint origin)
{
    WindowPicture& picture = form.picture_canvas();
    picture.set_origin(origin);
    const bool fixed = !form.isFullScreen();
    picture.set_view(zoom, form.devicePixelRatioF());
    if (fixed) form.setFixedSize(picture.logical_size());
    if (zoom == 1.0) {
        form.setFont(QFont());  // the application's window font again, as before any zoom
    } else {
        QFont f = window_font();
        f.setPixelSize(scaled_length(11, zoom));
        form.setFont(f);
    }
    place_controls(form, zoom, origin, form.view_places());
    form.update();
}

QPoint centred_origin(QSize screen, QSize content)
{
    return {std::max(0, (screen.width() - content.width()) / 2), std::max(0, (screen.height() - content.height()) / 2)};
}

}  // namespace

int zoom_percent(MainWindow& form) { return static_cast<int>(std::lround(form.picture_canvas().zoom() * 100.0)); }

void set_zoom(MainWindow& form, double zoom)
{
    QPoint origin;
    if (form.isFullScreen()) {
        const QSize content(scaled_length(client_width, zoom), scaled_length(client_height, zoom));
        origin = centred_origin(screen_size(form), content);
    }
    apply(form, zoom, origin);
}

void zoom_in(MainWindow& form)
{
    int next = next_zoom_step(zoom_percent(form), +1);
    if (form.isFullScreen()) {
        const QSize screen = screen_size(form);
        next = std::min(next, largest_fitting_step(screen.width(), screen.height()));
    }
    set_zoom(form, next / 100.0);
}

void zoom_out(MainWindow& form) { set_zoom(form, next_zoom_step(zoom_percent(form), -1) / 100.0); }

void zoom_reset(MainWindow& form) { set_zoom(form, 1.0); }

void toggle_full_screen(MainWindow& form)
{
    if (form.isFullScreen()) {
        const double before = std::exchange(form.view_places().zoom_before_full_screen, 0.0);
        form.showNormal();
        set_zoom(form, before > 0 ? before : 1.0);
        return;
    }
    form.view_places().zoom_before_full_screen = form.picture_canvas().zoom();
    const QSize screen = screen_size(form);
    form.setMinimumSize(0, 0);
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form.showFullScreen();
    set_zoom(form, largest_fitting_step(screen.width(), screen.height()) / 100.0);
}

void add_zoom_commands(MainWindow& form, Commands& commands)
{
    commands.add("zoom_in", [&form] { zoom_in(form); });
    commands.add("zoom_out", [&form] { zoom_out(form); });
    commands.add("zoom_reset", [&form] { zoom_reset(form); });
    commands.add("full_screen", [&form] { toggle_full_screen(form); });
}

}  // namespace lumira
