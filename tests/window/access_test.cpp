// The window for a screen reader and the keyboard: the pictures as accessible objects with the
// picture in words, the results said after a change, and the menu on Shift+F10 from every
// control.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QMenu>
#include <QSettings>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "language/catalogue.h"
#include "language/texts.h"
#include "program/picture_description.h"
#include "window/commands/language_commands.h"
#include "window/explore/spectrum_window.h"
#include "window/view/picture_access.h"

namespace lumira {
namespace {

using test::FormTest;
using test::qs;

// The accessible child of `window` with this role, or nullptr.
QAccessibleInterface* child_with_role(QWidget* window, QAccessible::Role role)
{
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(window);
    if (!w) return nullptr;
    for (int k = 0; k < w->childCount(); ++k)
        if (QAccessibleInterface* c = w->child(k); c && c->role() == role) return c;
    return nullptr;
}

QString in_words(const std::vector<PicturePart>& parts) { return QString::fromStdString(joined_parts(parts)); }

// What a screen reader reads of a picture: its name, description and the parts below it.
struct ReadPicture {
    QString name, description;
    QStringList parts;
};

ReadPicture read_picture(QAccessibleInterface* picture)
{
    ReadPicture r{picture->text(QAccessible::Name), picture->text(QAccessible::Description), {}};
    for (int k = 0; k < picture->childCount(); ++k) {
        QAccessibleInterface* part = picture->child(k);
        EXPECT_EQ(part->role(), QAccessible::StaticText);
        EXPECT_EQ(part->parent(), picture);
        EXPECT_EQ(picture->indexOfChild(part), k);
        r.parts << part->text(QAccessible::Name);
    }
    return r;
}

class AccessTest : public FormTest {
protected:
    void TearDown() override
    {
        FormTest::TearDown();
        set_language(german_code);
        QSettings().remove(QStringLiteral("language"));
    }
    QAccessibleInterface* picture() { return child_with_role(form.get(), QAccessible::Graphic); }
    QAccessibleInterface* notice() { return child_with_role(form.get(), QAccessible::Notification); }
    // The picture's words as the core gives them for the window's state now.
    QStringList core_parts()
    {
        QStringList parts;
        for (const PicturePart& p : describe_picture(form->state())) parts << QString::fromStdString(p.text);
        return parts;
    }
    // Waits for the quiet after which the notification speaks.
    void quiet() { QTest::qWait(FormAccess::quiet_ms + 100); }
};

// The picture is a graphic of the window, named, with the picture in words as its description
// and one static text per part; after a change, a refusal and a switch of language it says
// what the picture shows then.
TEST_F(AccessTest, ThePictureInWordsAfterStartChangeRefusalAndSwitch)
{
    make();
    QAccessibleInterface* p = picture();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), QAccessible::queryAccessibleInterface(form.get()));
    EXPECT_EQ(p->rect(), QRect(form->mapToGlobal(QPoint(0, 0)), QSize(1010, 713)));

    ReadPicture r = read_picture(p);
    EXPECT_EQ(r.name, qs(texts::access_picture_name));
    EXPECT_EQ(r.description, in_words(describe_picture(form->state())));
    EXPECT_EQ(r.parts, core_parts());
    ASSERT_EQ(r.parts.size(), 7);
    EXPECT_TRUE(r.parts[3].contains(QStringLiteral("Effektivwert 2.3183E-002 A"))) << r.parts[3].toStdString();
    EXPECT_TRUE(r.description.contains(QStringLiteral("Gesamtblindleistung Q  =  3.8452E-002 var")));

    type_and_enter(Field::u1, QStringLiteral("4"));
    r = read_picture(p);
    EXPECT_EQ(r.parts, core_parts());
    EXPECT_FALSE(r.description.contains(QStringLiteral("Effektivwert 2.3183E-002 A")));
    EXPECT_TRUE(r.description.contains(QStringLiteral("U1 = 4.0000E+000 V")));

    type_and_enter(Field::u0, QStringLiteral("x"));
    ASSERT_FALSE(boxes.shown.empty());
    r = read_picture(p);
    EXPECT_EQ(r.description, qs(texts::access_incomplete));
    EXPECT_EQ(r.parts, QStringList{qs(texts::access_incomplete)});

