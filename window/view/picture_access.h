// The pictures for assistive technology. The main window's picture and the spectrum window's
// are accessible objects of their windows, with no widget behind them: a widget over the
// picture would be painted by every export and would take every click, and these paint
// nothing. Each is a graphic named for its picture, its description the picture in words
// (program/picture_description.h), one line per part, and a static text per part below it, so
// that a screen reader's review reads the parts one by one. The main window also has a
// notification: after each accepted change it says the results, as the page's live region does.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "program/picture_description.h"

class QAccessibleInterface;
class QWidget;

namespace lumira {

class AccessibleLeaf;
class MainWindow;

// The accessible objects one window adds to its own (found by its accessible interface as
// the window's last children), kept up to date by the window.
class PictureAccess final : public QObject {
    Q_OBJECT

public:
    // `describe` gives the parts of the picture as it is shown now (called only when a screen
    // reader asks after a change); `area` its place in the owner, in the owner's pixels.
    PictureAccess(QWidget& owner, std::function<std::vector<PicturePart>()> describe, std::function<QRect()> area);
    ~PictureAccess() override;

    // The picture's name (after a switch of language) and that its words changed.
    void set_name(const QString& name);
    void changed();
    // Adds the notification (the main window's).
    void add_notice();
    // Says the text through the notification now, as a live region would.
    void announce(const QString& text);

    // The window's added children: the picture, then the notification if there is one.
    const std::vector<QAccessibleInterface*>& children() const { return children_; }
    QAccessibleInterface* picture() const;
    QAccessibleInterface* notice() const;

    // The picture's parts as the accessible objects show them (computed once per change).
    const std::vector<PicturePart>& parts();

    // The owner's accessible interface with these children: installed for every window class
    // that has a PictureAccess (once per program).
    static void install_factory();

private:
    QPointer<QWidget> owner_;
    std::function<std::vector<PicturePart>()> describe_;
    std::vector<PicturePart> parts_;
    bool fresh_ = false;
    AccessibleLeaf* picture_ = nullptr;
    AccessibleLeaf* notice_ = nullptr;
    std::vector<AccessibleLeaf*> part_leaves_;  // one per part, reused
    std::vector<QAccessibleInterface*> children_;
};

// The main window's picture, spectrum and notice: describes the picture after every redraw,
// and after each accepted change says the results once the window has been quiet for a moment
// (stepping with the wheel redraws at every notch; only where it stops is worth saying).
class FormAccess final : public QObject {
    Q_OBJECT

public:
    explicit FormAccess(MainWindow& form);
    PictureAccess& access() { return *access_; }
    // Says a command's notice now, in place of the results that the last change would say
    // once quiet (a notice that holds them: a step of a handle).
    void notice(const QString& text);
    // How long the results wait for quiet, in ms.
    static constexpr int quiet_ms = 300;

signals:
    // The notification has said this text.
    void announced(const QString& text);

private:
    void picture_done(bool complete);

    MainWindow& form_;
    PictureAccess* access_;
    ResultsAnnouncer announcer_;
    bool started_ = false;  // the first complete picture was noted
    QTimer quiet_;
};

}  // namespace lumira
