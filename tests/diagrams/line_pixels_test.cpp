// The dot phase of dotted 1-px lines, shared by every canvas that rasterises by itself: which
// phase each line of a sequence starts with, and which of its pixels are dots.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "diagrams/line_pixels.h"

namespace lumira {
namespace {

TEST(DotPhase, PolylineCarriesOnAndAnythingElseStartsAfresh)
{
    struct Step {
        const char* what;
        int x1, y1, x2, y2;
        std::int64_t n;
        bool dotted;
        bool break_before;  // a move, a wide pen or a finished rectangle before this line
        bool at_start;      // expected phase at the start (dotted lines only)
    };
    const Step steps[] = {
        {"first line, 5 steps", 0, 0, 5, 0, 5, true, false, false},
        {"on from its end: odd count flipped", 5, 0, 5, 3, 3, true, false, true},
        {"on again: flipped back", 5, 3, 9, 3, 4, true, false, false},
        {"even count kept it; one step flips", 9, 3, 9, 4, 1, true, false, false},
        {"zero length keeps phase and end", 9, 4, 9, 4, 0, true, false, true},
        {"on from there", 9, 4, 12, 4, 3, true, false, true},
        {"elsewhere: afresh", 0, 9, 3, 9, 3, true, false, false},
        {"from its end after a break: afresh", 3, 9, 3, 12, 3, true, true, false},
        {"a solid line ends the chain", 3, 12, 4, 12, 1, false, false, false},
        {"from the solid line's end: afresh", 4, 12, 7, 12, 3, true, false, false},
        {"on: flipped", 7, 12, 9, 12, 2, true, false, true},
    };
    DotPhase dots;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.break_before) dots.break_off();
        const bool at_start = dots.line(s.x1, s.y1, s.x2, s.y2, s.n, s.dotted);
        if (s.dotted) {
            EXPECT_EQ(at_start, s.at_start);
        }
    }
}

TEST(DotPhase, PhaseDecidesWhichPixelsAreDots)
{
    std::string fresh, flipped;
    for (std::int64_t k = 0; k < 6; ++k) {
        fresh += DotPhase::is_dot(k, false) ? '#' : '.';
        flipped += DotPhase::is_dot(k, true) ? '#' : '.';
    }
    EXPECT_EQ(fresh, "#.#.#.");
    EXPECT_EQ(flipped, ".#.#.#");
}

}  // namespace
}  // namespace lumira
