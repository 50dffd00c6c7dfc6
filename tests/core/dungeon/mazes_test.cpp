// Mazes: the random maze and its corridor form, the invocation spot, the
// wall clean-up and junction passes, the level-file variant SPLEVTYPE picks
// in debug mode, and the non-diggable border.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/dungeon/furnishing.h"
#include "core/dungeon/mazes.h"
#include "tests/support/level_fixture.h"

namespace {

using Mazes = level_fixture;

// The level just above the bottom of the hellish dungeon.
level_id invocation_level()
{
    // Levels are numbered from 1, so a result with dlevel 0 can only mean that no level matched.
    // Callers must test for it before building.
    for (int d = 0; d < dungeon_count; ++d)
        for (int l = 1; l <= dungeons[d].num_dunlevs; ++l) {
            const level_id id = {static_cast<std::int8_t>(d), static_cast<std::int8_t>(l)};
            if (is_invocation_level(id))
                return id;
        }
    return {0, 0};
}

TEST_F(Mazes, ACorridorMazeHasNoWallsOnlyCorridorsInStone)
{
    // Seeds that give a walled maze are skipped, so this count proves that at least one of the 40
    // seeds reached the checks.
    int corridor_mazes = 0;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        hero.cur_level = {1, 3};
        // The map is wiped before each seed, since squares left from the previous maze would be
        // scanned as part of this one.
        clear_level();
        seed_rng_stream_with(seed, rn2);
        make_maze_level("");
        ASSERT_TRUE(level.traits.maze_level);
        if (!level.traits.corridor_maze)
            continue;
        ++corridor_mazes;
        for (int x = 0; x < MAP_COLUMNS; ++x)
            for (int y = 0; y < MAP_ROWS; ++y) {
                const int typ = level.levl[x][y].typ;
                EXPECT_FALSE(is_wall_type(typ)) << x << "," << y;
                EXPECT_NE(typ, ROOM);
            }
    }
    EXPECT_GT(corridor_mazes, 0);
}

TEST_F(Mazes, AMissingLevelFileIsReportedAndBecomesAMaze)
{
    hero.cur_level = named_levels.oracle;
    clear_level();
    make_maze_level("oracle");
    EXPECT_TRUE(level.traits.maze_level);
    const std::vector<std::string> shown = messages();
    // This has to stop the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Couldn't load \"oracle.lev\" - making a maze.");
}

TEST_F(Mazes, TheInvocationSpotIsOffTheUpStairsLinesAndFarFromThem)
{
    const level_id here = invocation_level();
    ASSERT_NE(here.dlevel, 0);
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        build(here.dnum, here.dlevel, seed);
        const int x = invocation_spot.x, y = invocation_spot.y;
        // Column 0 is off the map, so x 0 stands for a staircase that does not exist. The up
        // stairs must be there for the distances below to mean anything, while this level has no
        // down stairs.
        ASSERT_NE(upstair.x, 0);
        EXPECT_EQ(dnstair.x, 0);
        EXPECT_NE(x, upstair.x);
        EXPECT_NE(y, upstair.y);
        const int dx = std::abs(x - upstair.x), dy = std::abs(y - upstair.y);
        EXPECT_NE(dx, dy);
        // The distance is the larger of the two offsets. With stairs at 20,10 a spot at 32,11
        // passes with offsets 12 and 1, while one at 31,16 fails with 11 and 6.
        EXPECT_GE(std::max(dx, dy), 12);
        const trap* t = trap_at(x, y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(static_cast<int>(t->kind), TRAP_VIBRATING_SQUARE);
    }
}

TEST_F(Mazes, WallCleanupTurnsAnIsolatedWallToStoneButKeepsADrawbridgeWall)
{
    // The three walls stand ten columns apart, so none is a neighbour of another and only the
    // floor at 41,10 can save one.
    cell(20, 10).typ = VWALL;
    cell(30, 10).typ = DBWALL;
    cell(40, 10).typ = HWALL;
    cell(41, 10).typ = ROOM;
    wall_cleanup(1, 0, 79, 20);
    EXPECT_EQ(cell(20, 10).typ, STONE);
    EXPECT_EQ(cell(30, 10).typ, DBWALL);
    EXPECT_EQ(cell(40, 10).typ, HWALL);     // beside the open floor
}

TEST_F(Mazes, WallJunctionsFollowTheWallsAroundThem)
{
    // A room's top-left corner drawn as a plain wall: walls to the east and
    // south, the floor inside.
    room(21, 6, 25, 9, false);
    // The room's walls run from 20,5 to 26,10, so this overwrites its top-left corner. The pass
    // must work the corner out again from the walls at 21,5 and 20,6.
    cell(20, 5).typ = HWALL;
    // A wall piece between two floors, joined north and south.
    fill(40, 4, 40, 8, VWALL);
    fill(39, 4, 39, 8, ROOM);
    fill(41, 4, 41, 8, ROOM);
    wall_extends(1, 0, 79, 20);
    EXPECT_EQ(cell(20, 5).typ, TLCORNER);
    // With walls above and below and floor on both sides, the piece must stay a plain vertical
    // wall.
    EXPECT_EQ(cell(40, 6).typ, VWALL);
    EXPECT_EQ(cell(26, 10).typ, BRCORNER);
}

