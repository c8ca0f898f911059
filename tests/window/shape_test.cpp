// "Kennlinie formen" in the window: F9, the mouse dragging a handle on the picture (at a zoom
// too), the keys of the focused handles, Ctrl+Z outside the fields and inside one, a refusal.
#include <QKeyEvent>
#include <QMouseEvent>

#include "form_fixture.h"
#include "language/texts.h"
#include "program/shaping.h"
#include "window/explore/shape_editor.h"
#include "window/view/picture_access.h"
#include "window/view/zoom.h"

namespace lumira::test {
namespace {

constexpr Field shape_coefficients[] = {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};

class ShapeTest : public FormTest {
protected:
    void run(std::string_view menu_text)
    {
        const Command* c = form->commands().find(qs(menu_text));
        ASSERT_NE(c, nullptr) << menu_text;
        c->run();
    }
    std::vector<QString> coefficient_texts()
    {
        std::vector<QString> t;
        for (Field f : shape_coefficients) t.push_back(field(f).text());
        return t;
    }
    // The handle's centre in window pixels at the zoom shown.
    QPoint handle_point(int k)
    {
        const ShapePixel c = *shape_handle_pixel(form->state(), k);
        const double z = form->picture_canvas().zoom();
        return form->picture_canvas().origin() + QPoint(int(c.x * z + z / 2), int(c.y * z + z / 2));
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(at), form->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &e);
    }
    // Presses on handle k, moves by `rows` window pixels in steps, and lets go.
    void drag(int k, int rows)
    {
        const QPoint from = handle_point(k);
        mouse(QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 4; ++step) mouse(QEvent::MouseMove, from + QPoint(0, rows * step / 4));
        mouse(QEvent::MouseButtonRelease, from + QPoint(0, rows));
    }
};

// Without F9 nothing of the picture changes and a press on the curve drags nothing; with it the
// rings are drawn, the handles take the focus, and F9 again gives the usual picture back.
TEST_F(ShapeTest, F9ShowsTheHandlesAndHidesThemAgain)
{
    make();
    const QImage usual = form->picture();
    EXPECT_EQ(usual, picture_of(ProgramState{}));
    const auto fields = coefficient_texts();
    drag(4, 40);
    EXPECT_EQ(coefficient_texts(), fields);
    EXPECT_FALSE(form->shaper().handles().isVisible());

    field(Field::u0).setFocus(Qt::TabFocusReason);
    run(texts::menu_shape);
    EXPECT_NE(form->picture(), usual);
    EXPECT_TRUE(form->shaper().handles().hasFocus());
    EXPECT_EQ(form->state().shaping.focused, 2);
    EXPECT_EQ(form->shaper().handles().accessibleName().toStdString(), shape_handle_name(form->state(), 2));
    run(texts::menu_shape);
    EXPECT_EQ(form->picture(), usual);
    EXPECT_TRUE(field(Field::u0).hasFocus());
    EXPECT_FALSE(form->shaper().handles().isVisible());
}

// A drag moves the curve through the new point; the fields show the analysed state; each drag
// is one step that Ctrl+Z (outside a field) takes back exactly; at 200 % as at 100 %.
TEST_F(ShapeTest, TheMouseDragsAHandleAndCtrlZTakesEachDragBack)
{
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        make();
        set_zoom(*form, zoom);
        run(texts::menu_shape);
        std::vector<std::vector<QString>> seen{coefficient_texts()};
        const Scales held = form->state().scales;
        const long double before = i_of_u(form->state().model, shape_voltage(form->state().model, 4)).value();
        drag(4, int(48 * zoom));  // 48 client pixels down
        const long double after = i_of_u(form->state().model, shape_voltage(form->state().model, 4)).value();
        EXPECT_NEAR((before - after) / (held.i_hi - held.i_lo).value() * 320.0L, 48.0L, 1.0L);
        for (Field f : shape_coefficients) EXPECT_EQ(field(f).text().toStdString(), form->program().field_text(f));
        seen.push_back(coefficient_texts());
        drag(1, int(-30 * zoom));
        seen.push_back(coefficient_texts());
        EXPECT_NE(seen[2], seen[1]);
        EXPECT_TRUE(boxes.shown.empty());

        QTest::keyClick(&form->shaper().handles(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(coefficient_texts(), seen[1]);
        QTest::keyClick(&form->shaper().handles(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(coefficient_texts(), seen[0]);
        if (zoom == 1.0) {
            ProgramState s;
            s.shaping.on = true;
            s.shaping.focused = 1;
            EXPECT_EQ(form->picture(), picture_of(s));
        }
        form.reset();
    }
}

// In a field Ctrl+Z is the field's own (its typing undone); the step back stays for later.
TEST_F(ShapeTest, AFocusedFieldKeepsItsOwnCtrlZ)
{
    make();
    run(texts::menu_shape);
    drag(3, 30);
    const auto shaped = coefficient_texts();
    EntryField& c0 = field(Field::c0);
    c0.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&c0, "7");
    EXPECT_TRUE(c0.text().endsWith("7"));
    QTest::keyClick(&c0, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c0.text(), shaped[0]);
    EXPECT_EQ(coefficient_texts(), shaped);
    form->shaper().handles().setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&form->shaper().handles(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(coefficient_texts(), shaped);
}

// A press on a handle leaves a field as a press on a control does: its typed text is checked
// first, and only a taken one lets the drag begin.
TEST_F(ShapeTest, APressOnAHandleChecksTheFieldFirst)
{
    make();
    run(texts::menu_shape);
    EntryField& c0 = field(Field::c0);
    c0.setFocus(Qt::TabFocusReason);
    c0.setText("0.002");  // typed, not yet checked
    drag(4, 30);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(form->program().can_undo_shape());
    form->shaper().undo();
    EXPECT_EQ(c0.text(), " 2.0000E-003");  // the typed value was taken before the drag

    c0.setFocus(Qt::TabFocusReason);
    c0.setText("x");
    const auto fields = coefficient_texts();
    const QPoint from = handle_point(4);
    mouse(QEvent::MouseButtonPress, from);
    ASSERT_EQ(boxes.shown.size(), 1u);  // refused: its box, and no drag
    mouse(QEvent::MouseMove, from + QPoint(0, 30));
    mouse(QEvent::MouseButtonRelease, from + QPoint(0, 30));
    EXPECT_FALSE(form->shaper().dragging());
    EXPECT_EQ(coefficient_texts(), fields);
    EXPECT_TRUE(c0.hasFocus());
}

// The keyboard alone: ← / → choose, ↑ / ↓ step by the current's grid (Shift ten), each step
// said with the handle's voltage, current and the results; Escape gives the focus back.
TEST_F(ShapeTest, TheArrowsMoveTheFocusedHandleAndSayIt)
{
    make();
    std::vector<QString> said;
    QObject::connect(&form->access(), &FormAccess::announced, [&](const QString& t) { said.push_back(t); });
    field(Field::c4).setFocus(Qt::TabFocusReason);
    run(texts::menu_shape);
    QWidget* handles = &form->shaper().handles();
    QTest::keyClick(handles, Qt::Key_Right);
    QTest::keyClick(handles, Qt::Key_Right);
    EXPECT_EQ(form->state().shaping.focused, 4);
    QTest::keyClick(handles, Qt::Key_Right);  // the last stays
    EXPECT_EQ(form->state().shaping.focused, 4);
    const auto fields = coefficient_texts();
    const ProgramState before = form->state();
    QTest::keyClick(handles, Qt::Key_Down, Qt::ShiftModifier);
    const long double step = (before.scales.i_hi - before.scales.i_lo).value() / 2.0L;
    const long double pixel = (before.scales.i_hi - before.scales.i_lo).value() / 320.0L;
    EXPECT_NEAR(i_of_u(form->state().model, shape_voltage(form->state().model, 4)).value(),
                i_of_u(before.model, shape_voltage(before.model, 4)).value() - step, pixel);
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(said.back().startsWith("Griff 5 von 5: u = 7.0000E+000 V, i = ")) << said.back().toStdString();
    EXPECT_TRUE(said.back().contains("Klirrfaktor")) << said.back().toStdString();
    EXPECT_EQ(handles->accessibleName().toStdString(), shape_handle_name(form->state(), 4));
    QTest::keyClick(handles, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(coefficient_texts(), fields);
    QTest::keyClick(handles, Qt::Key_Escape);
    EXPECT_TRUE(field(Field::c4).hasFocus());
}

// A drag whose coefficients the fields would refuse: the curve returns, one box says why, and
// there is no step to take back.
TEST_F(ShapeTest, ARefusedDragChangesNothing)
{
    ProgramState initial;
    initial.model.u0 = 0.0L;
    initial.model.u1 = 0.001L;
    make(initial);
    run(texts::menu_shape);
    const auto fields = coefficient_texts();
    const QPoint from = handle_point(0);
    mouse(QEvent::MouseButtonPress, from);  // a press let go where it was changes nothing
    mouse(QEvent::MouseButtonRelease, from);
    EXPECT_EQ(coefficient_texts(), fields);
    const QImage before = form->picture();
    mouse(QEvent::MouseButtonPress, from);
    mouse(QEvent::MouseMove, from + QPoint(0, -100000));
    mouse(QEvent::MouseButtonRelease, from + QPoint(0, -100000));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("C4 = ")) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(coefficient_texts(), fields);
    EXPECT_EQ(form->picture(), before);
    EXPECT_FALSE(form->program().can_undo_shape());
}

}  // namespace
}  // namespace lumira::test
