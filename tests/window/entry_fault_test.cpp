// A fraction whose division faults, left by every way a field can be left: the general error
// report ends the whole handler, whatever the platform does with the focus after the box.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "form_fixture.h"
#include "state_snapshot.h"

namespace lumira {
namespace {

using test::FormTest;

struct LeaveCase {
    const char* name;
    std::function<void(FormTest&, MainWindow&, EntryField&)> leave;
};

class EntryFaultTest : public FormTest {
public:
    using FormTest::boxes;
    using FormTest::field;
};

const LeaveCase leave_cases[] = {
    {"Enter", [](FormTest&, MainWindow&, EntryField& e) { QTest::keyClick(&e, Qt::Key_Return); }},
    {"Tab", [](FormTest&, MainWindow&, EntryField& e) { QTest::keyClick(&e, Qt::Key_Tab); }},
    {"Backtab", [](FormTest&, MainWindow&, EntryField& e) { QTest::keyClick(&e, Qt::Key_Backtab, Qt::ShiftModifier); }},
    {"click into the same field", [](FormTest&, MainWindow&, EntryField& e) { QTest::mouseClick(&e, Qt::LeftButton); }},
    {"click into another field",
     [](FormTest&, MainWindow& f, EntryField&) { QTest::mouseClick(&f.entry(Field::c3), Qt::LeftButton); }},
    {"click on a button",
     [](FormTest&, MainWindow& f, EntryField&) {
         QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("B_linien")), Qt::LeftButton);
     }},
    {"click on a toggle",
     [](FormTest&, MainWindow& f, EntryField&) {
         QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("B_invertieren")), Qt::LeftButton);
     }},
    {"click on a radio item",
     [](FormTest&, MainWindow& f, EntryField&) {
         QTest::mouseClick(f.findChild<QGroupBox*>(QStringLiteral("rg_x"))->findChildren<QRadioButton*>()[1],
                           Qt::LeftButton);
     }},
};

TEST_F(EntryFaultTest, FaultingFractionEndsEveryHandlerThatLeftTheField)
{
    struct Text {
        const char* typed;
        const char* message;
    } const texts[] = {{"5/0", "Gleitkommadivision durch Null."}, {"0/0", "Ungültige Gleitkommaoperation."}};
    for (bool focus_elsewhere : {false, true}) {
        for (const LeaveCase& c : leave_cases) {
            for (const Text& t : texts) {
                SCOPED_TRACE(::testing::Message() << c.name << ", " << t.typed
                                                  << (focus_elsewhere ? ", focus put elsewhere under the box" : ""));
                make();
                const test::Snapshot before = test::Snapshot::of(form->state());
                EntryField& e = field(Field::c1);
                e.setFocus(Qt::TabFocusReason);
                e.setText(QString::fromUtf8(t.typed));
                boxes.shown.clear();
                // The next field holds an accepted text: were it checked after the box, its
                // redraw would overwrite the typed fraction and bring the picture back.
                boxes.while_open = [&] {
                    if (focus_elsewhere) field(Field::c4).setFocus(Qt::OtherFocusReason);
                };
                c.leave(*this, *form, e);
                QCoreApplication::processEvents();
                boxes.while_open = nullptr;

                ASSERT_EQ(boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.shown[0].title, "lumira");
                EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(t.message));
                EXPECT_EQ(test::Snapshot::of(form->state()), before);
                EXPECT_EQ(e.text(), QString::fromUtf8(t.typed));
                EXPECT_EQ(QApplication::focusWidget(), &e);
                EXPECT_TRUE(child<QGroupBox>("rg_x")->findChildren<QRadioButton*>()[0]->isChecked());
                EXPECT_TRUE(test::all_of_colour(form->picture(), form->state().colours.window));
            }
        }
    }
}

}  // namespace
}  // namespace lumira
