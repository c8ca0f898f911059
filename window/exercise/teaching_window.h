// The window of the teaching mode "Erst rechnen, dann prüfen" (F6): the questions about the
// main window's state, an entry for each answer, "Prüfen" (marks each answer) and "Auflösen"
// (the solutions, and the picture whole again). What is hidden and when is the core's
// (Program::toggle_teaching); the window follows the picture and opens and closes with the mode.
#pragma once

#include <QWidget>

#include <vector>

#include "program/teaching_panel.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumira {

class MainWindow;

class TeachingWindow final : public QWidget {
    Q_OBJECT

public:
    // F6: the mode on, with this window opened, or off, with it closed.
    static void toggle(MainWindow& form);
    // Opens the window when the mode is on (an exercise's link turned it on), closes it when off.
    static void follow_mode(MainWindow& form);
    // The teaching window of a form, or nullptr.
    static TeachingWindow* of(MainWindow& form);

    QLineEdit* answer(std::size_t k) const { return rows_[k].answer; }
    // The mark after "Prüfen" and the solution after "Auflösen", as shown.
    QString mark(std::size_t k) const;
    QString solution(std::size_t k) const;
    // The buttons' handlers.
    void check();
    void solve();

protected:
    void closeEvent(QCloseEvent* e) override;  // closing the window leaves the mode

private:
    explicit TeachingWindow(MainWindow& form);
    void follow();      // after a picture: a new exercise clears the typed answers
    void show_texts();  // the panel's view: captions, labels, marks and solutions

    struct Row {
        QLabel* label = nullptr;
        QLineEdit* answer = nullptr;
        QLabel* mark = nullptr;
        QLabel* solution = nullptr;
    };
    MainWindow& form_;
    TeachingPanel panel_;
    std::vector<Row> rows_;
    QLabel* intro_ = nullptr;
    QLabel* score_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* solve_ = nullptr;
};

}  // namespace lumira
