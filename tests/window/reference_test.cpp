// The reference to compare with in the window: F8 keeps the state, the picture draws its i(u)
// and i(t) in the reference's colour where they pass and nowhere else, on screen in each scheme
// and on paper; the values go out with it; Shift+F8 removes it and the picture is today's again.
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include "diagrams/colours.h"
#include "diagrams/scales.h"
#include "form_fixture.h"
#include "language/texts.h"
#include "window/view/picture_access.h"
#include "window/export/export_commands.h"
#include "window/export/picture_export.h"

namespace lumira::test {
namespace {

// The two squares the reference draws in, a pixel wider on each side for the pen's width.
const QRect characteristic_square(14, 24, 323, 323);
const QRect current_square(364, 24, 323, 323);

int pixels_of(const QImage& image, Colour c, const QRect& in)
{
    const QRgb want = 0xFF000000u | c;
    int n = 0;
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (image.pixel(x, y) == want) ++n;
    return n;
}

class ReferenceTest : public FormTest {};

TEST_F(ReferenceTest, F8KeepsTheStateShiftF8ClearsItAndThePictureShowsIt)
{
    make();
    const QImage today = form->picture().copy();
    const QRect all = today.rect();
    const Colour ref = form->state().colours.col_ref;
    EXPECT_EQ(pixels_of(today, ref, all), 0);

    QTest::keyClick(form.get(), Qt::Key_F8);
    ASSERT_TRUE(form->state().reference);
    // The results stay as they were: the notification says what was done.
    EXPECT_EQ(form->access().access().notice()->text(QAccessible::Name), qs(texts::reference_kept));
    EXPECT_EQ(form->picture(), today);  // the same state: the reference lies under its own curves
    type_and_enter(Field::c3, QStringLiteral("0"));
    ASSERT_EQ(form->state().model.c3, 0.0L);
    const QImage compared = form->picture().copy();
    EXPECT_EQ(compared, picture_of(form->state()));
    const int left = pixels_of(compared, ref, characteristic_square), right = pixels_of(compared, ref, current_square);
    EXPECT_GT(left, 300);
    EXPECT_GT(right, 300);
    EXPECT_EQ(pixels_of(compared, ref, all), left + right);  // nothing outside the squares
    // Where the reference's i(u) passes: its row at a column near the right end, where C3 counts.
    const ProgramState& s = form->state();
    const Real u = s.scales.u_lo + (s.scales.u_hi - s.scales.u_lo) * 0.8L;
    const int x = x_of_u(s.scales, s.layout, u), y = y_of_i(s.scales, s.layout, i_of_u(Params{}, u));
    EXPECT_EQ(compared.pixel(x, y), 0xFF000000u | ref);
    EXPECT_NE(compared.pixel(x, y_of_i(s.scales, s.layout, i_of_u(s.model, u))), 0xFF000000u | ref);

    // A screen reader reads one part more: the reference against the current state.
    QAccessibleInterface* picture = form->access().access().picture();
    ASSERT_EQ(picture->childCount(), 8);
    EXPECT_TRUE(picture->child(7)->text(QAccessible::Name).startsWith(QStringLiteral("Vergleich mit dem festgehaltenen Zustand")));

    // The values copied hold the reference beside the current ones.
    copy_values(*form);
    EXPECT_NE(QGuiApplication::clipboard()->text().indexOf(QStringLiteral("Vergleich mit dem festgehaltenen Zustand")), -1);

    // The inverted scheme has a colour of its own for it.
    form->program().toggle(Toggle::invert);
    const Colour inverted = form->state().colours.col_ref;
    EXPECT_NE(inverted, ref);
    EXPECT_GT(pixels_of(form->picture(), inverted, characteristic_square), 300);
    form->program().toggle(Toggle::invert);

    QTest::keyClick(form.get(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_FALSE(form->state().reference);
    EXPECT_EQ(form->access().access().notice()->text(QAccessible::Name), qs(texts::reference_cleared));
    EXPECT_EQ(form->access().access().picture()->childCount(), 7);
    ProgramState without;
    without.model.c3 = 0.0L;
    EXPECT_EQ(form->picture(), picture_of(without));
}

// On paper the reference takes paper's colour, in colour and in mono (where a few pixels of the
// texts' smoothing may have that gray as well, so the reference's are counted as those it adds).
TEST_F(ReferenceTest, OnPaperInPapersOwnColour)
{
    make();
    type_and_enter(Field::c3, QStringLiteral("0"));
    const auto paper = [&](PaperInk ink) {
        QImage image(client_width, client_height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint_paper(*form, painter, 1.0, ink);
        return image;
    };
    const QImage colour = paper(PaperInk::colour), mono = paper(PaperInk::mono);
    form->program().keep_reference();
    type_and_enter(Field::c3, QStringLiteral("3.2E-5"));
    for (PaperInk ink : {PaperInk::colour, PaperInk::mono}) {
        SCOPED_TRACE(ink == PaperInk::mono ? "mono" : "colour");
        Colours c;
        set_paper_colours(ink, c);
        const QImage& before = ink == PaperInk::mono ? mono : colour;
        const QImage page = paper(ink);
        for (const QRect& square : {characteristic_square, current_square})
            EXPECT_GT(pixels_of(page, c.col_ref, square) - pixels_of(before, c.col_ref, square), 300);
        EXPECT_EQ(pixels_of(page, form->state().colours.col_ref, page.rect()), 0);  // the screen's colour is not printed
    }
}

}  // namespace
}  // namespace lumira::test
