// The free-rectangle list: the whole map at first, the remainders a room
// leaves on each side when its gap is wide enough, and its limits.
#include <gtest/gtest.h>

#include "core/dungeon/free_rects.h"
#include "tests/support/level_fixture.h"

namespace {

using FreeRects = level_fixture;

bool holds(const free_rect& r)
{
    return find_rect_index(r) >= 0;
}

TEST_F(FreeRects, AfterAResetTheOnlyRectangleIsTheWholeMap)
{
    reset_free_rects();
    for (int seed = 0; seed < 5; ++seed) {
        free_rect* r = random_free_rect();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->lx, 0);
        EXPECT_EQ(r->ly, 0);
        EXPECT_EQ(r->hx, 79);
        EXPECT_EQ(r->hy, 20);
    }
    free_rect_count = 0;
    EXPECT_EQ(random_free_rect(), nullptr);
}

TEST_F(FreeRects, ARoomInTheMiddleLeavesTheFourSidesThatAreWideEnough)
{
    reset_free_rects();
    split_free_rects(&free_rects[0], {30, 10, 40, 10});
    EXPECT_EQ(free_rect_count, 4);
    EXPECT_TRUE(holds({0, 0, 79, 8}));
    EXPECT_TRUE(holds({0, 0, 28, 20}));
    EXPECT_TRUE(holds({0, 12, 79, 20}));
    EXPECT_TRUE(holds({42, 0, 79, 20}));
    // Two rows more above and below touch the edge's smaller margin: the
    // gaps of 8 are not wider than 4 + 4.
    reset_free_rects();
    split_free_rects(&free_rects[0], {30, 9, 40, 11});
    EXPECT_EQ(free_rect_count, 2);
}

TEST_F(FreeRects, AGapOfExactlyTheThresholdLeavesNothingAndOneMoreLeavesARemainder)
{
    // A rectangle away from the bottom edge needs more than 6 + 4 rows above.
    const free_rect area = {0, 0, 79, 19};
    const struct {
        int taken_ly;
        bool remainder;
    } cases[] = {{11, false}, {12, true}};
    for (const auto& c : cases) {
        free_rect_count = 1;
        free_rects[0] = area;
        const std::int8_t ly = static_cast<std::int8_t>(c.taken_ly);
        split_free_rects(&free_rects[0], {20, ly, 30, static_cast<std::int8_t>(ly + 2)});
        EXPECT_EQ(holds({0, 0, 79, static_cast<std::int8_t>(ly - 2)}), c.remainder) << c.taken_ly;
    }
}

TEST_F(FreeRects, RemovingAnUnknownRectangleChangesNothing)
{
    reset_free_rects();
    remove_free_rect({1, 1, 5, 5});
    EXPECT_EQ(free_rect_count, 1);
    EXPECT_TRUE(holds({0, 0, 79, 20}));
}

TEST_F(FreeRects, AFullListTakesNoMoreAndSaysNothingOutsideDebugMode)
{
    free_rect_count = MAXRECT;
    for (int i = 0; i < MAXRECT; ++i)
        free_rects[i] = {static_cast<std::int8_t>(i), 0, static_cast<std::int8_t>(i), 0};
    add_free_rect({60, 10, 70, 15});
    EXPECT_EQ(free_rect_count, MAXRECT);
    EXPECT_TRUE(messages().empty());
    game_flags.debug_mode = true;
    add_free_rect({60, 10, 70, 15});
    EXPECT_EQ(messages(), std::vector<std::string>{"MAXRECT may be too small."});
}

TEST_F(FreeRects, AnEnclosedRectangleIsNotAddedTwice)
{
    reset_free_rects();
    add_free_rect({10, 10, 20, 15});
    EXPECT_EQ(free_rect_count, 1);
}

} // namespace
