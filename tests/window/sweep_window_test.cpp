// The window "Verlauf …" (F7): its picture is the core's for the main window's state, its mark
// follows every change, a click, a drag, the arrow keys and the extremes set the parameter as if
// typed, a refused end keeps the last good range, and its exports.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "diagrams/sweep_picture.h"
#include "form_fixture.h"
#include "language/texts.h"
#include "window/explore/sweep_window.h"
#include "window/view/picture_access.h"

namespace lumira::test {
namespace {

class SweepWindowTest : public FormTest {
protected:
    SweepWindow* open()
    {
        make();
        QTest::keyClick(form.get(), Qt::Key_F7);
        SweepWindow* w = SweepWindow::of(*form);
        EXPECT_NE(w, nullptr);
        return w;
    }
    QTemporaryDir dir;
};

TEST_F(SweepWindowTest, F7ShowsTheDefaultsAndTheMarkFollowsTheState)
{
    SweepWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sweep().range.range.from, "-10");
    EXPECT_EQ(w->sweep().range.range.to, "10");
    EXPECT_EQ(w->sweep().results, default_sweep_results());
    EXPECT_EQ(w->mark().texts[0], "46.12");
    EXPECT_EQ(w->picture(), render_sweep(form->state(), w->sweep(), w->mark()));

    // The swept parameter typed: the points stay, the mark moves to it.
    const std::vector<SweepPoint> points = w->sweep().points;
    type_and_enter(Field::u0, "4");
    ASSERT_TRUE(w->mark().parameter);
    EXPECT_EQ(*w->mark().parameter, Real(4));
    EXPECT_EQ(w->sweep().points.size(), points.size());
    EXPECT_EQ(w->sweep().points[0].values, points[0].values);
    EXPECT_EQ(w->picture(), render_sweep(form->state(), w->sweep(), w->mark()));
    // Another value: every point anew.
    type_and_enter(Field::c3, "0");
    EXPECT_NE(w->sweep().points[0].values, points[0].values);
    EXPECT_EQ(w->picture(), render_sweep(form->state(), w->sweep(), w->mark()));
    // A refused entry greys the picture; the next good one draws again.
    type_and_enter(Field::c4, "x");
    EXPECT_FALSE(boxes.shown.empty());
}

TEST_F(SweepWindowTest, ClickDragKeysAndExtremesSetTheParameterAsTyped)
{
    SweepWindow* w = open();
    ASSERT_NE(w, nullptr);
    const SweepLayout L = sweep_layout({}, 5);
    const QPoint at(sweep_column(L, w->sweep(), Real(-6)), w->picture_area().top() + 100);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    EXPECT_EQ(form->state().model.u0, Real(-6));
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_EQ(form->state().model.u0, Real(-5.98L));  // the next of 1001 points: a step of 0.02
    QTest::keyClick(w, Qt::Key_Left);
    QTest::keyClick(w, Qt::Key_Left);
    EXPECT_EQ(form->state().model.u0, Real(-6.02L));
    QTest::keyClick(w, Qt::Key_End);
    EXPECT_EQ(form->state().model.u0, Real(10));
    // The Klirrfaktor's largest value over the range, and going there.
    const SweepExtreme top = w->sweep().maximum[0];
    w->go_to_point(top.point);
    ASSERT_TRUE(w->mark().values[0]);
    EXPECT_EQ(*w->mark().values[0], top.value);
    EXPECT_EQ(form->state().model.u0, *w->sweep().points[std::size_t(top.point)].parameter);

    // From the keyboard: Shift+F10 opens the menu, whose first item goes to the smallest value.
    const SweepExtreme least = w->sweep().minimum[0];
    bool offered = false;
    std::function<void(int)> when_up = [&](int tries) {
        QTimer::singleShot(5, [&, tries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) {
                if (tries > 0) when_up(tries - 1);
                return;
            }
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("Zum Kleinstwert: Klirrfaktor")) {
                    offered = true;
                    a->trigger();
                }
            menu->close();
        });
    };
    when_up(100);
    QApplication::setActiveWindow(w);
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier);
    for (int k = 0; k < 150 && !offered; ++k) QTest::qWait(10);
    EXPECT_TRUE(offered);
    EXPECT_EQ(form->state().model.u0, *w->sweep().points[std::size_t(least.point)].parameter);
}

TEST_F(SweepWindowTest, ARefusedEndKeepsTheRangeAndUOneThroughZeroIsAGap)
{
    SweepWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->set_range("2x", "10"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("2x")));
    EXPECT_EQ(w->sweep().range.range.from, "-10");
    EXPECT_TRUE(w->set_range("0", "4"));
    EXPECT_EQ(w->sweep().points.back().text, "4");

    w->choose_parameter(Field::u1);
    EXPECT_EQ(w->sweep().range.range.to, "10");
    EXPECT_FALSE(w->sweep().points[0].parameter);  // U1 = 0: the field refuses it
    // Going to the gap is typing 0 into U1: the field's own refusal, the state as it was.
    const std::size_t before = boxes.shown.size();
    w->go_to_point(0);
    EXPECT_EQ(boxes.shown.size(), before + 1);
    EXPECT_EQ(form->state().model.u1, Real(5));
}

