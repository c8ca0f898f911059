// Entry in the fields: Enter, focus loss, refusals with their box, faults of a fraction,
// the click into a field; with recorded boxes and once with real ones.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string_view>

#include "form_fixture.h"

namespace lumira {
namespace {

using test::FormTest;

TEST_F(FormTest, AcceptedFractionIsStoredRewrittenAndTheFocusMovesOn)
{
    make();
    type_and_enter(Field::c2, "1/2");
    EXPECT_EQ(form->state().model.c2, Real(0.5L));
    EXPECT_EQ(field(Field::c2).text(), " 5.0000E-001");
    EXPECT_EQ(QApplication::focusWidget(), &field(Field::c3));
    EXPECT_EQ(field(Field::c3).selectedText(), field(Field::c3).text());  // entered by a focus change
    ProgramState expected;
    expected.model.c2 = 0.5L;
    EXPECT_EQ(form->picture(), test::picture_of(expected));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FormTest, EnterInTheLastFieldMovesToTheTinyButton)
{
    make();
    type_and_enter(Field::c4, " 1.2800E-005");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "B_kl");
    EXPECT_EQ(form->state().model.c4, Real(1.28e-5L));
}

struct RefusedCase {
    const char* name;
    Field field;
    const char* typed;
    const char* message;  // as the box shows it
};

const RefusedCase refused_cases[] = {
    {"empty", Field::c0, "", "Ihre Eingabe   \nenthält unzulässige Zeichen !"},
    {"exponent without digits", Field::u0, "1e", "Ihre Eingabe   1e\nenthält unzulässige Zeichen !"},
    {"blank after the number", Field::c1, "1 ", "Ihre Eingabe   1 \nenthält unzulässige Zeichen !"},
    {"commas echoed as typed", Field::c3, "3,2E-5,1", "Ihre Eingabe   3,2E-5,1\nenthält unzulässige Zeichen !"},
    {"numerator holds a slash", Field::c1, "1/2/4", "Ihre Zähler-Eingabe   1/2/4\nenthält unzulässige Zeichen !"},
    {"bad denominator", Field::c3, "1:x", "Ihre Nenner-Eingabe   1:x\nenthält unzulässige Zeichen !"},
    {"beyond the extended range", Field::c3, "2e5000", "Ihre Eingabe   2e5000\nist keine zulässige Zahl !"},
    {"above 1e10", Field::c0, "1.0000001e10",
     "Ihre Eingabe   1.0000001e10   liegt ausserhalb des zulässigen Wertebereiches!\n\n"
     "         -1.0000E+010 <= Zahl <= 1.0000E+010"},
    {"amplitude too small", Field::u1, "9.9e-11",
     "Ihre Eingabe   9.9e-11   liegt ausserhalb des zulässigen Wertebereiches!\n\n         | u1 | = > 1.0000E-010"},
    {"umlaut", Field::c4, "ä", "Ihre Eingabe   ä\nenthält unzulässige Zeichen !"},
};

TEST_F(FormTest, RefusedTextShowsOneBoxAndLeavesModelFieldAndClearedCanvas)
{
    for (const RefusedCase& c : refused_cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        make();
        const Params before = form->state().model;
        const QString typed = QString::fromUtf8(c.typed);
        type_and_enter(c.field, typed);

        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].icon, BoxIcon::error);
        EXPECT_EQ(boxes.shown[0].title, "Fehler");
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(QApplication::focusWidget(), &field(c.field));
        EXPECT_EQ(field(c.field).text(), typed);
        Params now = form->state().model, old = before;
        EXPECT_EQ(parameter_of(now, c.field), parameter_of(old, c.field));
        EXPECT_TRUE(test::all_of_colour(form->picture(), 0x000000));  // labels gone as well

        // Correcting the text and pressing Enter brings the whole picture back.
        type_and_enter(c.field, " 1.0000E-003");
        EXPECT_EQ(boxes.shown.size(), 1u);
        ProgramState expected;
        parameter_of(expected.model, c.field) = 0.001L;
        EXPECT_EQ(form->picture(), test::picture_of(expected));
    }
}

