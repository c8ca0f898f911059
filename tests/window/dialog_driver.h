// Driving the window's own popups and modal dialogs from a test, as a user would.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace lumira::test {

// Acts on the popup or modal window of type W once it is up. Each poll is a timer of its own,
// so that it still fires while an earlier action's dialog runs its own event loop; when none
// comes, whatever is up is closed so that the test ends.
template <class W>
void when_up(std::function<void(W*)> act, int tries = 500)
{
    QTimer::singleShot(10, [act, tries] {
        QWidget* up = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (auto* w = qobject_cast<W*>(up); w && w->isVisible()) {
            act(w);
        } else if (tries > 0) {
            when_up<W>(act, tries - 1);
        } else {
            ADD_FAILURE() << "the expected window did not come up; up: " << (up ? up->metaObject()->className() : "none");
            if (up) up->close();
        }
    });
}

}  // namespace lumira::test
