// Vision: what the hero sees in lit and dark rooms, from a doorway, at a
// closed door in the dark, under water, in a pit, blind, by x-ray and night
// vision, on the rogue level; switching vision off; blocking sight; and the
// area walk of spells and detection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "core/display/light_source.h"
#include "core/display/vision.h"
#include "tests/support/display_fixture.h"

namespace {

std::string at(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// Counts a diagonal step as one, so a result of at most 1 means the three by three block around
// the hero, the hero's square included. It reads the hero's place at each call, so a test has to
// move the hero before it compares.
int chebyshev(int x, int y)
{
    return std::max(std::abs(x - hero.x), std::abs(y - hero.y));
}

class Vision : public display_fixture {
protected:
    void TearDown() override
    {
        // Sources left in the global list would still be there for the next test. Each node's next
        // pointer is read before the node is freed, and the list is empty by the time the base
        // fixture cleans up.
        while (light_source_list) {
            light_source* next = light_source_list->next;
            std::free(light_source_list);
            light_source_list = next;
        }
        display_fixture::TearDown();
    }

    // Checks in_sight (and could_see, when given) of every square against
    // the expected shape.
    static void expect_in_sight(const std::function<bool(int, int)>& expected, const char* what)
    {
        // The first wrong square ends this helper, because the assertion is a fatal one, but it
        // returns only from here: the calling test goes on with its later checks and its clean-up.
        for (int y = 0; y < MAP_ROWS; ++y)
            for (int x = 0; x < MAP_COLUMNS; ++x)
                ASSERT_EQ(in_sight(x, y), expected(x, y)) << what << " at " << at(x, y);
    }
    static void expect_could_see(const std::function<bool(int, int)>& expected, const char* what)
    {
        for (int y = 0; y < MAP_ROWS; ++y)
            for (int x = 0; x < MAP_COLUMNS; ++x)
                ASSERT_EQ(could_see(x, y), expected(x, y)) << what << " at " << at(x, y);
    }
    // Both ends count. A room carved at 35..45 by 7..13 therefore has the box 34, 6, 46, 14 once
    // its walls, one square further out, are added.
    static bool in_box(int x, int y, int x0, int y0, int x1, int y1)
    {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1;
    }
    static void give(int property) { hero.props[property].intrinsic = from_outside; }
};

TEST_F(Vision, InALitRoomTheHeroSeesTheWholeRoomWithItsWalls)
{
    room(35, 7, 45, 13, true);
    look();
    auto room_and_walls = [](int x, int y) { return in_box(x, y, 34, 6, 46, 14); };
    expect_in_sight(room_and_walls, "lit room");
    expect_could_see(room_and_walls, "lit room");
    // The seen bits name the side the viewer stands on. The hero at 40,10 is in the same row as
    // 34,10 and east of it, hence seen_e; from 46,6 the hero is both to the west and below, hence
    // seen_sw.
    EXPECT_EQ(cell(34, 10).seenv, seen_e) << "the west wall, seen from the east";
    EXPECT_EQ(cell(46, 6).seenv, seen_sw) << "the north-east corner, seen from below left";
    EXPECT_EQ(cell(40, 10).seenv, seen_all) << "the hero's own square";
    EXPECT_EQ(shown_glyph_at(42, 9), cmap_to_glyph(S_room));
}

TEST_F(Vision, InTheDoorwayOfADarkRoomOnlyTheNeighboursThatCouldBeSeenAreSeen)
{
    room(35, 7, 45, 13, false);
    cell(46, 10).typ = DOOR;
    fill(47, 10, 55, 10, CORR);
    hero.x = 46;
    hero.y = 10;
    hero.night_vision_range = 1;
    look();
    expect_in_sight([](int x, int y) { return chebyshev(x, y) <= 1 && could_see(x, y); },
                    "dark doorway");
    // The comparison above would also hold if could_see and in_sight both missed a neighbour, so
    // the nine squares are demanded outright as well.
    for (int x = 45; x <= 47; ++x)
        for (int y = 9; y <= 11; ++y)
            EXPECT_TRUE(in_sight(x, y)) << "next to the hero: " << at(x, y);
    EXPECT_TRUE(could_see(36, 8)) << "the room's far corner could be seen";
    EXPECT_FALSE(in_sight(36, 8)) << "but it is dark";
    EXPECT_TRUE(could_see(55, 10));
    EXPECT_FALSE(in_sight(55, 10)) << "the dark corridor";
}

TEST_F(Vision, AClosedDoorOfALitRoomIsSeenFromADarkCorridorOnlyIfItsNearSideIsLit)
{
    struct door_case {
        const char* what;
        bool near_side_lit;
        bool lamp_nearby;
        bool door_seen;
    };
    const door_case cases[] = {
        {"dark corridor", false, false, false},
        {"lit corridor square before the door", true, false, true},
        {"a lamp lighting the square before the door", false, true, true},
    };
    for (const door_case& c : cases) {
        // Each case starts from an empty level, so that no lit square or seen bit of the case
        // before can make the door visible.
        level = level_record{};
        room(35, 7, 45, 13, true);
        cell(46, 10).typ = DOOR;
        cell(46, 10).feature = door_closed;
        fill(47, 10, 55, 10, CORR);
        cell(47, 10).lit = c.near_side_lit;
        hero.x = 52;
        hero.y = 10;
        obj* lamp = nullptr;
        if (c.lamp_nearby) {
            lamp = &add_object(48, 10, KIND_OIL_LAMP);
            lamp->state |= os_lit;
            // Radius 1 from 48 reaches 47, the square in front of the door, but not the door at
            // 46, which is two away. The door is seen because the square before it is lit, not
            // because the lamp reaches the door.
            new_light_source(48, 10, 1, light_object, owner_of(lamp));
        }
        look();
        EXPECT_TRUE(could_see(46, 10)) << c.what;
        EXPECT_EQ(in_sight(46, 10), c.door_seen) << c.what;
        EXPECT_FALSE(in_sight(40, 10)) << c.what << ": the room behind the shut door";
        if (lamp)
            del_light_source(light_object, owner_of(lamp));
    }
}

TEST_F(Vision, UnderWaterOnlyTheWaterNextToTheHeroIsSeenButXRayStillWorks)
{
    fill(30, 5, 50, 15, POOL, true);
    cell(41, 10).typ = ROOM;
    hero.state_bits |= state_underwater;
    hero.night_vision_range = 1;
    look();
    // The hero is in the water at 40,10, so the expected shape is the block of nine without the
    // floor square at 41,10: under water a square has to be water as well as adjacent.
    auto water_next_to_hero = [](int x, int y) { return chebyshev(x, y) <= 1 && !(x == 41 && y == 10); };
    expect_in_sight(water_next_to_hero, "under water");
    expect_could_see(water_next_to_hero, "under water");

    hero.xray_range = 1;
    recalc_vision(0);
    EXPECT_TRUE(in_sight(41, 10)) << "x-ray shows the floor beside the hero";
    EXPECT_FALSE(in_sight(42, 10));
}

TEST_F(Vision, InAPitOnlyTheNineSquaresAroundTheHeroCouldBeSeen)
{
    room(35, 7, 45, 13, true);
    hero.trap_turns = 5;
    hero.trap_kind = hold_pit;
    look();
    auto around = [](int x, int y) { return chebyshev(x, y) <= 1; };
    expect_could_see(around, "in a pit");
    expect_in_sight(around, "in a pit");
}

TEST_F(Vision, BlindNothingIsInSightButWhatCouldBeSeenIsKept)
{
    room(35, 7, 45, 13, true);
    look();
    // Blindness comes after a first look with working eyes, which is when the hero gets to know
    // the floor. The last check, on the remembered glyph, depends on this order.
    give(prop_blinded);
    recalc_vision(0);
    expect_in_sight([](int, int) { return false; }, "blind");
    expect_could_see([](int x, int y) { return in_box(x, y, 34, 6, 46, 14); }, "blind");
    EXPECT_NE(cell(42, 9).glyph, cmap_to_glyph(S_stone)) << "the hero still remembers the floor";
}

TEST_F(Vision, ControlTwoSwitchesVisionOffUntilTheNextRecalculation)
{
    room(35, 7, 45, 13, true);
    look();
    recalc_vision(2);
    expect_could_see([](int, int) { return false; }, "vision off");
    expect_in_sight([](int, int) { return false; }, "vision off");
    recalc_vision(0);
    EXPECT_TRUE(in_sight(42, 9));
}

TEST_F(Vision, XRaySeesThroughRockWithinItsDisc)
{
    room(35, 7, 45, 13, true);
    hero.x = 36;
    hero.y = 10;
    hero.xray_range = 3;
    look();
    EXPECT_TRUE(in_sight(33, 10)) << "the rock beyond the wall, 3 away";
    // X-ray marks the square as seen from all sides at once, although the hero stands only to its
    // east.
    EXPECT_EQ(cell(33, 10).seenv, seen_all);
    EXPECT_FALSE(in_sight(32, 10)) << "4 away";
    // The square is 3 columns and 3 rows from the hero at 36,10. In that row the disc reaches just
    // 1 column either way, from 35 to 37.
    EXPECT_FALSE(in_sight(33, 13)) << "outside the disc (offset 1 at distance 3)";
    EXPECT_FALSE(could_see(33, 10)) << "x-ray gives sight, not a line of sight";
}

TEST_F(Vision, NightVisionSeesTheDarkSquaresInItsDiscThatCouldBeSeen)
{
    room(35, 7, 45, 13, false);
    hero.night_vision_range = 2;
    look();
    expect_in_sight(
        [](int x, int y) {
            // The disc is tested row by row: circle_offset(2, dy) is how far it reaches sideways
            // in a row dy away. The row is checked first, so the offset is not asked for rows
            // outside the radius.
            int dy = std::abs(y - hero.y);
            return dy <= 2 && std::abs(x - hero.x) <= circle_offset(2, dy) && could_see(x, y);
        },
        "night vision 2");
    hero.night_vision_range = 2;
    hero.xray_range = 2;
    recalc_vision(0);
    EXPECT_TRUE(in_sight(42, 10)) << "x-ray as wide as night vision replaces it";
}

TEST_F(Vision, OnTheRogueLevelALitRoomIsSeenWholeAndADarkOneOnlyNextToTheHero)
{
    named_levels.rogue = hero.cur_level;
    for (bool lit : {true, false}) {
        level = level_record{};
        room(35, 7, 45, 13, lit);
        // The leading colons pick the global type, because plain room here is the helper that
        // carves the map. The record's bounds have to match the carved interior, whose squares are
        // given their room number below.
        rooms[0] = ::room{};
        rooms[0].lx = 35;
        rooms[0].hx = 45;
        rooms[0].ly = 7;
        rooms[0].hy = 13;
        rooms[0].lit = lit;
        for (int x = 35; x <= 45; ++x)
            for (int y = 7; y <= 13; ++y)
                cell(x, y).room_number = room_number_base;
        look();
        expect_could_see([](int x, int y) { return in_box(x, y, 34, 6, 46, 14); }, "rogue room");
        if (lit)
            expect_in_sight([](int x, int y) { return in_box(x, y, 34, 6, 46, 14); }, "lit rogue room");
        else
            expect_in_sight([](int x, int y) { return chebyshev(x, y) <= 1; }, "dark rogue room");
    }
    // These globals outlive the test, and a leftover rogue entry could turn a later test's level
    // into the rogue level. A failed shape check returns only from its helper, so this is still
    // reached.
    named_levels = named_levels_record{};
    rooms[0] = ::room{};
}

TEST_F(Vision, BlockingASquareNobodyCouldSeeAsksForNoRecalculation)
{
    room(35, 7, 45, 13, true);
    look();
    ASSERT_FALSE(sight_update_due);
    block_sight_at(10, 3);
    EXPECT_FALSE(sight_update_due) << "rock far away";
    sight_update_due = true;
    unblock_sight_at(10, 3);
    EXPECT_TRUE(sight_update_due) << "a request already made stands";

    sight_update_due = false;
    // This square lies in the hero's row between 40 and 45, so once it blocks sight the far square
    // 45,10 is hidden, and it comes back after the unblocking and one more recalculation.
    block_sight_at(42, 10);
    EXPECT_TRUE(sight_update_due) << "a square in view";
    recalc_vision(0);
    EXPECT_FALSE(sight_update_due);
    EXPECT_FALSE(could_see(45, 10)) << "hidden behind the new obstacle";
    unblock_sight_at(42, 10);
    recalc_vision(0);
    EXPECT_TRUE(could_see(45, 10));
}

TEST_F(Vision, TheAreaWalkVisitsTheSquaresOfTheDiscThatCouldBeSeen)
{
    room(35, 7, 45, 13, true);
    look();
    hero.x = 36;
    hero.y = 10;
    recalc_vision(0);
    std::set<std::pair<int, int>> visited;
    // Without captures the lambda can be passed as a plain function pointer, so the set travels
    // through the void pointer and is cast back. A set drops repeats: the test fixes which squares
    // are visited, not how often.
    auto collect = [](int x, int y, void* arg) {
        static_cast<std::set<std::pair<int, int>>*>(arg)->insert({x, y});
    };
    do_clear_area(36, 10, 3, collect, &visited);
    for (int y = 0; y < MAP_ROWS; ++y)
        for (int x = 0; x < MAP_COLUMNS; ++x) {
            int dy = std::abs(y - 10);
            bool expected = dy <= 3 && std::abs(x - 36) <= circle_offset(3, dy) && could_see(x, y);
            EXPECT_EQ(visited.count({x, y}) == 1, expected) << at(x, y);
        }
    EXPECT_TRUE(visited.count({34, 10})) << "the wall";
    EXPECT_FALSE(visited.count({33, 10})) << "rock behind it";

    // From another square the walk scans from there.
    visited.clear();
    do_clear_area(44, 12, 1, collect, &visited);
    // Radius 1 around 44,12 covers 43..45 by 11..13, all of it floor inside the room, so the
    // diagonals belong to the disc too.
    EXPECT_EQ(visited.size(), 9u);
    EXPECT_TRUE(visited.count({45, 13}));
}

TEST_F(Vision, TheAreaWalkAtTheHeroRefusesARangeOffTheTables)
{
    room(35, 7, 45, 13, true);
    look();
    recording_port.echo_raw_to_stderr = true;
    auto ignore = [](int, int, void*) {};
    // The predicate accepts every way of ending; what counts is the text on the child's standard
    // error, which is why raw output is echoed there first.
    EXPECT_EXIT(do_clear_area(hero.x, hero.y, 0, ignore, nullptr), [](int) { return true; },
                "do_clear_area:  illegal range 0");
    EXPECT_EXIT(do_clear_area(hero.x, hero.y, 16, ignore, nullptr), [](int) { return true; },
                "do_clear_area:  illegal range 16");
}

TEST_F(Vision, NothingIsSeenBeforeTheLevelIsReadyOrWhileItIsBuilt)
{
    room(35, 7, 45, 13, true);
    init_vision();
    vision_ready = false;
    recalc_vision(0);
    EXPECT_FALSE(could_see(40, 10));
    reset_vision();
    EXPECT_TRUE(sight_update_due);
    // While a level is being built the recalculation uses up the request but shows nothing, so
    // sight returns only with another call after the flag is cleared.
    level_building = true;
    recalc_vision(0);
    EXPECT_FALSE(sight_update_due);
    EXPECT_FALSE(could_see(40, 10));
    level_building = false;
    recalc_vision(0);
    EXPECT_TRUE(in_sight(40, 10));
}

} // namespace