TEST_F(FormTest, FaultOfAFractionGoesToTheGeneralErrorReport)
{
    struct Case {
        const char* typed;
        const char* message;
    } const cases[] = {
        {"5/0", "Gleitkommadivision durch Null."},
        {"0/0", "Ungültige Gleitkommaoperation."},
        {"1e4000/1e-4000", "Gleitkommaüberlauf."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.shown.clear();
        make();
        type_and_enter(Field::c1, c.typed);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].icon, BoxIcon::error);
        EXPECT_EQ(boxes.shown[0].title, "lumira");
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(form->state().model.c1, Real(0.001L));
        EXPECT_EQ(field(Field::c1).text(), c.typed);
        EXPECT_TRUE(test::all_of_colour(form->picture(), 0x000000));
    }
}

TEST_F(FormTest, ClickIntoAFieldChecksItAndSelectsItsText)
{
    make();
    child<QPushButton>("B_linien")->setFocus();
    field(Field::c1).setText("3");
    QTest::mouseClick(&field(Field::c1), Qt::LeftButton);
    EXPECT_EQ(form->state().model.c1, Real(3.0L));
    EXPECT_EQ(QApplication::focusWidget(), &field(Field::c1));
    EXPECT_EQ(field(Field::c1).text(), " 3.0000E+000");
    EXPECT_EQ(field(Field::c1).selectedText(), field(Field::c1).text());
    EXPECT_TRUE(boxes.shown.empty());
}

// Keyboard and programmatic focus select the whole text; coming back from the field's context
// menu or from another application keeps the user's selection (Paste and Delete act on it).
TEST_F(FormTest, FocusSelectsTheWholeTextOnlyWhenTheFieldIsEntered)
{
    struct Case {
        Qt::FocusReason reason;
        bool selects_all;
    } const cases[] = {
        {Qt::TabFocusReason, true},         {Qt::BacktabFocusReason, true},
        {Qt::OtherFocusReason, true},       {Qt::ShortcutFocusReason, true},
        {Qt::PopupFocusReason, false},      {Qt::ActiveWindowFocusReason, false},
        {Qt::MouseFocusReason, false},
    };
    make();
    EntryField& e = field(Field::c2);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.reason));
        e.setSelection(2, 3);
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QCoreApplication::sendEvent(&e, &in);
        EXPECT_EQ(e.selectedText(), c.selects_all ? e.text() : e.text().mid(2, 3));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FormTest, RefusedClickIsCheckedOnceAndTheNeighbourNotAtAll)
{
    make();
    field(Field::c1).setText("abc");
    field(Field::c2).setText("xyz");  // would be refused too if the click stepped through it
    QTest::mouseClick(&field(Field::c1), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("abc"));
    EXPECT_EQ(QApplication::focusWidget(), &field(Field::c1));
}

TEST_F(FormTest, ClickIntoAnotherFieldChecksTheRefusedOneOnlyOnce)
{
    make();
    type_and_enter(Field::c0, "0.5");  // the focus now stands in E_c1
    field(Field::c1).setText("abc");
    QTest::mouseClick(&field(Field::c3), Qt::LeftButton);  // the press leaves E_c1, which is refused
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("abc"));
    EXPECT_EQ(QApplication::focusWidget(), &field(Field::c1));
    EXPECT_EQ(field(Field::c1).text(), "abc");
}

