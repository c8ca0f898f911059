// "Anhören" under the spectrum picture: i(t) as a tone through the system's audio output, or the
// fundamental alone for comparison. Without an audio output the button is greyed and says why.
#pragma once

class QWidget;

namespace lumira {

class MainWindow;

// Adds the row of the button and the choice below the spectrum window's picture (the window
// grows by the row) and plays the tone of `form`'s state when asked.
void add_spectrum_sound(QWidget& spectrum_window, MainWindow& form);

// Every spectrum window made from now on gets that row (SpectrumWindow::set_extras). The
// program calls it at its start; lumira-render does not, and so links no audio library.
void install_spectrum_sound();

}  // namespace lumira
