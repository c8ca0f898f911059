// The start-up checks and the placement, with made-up screens.
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "model/texts.h"
#include "window/startup.h"

namespace lumira {
namespace {

struct ScreenCase {
    const char* name;
    ScreenInfo screen;
    std::vector<std::string_view> notes;
    Placement at;
};

const ScreenCase screen_cases[] = {
    {"1024x768 at 96 dpi", {1024, 768, 96}, {}, {0, 0}},
    {"800x600 at 120 dpi", {800, 600, 120}, {texts::note_small_screen, texts::note_not_96_dpi}, {-112, -84}},
    {"1280x1024", {1280, 1024, 96}, {}, {128, 128}},
    {"1920x1080", {1920, 1080, 96}, {}, {448, 156}},
    {"one pixel too narrow", {1023, 768, 96}, {texts::note_small_screen}, {0, 0}},
    {"one pixel too low", {1024, 767, 96}, {texts::note_small_screen}, {0, 0}},
    {"144 dpi", {1280, 1024, 144}, {texts::note_not_96_dpi}, {128, 128}},
};

TEST(Startup, NotesAndPlacementFollowTheScreen)
{
    for (const ScreenCase& c : screen_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(startup_notes(c.screen), c.notes);
        EXPECT_EQ(window_placement(c.screen), c.at);
    }
}

using test::FormTest;

TEST_F(FormTest, SmallScreenShowsBothNotesInOrderAndPlacesTheWindow)
{
    make({}, {800, 600, 120});
    ASSERT_EQ(boxes.shown.size(), 2u);
    const QString m[2] = {test::qs(texts::note_small_screen), test::qs(texts::note_not_96_dpi)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes.shown[i].icon, BoxIcon::information);
        EXPECT_EQ(boxes.shown[i].title, "Informationen");
        QString shown_as = m[i];
        shown_as.replace('\r', '\n');
        EXPECT_EQ(boxes.shown[i].text, shown_as);
        EXPECT_FALSE(boxes.shown[i].text.contains('\r'));
    }
    EXPECT_EQ(form->pos(), QPoint(-112, -84));
    EXPECT_EQ(form->size(), QSize(1010, 713));
}

TEST_F(FormTest, StandardScreenShowsNoNote)
{
    make({}, {1920, 1080, 96});
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form->pos(), QPoint(448, 156));
}

}  // namespace
}  // namespace lumira
