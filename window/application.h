// The process set-up around the window: one picture pixel is one logical screen pixel, and
// every font is the window font given in logical pixels, whatever the screen's resolution.
#pragma once

namespace lumira {

// Before the QApplication exists: Qt's high-dpi scaling with the screen's own ratio, and a
// private runtime folder when the environment names none.
void prepare_process();

// After the QApplication exists: the window font (Arial, 11 px) for the application, the
// controls and the message boxes, and one fixed widget style so every screen looks alike.
void configure_application();

}  // namespace lumira
