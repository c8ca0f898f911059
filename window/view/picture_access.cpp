/*
 * Presents a painted picture to assistive technology as accessible objects that have no widget
 * behind them. An accessibility factory gives the listed window classes an interface that appends
 * the children of their PictureAccess to the window's own. The leaves store no picture text: they
 * ask PictureAccess::parts(), which describes the picture again only after changed() has marked
 * the old words stale. FormAccess drives this for the main window, marking the words stale at
 * every finished redraw and speaking the results through the notification after a quiet spell.
 * Leaves belong to Qt's accessibility cache once registered, so they are removed through it and
 * never deleted directly.
 */
#include "devices/qt_text.h"
#include "window/view/picture_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "language/texts.h"
#include "model/fault.h"
#include "window/form/main_window.h"

namespace lumira {

// An accessible object with no QObject of its own: a role, a name, a description and a place
// in its owner window. The accessibility cache owns it (registered at birth); PictureAccess
// takes it out of the cache when the owner goes.
class AccessibleLeaf final : public QAccessibleInterface {
public:
    // Without a parent the leaf is a picture or a notification and is named by set_name(); with
    // one it is a part of that picture and takes its name from the parts list.
    AccessibleLeaf(PictureAccess& access, QWidget& owner, QAccessible::Role role, std::function<QRect()> area,
                   AccessibleLeaf* parent = nullptr)
        : access_(access), owner_(&owner), role_(role), area_(std::move(area)), parent_(parent)
    {
    }

    // The QPointer clears itself when the widget dies, so a leaf that is still registered then
    // reports itself invalid.
    bool isValid() const override { return !owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        // A part leads up to its picture; the others lead to the window's interface, which in turn
        // lists them as children, so walking up and down agrees.
        if (parent_) return parent_;
        return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? children_[std::size_t(index)] : nullptr;
    }
    int childCount() const override
    {
        // Limits the registered leaves to the parts in use: with eight leaves and five parts, a
        // reader sees five children. Asking for the count may itself trigger a new description
        // through parts().
        return role_ == QAccessible::Graphic ? std::min(int(children_.size()), int(access_.parts().size())) : 0;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto at = std::find(children_.begin(), children_.end(), child);
        const int index = at == children_.end() ? -1 : int(at - children_.begin());
        // A spare leaf is in the list but beyond the count, so it gets -1 like a stranger: with
        // five parts, the leaf at position 6 is no child.
        return index < childCount() ? index : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return parent_ ? part_text() : name_;
        if (t == QAccessible::Description && role_ == QAccessible::Graphic)
            return QString::fromStdString(joined_parts(access_.parts()));
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!owner_) return {};
        // The area is in the owner's coordinates and is mapped at each call, so the answer follows
        // the window as it moves.
        const QRect r = area_();
        return QRect(owner_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !owner_ || !owner_->isVisible();
        return s;
    }

    void set_name(const QString& name) { name_ = name; }
    void add_child(AccessibleLeaf* child) { children_.push_back(child); }

private:
    // Looks up the leaf's own position at each call instead of storing text, which lets the same
    // leaf serve whatever part now stands at that position. A spare leaf has position -1 and an
    // empty name.
    QString part_text() const
    {
        const int k = parent_->indexOfChild(this);
        const std::vector<PicturePart>& parts = access_.parts();
        return k >= 0 && k < int(parts.size()) ? QString::fromStdString(parts[std::size_t(k)].text) : QString();
    }

