/*
 * Varies one model parameter over a range, draws the results against it with a mark at the state's
 * value, and exports the picture or the points. A new parameter, range or choice of results ends
 * in compute(), which fills sweep_ and mark_ and calls draw(). A click, key or menu jump goes the
 * other way: go_to_point() enters the point's text in the main window, and the window is updated
 * when picture_done calls follow(). There either the mark moves over the old points or all is
 * computed again. While stale_ is set, the last good picture is shown greyed. The free functions
 * at the top draw without a window.
 */
#include "devices/qt_text.h"
#include "window/explore/sweep_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPdfWriter>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "devices/painter/painter_canvas.h"
#include "devices/raster/raster_canvas.h"
#include "diagrams/colours.h"
#include "diagrams/svg_canvas.h"
#include "language/fault_text.h"
#include "language/texts.h"
#include "model/number_format.h"
#include "program/png_scales.h"
#include "window/export/picture_export.h"
#include "window/form/file_dialogs.h"
#include "window/form/main_window.h"
#include "window/view/picture_access.h"
#include "window/view/zoom.h"

namespace lumira {

namespace {

// The height of the row of controls above the picture.
constexpr int sweep_row_height = 34;

// The state's colour slots as the main picture sets them.
ProgramState coloured(const ProgramState& state)
{
    // Works on a copy, so that the caller's state, for the window the form's own, keeps its colour
    // slots.
    ProgramState s = state;
    set_colours(s.flags, s.colours);
    return s;
}

// The message separates its lines with a carriage return; the message box gets line feeds instead,
// so "a\rb" is shown as two lines.
QString entry_message(const std::string& message)
{
    QString text = QString::fromStdString(message);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

// Lays the picture out in logical pixels and leaves the scaling to the canvas, so both branches
// pass the same size to draw_sweep. A Fault is not caught here: draw() relies on that to keep its
// old picture.
QImage render_sweep(const ProgramState& state, const Sweep& sweep, const SweepMark& mark, SweepSize size, double scale)
{
    const ProgramState s = coloured(state);
    const std::optional<SweepMark> reference = reference_sweep_mark(sweep, state);
    // Points into the local optional, so reference must live until the drawing is done; a null
    // pointer means that there is no reference mark.
    const SweepMark* ref = reference ? &*reference : nullptr;
    const SweepLayout L = sweep_layout(size, static_cast<int>(sweep.results.size()));
    QImage image(qRound(L.width * scale), qRound(L.height * scale), QImage::Format_RGB32);
    // The slot's lower 24 bits are the colour and the alpha byte is forced to opaque: 0x00F0F0F0
    // becomes 0xFFF0F0F0.
    image.fill(QColor::fromRgb(QRgb(0xFF000000u | (s.colours.window & 0xFFFFFFu))));
    if (scale == 1.0) {
        RasterCanvas canvas(image);
        draw_sweep(canvas, s, sweep, mark, size, ref);
        canvas.finish();
    } else {
        PainterCanvas canvas(image, scale);
        canvas.set_area(L.width, L.height);
        draw_sweep(canvas, s, sweep, mark, size, ref);
        canvas.finish();
    }
    return image;
}

// The extension is expected in lower case and without its dot. "svg" and "pdf" have their own
// branches, anything else becomes a PNG, and png_scale matters only there. No value is returned
// when the PDF painter or the PNG encoder fails.
std::optional<std::string> sweep_picture_bytes(const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                                               const std::string& extension, double png_scale, SweepSize size)
{
    const ProgramState s = coloured(state);
    const std::optional<SweepMark> reference = reference_sweep_mark(sweep, state);
    const SweepMark* ref = reference ? &*reference : nullptr;
    const SweepLayout L = sweep_layout(size, static_cast<int>(sweep.results.size()));
    if (extension == "svg") {
        SvgCanvas svg(L.width, L.height);
        svg.set_title(texts::sweep_title);
        draw_sweep(svg, s, sweep, mark, size, ref);
        return svg.str();
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool done = false;
    if (extension == "pdf") {
        // Ten device units per logical pixel (1/96 inch), as the window's PDF.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(960);
        // The page is exactly as large as the picture, without margins. A layout width of 960
        // gives 10 inches, which at 960 dots per inch are 9600 units; this matches the canvas
        // scale of 10 below, so the two numbers must change together.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(L.width / 96.0, L.height / 96.0), QPageSize::Inch),
                                      QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle(qs(texts::sweep_title));
        QPainter painter;
        if (painter.begin(&pdf)) {
            {
                // The inner block ends the canvas's life before painter.end(), since the canvas
                // draws through that painter.
                PainterCanvas canvas(painter, 10.0);
                canvas.set_area(L.width, L.height);
                draw_sweep(canvas, s, sweep, mark, size, ref);
                canvas.finish();
            }
            done = painter.end();
        }
    } else {
        done = render_sweep(state, sweep, mark, size, png_scale).save(&buffer, "PNG");
    }
    if (!done) return std::nullopt;
    // The conversion goes by the array's length, so zero bytes inside a PNG or PDF do not cut it
    // short.
    return buffer.data().toStdString();
}

std::optional<QString> save_sweep_picture(const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                                          const QString& path, double png_scale, SweepSize size)
{
    // The bytes are complete before save_text is called, so a failed drawing returns its message
    // without touching the file at path.
    const std::optional<std::string> bytes =
        sweep_picture_bytes(state, sweep, mark, QFileInfo(path).suffix().toLower().toStdString(), png_scale, size);
    if (!bytes) return save_failure(path, texts::reason_other, QString());
    return save_text(path, *bytes);
}

// Builds the controls first, then access_ and quiet_, because retranslate() and choose_parameter()
// at the end use all of them. The first sweep is therefore computed before the window is shown.
SweepWindow::SweepWindow(MainWindow& form) : QWidget(&form, Qt::Window), form_(form)
{
    // of() finds the window by this name among the form's direct children; with another name
    // open() would create a second window each time.
    setObjectName(QStringLiteral("sweep"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("sweep_row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 4, 6, 4);
    auto* parameter = new QLabel(row);
    parameter->setObjectName(QStringLiteral("sweep_parameter_label"));
    over_ = new QComboBox(row);
    over_->setObjectName(QStringLiteral("sweep_over"));
    // The items stand in the order of Field, so an item's index is the field's value;
    // choose_parameter() and the handler below cast between the two.
    for (std::size_t k = 0; k < 7; ++k) over_->addItem(qs(sweep_parameter_name(static_cast<Field>(k))));
    parameter->setBuddy(over_);
    auto* from_label = new QLabel(row);
    from_label->setObjectName(QStringLiteral("sweep_from_label"));
    from_ = new QLineEdit(row);
    from_->setObjectName(QStringLiteral("sweep_from"));
    from_label->setBuddy(from_);
    auto* to_label = new QLabel(row);
    to_label->setObjectName(QStringLiteral("sweep_to_label"));
    to_ = new QLineEdit(row);
    to_->setObjectName(QStringLiteral("sweep_to"));
    to_label->setBuddy(to_);
    results_ = new QToolButton(row);
    results_->setObjectName(QStringLiteral("sweep_results"));
    results_->setPopupMode(QToolButton::InstantPopup);
    results_->setMenu(new QMenu(results_));
    for (QWidget* w : std::initializer_list<QWidget*>{parameter, over_, from_label, from_, to_label, to_, results_}) layout->addWidget(w);
    layout->addStretch(1);
    row->setGeometry(0, 0, sweep_width, sweep_row_height);

    // The signal activated comes only from the user's choice, not from setCurrentIndex(), so
    // choose_parameter() can set the index without calling itself again.
    connect(over_, &QComboBox::activated, this, [this](int k) { choose_parameter(static_cast<Field>(k)); });
    // editingFinished comes on Return and also when the field loses the focus, often with nothing
    // changed; set_range() accepts equal texts without computing. After a refusal both fields go
    // back to the last valid range.
    const auto typed = [this] {
        if (!set_range(from_->text().toStdString(), to_->text().toStdString())) {
            from_->setText(qs(range_.from));
            to_->setText(qs(range_.to));
        }
    };
    connect(from_, &QLineEdit::editingFinished, this, typed);
    connect(to_, &QLineEdit::editingFinished, this, typed);

    // The description is made when it is asked for, from the current sweep and mark. A greyed
    // picture or a fault gives no parts, so outdated values are not read out.
    access_ = new PictureAccess(
        *this,
        [this]() -> std::vector<PicturePart> {
            if (stale_) return {};
            try {
                const std::optional<SweepMark> reference = reference_sweep_mark(sweep_, form_.state());
                return describe_sweep(form_.state(), sweep_, mark_, reference ? &*reference : nullptr);
            } catch (const Fault&) {
                return {};
            }
        },
        [this] { return picture_area(); });
    access_->add_notice();
    quiet_ = new QTimer(this);
    quiet_->setSingleShot(true);
    quiet_->setInterval(300);
    // Speaks only the last part of the description, and checks stale_ again because a refusal may
    // have come while the timer ran.
    connect(quiet_, &QTimer::timeout, this, [this] {
        if (stale_) return;
        const std::optional<SweepMark> reference = reference_sweep_mark(sweep_, form_.state());
        const std::vector<PicturePart> parts = describe_sweep(form_.state(), sweep_, mark_, reference ? &*reference : nullptr);
        if (!parts.empty()) access_->announce(QString::fromStdString(parts.back().text));
    });

    // Shift+F10 opens the menu (the extremes, the exports) from each control, as in the other windows.
    auto* menu_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    menu_key->setContext(Qt::WindowShortcut);
    connect(menu_key, &QShortcut::activated, this, [this] {
        open_menu(mapToGlobal(QPoint(width() / 2, sweep_row_height + (height() - sweep_row_height) / 2)));
    });
    setMinimumSize(sweep_width, sweep_height + sweep_row_height);
    resize(sweep_width, sweep_height + sweep_row_height);
    retranslate();
    connect(&form, &MainWindow::picture_done, this, &SweepWindow::follow);
    connect(&form, &MainWindow::language_changed, this, [this] {
        retranslate();
        draw();
    });
    choose_parameter(Field::u0);
    place_over(*this, form);
    show();
}

SweepWindow* SweepWindow::of(MainWindow& form)
{
    return form.findChild<SweepWindow*>(QStringLiteral("sweep"), Qt::FindDirectChildrenOnly);
}

// Closing only hides the window, as it is not set to be deleted on close, so opening it again
// brings back its range and chosen results. follow(true) then catches up with the form's state.
SweepWindow* SweepWindow::open(MainWindow& form)
{
    SweepWindow* window = of(form);
    if (!window) window = new SweepWindow(form);
    window->show();
    window->follow(true);
    window->raise();
    window->activateWindow();
    return window;
}

// Needs the labels, results_ and access_ to exist. The results menu is rebuilt as well, since its
// items carry translated names.
void SweepWindow::retranslate()
{
    setWindowTitle(qs(texts::sweep_title));
    access_->set_name(qs(texts::sweep_title));
    findChild<QLabel*>(QStringLiteral("sweep_parameter_label"))->setText(qs(texts::sweep_parameter));
    findChild<QLabel*>(QStringLiteral("sweep_from_label"))->setText(qs(texts::sweep_from));
    findChild<QLabel*>(QStringLiteral("sweep_to_label"))->setText(qs(texts::sweep_to));
    results_->setText(qs(texts::sweep_results));
    fill_results_menu();
}

// Rebuilds the menu from chosen_. Each handler changes a copy of chosen_ and hands it to
// set_results(), which comes back here, so the ticks follow the list. The toggled signals are
// connected after setChecked(), which would otherwise start a computation for each item ticked
// here.
void SweepWindow::fill_results_menu()
{
    QMenu* menu = results_->menu();
    menu->clear();
    // Leaves out the log flag, so a result that is shown on a logarithmic scale still counts as
    // the one offered.
    const auto same = [](const SweepResult& a, const SweepResult& b) { return a.key == b.key && a.n == b.n; };
    // The scale of all at once, then of each result shown (amplitudes in dB, the others in decades).
    const bool all_log = std::all_of(chosen_.begin(), chosen_.end(), [](const SweepResult& r) { return r.log; });
    QAction* scale = menu->addAction(qs(texts::sweep_log));
    scale->setCheckable(true);
    scale->setChecked(all_log);
    connect(scale, &QAction::toggled, this, [this](bool on) {
        std::vector<SweepResult> results = chosen_;
        for (SweepResult& r : results) r.log = on;
        set_results(results);
    });
    for (std::size_t j = 0; j < chosen_.size(); ++j) {
        QAction* a = menu->addAction(qs(sweep_result_name(chosen_[j])) + QLatin1Char(' ') + qs(texts::sweep_log_scale));
        a->setCheckable(true);
        a->setChecked(chosen_[j].log);
        connect(a, &QAction::toggled, this, [this, j](bool on) {
            std::vector<SweepResult> results = chosen_;
            if (j < results.size()) results[j].log = on;
            set_results(results);
        });
    }
    menu->addSeparator();
    for (const SweepResult& r : offered_sweep_results()) {
        QAction* a = menu->addAction(qs(sweep_result_name(r)));
        a->setCheckable(true);
        a->setChecked(std::any_of(chosen_.begin(), chosen_.end(), [&](const SweepResult& c) { return same(c, r); }));
        connect(a, &QAction::toggled, this, [this, r, same](bool on) {
            std::vector<SweepResult> results = chosen_;
            if (on)
                results.push_back(r);  // below the strips there are, on a linear scale
            else
                results.erase(std::remove_if(results.begin(), results.end(), [&](const SweepResult& c) { return same(c, r); }),
                              results.end());
            // At least one result stays chosen: removing the last one would leave no strip to
            // draw, so an empty list is not passed on.
            if (!results.empty()) set_results(results);
        });
    }
}

// Replaces the range by the parameter's default for the present model, because limits typed for
// another parameter would not fit. The fields are set by setText(), which does not emit
// editingFinished, so compute() runs once.
void SweepWindow::choose_parameter(Field over)
{
    over_->setCurrentIndex(static_cast<int>(over));
    range_ = default_sweep_range(over, form_.state().model);
    from_->setText(qs(range_.from));
    to_->setText(qs(range_.to));
    compute();
}

// Checks a copy, so a refused range leaves range_ and the picture as they were. Returns false only
// after a refusal has been reported.
bool SweepWindow::set_range(const std::string& from, const std::string& to)
{
    SweepRange r = range_;
    r.from = from;
    r.to = to;
    if (r.from == range_.from && r.to == range_.to) return true;
    const auto checked = check_sweep_range(r);
    if (const auto* refusal = std::get_if<SweepRangeRefusal>(&checked)) {
        form_.show_message(BoxIcon::error, texts::box_error_title, entry_message(refusal->message));
        return false;
    }
    range_ = r;
    compute();
    return true;
}

// chosen_ must be set first, as both the menu and the computation read it.
void SweepWindow::set_results(const std::vector<SweepResult>& results)
{
    chosen_ = results;
    fill_results_menu();
    compute();
}

// Computes all points anew and remembers in swept_state_ and swept_drive_ what they were computed
// for; follow() compares against these. A range that fails its check leaves the old sweep in
// place.
void SweepWindow::compute()
{
    const auto checked = check_sweep_range(range_);
    if (!std::holds_alternative<CheckedSweepRange>(checked)) return;
    swept_state_ = form_.state().model;
    swept_drive_ = form_.state().drive_item;
    sweep_ = compute_sweep(std::get<CheckedSweepRange>(checked), chosen_, swept_state_, swept_drive_);
    mark_ = sweep_mark(sweep_, swept_state_, swept_drive_);
    // Cleared before draw(), which sets it again if the drawing ends in a fault.
    stale_ = false;
    draw();
    announce_soon();
}

// Called after each redraw of the main window. Decides between greying the picture, moving the
// mark and computing anew, the last being needed when something other than the swept parameter
// differs.
void SweepWindow::follow(bool complete)
{
    if (!complete) {  // a refusal or a fault: the last good picture, greyed
        stale_ = true;
        update();
        return;
    }
    const ProgramState& state = form_.state();
    // Only the swept parameter changed: the points stay, the mark moves.
    Params now = state.model, then = swept_state_;
    // Both copies get 0 for the swept parameter, so the comparison sees only the other six. With
    // u0 swept, a change of u0 from 5 to 8 compares equal and moves the mark; a change of c1 as
    // well leads to compute().
    parameter_of(now, range_.over) = 0;
    parameter_of(then, range_.over) = 0;
    const auto same = [](const Params& a, const Params& b) {
        return a.u0 == b.u0 && a.u1 == b.u1 && a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2 && a.c3 == b.c3 && a.c4 == b.c4;
    };
    if (!sweep_.points.empty() && same(now, then) && state.drive_item == swept_drive_) {
        swept_state_ = state.model;
        mark_ = sweep_mark(sweep_, state.model, state.drive_item);
        stale_ = false;
        draw();
        announce_soon();
        return;
    }
    compute();
}

// Starting a running timer sets it back, so quick steps are spoken once: changes at 0, 100 and 200
// ms give one announcement at 500 ms.
void SweepWindow::announce_soon()
{
    if (access_) access_->changed();
    quiet_->start();
}

// Renders at the screen's device pixels: a layout 800 wide at ratio 1.5 becomes 1200 pixels, and
// the ratio set on the image makes it cover 800 logical pixels again. After a fault the assignment
// has not happened, so picture_ is still the last good one and is greyed.
void SweepWindow::draw()
{
    if (sweep_.points.empty()) return;
    const double ratio = devicePixelRatioF();
    try {
        picture_ = render_sweep(form_.state(), sweep_, mark_, size_, ratio);
    } catch (const Fault&) {
        stale_ = true;
    }
    picture_.setDevicePixelRatio(ratio);
    update();
}

QRect SweepWindow::picture_area() const { return QRect(0, sweep_row_height, width(), height() - sweep_row_height); }

void SweepWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (auto* row = findChild<QWidget*>(QStringLiteral("sweep_row"), Qt::FindDirectChildrenOnly))
        row->setGeometry(0, 0, width(), sweep_row_height);
    // The row's height is taken off first: a window 900 high leaves 866 for the picture. Below the
    // minimum the layout keeps its smallest size, and an unchanged size needs no new drawing.
    const SweepSize size{std::max(sweep_width, width()), std::max(sweep_height, height() - sweep_row_height)};
    if (size == size_ && !picture_.isNull()) return;
    size_ = size;
    draw();
}

void SweepWindow::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // The window is marked as painting all its pixels itself, so Qt does not erase them; without
    // this fill, areas beside the picture would keep old contents.
    p.fillRect(e->rect(), palette().window());
    if (picture_.isNull()) return;
    p.drawImage(QPoint(0, sweep_row_height), picture_);
    if (stale_) p.fillRect(picture_area() & e->rect(), QColor(128, 128, 128, 160));
}

long long SweepWindow::mark_point() const
{
    if (sweep_.points.empty() || !mark_.parameter) return 0;
    // The point nearest the state's value.
    const long double from = sweep_.range.from.value(), to = sweep_.range.to.value();
    const long long last = static_cast<long long>(sweep_.points.size()) - 1;
    // Equal limits would divide by zero below.
    if (to == from) return 0;
    const long double f = (mark_.parameter->value() - from) / (to - from);
    return std::clamp(static_cast<long long>(std::llround(f * last)), 0LL, last);
}

// Does not move the mark itself: the value takes the way of a typed entry, and follow() moves the
// mark once the main window has accepted and drawn it. While the picture is greyed nothing
// happens.
void SweepWindow::go_to_point(long long k)
{
    // The check for no points must come before the clamp, whose upper limit would be -1.
    if (sweep_.points.empty() || stale_) return;
    k = std::clamp(k, 0LL, static_cast<long long>(sweep_.points.size()) - 1);
    // A copy, so that the text stays valid if the entry leads to follow() and the sweep is
    // replaced meanwhile.
    const std::string text = sweep_.points[std::size_t(k)].text;
    const Field field = range_.over;
    // As a typed value: the field shows the text and the program checks it (a refusal, U1 = 0,
    // is reported as the field's own).
    form_.entry(field).setText(qs(text));
    Program& program = form_.program();
    program.handle([&] { program.check_input(field, text); });
}

void SweepWindow::drag_to(int x)
{
    // Must be the layout the picture was drawn with, same size and number of strips, or the x
    // would meet the wrong point. The picture starts at the window's left edge, so x needs no
    // shift.
    const SweepLayout L = sweep_layout(size_, static_cast<int>(sweep_.results.size()));
    go_to_point(sweep_point_at(L, sweep_, x));
}

void SweepWindow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && picture_area().contains(e->pos())) drag_to(e->pos().x());
}

void SweepWindow::mouseMoveEvent(QMouseEvent* e)
{
    // While the button is held, moves arrive from outside the window too; go_to_point() holds the
    // point within the sweep.
    if (e->buttons() & Qt::LeftButton) drag_to(e->pos().x());
}

void SweepWindow::keyPressEvent(QKeyEvent* e)
{
    // A page is a twentieth of the points, but at least one: 201 points give steps of 10, and 15
    // points give 1 instead of 0.
    const long long page = std::max<long long>(1, static_cast<long long>(sweep_.points.size()) / 20);
    switch (e->key()) {
    case Qt::Key_Left: go_to_point(mark_point() - 1); break;
    case Qt::Key_Right: go_to_point(mark_point() + 1); break;
    case Qt::Key_PageDown: go_to_point(mark_point() - page); break;
    case Qt::Key_PageUp: go_to_point(mark_point() + page); break;
    case Qt::Key_Home: go_to_point(0); break;
    case Qt::Key_End: go_to_point(static_cast<long long>(sweep_.points.size()) - 1); break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void SweepWindow::contextMenuEvent(QContextMenuEvent* e) { open_menu(e->globalPos()); }

void SweepWindow::open_menu(QPoint global)
{
    QMenu menu(this);
    for (std::size_t j = 0; j < sweep_.results.size(); ++j) {
        const std::string name = sweep_result_name(sweep_.results[j]);
        const SweepExtreme lo = sweep_.minimum[j], hi = sweep_.maximum[j];
        // A negative point marks a result without extremes, which gets neither jump.
        if (lo.point < 0) continue;
        // The extremes are captured by value, as lo and hi end with each turn of the loop while
        // the menu runs later in exec().
        connect(menu.addAction(qs(texts::sweep_go_minimum).arg(qs(name))), &QAction::triggered, this,
                [this, lo] { go_to_point(lo.point); });
        connect(menu.addAction(qs(texts::sweep_go_maximum).arg(qs(name))), &QAction::triggered, this,
                [this, hi] { go_to_point(hi.point); });
    }
    menu.addSeparator();
    connect(menu.addAction(qs(texts::menu_copy_picture)), &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(picture_); });
    connect(menu.addAction(qs(texts::menu_save_picture)), &QAction::triggered, this, &SweepWindow::save_picture);
    connect(menu.addAction(qs(texts::sweep_save_points)), &QAction::triggered, this, &SweepWindow::save_points);
    menu.exec(global);
}

void SweepWindow::save_picture()
{
    const QString path = choose_save_file(this, qs(texts::save_picture_title), qs(texts::sweep_file_name) + QStringLiteral(".png"),
                                          qs(texts::save_picture_filter));
    if (path.isEmpty()) return;
    double scale = 1.0;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("png")) {
        const SweepLayout L = sweep_layout(size_, static_cast<int>(sweep_.results.size()));
        QStringList scales;
        for (int k = min_png_scale; k <= max_png_scale; ++k)
            scales << qs(texts::spectrum_png_scale_item).arg(k).arg(L.width * k).arg(L.height * k);
        bool ok = false;
        const QString item = QInputDialog::getItem(this, qs(texts::png_scale_title), qs(texts::sweep_png_scale_label), scales, 0, false, &ok);
        if (!ok) return;
        // The list cannot be edited, so item is one of the entries, and its index counts from
        // min_png_scale: the third entry gives min_png_scale + 2.
        scale = scales.indexOf(item) + min_png_scale;
    }
    if (const std::optional<QString> failed = save_sweep_picture(form_.state(), sweep_, mark_, path, scale, size_))
        form_.show_message(BoxIcon::error, texts::save_failed_title, *failed);
}

void SweepWindow::save_points()
{
    const QString path = choose_save_file(this, qs(texts::save_values_title), qs(texts::sweep_file_name) + QStringLiteral(".csv"),
                                          qs(texts::sweep_points_filter));
    if (path.isEmpty()) return;
    const ProgramState& state = form_.state();
    // Only the extension json gives JSON; any other name gets the CSV for spreadsheets. The model
    // is swept_state_, the one the sweep belongs to.
    const std::string bytes = QFileInfo(path).suffix().toLower() == QLatin1String("json")
                                  ? sweep_json(sweep_.range, sweep_.results, swept_state_, state.drive_item)
                                  : sweep_csv(sweep_.range, sweep_.results, swept_state_, state.drive_item, CsvForm::spreadsheet);
    if (const std::optional<QString> failed = save_text(path, bytes, form_.read_only_question()))
        form_.show_message(BoxIcon::error, texts::save_failed_title, *failed);
}

}  // namespace lumira
