// The help window (F1): what the program is for, and every command with its key.
#pragma once

#include <QDialog>

namespace lumira {

class Commands;

class HelpWindow final : public QDialog {
public:
    HelpWindow(const Commands& commands, QWidget* parent);
    // The help text as the window shows it (HTML), built from the command table.
    static QString html(const Commands& commands);
};

}  // namespace lumira
