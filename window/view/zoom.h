// The zoom of the window for projectors and large screens: 100 … 300 % in fixed steps, and
// full screen with the largest step that fits. A view setting only: the picture is replayed
// from its display list, the controls are moved and their fonts scaled; no model value, flag
// or field text changes. The steps themselves are pure functions in program/zoom_steps.h.
#pragma once

#include "program/zoom_steps.h"

class QWidget;

namespace lumira {

class Commands;
class MainWindow;

// Shows the whole window (picture, controls, fonts) at zoom percent / 100.
void set_zoom(MainWindow& form, double zoom);
// The current zoom in percent, rounded.
int zoom_percent(MainWindow& form);
void zoom_in(MainWindow& form);
void zoom_out(MainWindow& form);
void zoom_reset(MainWindow& form);
// Full screen on (largest fitting step, content centred on the window colour) or back off
// (the zoom before it).
void toggle_full_screen(MainWindow& form);

// Moves a top-level window's frame, title bar included, into its screen's available area (the
// top left of it for a window larger than the area). Nothing for a window off screen, in full
// screen or without a real screen (the offscreen platform).
void keep_on_screen(QWidget& window);
// Whether a client area of width × height fits the window's screen with its frame; always where
// the window is not kept on a screen (see keep_on_screen).
bool fits_on_screen(const QWidget& window, int width, int height);
// The zoom to start at for "--zoom percent": the largest step up to it that fits the primary
// screen's available area with a window frame; percent itself where there is no real screen.
int start_zoom(int percent);
// Centres a window not yet shown over its owner's frame, kept on the owner's screen.
void place_over(QWidget& window, const QWidget& owner);

// Ctrl++, Ctrl+−, Ctrl+0 and F11 in the window's command table.
void add_zoom_commands(MainWindow& form, Commands& commands);

}  // namespace lumira
