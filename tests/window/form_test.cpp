// The main window: controls, the first picture, the redraw cycle and the display toggles.
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "form_fixture.h"
#include "language/texts.h"
#include "window/form/message_boxes.h"

namespace lumira {
namespace {

using test::FormTest;
using test::qs;

struct ControlCase {
    const char* name;
    QRect geometry;
    std::string_view caption;
};

const ControlCase control_cases[] = {
    {"rg_x", {372, 420, 240, 50}, ""},
    {"Bende", {846, 681, 160, 25}, texts::button_quit},
    {"B_invertieren", {846, 650, 113, 25}, texts::button_invert},
    {"B_linien", {846, 620, 160, 25}, texts::button_construction},
    {"B_sw", {964, 650, 10, 25}, ""},
    {"B_y", {996, 650, 10, 25}, ""},
    {"E_u0", {397, 475, 80, 22}, ""},
    {"E_u1", {520, 475, 80, 22}, ""},
    {"E_c0", {416, 580, 80, 22}, ""},
    {"E_c1", {416, 600, 80, 22}, ""},
    {"E_c2", {416, 620, 80, 22}, ""},
    {"E_c3", {416, 640, 80, 22}, ""},
    {"E_c4", {416, 660, 80, 22}, ""},
    {"B_kl", {980, 650, 10, 25}, ""},
};

TEST_F(FormTest, ControlsStandWhereTheLayoutPutsThem)
{
    make();
    for (const ControlCase& c : control_cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = child<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.geometry);
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(b->text(), qs(c.caption));
        }
        EXPECT_EQ(w->font().pixelSize(), 11);
    }
    EXPECT_EQ(child<QGroupBox>("rg_x")->title(), QString());
    EXPECT_EQ(form->size(), QSize(1010, 713));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());  // not resizable
    EXPECT_EQ(form->windowTitle(), qs(texts::caption));
}

TEST_F(FormTest, StartShowsTheDefaultsAndTheFirstPicture)
{
    make();
    const char* const expected[] = {" 2.0000E+000", " 5.0000E+000", " 1.0000E-003", " 1.0000E-003",
                                    " 8.0000E-005", " 3.2000E-005", " 1.2800E-005"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(field(Field(i)).text(), expected[i]) << "field " << i;

    const auto items = child<QGroupBox>("rg_x")->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(items[0]->text(), qs(texts::drive_sine));
    EXPECT_EQ(items[1]->text(), qs(texts::drive_cosine));
    EXPECT_FALSE(child<QPushButton>("B_sw")->isVisible());
    EXPECT_TRUE(child<QPushButton>("B_y")->isVisible());

    // The redraw cycle gives exactly the picture of the drawing procedures in their order,
    // heading, diagrams and panels included.
    EXPECT_EQ(form->picture(), test::picture_of({}));
    EXPECT_FALSE(test::all_of_colour(form->picture().copy(385, 400, 220, 14), 0x000000));  // the voltage heading

    // The screen shows the picture where no control covers it.
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(0, 0, 700, 400), form->picture().copy(0, 0, 700, 400));
}

TEST_F(FormTest, FieldsAndRadioGroupFollowTheWindowColours)
{
    make();
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        if (invert) form->invertieren_click();
        const QColor window = QColor::fromRgb(0xFF000000u | form->state().colours.window);
        const QColor font = QColor::fromRgb(0xFF000000u | form->state().colours.window_font);
        EXPECT_EQ(field(Field::c3).palette().color(QPalette::Base), window);
        EXPECT_EQ(field(Field::c3).palette().color(QPalette::Text), font);
        EXPECT_EQ(child<QGroupBox>("rg_x")->palette().color(QPalette::Window), window);
        EXPECT_EQ(child<QGroupBox>("rg_x")->findChild<QRadioButton*>()->palette().color(QPalette::WindowText), font);
    }
}

// Only background and text follow the scheme: a field's frame and a radio item's circle stay
// visible in every scheme, the black window included.
TEST_F(FormTest, FieldFramesAndRadioCirclesStandOutInEveryScheme)
{
    make();
    for (const char* scheme : {"normal", "inverted", "black on white"}) {
        SCOPED_TRACE(scheme);
        if (std::string_view(scheme) == "inverted") form->invertieren_click();
        if (std::string_view(scheme) == "black on white") form->B_swClick();
        const QImage shown = form->grab().toImage();
        const QRgb window = 0xFF000000u | form->state().colours.window;
        auto differs = [&](int x, int y) { return shown.pixel(x, y) != window; };
        // E_u0 spans 397 … 476 × 475 … 496: the middle of each side of its outline.
        EXPECT_TRUE(differs(437, 475));
        EXPECT_TRUE(differs(437, 496));
        EXPECT_TRUE(differs(397, 485));
        EXPECT_TRUE(differs(476, 485));
        // The unchecked item's indicator: some pixel of its box stands out from the window.
        QRadioButton* cosine = child<QGroupBox>("rg_x")->findChildren<QRadioButton*>()[1];
        ASSERT_FALSE(cosine->isChecked());
        QStyleOptionButton option;
        option.initFrom(cosine);
        const QRect box = cosine->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, cosine)
                              .translated(cosine->mapTo(form.get(), QPoint(0, 0)));
        int standing_out = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) standing_out += differs(x, y);
        EXPECT_GT(standing_out, box.width());  // a circle, not a dot
    }
}