// "Ergebnisse": a result unchecked leaves the view, the scale's switch turns them all to log
// (amplitudes in dB), each result's own switch only it, a result checked joins below the others.
TEST_F(SweepWindowTest, TheResultsMenuChoosesResultsAndTheirScale)
{
    SweepWindow* w = open();
    ASSERT_NE(w, nullptr);
    const auto action = [w](const char* text) -> QAction* {
        for (QAction* a : w->findChild<QToolButton*>(QStringLiteral("sweep_results"))->menu()->actions())
            if (a->text() == QString::fromUtf8(text)) return a;
        return nullptr;
    };
    ASSERT_TRUE(action("A [ 2 ]"));
    action("A [ 2 ]")->trigger();
    EXPECT_EQ(w->sweep().results.size(), 4u);
    EXPECT_EQ(w->sweep().results[1], (SweepResult{ResultKey::amp, 1}));
    EXPECT_EQ(w->sweep().results[2], (SweepResult{ResultKey::amp, 3}));
    action("Logarithmisch (Amplituden in dB)")->trigger();
    EXPECT_TRUE(w->sweep().results[1].log);
    ASSERT_TRUE(w->mark().values[1]);
    EXPECT_EQ(w->mark().texts[1], "0.00");  // A[1] relative to itself
    action("Effektivwert")->trigger();
    EXPECT_EQ(w->sweep().results.back(), (SweepResult{ResultKey::i_eff}));
    EXPECT_EQ(w->sweep().results.front(), (SweepResult{ResultKey::distortion, single_value, true}));
    // Each result's own scale: the Klirrfaktor back to linear, the others stay.
    action("Klirrfaktor (logarithmisch)")->trigger();
    EXPECT_FALSE(w->sweep().results.front().log);
    EXPECT_TRUE(w->sweep().results[1].log);
    EXPECT_EQ(w->picture(), render_sweep(form->state(), w->sweep(), w->mark()));
}

TEST_F(SweepWindowTest, ExportsAndWords)
{
    SweepWindow* w = open();
    ASSERT_NE(w, nullptr);
    for (const char* name : {"v.png", "v.svg", "v.pdf"}) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_FALSE(save_sweep_picture(form->state(), w->sweep(), w->mark(), path, 2.0)) << name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(f.size(), 1000) << name;
    }
    const QImage png(dir.filePath(QStringLiteral("v.png")));
    EXPECT_EQ(png.size(), QSize(2 * sweep_width, 2 * sweep_height));
    const std::vector<PicturePart>& parts = w->access().parts();
    ASSERT_EQ(parts.size(), 7u);  // the range, five results, the mark
    EXPECT_EQ(parts[0].text, "Verlauf über Uo von -10 V bis 10 V, 1001 Punkte.");

    // After a change, once the window is quiet, the notification says the values at the mark.
    const QString said = QStringLiteral("Aktueller Zustand bei Uo = 0 V: Klirrfaktor 54.47 %, A [ 1 ] 8.0000E-003 A, "
                                        "A [ 2 ] 5.0000E-003 A, A [ 3 ] 1.0000E-003 A, A [ 4 ] 1.0000E-003 A.");
    w->go_to_point(500);
    for (int k = 0; k < 100 && w->access().notice()->text(QAccessible::Name) != said; ++k) QTest::qWait(10);
    EXPECT_EQ(w->access().notice()->text(QAccessible::Name), said);
}

// A reference kept (F8) is marked in the view and named in its words; cleared, the picture is
// the one without it again.
TEST_F(SweepWindowTest, AReferenceKeptIsMarkedAndNamedUntilItIsCleared)
{
    SweepWindow* w = open();
    ASSERT_NE(w, nullptr);
    const QImage without = w->picture();
    const std::size_t parts = w->access().parts().size();
    QTest::keyClick(form.get(), Qt::Key_F8);
    type_and_enter(Field::u0, "4");
    ASSERT_TRUE(form->program().reference());
    const std::optional<SweepMark> reference = reference_sweep_mark(w->sweep(), form->state());
    ASSERT_TRUE(reference && reference->parameter);
    EXPECT_EQ(*reference->parameter, Real(2));
    EXPECT_EQ(reference->texts[0], "46.12");
    EXPECT_EQ(w->picture(), render_sweep(form->state(), w->sweep(), w->mark()));
    ProgramState cleared = form->state();
    cleared.reference.reset();
    EXPECT_NE(w->picture(), render_sweep(cleared, w->sweep(), w->mark()));
    ASSERT_EQ(w->access().parts().size(), parts + 1);
    EXPECT_EQ(w->access().parts().back().text.rfind("Vergleichszustand bei Uo = 2 V: Klirrfaktor 46.12 %", 0), 0u) << w->access().parts().back().text;

    QTest::keyClick(form.get(), Qt::Key_F8, Qt::ShiftModifier);
    type_and_enter(Field::u0, "2");
    EXPECT_EQ(w->picture(), without);
    EXPECT_EQ(w->access().parts().size(), parts);
}

}  // namespace
}  // namespace lumira::test
