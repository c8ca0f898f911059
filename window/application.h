// The process set-up around the window: one picture pixel is one screen pixel, and every
// font is the window font given in pixels, whatever the screen's resolution.
#pragma once

namespace lumira {

// Before the QApplication exists: switches Qt's automatic high-dpi scaling off.
void prepare_process();

// After the QApplication exists: the window font (Arial, 11 px) for the application, the
// controls and the message boxes, and one fixed widget style so every screen looks alike.
void configure_application();

}  // namespace lumira
