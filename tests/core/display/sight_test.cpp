// Line of sight: the clear grid's run pointers under any sequence of changes,
// what blocks sight, the straight-line test, and what the scan reaches in
// the open, in a closed room and within a range.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "core/display/sight.h"
#include "tests/support/display_fixture.h"

namespace {

// Mind the argument order in these tests. The sight tables, set_square_clear, set_square_blocked
// and view_from take the row first, while the level's cells, blocks_sight, clear_sight_line and
// the scan's callback take the column first. Swapped arguments compile without complaint.
class Sight : public display_fixture {
protected:
    // Every square of the level open floor (column 0 stays rock).
    static void open_level()
    {
        // Filling changes terrain alone, so the sight tables must be rebuilt before a scan or a
        // line test can notice it.
        fill(1, 0, MAP_COLUMNS - 1, MAP_ROWS - 1, ROOM);
        rebuild_all();
    }
    static void rebuild_all()
    {
        for (int y = 0; y < MAP_ROWS; ++y)
            rebuild_sight_row(y);
    }
    // Takes column and row and swaps them for view_from. Range 0 means no limit. The matrix is
    // cleared first because a local one starts with undefined contents.
    static sight_matrix scan_from(int x, int y, int range)
    {
        sight_matrix m;
        clear_sight_matrix(m);
        view_from(y, x, &m, range, nullptr, nullptr);
        return m;
    }
};

// The row as a fresh rebuild from its clear squares leaves it.
void expect_row_matches_rebuild(int y, const char* context)
{
    // The rebuild overwrites the tables, so the row is copied first. What is compared is whether
    // the run pointers agree with the clear squares; the caller must check separately that the
    // right squares are clear.
    std::uint8_t clear[MAP_COLUMNS], left[MAP_COLUMNS], right[MAP_COLUMNS];
    std::memcpy(clear, clear_grid[y], sizeof clear);
    std::memcpy(left, run_left[y], sizeof left);
    std::memcpy(right, run_right[y], sizeof right);
    ASSERT_EQ(clear[0], 0) << context << ": column 0 of row " << y << " became clear";
    // A rebuild reads terrain, so the terrain is made to match the copied squares: floor where
    // clear, stone where blocked.
    for (int x = 0; x < MAP_COLUMNS; ++x)
        level.levl[x][y].typ = clear[x] ? ROOM : STONE;
    rebuild_sight_row(y);
    for (int x = 0; x < MAP_COLUMNS; ++x) {
        ASSERT_EQ(clear_grid[y][x], clear[x]) << context << ": row " << y << " column " << x;
        ASSERT_EQ(run_left[y][x], left[x]) << context << ": run_left of row " << y << " column " << x;
        ASSERT_EQ(run_right[y][x], right[x]) << context << ": run_right of row " << y << " column " << x;
    }
}

TEST_F(Sight, RunPointersAfterAnySequenceOfChangesEqualARebuild)
{
    // The seed also sets the share of floor, from 0.215 at seed 1 to 0.8 at seed 40, so both short
    // and long runs occur. Fixed seeds let a failure be repeated.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        // Start from random rock and floor, denser or sparser by seed.
        std::bernoulli_distribution floor(0.2 + 0.015 * seed);
        for (int y = 0; y < MAP_ROWS; ++y)
            for (int x = 1; x < MAP_COLUMNS; ++x)
                level.levl[x][y].typ = floor(random) ? ROOM : STONE;
        rebuild_all();

        std::uniform_int_distribution<int> row(0, MAP_ROWS - 1), column(0, MAP_COLUMNS - 1);
        // Columns near the edges, where runs end, come up as often as the rest.
        std::uniform_int_distribution<int> edge_column(0, 3);
        // The row is checked after each change, because a later change could hide a wrong pointer.
        // The changes build on one another, 400 for each seed.
        for (int step = 0; step < 400; ++step) {
            int y = row(random);
            int x = column(random);
            // Every third step takes a column from 0..3 or 76..79. Column 0 is included on
            // purpose: clearing it must have no effect.
            if (step % 3 == 0)
                x = random() % 2 ? edge_column(random) : MAP_COLUMNS - 1 - edge_column(random);
            // The square may already be in the requested state, so changes that change nothing are
            // covered too.
            if (random() % 2)
                set_square_clear(y, x);
            else
                set_square_blocked(y, x);
            std::string context = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            expect_row_matches_rebuild(y, context.c_str());
            // A failed ASSERT leaves only the helper it stands in. Without this test the loop
            // would run on and report the same broken row again and again.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(Sight, BlockingThenClearingASquareRestoresItsRow)
{
    open_level();
    // The columns cover both ends of the row, their neighbours, and the middle, where blocking
    // splits one long run in two and clearing must join it again.
    for (int x : {1, 2, 40, 78, 79}) {
        set_square_blocked(10, x);
        set_square_clear(10, x);
        expect_row_matches_rebuild(10, "block then clear");
        EXPECT_EQ(clear_grid[10][x], 1);
    }
    set_square_clear(10, 0);
    EXPECT_EQ(clear_grid[10][0], 0) << "column 0 is always blocked";
    EXPECT_EQ(run_right[10][1], 79) << "a clear run to the right edge ends at 79";
    // A run pointer names the blocked square that ends the run, here the rock in column 0. To the
    // right nothing is blocked, so the pointer stops at the last column instead.
    EXPECT_EQ(run_left[10][1], 0);
}

// One row of the table below: the terrain, its door bits if it is a door, whether the hero is
// under water, and the expected answer.
struct blocking_case {
    const char* what;
    int typ;
    unsigned feature;
    bool underwater;
    bool blocks;
};

TEST_F(Sight, WhatBlocksSight)
{
    const blocking_case cases[] = {
        {"stone", STONE, 0, false, true},
        {"a wall", HWALL, 0, false, true},
        {"a tree", TREE, 0, false, true},
        {"a secret corridor", SCORR, 0, false, true},
        {"floor", ROOM, 0, false, false},
        {"an empty doorway", DOOR, 0, false, false},
        {"a broken door", DOOR, door_broken, false, false},
        {"an open door", DOOR, door_open, false, false},
        {"a closed door", DOOR, door_closed, false, true},
        {"a locked door", DOOR, door_locked, false, true},
        {"a trapped closed door", DOOR, door_closed | door_trapped, false, true},
        {"a pool", POOL, 0, false, false},
        {"water", WATER, 0, false, true},
        {"a cloud", CLOUD, 0, false, true},
        {"iron bars", IRONBARS, 0, false, false},
        {"a moat from above", MOAT, 0, false, false},
        {"a moat from under water", MOAT, 0, true, true},
    };
    // The same square serves all cases, so terrain, feature and hero state are each set anew and
    // nothing carries over from the case before.
    for (const blocking_case& c : cases) {
        map_cell& square = cell(30, 5);
        square.typ = static_cast<std::int8_t>(c.typ);
        square.feature = c.feature;
        hero.state_bits = c.underwater ? state_underwater : 0;
        EXPECT_EQ(blocks_sight(30, 5, square), c.blocks) << c.what;
    }
}

TEST_F(Sight, BouldersAndMonstersPosingAsSolidThingsBlockSight)
{
    // The squares are made floor first, so whatever blocks sight below is the object or the
    // monster and not the rock.
    fill(30, 5, 33, 5, ROOM);
    add_object(30, 5, 17);
    EXPECT_FALSE(blocks_sight(30, 5, cell(30, 5)));
    // The boulder goes in between two ordinary objects, so looking at the top of the pile alone
    // would miss it.
    add_object(30, 5, KIND_BOULDER);
    add_object(30, 5, 17);
    EXPECT_TRUE(blocks_sight(30, 5, cell(30, 5))) << "a boulder anywhere in the pile";

    monst& door_mimic = add_monster(31, 5, 60);
    door_mimic.m_ap_type = disguise_furniture;
    // A furniture disguise blocks like the thing it imitates: the closed door does, the open one
    // does not.
    door_mimic.disguise = S_hcdoor;
    EXPECT_TRUE(blocks_sight(31, 5, cell(31, 5)));
    door_mimic.disguise = S_hodoor;
    EXPECT_FALSE(blocks_sight(31, 5, cell(31, 5))) << "an open door lets sight pass";

    monst& boulder_mimic = add_monster(32, 5, 60);
    boulder_mimic.m_ap_type = disguise_object;
    boulder_mimic.disguise = KIND_BOULDER;
    boulder_mimic.status1 |= ms1_invisible;
    EXPECT_FALSE(blocks_sight(32, 5, cell(32, 5))) << "unseen, it hides nothing";
    // Nothing about the mimic changes here. The answer also depends on what the hero can see, so
    // gaining or losing this property can change which squares block.
    hero.props[prop_see_invisible].intrinsic = from_outside;
    EXPECT_TRUE(blocks_sight(32, 5, cell(32, 5)));

    add_monster(33, 5, 60);
    EXPECT_FALSE(blocks_sight(33, 5, cell(33, 5))) << "an undisguised monster";
}

TEST_F(Sight, StraightLines)
{
    // The wall goes in after this call, because the rebuild inside it would work the rows out from
    // the terrain again.
    open_level();
    // A wall segment across column 45, rows 8..12.
    for (int y = 8; y <= 12; ++y)
        set_square_blocked(y, 45);

    EXPECT_TRUE(clear_sight_line(40, 10, 40, 10)) << "one square";
    // The start and two of its neighbours, 45,9 and 45,11, are wall squares. Neither end of a line
    // is tested, so adjacent squares have nothing between them that could block.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            EXPECT_TRUE(clear_sight_line(45, 10, 45 + dx, 10 + dy)) << "neighbours, from inside a wall";
    // The wall is tried from both sides, since the line is walked from its first point and each
    // direction takes its own path.
    EXPECT_FALSE(clear_sight_line(40, 10, 50, 10));
    EXPECT_FALSE(clear_sight_line(50, 10, 40, 10));
    // Halfway along, this line is at 45,10, in the middle of the wall.
    EXPECT_FALSE(clear_sight_line(40, 8, 50, 12)) << "diagonally through the wall";
    EXPECT_TRUE(clear_sight_line(40, 10, 45, 10)) << "the far end is never tested";
    EXPECT_TRUE(clear_sight_line(40, 5, 50, 5)) << "above the wall";
    // The line is in column 45 around rows 2 to 5, well above the wall's top at row 8. The next
    // one passes 45,10 and is stopped.
    EXPECT_TRUE(clear_sight_line(44, 0, 46, 7)) << "steep, passing its end";
    EXPECT_FALSE(clear_sight_line(44, 7, 46, 13)) << "steep, crossing it";
}

TEST_F(Sight, InTheOpenEverySquareIsReached)
{
    open_level();
    sight_matrix m = scan_from(40, 10, 0);
    for (int y = 0; y < MAP_ROWS; ++y) {
        // Column 0 is rock and still counts as reached: a blocked square that ends the view is
        // itself seen.
        EXPECT_EQ(m.lowest[y], 0) << "row " << y << " reaches column 0, the rock at the edge";
        EXPECT_EQ(m.highest[y], 79) << "row " << y;
        for (int x = 0; x < MAP_COLUMNS; ++x)
            EXPECT_TRUE(m.cells[y][x] & sight_could_see) << x << "," << y;
    }
}

TEST_F(Sight, WithARangeExactlyTheDiscIsReached)
{
    open_level();
    // 15 is the largest range accepted; 16 is fatal, as the last test shows.
    for (int range : {1, 3, 7, 15}) {
        sight_matrix m = scan_from(40, 10, range);
        std::set<std::pair<int, int>> visited;
        // The second scan uses the other way of reporting: no matrix, but a callback that gets
        // each square and the pointer passed last. Being a set, visited does not notice a square
        // reported twice.
        view_from(10, 40, nullptr, range,
                  [](int x, int y, void* arg) {
                      static_cast<std::set<std::pair<int, int>>*>(arg)->insert({x, y});
                  },
                  &visited);
        for (int y = 0; y < MAP_ROWS; ++y) {
            int dy = std::abs(y - 10);
            for (int x = 0; x < MAP_COLUMNS; ++x) {
                // circle_offset gives the half-width of the disc at a row distance. The distance
                // is compared with the range first, so the function is not asked about rows
                // outside the disc.
                bool in_disc = dy <= range && std::abs(x - 40) <= circle_offset(range, dy);
                EXPECT_EQ((m.cells[y][x] & sight_could_see) != 0, in_disc)
                    << "range " << range << " at " << x << "," << y;
                EXPECT_EQ(visited.count({x, y}) == 1, in_disc)
                    << "callback, range " << range << " at " << x << "," << y;
            }
        }
    }
    // Range 3 by row distance: 3, 3, 2, 1.
    sight_matrix m = scan_from(40, 10, 3);
    // With the centre at 40,10 the edges are 40 - 3 = 37 in row 10, 40 + 3 = 43 in row 9, 40 - 2 =
    // 38 in row 12 and 40 + 1 = 41 in row 13.
    EXPECT_EQ(m.lowest[10], 37);
    EXPECT_EQ(m.highest[9], 43);
    EXPECT_EQ(m.lowest[12], 38);
    EXPECT_EQ(m.highest[13], 41);
    EXPECT_EQ(m.lowest[14], 79) << "row 14 is out of range and empty";
}

TEST_F(Sight, FromAnywhereInAClosedRoomExactlyTheRoomAndItsWallsAreReached)
{
    room(20, 5, 31, 10, false);
    rebuild_all();
    // All 12 by 6 floor squares serve as the viewpoint, corners and squares beside the walls
    // included, where a scan has the least room to one side.
    for (int hx = 20; hx <= 31; ++hx) {
        for (int hy = 5; hy <= 10; ++hy) {
            sight_matrix m = scan_from(hx, hy, 0);
            for (int y = 0; y < MAP_ROWS; ++y)
                for (int x = 0; x < MAP_COLUMNS; ++x) {
                    // The room's inside grown by one square each way, which takes in the walls and
                    // all four corners.
                    bool in_room = x >= 19 && x <= 32 && y >= 4 && y <= 11;
                    ASSERT_EQ((m.cells[y][x] & sight_could_see) != 0, in_room)
                        << "from " << hx << "," << hy << " at " << x << "," << y;
                }
        }
    }
}

TEST_F(Sight, AScanStopsAtADoorwaysWallsAndSeesOutThroughIt)
{
    // A room with a doorway in its east wall and a corridor beyond.
    room(20, 5, 30, 10, false);
    // A DOOR square without door bits is an empty doorway and lets sight pass.
    cell(31, 7).typ = DOOR;
    fill(32, 7, 40, 7, CORR);
    // The doorway and the corridor were written into the terrain, so the tables must be rebuilt
    // before the scan.
    rebuild_all();
    sight_matrix m = scan_from(25, 7, 0);
    EXPECT_TRUE(m.cells[7][40] & sight_could_see) << "straight along the corridor";
    // The corridor ends at column 40. The rock at 41 stops the view and is therefore seen itself.
    EXPECT_TRUE(m.cells[7][41] & sight_could_see) << "the rock at its end";
    EXPECT_FALSE(m.cells[5][40] & sight_could_see) << "rock beside the corridor stays hidden";
    EXPECT_FALSE(m.cells[3][25] & sight_could_see) << "beyond the north wall";
}

TEST_F(Sight, ARangeOffTheTablesIsFatal)
{
    open_level();
    // A death test matches what the child process writes to stderr, so the recording port must
    // pass its raw output on to it.
    recording_port.echo_raw_to_stderr = true;
    sight_matrix m;
    clear_sight_matrix(m);
    // 16 and -1 lie just outside the accepted ranges at either end. The predicate accepts any exit
    // status, so the message is what tells this exit from another.
    EXPECT_EXIT(view_from(10, 40, &m, 16, nullptr, nullptr), [](int) { return true; },
                "view_from called with range 16");
    EXPECT_EXIT(view_from(10, 40, &m, -1, nullptr, nullptr), [](int) { return true; },
                "view_from called with range -1");
}

} // namespace
