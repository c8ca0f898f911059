// Fills the window's command table: every feature beyond the fixed controls adds its
// commands here, one function each, in the order of the menu.
#pragma once

namespace lumira {

class Commands;
class MainWindow;

void install_commands(MainWindow& form, Commands& commands);

}  // namespace lumira
