// The window font, shared by every device canvas and the window's own widgets, so that texts
// measure the same everywhere. Qt Gui only: a QGuiApplication must exist before it is used.
#pragma once

#include <QFont>

namespace lumira {

// The window font: Arial with a character height of 11 pixels.
QFont window_font();

}  // namespace lumira