// A press that leaves a field whose text is refused ends with the refusal: the control pressed
// does not act as well (its redraw would overwrite the typed text, or a button would stay down).
TEST_F(FormTest, PressThatLeavesARefusedFieldDoesNothingElse)
{
    for (const char* control : {"B_invertieren", "B_y", "B_kl", "B_linien"}) {
        SCOPED_TRACE(control);
        make();
        boxes.shown.clear();
        const ProgramState before = form->state();
        type_and_enter(Field::c0, " 1.0000E-003");  // unchanged value; the focus now stands in E_c1
        boxes.shown.clear();
        field(Field::c1).setText("abc");
        auto* button = child<QPushButton>(control);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_FALSE(button->isDown());
        EXPECT_EQ(field(Field::c1).text(), "abc");
        EXPECT_EQ(QApplication::focusWidget(), &field(Field::c1));
        EXPECT_EQ(form->state().flags.inverted, before.flags.inverted);
        EXPECT_EQ(form->state().flags.show_i_curve, before.flags.show_i_curve);
        EXPECT_EQ(form->state().flags.show_char_curve, before.flags.show_char_curve);
        EXPECT_TRUE(test::all_of_colour(form->picture(), form->state().colours.window));  // still cleared
        // The next click on the control is an ordinary click again.
        field(Field::c1).setText(" 1.0000E-003");
        QTest::mouseClick(button, Qt::LeftButton);
        if (std::string_view(control) == "B_invertieren") {
            EXPECT_NE(form->state().flags.inverted, before.flags.inverted);
        }
    }
}

// Closes every message box that comes up and records what it said.
class BoxCloser {
public:
    BoxCloser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            seen.push_back({box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                            box->button(QMessageBox::Ok)->text(), box->font().pixelSize()});
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        timer_.start();
    }
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon;
        qsizetype buttons;
        QString ok;
        int font_pixels;
    };
    std::vector<Seen> seen;

private:
    QTimer timer_;
};

// A box's aftermath is over once the window is active again with the focus back in `field`; a
// second box, or a loop of them, would have come up on the way there.
bool box_done(const MainWindow& form, const QWidget& field)
{
    return QTest::qWaitFor([&] { return form.isActiveWindow() && QApplication::focusWidget() == &field; });
}

TEST(RealBoxes, RefusalAndFaultShowModalBoxesOnceAndGiveTheFocusBack)
{
    FormServices services;
    services.screen = ScreenInfo{};
    MainWindow form(services);
    form.set_pause([](int) {});
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    BoxCloser closer;
    EntryField& c2 = form.entry(Field::c2);
    c2.setFocus(Qt::TabFocusReason);
    c2.setText("x");
    QTest::keyClick(&c2, Qt::Key_Return);
    ASSERT_TRUE(box_done(form, c2));
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].title, "Fehler");
    EXPECT_EQ(closer.seen[0].text, QString::fromUtf8("Ihre Eingabe   x\nenthält unzulässige Zeichen !"));
    EXPECT_EQ(closer.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(closer.seen[0].buttons, 1);
    EXPECT_EQ(closer.seen[0].ok, "OK");
    EXPECT_EQ(closer.seen[0].font_pixels, 11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
    EXPECT_EQ(QApplication::focusWidget(), &c2);
    EXPECT_EQ(c2.text(), "x");

    c2.setText("5/0");
    QTest::keyClick(&c2, Qt::Key_Return);
    ASSERT_TRUE(box_done(form, c2));
    ASSERT_EQ(closer.seen.size(), 2u);
    EXPECT_EQ(closer.seen[1].title, "lumira");
    EXPECT_EQ(closer.seen[1].text, "Gleitkommadivision durch Null.");
    EXPECT_EQ(closer.seen[1].icon, QMessageBox::Critical);
    EXPECT_EQ(form.state().model.c2, Real(8e-5L));

    // A click on a toggle that leaves the refused field: the modal box comes up inside the
    // press, and the press ends there; the toggle neither acts nor stays down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
    c2.setFocus(Qt::TabFocusReason);
    c2.setText("y");
    auto* invert = form.findChild<QPushButton*>(QStringLiteral("B_invertieren"));
    QTest::mouseClick(invert, Qt::LeftButton);
    ASSERT_TRUE(box_done(form, c2));
    ASSERT_EQ(closer.seen.size(), 3u);
    EXPECT_EQ(closer.seen[2].title, "Fehler");
    EXPECT_FALSE(form.state().flags.inverted);
    EXPECT_FALSE(invert->isDown());
    EXPECT_EQ(c2.text(), "y");
}

}  // namespace
}  // namespace lumira