TEST_F(FormTest, CosineDriveRedrawsAndKeepsItemsAndSelection)
{
    make();
    const QImage sine = form->picture();
    auto items = child<QGroupBox>("rg_x")->findChildren<QRadioButton*>();
    QTest::mouseClick(items[1], Qt::LeftButton);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(form->state().drive_item, 1);
    ProgramState cosine;
    cosine.drive_item = 1;
    EXPECT_EQ(form->picture(), test::picture_of(cosine));
    EXPECT_NE(form->picture(), sine);
    EXPECT_EQ(items[0]->text(), qs(texts::drive_sine));
}

struct ToggleCase {
    const char* name;
    std::vector<const char*> clicks;
    Colour window;
    Colour volt;
    Colour chr;
    bool b_sw_visible;
};

const ToggleCase toggle_cases[] = {
    {"start", {}, 0x000000, 0x00FFFF, 0xFF00FF, false},
    {"inverted", {"B_invertieren"}, 0xFFFFFF, 0x0000FF, 0xFF00FF, true},
    {"inverted, black on white", {"B_invertieren", "B_sw"}, 0xFFFFFF, 0x000000, 0x000000, true},
    {"back to inverted colour", {"B_invertieren", "B_sw", "B_sw"}, 0xFFFFFF, 0x0000FF, 0xFF00FF, true},
    {"black on white, invert off", {"B_invertieren", "B_sw", "B_invertieren"}, 0xFFFFFF, 0x000000, 0x000000, true},
    {"then colour again", {"B_invertieren", "B_sw", "B_invertieren", "B_sw"}, 0x000000, 0x00FFFF, 0xFF00FF, false},
    {"curves off", {"B_y", "B_kl"}, 0x000000, 0x00FFFF, 0xFF00FF, false},
};

TEST_F(FormTest, TogglesWalkThroughTheSchemes)
{
    for (const ToggleCase& c : toggle_cases) {
        SCOPED_TRACE(c.name);
        make();
        for (const char* name : c.clicks) QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
        const Colours& col = form->state().colours;
        EXPECT_EQ(col.window, c.window);
        EXPECT_EQ(col.col_volt, c.volt);
        EXPECT_EQ(col.col_char, c.chr);
        EXPECT_EQ(child<QPushButton>("B_sw")->isVisible(), c.b_sw_visible);
        // Whatever the way there, the picture is the one of the flags reached.
        ProgramState expected;
        expected.flags = form->state().flags;
        EXPECT_EQ(form->picture(), test::picture_of(expected));
        EXPECT_EQ(form->picture().pixel(2, 2), 0xFF000000u | c.window);
    }
}

TEST_F(FormTest, TwoClicksOnAToggleGiveThePictureOfNone)
{
    for (const char* name : {"B_invertieren", "B_y", "B_kl"}) {
        SCOPED_TRACE(name);
        make();
        const QImage before = form->grab().toImage();
        QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
        const QImage between = form->picture();
        QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
        EXPECT_NE(between, form->picture());
        EXPECT_EQ(form->grab().toImage(), before);
    }
    make();
    form->invertieren_click();  // B_sw can be clicked only where it is shown
    const QImage before = form->grab().toImage();
    for (int i = 0; i < 2; ++i) QTest::mouseClick(child<QPushButton>("B_sw"), Qt::LeftButton);
    EXPECT_EQ(form->grab().toImage(), before);
}

TEST_F(FormTest, QuitButtonClosesTheWindowWithoutQuestion)
{
    make();
    QTest::mouseClick(child<QPushButton>("Bende"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FormTest, TabWalksTheControlsInTheirOrder)
{
    make();
    const auto items = child<QGroupBox>("rg_x")->findChildren<QRadioButton*>();
    items[0]->setFocus(Qt::TabFocusReason);
    const char* const order[] = {"Bende", "B_invertieren", "B_linien", "B_y", "E_u0", "E_u1", "E_c0",
                                 "E_c1", "E_c2", "E_c3", "E_c4", "B_kl"};  // B_sw is hidden
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), items[0]);  // round to the start
    EXPECT_TRUE(boxes.shown.empty());  // every field was left with its own value
}

// A box whose text is short ("3 Dateien geschrieben:" and short names) is still wide enough
// for its whole title in the window manager's title bar; a box wider than that keeps its width.
TEST(MessageBox, LeavesRoomForItsWholeTitle)
{
    struct Case {
        const char* name;
        QString text;
        bool widened;
    } cases[] = {
        {"short text", QStringLiteral("3 Dateien geschrieben:\nk.pdf\nk.csv"), true},
        {"long text", QString(QLatin1Char('x')).repeated(400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox box(QMessageBox::Information, qs(texts::sheets_title), c.text, QMessageBox::Ok);
        const int before = box.sizeHint().width();
        make_room_for_title(box);
        const int after = box.sizeHint().width();
        const int title = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
        EXPECT_GE(after, title + 150);
        EXPECT_EQ(after > before, c.widened) << before << " → " << after;
    }
}

}  // namespace
}  // namespace lumira
