// A window made for a test: a 1024 × 768 screen at 96 dpi, message boxes recorded and
// answered at once, no pauses in the construction.
#pragma once

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "program/program.h"
#include "window/form/main_window.h"

namespace lumira::test {

struct ShownBox {
    BoxIcon icon;
    QString title;
    QString text;
};

class RecordingBoxes final : public MessageBoxes {
public:
    void show(QWidget*, BoxIcon icon, const QString& title, const QString& text) override
    {
        shown.push_back({icon, title, text});
        if (while_open) while_open();
    }
    bool ask(QWidget*, const QString& title, const QString& question, const QString&, const QString&) override
    {
        asked.push_back({BoxIcon::information, title, question});
        return answer;
    }
    std::vector<ShownBox> shown;
    std::vector<ShownBox> asked;  // the questions, answered with `answer`
    bool answer = false;
    std::function<void()> while_open;  // runs while the box is up, e.g. to move the focus away
};

// The picture a fresh state gives when drawn straight on a raster canvas.
inline QImage picture_of(ProgramState state)
{
    QImage image = make_client_image();
    RasterCanvas canvas(image);
    draw_picture(canvas, state);
    canvas.finish();
    return image;
}

// True when every pixel of the image has the colour c.
inline bool all_of_colour(const QImage& image, Colour c)
{
    const QRgb want = 0xFF000000u | c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != want) return false;
    return true;
}

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

class FormTest : public ::testing::Test {
protected:
    void make(ProgramState initial = {}, ScreenInfo screen = {})
    {
        FormServices services;
        services.boxes = &boxes;
        services.screen = screen;
        form = std::make_unique<MainWindow>(services, initial);
        form->set_pause([](int) {});
        activate();
    }
    void activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    EntryField& field(Field f) { return form->entry(f); }
    template <class W>
    W* child(const char* name)
    {
        return form->findChild<W*>(QLatin1String(name));
    }
    // Puts the focus into the field as Tab would, types text over its content and presses Enter.
    void type_and_enter(Field f, const QString& text)
    {
        EntryField& e = field(f);
        e.setFocus(Qt::TabFocusReason);
        e.setText(text);  // the test types through setText: keyClicks cannot type "ä"
        QTest::keyClick(&e, Qt::Key_Return);
    }
    void TearDown() override { form.reset(); }

    RecordingBoxes boxes;
    std::unique_ptr<MainWindow> form;
};

}  // namespace lumira::test
