#include "devices/qt_text.h"
#include "window/form/main_window.h"

#include <QAbstractEventDispatcher>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <string>
#include <variant>

#include "window/commands/command_table.h"
#include "window/form/control_texts.h"
#include "window/view/zoom.h"
#include "window/explore/instant_overlay.h"
#include "window/explore/shape_editor.h"
#include "window/view/picture_access.h"
#include "diagrams/characteristic.h"
#include "diagrams/colours.h"
#include "diagrams/layout.h"
#include "diagrams/panels.h"
#include "diagrams/redraw_texts.h"
#include "diagrams/time_diagrams.h"
#include "model/number_format.h"
#include "language/texts.h"
#include "program/control_places.h"

namespace lumira {

namespace {

QColor qcolour(Colour c) { return QColor::fromRgb(QRgb(0xFF000000u | c)); }

void place(QWidget* w, const ControlPlace& p)
{
    w->setObjectName(QLatin1String(p.object.data(), qsizetype(p.object.size())));
    w->setGeometry(p.left, p.top, p.width, p.height);
}

ScreenInfo primary_screen_info()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->size().width(), screen->size().height(), screen->logicalDotsPerInchX()};
}

bool is_user_input(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool is_96_dpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->logicalDotsPerInchX() == 96.0;
}

// ---------------------------------------------------------------- window

