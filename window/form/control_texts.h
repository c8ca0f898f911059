// German tooltips and accessible names for every control of the window, so that a new user
// can read the three small buttons without a caption and a screen reader can name each control.
#pragma once

namespace lumira {

class MainWindow;

void describe_controls(MainWindow& form);
// The names and tooltips again, in the language chosen now.
void name_controls(MainWindow& form);

}  // namespace lumira
