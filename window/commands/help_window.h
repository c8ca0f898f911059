// The help window (F1): what the program is for, and every command with its key.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace lumira {

class Commands;

class HelpWindow final : public QDialog {
public:
    HelpWindow(const Commands& commands, QWidget* parent);
    // The help text as the window shows it (HTML), built from the command table.
    static QString html(const Commands& commands);
    // The title and the text again, in the language chosen now.
    void show_texts(const Commands& commands);

private:
    QTextBrowser* text_ = nullptr;
};

}  // namespace lumira
