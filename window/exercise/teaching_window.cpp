#include "devices/qt_text.h"
#include "window/exercise/teaching_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "model/texts.h"
#include "window/form/main_window.h"

namespace lumira {

namespace {

QString filled(std::string_view text, const QStringList& values)
{
    QString s = qs(text);
    for (int k = 0; k < values.size(); ++k) s.replace(QStringLiteral("%") + QString::number(k + 1), values[k]);
    return s;
}

// A mark says its verdict in words; the sign and the colour only repeat it.
QString mark_text(exercise::Verdict v)
{
    const QString words = qs(exercise::verdict_text(v));
    switch (v) {
    case exercise::Verdict::right: return QStringLiteral("✓ ") + words;
    case exercise::Verdict::wrong: return QStringLiteral("✗ ") + words;
    default: return words;
    }
}

QString mark_style(exercise::Verdict v)
{
    switch (v) {
    case exercise::Verdict::right: return QStringLiteral("color: #006400;");
    case exercise::Verdict::wrong: return QStringLiteral("color: #a00000;");
    default: return {};
    }
}

}  // namespace

TeachingWindow::TeachingWindow(MainWindow& form)
    : QWidget(&form, Qt::Window), form_(form), questions_(exercise::teaching_questions())
{
    setObjectName(QStringLiteral("teaching"));
    for (const exercise::Solution& s : exercise::solve(exercise::Variant{}, questions_)) units_.push_back(s.unit);
    auto* column = new QVBoxLayout(this);
    intro_ = new QLabel(this);
    intro_->setWordWrap(true);
    column->addWidget(intro_);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    for (std::size_t k = 0; k < questions_.size(); ++k) {
        Row r;
        r.label = new QLabel(this);
        r.answer = new QLineEdit(this);
        r.mark = new QLabel(this);
        r.solution = new QLabel(this);
        r.label->setBuddy(r.answer);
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
    const ProgramState& s = form_.state();
    // A state whose analysis faults has no solutions: the general error report says so.
    form_.program().handle([&] { checked_ = exercise::check_answers(s.model, s.drive_item, questions_, typed); });
    show_texts();
}

void TeachingWindow::solve()
{
    form_.program().solve_teaching();  // the picture whole again; follow() shows the solutions
}

void TeachingWindow::follow()
{
    const Teaching& t = form_.state().teaching;
    if (t.exercise != exercise_) {  // another state asked about: the old marks are no answer to it
        exercise_ = t.exercise;
        checked_.clear();
        solutions_.clear();
        for (Row& r : rows_) r.answer->clear();
    }
    if (t.on && t.solved && solutions_.empty() && form_.program().picture_complete()) {
        exercise::Variant v;
        v.params = form_.state().model;
        v.drive_item = form_.state().drive_item;
        solutions_ = exercise::solve(v, questions_);
    }
    show_texts();
}

void TeachingWindow::show_texts()
{
    setWindowTitle(qs(texts::teaching_title));
    intro_->setText(qs(texts::teaching_intro));
    check_->setText(qs(texts::teaching_check));
    solve_->setText(qs(texts::teaching_solve));
    int right = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const exercise::Question& q = questions_[k];
        Row& r = rows_[k];
        r.label->setText(filled(texts::teaching_in_unit, {qs(exercise::question_label(q)), qs(units_[k])}));
        r.answer->setAccessibleName(r.label->text());
        const bool marked = k < checked_.size();
        r.mark->setText(marked ? mark_text(checked_[k].verdict) : QString());
        r.mark->setStyleSheet(marked ? mark_style(checked_[k].verdict) : QString());
        if (marked && checked_[k].verdict == exercise::Verdict::right) ++right;
        r.solution->setText(k < solutions_.size() ? filled(texts::teaching_solution,
                                                           {qs(solutions_[k].text).trimmed(), qs(solutions_[k].unit)})
                                                  : QString());
    }
    score_->setText(checked_.empty() ? QString()
                                     : filled(texts::teaching_score, {QString::number(right),
                                                                      QString::number(rows_.size())}));
    solve_->setEnabled(!form_.state().teaching.solved);
}

void TeachingWindow::closeEvent(QCloseEvent* e)
{
    if (form_.state().teaching.on) toggle(form_);  // the picture whole again; toggle closes no more
    e->accept();
}

}  // namespace lumira