MainWindow::MainWindow(FormServices services, ProgramState initial)
    : QWidget(nullptr,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      services_(services)
{
    if (!Form1) Form1 = this;
    canvas_ = std::make_unique<WindowPicture>();
    program_ = std::make_unique<Program>(static_cast<Shell&>(*this), *canvas_, std::move(initial));
    setObjectName(QStringLiteral("Form1"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent covers every pixel from the picture
    if (!services_.on_screen) setAttribute(Qt::WA_DontShowOnScreen);
    build_controls();
    describe_controls(*this);
    overlay_ = std::make_unique<InstantOverlay>(*this);
    shaper_ = std::make_unique<ShapeEditor>(*this);
    access_ = new FormAccess(*this);
    install_commands(*this, commands_);
    // Shift+F10 opens the menu from every control, fields included (their own edit menu stays
    // on the menu key and the right mouse button).
    auto* menu_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    menu_key->setContext(Qt::WindowShortcut);
    connect(menu_key, &QShortcut::activated, this, [this] { open_menu(keyboard_menu_point()); });
    // A key given during the construction is input like any other: it acts after the run.
    commands_.bind_keys(this, [this](const QKeySequence& key) {
        if (!constructing_) return true;
        const QKeyCombination k = key[0];
        held_input_.hold({this, std::make_unique<QKeyEvent>(QEvent::KeyPress, int(k.key()), k.keyboardModifiers())});
        return false;
    });
    create_form();
}

MainWindow::~MainWindow()
{
    if (Form1 == this) Form1 = nullptr;
    if (constructing_ || swallowing_press_) qApp->removeEventFilter(this);
    // The fields go first: taking the window down deactivates it, and a field that still held
    // the focus would hand its focus loss to a window that is no longer a MainWindow.
    for (EntryField*& e : entries_) {
        delete e;
        e = nullptr;
    }
}

void MainWindow::build_controls()
{
    // Each button's handler; the places, names, captions and the tab order come from the list.
    const std::pair<std::string_view, std::pair<QPushButton* MainWindow::*, void (MainWindow::*)()>> buttons[] = {
        {"Bende", {&MainWindow::Bende_, &MainWindow::BendeClick}},
        {"B_invertieren", {&MainWindow::B_invertieren_, &MainWindow::invertieren_click}},
        {"B_linien", {&MainWindow::B_linien_, &MainWindow::B_linienClick}},
        {"B_sw", {&MainWindow::B_sw_, &MainWindow::B_swClick}},
        {"B_y", {&MainWindow::B_y_, &MainWindow::B_yClick}},
        {"B_kl", {&MainWindow::B_kl_, &MainWindow::B_klClick}},
    };
    rg_group_ = new QButtonGroup(this);
    connect(rg_group_, &QButtonGroup::idClicked, this, [this](int) { x_click(); });
    std::vector<QWidget*> order;
    int item = 0, field = 0;
    for (const ControlPlace& p : control_places()) {
        QWidget* w = nullptr;
        switch (p.kind) {
        case ControlKind::group:
            rg_x_ = new QGroupBox(this);
            rg_x_->setAutoFillBackground(true);  // in the window colour, like the labels
            w = rg_x_;
            break;
        case ControlKind::radio:
            rg_items_[item] = new QRadioButton(rg_x_);
            rg_group_->addButton(rg_items_[item], item);
            w = rg_items_[item++];
            break;
        case ControlKind::button:
            for (const auto& [name, member] : buttons) {
                if (name != p.object) continue;
                auto* b = new QPushButton(p.caption ? qs(*p.caption) : QString(), this);
                b->setAutoDefault(false);
                connect(b, &QPushButton::clicked, this, member.second);
                this->*member.first = b;
                w = b;
            }
            break;
        case ControlKind::field: {
            auto* e = new EntryField(*this, static_cast<Field>(field), this);
            entries_[std::size_t(field++)] = e;
            w = e;
            break;
        }
        }
        place(w, p);
        if (p.kind != ControlKind::group) order.push_back(w);
    }
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void MainWindow::create_form()
{
    const ScreenInfo screen = services_.screen.value_or(primary_screen_info());
    // Caption, size and place are set before the notes: a box over the window makes its native
    // window, and a native window made before its first move takes later moves as the client's
    // place, not the frame's, which put the title bar above a low screen.
    setWindowTitle(qs(texts::caption));
    // The client area is fixed; the frame around it (1024 × 740 outside) is the window manager's.
    setFixedSize(client_width, client_height);
    if (services_.zoom != 1.0) set_zoom(*this, services_.zoom);  // before the window exists on screen
    // A screen too low for the zoom asked for: the title says so until the next zoom step.
    if (services_.zoom_asked > zoom_percent(*this))
        setWindowTitle(qs(texts::zoom_reduced_title).arg(qs(texts::caption)).arg(zoom_percent(*this)).arg(services_.zoom_asked));
    const Placement at = window_placement(screen, zoom_percent(*this));
    move(at.left, at.top);
    keep_on_screen(*this);  // the title bar stays reachable on a small screen
    for (std::string_view note : startup_notes(screen)) show_box(BoxIcon::information, texts::box_info_title, note);
    // Every number text comes from the model's formatters, which always write the point.
    show();
    program_->start();
}

// ---------------------------------------------------------------- redraw cycle

int MainWindow::drive_item() const { return rg_group_->checkedId() < 0 ? 0 : rg_group_->checkedId(); }

void MainWindow::redraw_all() { program_->redraw_all(); }

void MainWindow::retranslate()
{
    if (constructing_) return;
    Bende_->setText(qs(texts::button_quit));
    B_invertieren_->setText(qs(texts::button_invert));
    B_linien_->setText(qs(texts::button_construction));
    setWindowTitle(qs(texts::caption));
    name_controls(*this);
    commands_.retranslate();
    program_->relabel();  // the picture's texts and the radio items
    emit language_changed();
}

void MainWindow::picture_changed(bool complete) { emit picture_done(complete); }

void MainWindow::set_field_text(Field field, std::string_view text) { entries_[std::size_t(field)]->setText(qs(text)); }

void MainWindow::set_drive_text(int item, std::string_view text) { rg_items_[item == 0 ? 0 : 1]->setText(qs(text)); }

void MainWindow::check_drive(int item) { rg_items_[item == 0 ? 0 : 1]->setChecked(true); }

void MainWindow::apply_colours(const Colours& c)
{
    // Only background and text follow the scheme. The style draws a field's frame and a radio
    // item's circle from the standard colours (Window, Base), so that they stay visible on a
    // black window as the system's sunken borders and indicators would.
    const QPalette standard = QApplication::palette();
    QPalette group = standard;
    group.setColor(QPalette::Window, qcolour(c.window));
    group.setColor(QPalette::WindowText, qcolour(c.window_font));
    rg_x_->setPalette(group);
    QPalette item = standard;  // on the group's background; circle and dot in standard colours
    item.setColor(QPalette::WindowText, qcolour(c.window_font));
    for (QRadioButton* r : rg_items_) r->setPalette(item);
    QPalette entry = standard;  // frame from the standard Window colour
    entry.setColor(QPalette::Base, qcolour(c.window));
    entry.setColor(QPalette::Text, qcolour(c.window_font));
    for (EntryField* e : entries_) e->setPalette(entry);
    B_sw_->setVisible(c.b_sw_visible);
}

void MainWindow::show_picture_now()
{
    canvas_->finish();
    ++picture_generation_;
    if (isVisible()) repaint();
}

void MainWindow::show_picture_later()
{
    canvas_->finish();
    ++picture_generation_;
    update();
}

void MainWindow::paintEvent(QPaintEvent* e)
{
    canvas_->set_view(canvas_->zoom(), devicePixelRatioF());  // a screen of another ratio
    QPainter p(this);
    // The construction that follows the mouse is shown over the picture, never drawn into it.
    canvas_->paint(p, e->rect(), state().colours.window, &overlay_->shown(canvas_->image()));
}

// ---------------------------------------------------------------- plain events and toggles

void MainWindow::BendeClick() { close(); }

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (constructing_ && e->spontaneous()) {  // the user closes the window: the run stops, it closes now
        stop_construction();
        e->accept();
        return;
    }
    if (constructing_) {  // a close by the program waits for the end of the run, in line with the input
        held_input_.hold({this, nullptr});
        e->ignore();
        return;
    }
    e->accept();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* e) { open_menu(e->globalPos()); }

void MainWindow::open_menu(QPoint global)
{
    if (constructing_) return;
    QMenu menu(this);
    commands_.fill_menu(menu);
    menu.exec(global);
}

QPoint MainWindow::keyboard_menu_point() const
{
    const QWidget* w = QApplication::focusWidget();
    if (w && (w == this || isAncestorOf(w)))
        return w->mapToGlobal(w->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    return mapToGlobal(QRect(canvas_->origin(), canvas_->logical_size()).center());
}

void MainWindow::x_click() { program_->select_drive(drive_item()); }

void MainWindow::select_drive(int item)
{
    rg_items_[item == 0 ? 0 : 1]->setChecked(true);
    x_click();
}

void MainWindow::invertieren_click() { program_->toggle(Toggle::invert); }

void MainWindow::B_swClick() { program_->toggle(Toggle::mono); }

void MainWindow::B_yClick() { program_->toggle(Toggle::current); }

void MainWindow::B_klClick() { program_->toggle(Toggle::characteristic); }

// ---------------------------------------------------------------- entry

bool MainWindow::e_key(EntryField&, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    handle([this] { move_focus(entry_focus::after_enter()); });  // leaving the field checks it
    return true;
}

void MainWindow::move_focus(entry_focus::Move move)
{
    if (move == entry_focus::Move::next) focusNextChild();
    if (move == entry_focus::Move::previous) focusPreviousChild();
}

void MainWindow::e_exit(EntryField& field, Qt::FocusReason reason)
{
    // Switching to another application or opening a context menu is no leaving of the field;
    // nor is anything that happens while a check runs or a box is up.
    const entry_focus::Leaving how = reason == Qt::ActiveWindowFocusReason ? entry_focus::Leaving::other_window
                                     : reason == Qt::PopupFocusReason      ? entry_focus::Leaving::popup
                                                                           : entry_focus::Leaving::by_user;
    if (!entry_focus::checks(how, checking_ || boxes_open_ > 0)) return;
    const int faults_before = program_->faults();
    handle([&] { check_input(field); });
    // A mouse press on another control took the focus; when the text was refused or its check
    // faulted, that press ends there instead of acting on its control.
    if (reason == Qt::MouseFocusReason && (focusWidget() == &field || program_->faults() != faults_before))
        swallow_current_press();
}

void MainWindow::swallow_current_press()
{
    // The press is delivered right after this focus change, before the event loop runs again:
    // the zero timer only clears the guard should no press follow.
    swallowing_press_ = true;
    if (!constructing_) qApp->installEventFilter(this);
    QTimer::singleShot(0, this, [this] { end_swallowing_press(); });
}

void MainWindow::end_swallowing_press()
{
    if (!swallowing_press_) return;
    swallowing_press_ = false;
    if (!constructing_) qApp->removeEventFilter(this);
}

void MainWindow::e_click(EntryField& field)
{
    // The press that led here may have left another field whose text was refused: the focus
    // is back in that one, and stepping from it would check it again.
    if (!entry_focus::click_steps(checking_ || boxes_open_ > 0, focusWidget() == &field)) return;
    const int faults_before = program_->faults();
    handle([&] {
        focusNextChild();
        // A fault in a check the step set off ended in its box: that ends the click.
        move_focus(entry_focus::after_click_step(focusWidget() == &field, program_->faults() != faults_before));
    });
}

void MainWindow::check_input(EntryField& field)
{
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(checking_);

    // A refusal, or a fault of a fraction's division (reported while the guard still holds,
    // so that no focus change the box brings about checks another field), puts the focus back
    // into this field, whatever the platform restored.
    if (entry_focus::after_check(program_->check_input(field.field(), field.text().toStdString())) ==
        entry_focus::Move::into_field)
        field.setFocus();
}

// ---------------------------------------------------------------- boxes and faults

void MainWindow::show_box(BoxIcon icon, std::string_view title, std::string_view text)
{
    show_box_text(icon, title, box_text(text));
}

void MainWindow::show_box_text(BoxIcon icon, std::string_view title, const QString& text)
{
    ++boxes_open_;
    MessageBoxes& boxes = services_.boxes ? *services_.boxes : real_boxes_;
    try {
        boxes.show(this, icon, qs(title), text);
    } catch (...) {
        --boxes_open_;
        throw;
    }
    --boxes_open_;
    // The window is not always activated again when a box over it closes.
    if (isVisible()) activateWindow();
}

void MainWindow::show_error(const QString& text) { show_box_text(BoxIcon::error, texts::box_error_title, text); }

ReplaceReadOnly MainWindow::read_only_question()
{
    return [this](const std::string& path) {
        MessageBoxes& boxes = services_.boxes ? *services_.boxes : real_boxes_;
        const QString file = QDir::toNativeSeparators(QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath());
        ++boxes_open_;
        const bool yes = boxes.ask(this, qs(texts::read_only_title), box_text(texts::read_only_question).arg(file),
                                   qs(texts::read_only_replace), qs(texts::read_only_keep));
        --boxes_open_;
        return yes;
    };
}

// ---------------------------------------------------------------- construction

void MainWindow::B_linienClick()
{
    // User input given during the run waits: the pauses look at input (so that Escape and a
    // close can stop the run), and every other input to the window is held here and replayed
    // in order after the run.
    constructing_ = true;
    held_input_.begin();
    qApp->installEventFilter(this);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const ConstructionScript script = program_->construction();
    try {
        handle([&] {
            std::size_t next = 0;
            while (const std::optional<int> ms = play_construction(script, next, *canvas_)) pause(*ms);
            if (script.fault) throw *script.fault;  // reported after the strokes before it
        });
    } catch (const ConstructionStopped&) {
        show_picture_later();  // the strokes drawn so far stay
    }
    QGuiApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    constructing_ = false;
    held_input_.end();
    replay_deferred_input();
    // Input left queued by the pauses is not looked at again until the loop wakes up.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void MainWindow::pause(int ms)
{
    show_picture_now();  // each stroke is on the screen before the pause after it
    if (held_input_.stopped()) throw ConstructionStopped{};
    if (pause_) {
        pause_(ms);
    } else {
        // Input is looked at during the pause, so that Escape and a close can stop the run; the
        // event filter holds every other input to the window until the run has ended.
        QEventLoop loop;
        pause_loop_ = &loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        pause_loop_ = nullptr;
    }
    if (held_input_.stopped()) throw ConstructionStopped{};
}

void MainWindow::stop_construction()
{
    if (!constructing_) return;
    held_input_.stop();  // what was held is dropped
    if (pause_loop_) pause_loop_->quit();
}

void MainWindow::wait_without_input(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (swallowing_press_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        end_swallowing_press();
        return true;
    }
    if (constructing_ && is_user_input(e->type()) && watched->isWidgetType() &&
        (watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            stop_construction();
            return true;
        }
        held_input_.hold({watched, std::unique_ptr<QEvent>(e->clone())});
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void MainWindow::replay_deferred_input()
{
    auto held = held_input_.take();
    for (auto& [receiver, event] : held) {
        if (!receiver) continue;
        // A held press gives the focus as the window system's press would have, in its turn.
        QPointer<QWidget> widget = qobject_cast<QWidget*>(receiver.data());
        if (event && event->type() == QEvent::MouseButtonPress && widget && (widget->focusPolicy() & Qt::ClickFocus))
            QMetaObject::invokeMethod(
                this, [widget] { if (widget) widget->setFocus(Qt::MouseFocusReason); }, Qt::QueuedConnection);
        if (event)
            QCoreApplication::postEvent(receiver, event.release());
        else  // a close request: queued behind the input that came before it
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

}  // namespace lumira