    PictureAccess& access_;
    QPointer<QWidget> owner_;
    QAccessible::Role role_;
    std::function<QRect()> area_;
    AccessibleLeaf* parent_;
    QString name_;
    // Not owned: each child is registered in the accessibility cache by itself.
    std::vector<AccessibleLeaf*> children_;
};

namespace {

// The picture has at most this many parts (describe_picture's seven, and the reference).
constexpr int most_picture_parts = 8;

void notify_readers(QAccessibleInterface* iface, QAccessible::Event type)
{
    // Skips building the event when no assistive technology is listening.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

// The window's own interface with the added objects after its widgets.
class WindowWithPicture final : public QAccessibleWidget {
public:
    explicit WindowWithPicture(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + int(added().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // The window's own children keep their indexes and the added ones follow: with 20 of its
        // own, the picture is child 20 and the notification child 21.
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        const std::size_t k = std::size_t(index - own);
        return k < added().size() ? added()[k] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The added objects are searched first, because the base class knows only the widget's own
        // children.
        const auto& extra = added();
        const auto at = std::find(extra.begin(), extra.end(), child);
        if (at != extra.end()) return QAccessibleWidget::childCount() + int(at - extra.begin());
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    const std::vector<QAccessibleInterface*>& added() const
    {
        static const std::vector<QAccessibleInterface*> none;
        // Looked up at each call, so the interface works whether it was made before or after the
        // PictureAccess and holds no stale pointer. Only direct children count, so a PictureAccess
        // belonging to a window nested below this one is not picked up.
        const auto* access = widget()->findChild<PictureAccess*>(QString(), Qt::FindDirectChildrenOnly);
        return access ? access->children() : none;
    }
};

QAccessibleInterface* window_with_picture(const QString& key, QObject* object)
{
    // Another window class that gets a PictureAccess must be named here, or its picture is not
    // among its children. The null result lets Qt go on to its other factories.
    if (key != QLatin1String("lumira::MainWindow") && key != QLatin1String("lumira::SpectrumWindow") &&
        key != QLatin1String("lumira::SweepWindow")) return nullptr;
    auto* w = qobject_cast<QWidget*>(object);
    return w ? new WindowWithPicture(w) : nullptr;
}

}  // namespace

void PictureAccess::install_factory()
{
    // The static's initialiser runs at the first call only, so each PictureAccess can call this
    // freely.
    static const bool installed = [] {
        QAccessible::installFactory(window_with_picture);
        return true;
    }();
    (void)installed;
}

PictureAccess::PictureAccess(QWidget& owner, std::function<std::vector<PicturePart>()> describe,
                             std::function<QRect()> area)
    : QObject(&owner), owner_(&owner), describe_(std::move(describe))
{
    // Qt keeps the interface it first makes for an object, so the factory must be in place before
    // the window is first asked for one.
    install_factory();
    picture_ = new AccessibleLeaf(*this, owner, QAccessible::Graphic, area);
    QAccessible::registerAccessibleInterface(picture_);
    // All part leaves are made at once and then reused; childCount() hides those not needed. Each
    // gets the whole picture's area, as the parts have no rectangles of their own.
    for (int k = 0; k < most_picture_parts; ++k) {
        auto* part = new AccessibleLeaf(*this, owner, QAccessible::StaticText, area, picture_);
        QAccessible::registerAccessibleInterface(part);
        picture_->add_child(part);
        part_leaves_.push_back(part);
    }
    // Only the picture is listed for the window; its parts are reached through it.
    children_.push_back(picture_);
}

PictureAccess::~PictureAccess()
{
    // The leaves refer to this object, so they must leave the cache before it is gone. The parts
    // go first because they point to the picture.
    for (AccessibleLeaf* leaf : part_leaves_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(leaf));
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(picture_));
    if (notice_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(notice_));
}

void PictureAccess::add_notice()
{
    if (notice_ || !owner_) return;
    // The area function holds its own guarded pointer and gives an empty rectangle once the widget
    // is gone.
    const QPointer<QWidget> owner = owner_;
    notice_ = new AccessibleLeaf(*this, *owner_, QAccessible::Notification,
                                 [owner] { return owner ? QRect(QPoint(), owner->size()) : QRect(); });
    notice_->set_name(qs(texts::access_notice_name));
    QAccessible::registerAccessibleInterface(notice_);
    children_.push_back(notice_);
}

QAccessibleInterface* PictureAccess::picture() const { return picture_; }
QAccessibleInterface* PictureAccess::notice() const { return notice_; }

void PictureAccess::set_name(const QString& name)
{
    // An unchanged name raises no event, so readers are not told of a change that did not happen.
    if (picture_->text(QAccessible::Name) == name) return;
    picture_->set_name(name);
    notify_readers(picture_, QAccessible::NameChanged);
}

const std::vector<PicturePart>& PictureAccess::parts()
{
    if (!fresh_) {
        parts_ = describe_();
        // An empty description is the sign for an incomplete picture. It becomes one part saying
        // so, which means the picture has at least one child to read.
        if (parts_.empty()) parts_.push_back({"incomplete", std::string(texts::access_incomplete)});
        fresh_ = true;
    }
    return parts_;
}

void PictureAccess::changed()
{
    // Cleared before the test for a listener, so a reader that starts later still gets the current
    // words.
    fresh_ = false;
    // A reader that listens hears of the change; the words are made when it asks for them.
    if (!QAccessible::isActive()) return;
    notify_readers(picture_, QAccessible::DescriptionChanged);
    // childCount() goes through parts(), so with a reader active the new description is made here
    // at the latest. Only leaves in use are notified.
    for (int k = 0; k < picture_->childCount(); ++k) notify_readers(part_leaves_[std::size_t(k)], QAccessible::NameChanged);
}

// Orca (with Qt 6.4, which has no announcement event) says a notification when it starts to
// show: its role, then its name. So the name is set first, then the object is shown again.
void PictureAccess::announce(const QString& text)
{
    if (!notice_) return;
    notice_->set_name(text);
    notify_readers(notice_, QAccessible::NameChanged);
    notify_readers(notice_, QAccessible::ObjectShow);
}

// ---------------------------------------------------------------- the main window

FormAccess::FormAccess(MainWindow& form) : QObject(&form), form_(form)
{
    // The form is the parent of this object and deletes it, so FormAccess needs no destructor for
    // it.
    access_ = new PictureAccess(
        form,
        [&form]() -> std::vector<PicturePart> {
            // Both an unfinished picture and a Fault give an empty list, which parts() turns into
            // the text for an incomplete picture.
            if (!form.program().picture_complete()) return {};
            try {
                return describe_picture(form.state());
            } catch (const Fault&) {
                return {};
            }
        },
        [&form] { return QRect(form.picture_canvas().origin(), form.picture_canvas().logical_size()); });
    access_->set_name(qs(texts::access_picture_name));
    access_->add_notice();
    // Starting a running single-shot timer begins its wait anew: redraws at 0, 100 and 200 ms lead
    // to one timeout, at about 500 ms.
    quiet_.setSingleShot(true);
    quiet_.setInterval(quiet_ms);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        std::string offered;
        try {
            offered = announcer_.offered(form_.state(), true);
        } catch (const Fault&) {  // no results to say; the fault's box speaks
            return;
        }
        // When say() declines the text, nothing is spoken and announced is not emitted.
        if (!announcer_.say(offered)) return;
        const QString text = QString::fromStdString(offered);
        access_->announce(text);
        emit announced(text);
    });
    connect(&form, &MainWindow::picture_done, this, &FormAccess::picture_done);
    connect(&form, &MainWindow::language_changed, this, [this] { access_->set_name(qs(texts::access_picture_name)); });
}

void FormAccess::notice(const QString& text)
{
    // Drops results still waiting for quiet, which would otherwise be spoken right after this
    // notice.
    quiet_.stop();
    // A Fault here only means there are no results to mark as said; the notice itself is still
    // spoken.
    try {
        announcer_.say(announcer_.offered(form_.state(), true));  // said within the notice
    } catch (const Fault&) {
    }
    access_->announce(text);
    emit announced(text);
}

void FormAccess::picture_done(bool complete)
{
    // Done for an incomplete picture too, so that readers do not keep the words of the previous
    // one.
    access_->changed();
    if (!complete) return;
    if (!started_) {
        // The first picture's results are what the window starts with: noted, not said.
        started_ = true;
        // started_ is already set, so a Fault here does not make the next picture count as the
        // first.
        try {
            announcer_.offered(form_.state(), true);
        } catch (const Fault&) {
        }
        return;
    }
    // Put into words only once the window is quiet, not at every notch of the wheel.
    quiet_.start();
}

}  // namespace lumira