    type_and_enter(Field::u0, QStringLiteral("2"));
    switch_language(*form, "en");
    r = read_picture(p);
    EXPECT_EQ(r.name, QStringLiteral("Picture: characteristic i ( u ), waveforms u ( t ) and i ( t ) and FOURIER analysis"));
    EXPECT_TRUE(r.description.startsWith(QStringLiteral("Static characteristic"))) << r.description.toStdString();
    EXPECT_EQ(r.parts, core_parts());

}

// After each accepted change the notification says the results, in the language shown, once
// the window has been quiet; not at the start, not after a refusal, never the same twice.
TEST_F(AccessTest, TheResultsAreSaidAfterEachAcceptedChange)
{
    std::vector<QString> said;
    make();
    QAccessibleInterface* n = notice();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text(QAccessible::Name), qs(texts::access_notice_name));  // the start says nothing
    QObject::connect(&form->access(), &FormAccess::announced, [&](const QString& text) { said.push_back(text); });

    type_and_enter(Field::u1, QStringLiteral("4"));
    EXPECT_TRUE(said.empty());  // not before the quiet
    quiet();
    const QString four = QString::fromStdString(results_text(form->state()));
    ASSERT_EQ(said, std::vector<QString>{four});
    EXPECT_EQ(n->text(QAccessible::Name), four);
    EXPECT_TRUE(four.startsWith(QStringLiteral("Effektivwert")));

    child<QPushButton>("B_y")->click();  // a redraw with the same results
    quiet();
    type_and_enter(Field::u0, QStringLiteral("x"));  // refused: its box speaks
    quiet();
    EXPECT_EQ(said.size(), 1u);

    // Steps in quick succession: only where they stop is said, and a return to the values
    // said last is not said again.
    type_and_enter(Field::u0, QStringLiteral("2"));
    type_and_enter(Field::u1, QStringLiteral("6"));
    type_and_enter(Field::u1, QStringLiteral("4"));
    quiet();
    EXPECT_EQ(said.size(), 1u);

    switch_language(*form, "en");
    quiet();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(said[1].startsWith(QStringLiteral("RMS value"))) << said[1].toStdString();
    EXPECT_EQ(said[1], QString::fromStdString(results_text(form->state())));
    EXPECT_EQ(n->text(QAccessible::Name), said[1]);
}

// The spectrum window's picture: its values, phases, distortion and the power split in words,
// greyed after a refusal, in dB when switched, in English after a switch.
TEST_F(AccessTest, TheSpectrumInWords)
{
    make();
    SpectrumWindow* w = SpectrumWindow::open(*form);
    ASSERT_NE(w, nullptr);
    QAccessibleInterface* p = child_with_role(w, QAccessible::Graphic);
    ASSERT_NE(p, nullptr);
    ReadPicture r = read_picture(p);
    EXPECT_EQ(r.name, qs(texts::spectrum_title));
    EXPECT_EQ(r.description, in_words(describe_spectrum(form->state())));
    ASSERT_EQ(r.parts.size(), 3);
    EXPECT_TRUE(r.parts[0].contains(QStringLiteral("n = 2: A = 1.1240E-002 A, Phi = -90.00°")));
    EXPECT_TRUE(r.parts[2].contains(QStringLiteral("D = 3.8452E-002 var")));
    EXPECT_TRUE(r.parts[2].contains(QStringLiteral("THD-F = 51.97%")));

    w->set_db(true);
    EXPECT_EQ(read_picture(p).description, in_words(describe_spectrum(form->state(), {true})));
    type_and_enter(Field::u1, QStringLiteral("4"));
    EXPECT_EQ(read_picture(p).description, in_words(describe_spectrum(form->state(), {true})));
    type_and_enter(Field::u1, QStringLiteral("x"));
    ASSERT_TRUE(w->stale());
    EXPECT_EQ(read_picture(p).description, qs(texts::access_incomplete));
    type_and_enter(Field::u1, QStringLiteral("5"));
    w->set_db(false);
    switch_language(*form, "en");
    r = read_picture(p);
    EXPECT_EQ(r.name, QStringLiteral("Spectrum and harmonics of i ( t )"));
    EXPECT_TRUE(r.parts[0].startsWith(QStringLiteral("Amplitude spectrum of i ( t ): n = 0: A = 1.4021E-002 A")));
    EXPECT_TRUE(r.parts[2].startsWith(QStringLiteral("Powers after DIN 40110-1: P0 = ")));
}

