// What the zoom remembers of a window: each control's place at 100 % (noted the first time the
// window is zoomed) and the zoom and place to go back to when full screen ends.
#pragma once

#include <QHash>
#include <QRect>

class QObject;

namespace lumira {

struct ViewPlaces {
    QHash<const QObject*, QRect> base;  // a control's geometry at 100 %, logical pixels
    double zoom_before_full_screen = 0;  // 0: not in full screen
    QRect frame_before_full_screen;      // the window's frame and client area before full screen
    QRect client_before_full_screen;
};

}  // namespace lumira
