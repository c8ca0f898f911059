// The modal message boxes of the window behind a small interface, so that tests can record
// what would be shown and answer at once. A message has the single button "OK", a question two of its own.
#pragma once

#include <QString>

#include <string_view>

#include "program/shell.h"

class QMessageBox;
class QWidget;

namespace lumira {


// A message text as the box shows it: UTF-8, every "\r" a line break.
QString box_text(std::string_view message);

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box over parent and returns when the user has confirmed it.
    virtual void show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text) = 0;
    // Asks a question with the buttons yes and no; true when the user chose yes. Boxes that no
    // one answers (off screen) say no.
    virtual bool ask(QWidget* parent, const QString& title, const QString& question, const QString& yes,
                     const QString& no);
};

// Keeps a box at least as wide as the window manager needs to show its whole title beside the
// title bar's icon and buttons: a short text ("3 Dateien geschrieben: k.pdf …") would otherwise
// leave a title bar that cuts the title ("Aufga…ätter").
void make_room_for_title(QMessageBox& box);

// The real boxes: QMessageBox with the icon, plain text and one "OK" button.
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& question, const QString& yes,
             const QString& no) override;
};

}  // namespace lumira