// Runs `act` on the popup menu once it is up (a field's edit menu comes after its event), then
// closes it; the polls end within a second.
void when_menu_up(std::function<void(QMenu*)> act, int tries = 100)
{
    QTimer::singleShot(5, [act, tries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
            act(menu);
            menu->close();
        } else if (tries > 0) {
            when_menu_up(act, tries - 1);
        }
    });
}

// Shift+F10 opens the program's menu from every control, the fields included, at the focused
// control; the menu key does the same from a button or a radio item and keeps a field's own
// edit menu.
TEST_F(AccessTest, ShiftF10OpensTheMenuFromEveryControl)
{
    make();
    const QStringList commands = [&] {
        QStringList t;
        for (const Command& c : form->commands().all()) t << c.text;
        return t;
    }();
    std::vector<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) controls.push_back(w);
    // The checked radio item, the five buttons shown in colour and the seven fields.
    ASSERT_EQ(controls.size(), 1u + 5u + 7u);
    for (QWidget* w : controls) {
        SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
        for (const bool menu_key : {false, true}) {
            SCOPED_TRACE(menu_key ? "menu key" : "Shift+F10");
            // A closed menu gives the window back its activation in its own time.
            for (int k = 0; k < 100 && QApplication::focusWidget() != w; ++k) {
                QApplication::setActiveWindow(form.get());
                w->setFocus(Qt::TabFocusReason);
                if (QApplication::focusWidget() != w) QTest::qWait(10);
            }
            ASSERT_EQ(QApplication::focusWidget(), w);
            const bool field = qobject_cast<QLineEdit*>(w) != nullptr;
            QStringList items;
            when_menu_up([&](QMenu* menu) {
                for (QAction* a : menu->actions())
                    if (!a->isSeparator()) items << a->text();
            });
            // At the control (a field's cursor): where the menu key puts a control's own menu.
            // (The offscreen screen is too small for the menu: Qt moves it to fit.)
            const QRect control(w->mapToGlobal(QPoint(0, 0)), w->size());
            EXPECT_TRUE(control.contains(form->keyboard_menu_point()));
            if (menu_key) {
                QContextMenuEvent key(QContextMenuEvent::Keyboard, w->rect().center(), w->mapToGlobal(w->rect().center()));
                QApplication::sendEvent(w, &key);
            } else {
                QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier);
            }
            for (int k = 0; k < 150 && items.isEmpty(); ++k) QTest::qWait(10);  // longer than the polls
            ASSERT_FALSE(items.isEmpty()) << "no menu";
            if (menu_key && field) {
                EXPECT_FALSE(items.contains(commands[0])) << "a field keeps its edit menu";
                continue;
            }
            EXPECT_EQ(items, commands);
            EXPECT_EQ(form->focusWidget(), w);  // the focus stays on the control, no check ran
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// F1 names the keys that open the menu.
TEST_F(AccessTest, TheHelpNamesTheMenuKeys)
{
    make();
    bool named = false;
    for (const HelpNote& n : form->commands().notes()) named = named || n.keys.contains(QStringLiteral("Umschalt+F10"));
    EXPECT_TRUE(named);
}

// In the spectrum window Shift+F10 opens its own menu from its controls.
TEST_F(AccessTest, ShiftF10InTheSpectrumWindow)
{
    make();
    SpectrumWindow* s = SpectrumWindow::open(*form);
    QApplication::setActiveWindow(s);  // the keys go to the active window's shortcuts
    QWidget* listen = nullptr;
    for (QWidget* w : s->findChildren<QWidget*>())
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) listen = listen ? listen : w;
    ASSERT_NE(listen, nullptr);
    listen->setFocus(Qt::TabFocusReason);
    QStringList items;
    when_menu_up([&](QMenu* menu) {
        for (QAction* a : menu->actions()) items << a->text();
    });
    QTest::keyClick(listen, Qt::Key_F10, Qt::ShiftModifier);
    for (int k = 0; k < 150 && items.isEmpty(); ++k) QTest::qWait(10);
    EXPECT_TRUE(items.contains(qs(texts::spectrum_db_switch))) << items.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
}  // namespace lumira
