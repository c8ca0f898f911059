// The construction: its pauses, its picture, and the input and close requests that wait for its end.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "diagrams/construction.h"
#include "form_fixture.h"

namespace lumira {
namespace {

using test::FormTest;

void post_click(QWidget* w)
{
    const QPointF at = QRectF(w->rect()).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(w, new QMouseEvent(t, at, w->mapToGlobal(at), Qt::LeftButton,
                                                        t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
}

void post_key(QWidget* w, int key, const QString& text)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

TEST_F(FormTest, ConstructionDrawsOverThePictureWithItsPauses)
{
    for (int drive : {0, 1}) {
        SCOPED_TRACE(drive);
        ProgramState start;
        start.drive_item = drive;
        make();
        form->select_drive(drive);
        std::vector<int> pauses;
        std::vector<QImage> seen;
        form->set_pause([&](int ms) {
            pauses.push_back(ms);
            if (pauses.size() <= 4) seen.push_back(form->picture());
        });
        form->B_linienClick();

        ASSERT_EQ(pauses.size(), 17u * 4u);
        for (std::size_t k = 0; k < pauses.size(); ++k) EXPECT_EQ(pauses[k], k % 4 == 3 ? 1000 : 350) << k;
        // Each pause finds one more stroke on the picture than the one before.
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);

        QImage expected = make_client_image();
        {
            RasterCanvas canvas(expected);
            ProgramState s = start;
            draw_picture(canvas, s);
            run_construction(canvas, s, [](int) {});
            canvas.finish();
        }
        EXPECT_EQ(form->picture(), expected);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(FormTest, InputDuringTheConstructionTakesEffectAfterItInOrder)
{
    make();
    EntryField& c0 = field(Field::c0);
    c0.setFocus(Qt::TabFocusReason);  // whole text selected: typing replaces it
    int pause_count = 0;
    bool changed_during_run = false;
    form->set_pause([&](int) {
        if (++pause_count == 1) {
            // Typed "7" and Enter, then a click that redraws: only in this order does c0 become 7
            // (a redraw before the typing rewrites the field and ends its selection).
            post_key(&c0, Qt::Key_7, "7");
            post_key(&c0, Qt::Key_Return, "\r");
            post_click(child<QPushButton>("B_y"));
            QMetaObject::invokeMethod(form.get(), &QWidget::close, Qt::QueuedConnection);  // title bar
        }
        MainWindow::wait_without_input(0);
        changed_during_run |= !form->state().flags.show_i_curve || form->state().model.c0 != Real(0.001L) ||
                              !form->isVisible();
    });
    form->B_linienClick();
    EXPECT_FALSE(changed_during_run);
    EXPECT_EQ(pause_count, 68);
    EXPECT_TRUE(form->isVisible());
    // Then the click, the typing and the close request, in the order they came.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
    EXPECT_FALSE(form->state().flags.show_i_curve);
    EXPECT_EQ(form->state().model.c0, Real(7.0L));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FormTest, FaultDuringTheConstructionIsReportedAndKeepsItsStrokes)
{
    make();
    const QImage before = form->picture();
    int pauses = 0;
    form->set_pause([&](int) {
        if (++pauses == 3) throw Fault(FaultKind::range);  // as a stroke out of range would
    });
    form->B_linienClick();
    EXPECT_EQ(pauses, 3);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "lumira");
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("Fehler bei Bereichsprüfung."));
    EXPECT_NE(form->picture(), before);  // the strokes drawn so far stay
    EXPECT_FALSE(form->construction_running());
    // The window answers again at once.
    QTest::mouseClick(child<QPushButton>("B_y"), Qt::LeftButton);
    EXPECT_FALSE(form->state().flags.show_i_curve);
}

}  // namespace
}  // namespace lumira