TEST_F(Mazes, BadWallBoundsAreFatal)
{
    // A death test matches its pattern against what the dying child process writes to stderr, so
    // the message has to be echoed there.
    recording_port.echo_raw_to_stderr = true;
    EXPECT_DEATH(wall_cleanup(5, 0, 4, 20), "wall_cleanup: bad bounds \\(5,0\\) to \\(4,20\\)");
    // Here the low bounds are fine and 80 is one past the last column, 79; the call above fails
    // because its low x, 5, exceeds its high x, 4.
    EXPECT_DEATH(wall_extends(0, 0, 80, 20), "wall_extends: bad bounds");
}

TEST_F(Mazes, SplevtypeFixesTheVariantOnlyWithinTheVariants)
{
    // With three variants, 0 and 4 are out of range and leave the name as it was. Items for other
    // levels are passed over, so medusa-3 does not hide the bigrm-2 after it.
    const struct {
        const char* list;
        const char* name;
    } cases[] = {
        {"bigrm-2", "bigrm-2"},
        {"medusa-3,bigrm-2", "bigrm-2"},
        {"bigrm-0", "bigrm-1"},
        {"bigrm-4", "bigrm-1"},
        {"bigrm-4,bigrm-2", "bigrm-1"},     // the first item of the level decides
        {"soko1-2", "bigrm-1"},
        {"", "bigrm-1"},
    };
    for (const auto& c : cases) {
        // The name is rewritten in place, so each case needs a fresh buffer.
        char name[32] = "bigrm-1";
        apply_splevtype(name, sizeof name, 3, c.list);
        EXPECT_STREQ(name, c.name) << c.list;
    }
}

TEST_F(Mazes, AMazeKeepsToItsBoundsAndEveryPassageIsReachable)
{
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        hero.cur_level = {1, 3};
        clear_level();
        seed_rng_stream_with(seed, rn2);
        make_maze_level("");
        const int passage = level.traits.corridor_maze ? CORR : ROOM;
        // Flood from one passage square over the open squares.
        map_spot start;
        mazexy(&start);
        // The map is flattened column by column: with 21 rows, square 2,3 has index 2 * 21 + 3 =
        // 45.
        std::vector<bool> seen(MAP_COLUMNS * MAP_ROWS);
        std::vector<map_spot> todo = {start};
        seen[start.x * MAP_ROWS + start.y] = true;
        while (!todo.empty()) {
            const map_spot s = todo.back();
            todo.pop_back();
            // Only the four straight neighbours are followed, so passages that touch just at a
            // corner do not count as joined.
            for (const auto& d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = s.x + d.first, ny = s.y + d.second;
                // The bounds check must come first, since it guards both array reads after it.
                // Terrain below DOOR is treated as closed.
                if (!valid_map_xy(nx, ny) || seen[nx * MAP_ROWS + ny] || level.levl[nx][ny].typ < DOOR)
                    continue;
                // A square is marked when it is pushed, not when it is popped, so it enters the
                // list at most once and the flood ends.
                seen[nx * MAP_ROWS + ny] = true;
                todo.push_back({static_cast<std::int8_t>(nx), static_cast<std::int8_t>(ny)});
            }
        }
        for (int x = 0; x < MAP_COLUMNS; ++x)
            for (int y = 0; y < MAP_ROWS; ++y) {
                if (level.levl[x][y].typ != passage)
                    continue;
                // The whole map is scanned, not just the maze area, so a passage square carved
                // outside the bounds is caught as well.
                EXPECT_TRUE(x >= 2 && x <= maze_max_x && y >= 2 && y <= maze_max_y) << seed;
                EXPECT_TRUE(seen[x * MAP_ROWS + y]) << "seed " << seed << " " << x << "," << y;
            }
    }
}

TEST_F(Mazes, TheBorderOfARoomLevelIsTheRingOutsideItsSquares)
{
    room(21, 6, 25, 9, false);
    mark_undiggable_border();
    // The walls stand at 20..26 by 5..10; the ring outside them is marked,
    // the walls and floor are not.
    EXPECT_TRUE(cell(19, 7).feature & wall_nondiggable);
    EXPECT_TRUE(cell(27, 7).feature & wall_nondiggable);
    EXPECT_TRUE(cell(22, 4).feature & wall_nondiggable);
    EXPECT_TRUE(cell(22, 11).feature & wall_nondiggable);
    // These two squares lie in the left wall and the bottom wall, one step inside the marked ring.
    EXPECT_FALSE(cell(20, 7).feature & wall_nondiggable);
    EXPECT_FALSE(cell(23, 10).feature & wall_nondiggable);
}

} // namespace
