// The commands that let a student explore where the distortion comes from: the spectrum
// window, the construction that follows the mouse, the examples; and the help notes for the
// stepping fields and for stopping the construction.
#pragma once

namespace lumira {

class Commands;
class MainWindow;

void add_explore_commands(MainWindow& form, Commands& commands);

}  // namespace lumira
