#include "devices/qt_text.h"
#include "window/exercise/teaching_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "language/texts.h"
#include "window/form/main_window.h"

namespace lumira {

namespace {

// The verdict's colour only repeats the mark's words.
QString mark_style(std::string_view verdict)
{
    if (verdict == "right") return QStringLiteral("color: #006400;");
    if (verdict == "wrong") return QStringLiteral("color: #a00000;");
    return {};
}

}  // namespace

TeachingWindow::TeachingWindow(MainWindow& form)
    : QWidget(&form, Qt::Window), form_(form)
{
    setObjectName(QStringLiteral("teaching"));
    auto* column = new QVBoxLayout(this);
    // The window grows with the solutions shown beside the answers rather than squeezing them.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    intro_ = new QLabel(this);
    intro_->setWordWrap(true);
    column->addWidget(intro_);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    for (std::size_t k = 0; k < panel_.size(); ++k) {
        Row r;
        r.label = new QLabel(this);
        r.answer = new QLineEdit(this);
        r.mark = new QLabel(this);
        r.solution = new QLabel(this);
        r.label->setBuddy(r.answer);
        // Room for an answer as long as a panel's value ("-1,2345E-002") beside its solution.
        r.answer->setMinimumWidth(r.answer->fontMetrics().horizontalAdvance(QStringLiteral("-0,00000E-000")) + 12);
        r.mark->setMinimumWidth(110);
        const int row = static_cast<int>(k);
        grid->addWidget(r.label, row, 0);
        grid->addWidget(r.answer, row, 1);
        grid->addWidget(r.mark, row, 2);
        grid->addWidget(r.solution, row, 3);
        rows_.push_back(r);
    }
    score_ = new QLabel(this);
    column->addWidget(score_);
    auto* buttons = new QHBoxLayout;
    check_ = new QPushButton(this);
    solve_ = new QPushButton(this);
    buttons->addStretch();
    buttons->addWidget(check_);
    buttons->addWidget(solve_);
    column->addLayout(buttons);
    connect(check_, &QPushButton::clicked, this, &TeachingWindow::check);
    connect(solve_, &QPushButton::clicked, this, &TeachingWindow::solve);
    // F6 leaves the mode from here as from the main window.
    auto* leave = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(leave, &QShortcut::activated, this, [this] { toggle(form_); });
    connect(&form, &MainWindow::picture_done, this, [this] { follow(); });
    connect(&form, &MainWindow::language_changed, this, [this] { show_texts(); });
    follow();
}

TeachingWindow* TeachingWindow::of(MainWindow& form)
{
    return form.findChild<TeachingWindow*>(QStringLiteral("teaching"), Qt::FindDirectChildrenOnly);
}

void TeachingWindow::toggle(MainWindow& form)
{
    if (form.construction_running()) return;
    form.program().toggle_teaching();
    follow_mode(form);
}

void TeachingWindow::follow_mode(MainWindow& form)
{
    TeachingWindow* window = of(form);
    if (form.state().teaching.on) {
        if (!window) window = new TeachingWindow(form);
        window->show();
        window->raise();
        window->activateWindow();
        window->rows_.front().answer->setFocus();
    } else if (window) {
        window->close();
    }
}

QString TeachingWindow::mark(std::size_t k) const { return rows_[k].mark->text(); }

QString TeachingWindow::solution(std::size_t k) const { return rows_[k].solution->text(); }

void TeachingWindow::check()
{
    std::vector<std::string> typed;
    for (const Row& r : rows_) typed.push_back(r.answer->text().toStdString());
    panel_.check(form_.program(), typed);
    show_texts();
}

void TeachingWindow::solve()
{
    form_.program().solve_teaching();  // the picture whole again; follow() shows the solutions
}

void TeachingWindow::follow()
{
    if (panel_.follow(form_.program()))
        for (Row& r : rows_) r.answer->clear();
    show_texts();
}

void TeachingWindow::show_texts()
{
    const TeachingView v = panel_.view(form_.program());
    setWindowTitle(qs(v.title));
    intro_->setText(qs(v.intro));
    check_->setText(qs(v.check));
    solve_->setText(qs(v.solve));
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const TeachingRow& t = v.rows[k];
        Row& r = rows_[k];
        r.label->setText(qs(t.label));
        r.answer->setAccessibleName(r.label->text());
        r.mark->setText(qs(t.mark));
        r.mark->setStyleSheet(mark_style(t.verdict));
        r.solution->setText(qs(t.solution));
    }
    score_->setText(qs(v.score));
    solve_->setEnabled(!v.solved);
}

void TeachingWindow::closeEvent(QCloseEvent* e)
{
    if (form_.state().teaching.on) toggle(form_);  // the picture whole again; toggle closes no more
    e->accept();
}

}  // namespace lumira
