// The window at other sizes: zoom steps, full screen and the picture they show.
#include <QFont>

#include "form_fixture.h"
#include "state_snapshot.h"
#include "window/export/render_window.h"
#include "window/view/zoom.h"

namespace lumira::test {
namespace {

class ViewTest : public FormTest {};

TEST_F(ViewTest, ZoomScalesPictureControlsAndFontsAndChangesNoValue)
{
    make();
    type_and_enter(Field::c2, QStringLiteral("1/3"));
    form->select_drive(1);
    form->B_linienClick();  // the construction's strokes belong to the picture too
    const Snapshot before = Snapshot::of(form->state());
    const QImage picture = form->picture();
    QStringList texts;
    for (Field f : all_fields) texts << field(f).text();
    auto* button = child<QWidget>("Bende");
    const QRect button_at = button->geometry();

    for (int step : zoom_steps) {
        SCOPED_TRACE(step);
        set_zoom(*form, step / 100.0);
        const double z = step / 100.0;
        EXPECT_EQ(form->size(), QSize(qRound(1010 * z), qRound(713 * z)));
        EXPECT_EQ(form->picture().size(), form->size());
        EXPECT_EQ(button->geometry().topLeft(), QPoint(qRound(button_at.left() * z), qRound(button_at.top() * z)));
        EXPECT_EQ(button->font().pixelSize(), qRound(11 * z));
        EXPECT_EQ(Snapshot::of(form->state()), before);
        for (Field f : all_fields) EXPECT_EQ(field(f).text(), texts[int(f)]);
    }
    zoom_reset(*form);
    EXPECT_EQ(form->size(), QSize(1010, 713));
    EXPECT_EQ(button->geometry(), button_at);
    EXPECT_EQ(form->picture(), picture);  // the exact picture again, construction included
    EXPECT_EQ(Snapshot::of(form->state()), before);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ViewTest, KeysStepTheZoom)
{
    make();
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(zoom_percent(*form), 125);
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(zoom_percent(*form), 150);
    QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(zoom_percent(*form), 125);
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(zoom_percent(*form), 100);
    EXPECT_EQ(form->size(), QSize(1010, 713));
}

// The pixels no control covers.
QRegion canvas_area(MainWindow& form)
{
    QRegion canvas(QRect(QPoint(), form.picture_canvas().logical_size()));
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && !w->isWindow()) canvas -= w->geometry();
    return canvas;
}

TEST_F(ViewTest, At200PercentTheWindowEqualsTheRenderAtScale2)
{
    make();
    set_zoom(*form, 2.0);
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(2020, 1426));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.png"));
    ASSERT_FALSE(render_window_to_file(ProgramState{}, false, 2.0, path).has_value());
    const QImage rendered = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), shown.size());
    int compared = 0, differing = 0;
    for (const QRect& r : canvas_area(*form))
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                ++compared;
                if (shown.pixel(x, y) != rendered.pixel(x, y)) ++differing;
            }
    EXPECT_GT(compared, 2000000);
    EXPECT_EQ(differing, 0);
    // The picture itself is drawn at 2×, not the 1× picture enlarged.
    EXPECT_NE(form->picture(), picture_of(ProgramState{}).scaled(2020, 1426));
}

// The width of the first radio item's indicator in a render at scale s: the first run of columns
// of the item that hold anything but the group's background.
int radio_indicator_width(double s)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.png"));
    EXPECT_FALSE(render_window_to_file(ProgramState{}, false, s, path).has_value());
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QRect item(qRound(380 * s), qRound(426 * s), qRound(228 * s), qRound(18 * s));  // the group's first item
    const QRgb background = image.pixel(item.left() - 2, item.center().y());  // inside the group
    auto column_used = [&](int x) {
        for (int y = item.top(); y <= item.bottom(); ++y)
            if (image.pixel(x, y) != background) return true;
        return false;
    };
    int x = item.left();
    while (x <= item.right() && !column_used(x)) ++x;
    const int first = x;
    while (x <= item.right() && column_used(x)) ++x;
    return x - first;
}

TEST(RenderScale, RadioIndicatorsScaleWithThePicture)
{
    const int one = radio_indicator_width(1.0);
    ASSERT_GT(one, 8);
    EXPECT_NEAR(radio_indicator_width(3.0), 3 * one, 1);
}

TEST_F(ViewTest, FullScreenCentresTheLargestFittingStepAndComesBack)
{
    make();
    toggle_full_screen(*form);
    ASSERT_TRUE(form->isFullScreen());
    const QSize screen = form->screen()->geometry().size();
    const int step = largest_fitting_step(screen.width(), screen.height());
    EXPECT_EQ(zoom_percent(*form), step);
    const QSize content = form->picture_canvas().logical_size();
    // Centred; on a screen smaller than the content it starts at the top left.
    EXPECT_EQ(form->picture_canvas().origin(), QPoint(std::max(0, (screen.width() - content.width()) / 2),
                                                      std::max(0, (screen.height() - content.height()) / 2)));
    auto* button = child<QWidget>("Bende");
    EXPECT_EQ(button->geometry().topLeft(),
              form->picture_canvas().origin() + QPoint(qRound(846 * step / 100.0), qRound(681 * step / 100.0)));
    toggle_full_screen(*form);
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_EQ(zoom_percent(*form), 100);
    EXPECT_EQ(form->picture_canvas().origin(), QPoint());
    EXPECT_EQ(button->geometry(), QRect(846, 681, 160, 25));
}

}  // namespace
}  // namespace lumira::test
