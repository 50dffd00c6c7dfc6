// Creating whole levels over the shipped dungeon: what a cleared level
// holds, stairs by the level's place in its dungeon, the vault's slot,
// determinism by seed, the rooms of the old-style level joined, the hero's
// first square, and many seeds over every level without a fatal report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "core/dungeon/corridors.h"
#include "core/dungeon/free_rects.h"
#include "core/dungeon/furnishing.h"
#include "core/dungeon/rooms.h"
#include "tests/support/level_fixture.h"

namespace {

using LevelCreation = level_fixture;

// Everything one build decides, for comparing two builds.
struct level_snapshot {
    std::vector<unsigned char> cells;
    std::vector<std::int8_t> room_bounds;
    std::vector<int> traps;
    bool operator==(const level_snapshot&) const = default;
};

level_snapshot snapshot()
{
    level_snapshot s;
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            const map_cell& c = level.levl[x][y];
            s.cells.push_back(static_cast<unsigned char>(c.typ));
            s.cells.push_back(static_cast<unsigned char>(c.feature | c.lit << 5 | c.horizontal << 6));
            s.cells.push_back(static_cast<unsigned char>(c.room_number | c.room_edge << 6));
        }
    for (int i = 0; i < room_count; ++i)
        for (std::int8_t v : {rooms[i].lx, rooms[i].hx, rooms[i].ly, rooms[i].hy, rooms[i].rtype, rooms[i].lit})
            s.room_bounds.push_back(v);
    for (const trap* t = level_traps; t; t = t->next)
        s.traps.insert(s.traps.end(), {t->x, t->y, static_cast<int>(t->kind)});
    return s;
}

TEST_F(LevelCreation, AClearedLevelIsStoneRememberedAsStoneWithOnlyTheMemoryTrait)
{
    build(0, 3, 11);
    ASSERT_GT(room_count, 0);
    clear_level();
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            const map_cell& c = level.levl[x][y];
            ASSERT_EQ(c.glyph, 2359);
            ASSERT_EQ(c.typ, STONE);
            ASSERT_EQ(c.feature | c.lit | c.room_number | c.room_edge | c.horizontal, 0u);
        }
    level_traits only_memory{};
    only_memory.hero_memory = 1;
    EXPECT_EQ(std::memcmp(&level.traits, &only_memory, sizeof only_memory), 0);
    EXPECT_EQ(vault_spot.x, -1);
    EXPECT_EQ(room_count, 0);
    EXPECT_EQ(rooms[0].hx, -1);
    EXPECT_EQ(rooms[first_subroom_slot].hx, -1);
    EXPECT_EQ(door_count, 0);
    EXPECT_EQ(upstair.x | dnstair.x | branch_stairs.x, 0);
}

TEST_F(LevelCreation, TheFirstLevelHasNoUpStairsAndTheLastNoDownStairs)
{
    const int last = dungeons[0].num_dunlevs;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        build(0, 1, seed);
        EXPECT_EQ(upstair.x, 0);
        EXPECT_NE(dnstair.x, 0);
        build(named_levels.mines_dnum, dungeons[named_levels.mines_dnum].num_dunlevs - 1, seed);
        EXPECT_NE(upstair.x, 0);
        EXPECT_NE(dnstair.x, 0);
    }
    // The bottom of the main dungeon is a special level, built as a maze
    // while level files are missing: still no down stairs.
    build(0, last, 3);
    EXPECT_NE(upstair.x, 0);
    EXPECT_EQ(dnstair.x, 0);
}

TEST_F(LevelCreation, ABogusStairSpotIsReportedAndMakesNothing)
{
    mkstairs(0, 5, true, nullptr);
    EXPECT_EQ(upstair.x, 0);
    const std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "mkstairs:  bogus stair attempt at <0,5>") << ::testing::PrintToString(shown);
}

TEST_F(LevelCreation, AOneRoomLevelHasBothStairsInThatRoom)
{
    hero.cur_level = {0, 4};
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        clear_level();
        seed_rng_stream_with(seed, rn2);
        append_room(30, 8, 33, 10, true, ordinary_room, false);
        place_stairs_in_rooms();
        ASSERT_NE(upstair.x, 0);
        ASSERT_NE(dnstair.x, 0);
        EXPECT_TRUE(in_room_bounds(&rooms[0], upstair.x, upstair.y));
        EXPECT_TRUE(in_room_bounds(&rooms[0], dnstair.x, dnstair.y));
        EXPECT_FALSE(upstair.x == dnstair.x && upstair.y == dnstair.y);
        EXPECT_EQ(upstairs_room, &rooms[0]);
    }
}

TEST_F(LevelCreation, FortyRoomsLeaveNoSlotForAVault)
{
    hero.cur_level = {0, 4};
    clear_level();
    for (int i = 0; i < 40; ++i)
        append_room(2 + (i % 10) * 7, 2 + (i / 10) * 4, 3 + (i % 10) * 7, 3 + (i / 10) * 4, false,
                    ordinary_room, false);
    vault_spot = {70, 18};
    EXPECT_FALSE(make_vault());
    EXPECT_EQ(room_count, 40);
    EXPECT_EQ(rooms[40].hx, -1);
    EXPECT_EQ(rooms[first_subroom_slot].hx, -1);
    EXPECT_FALSE(level.traits.has_vault);
}

TEST_F(LevelCreation, OneSeedAlwaysMakesTheSameLevelAndAnotherSeedAnother)
{
    build(0, 4, 99);
    const level_snapshot first = snapshot();
    build(0, 4, 99);
    EXPECT_TRUE(snapshot() == first);
    build(0, 4, 100);
    EXPECT_FALSE(snapshot() == first);
}

// The old-style grid is not in the game yet: the rogue level is an ordinary
// level, its rooms all joined by corridors.
TEST_F(LevelCreation, TheRogueLevelHasItsRoomsJoined)
{
    // The rogue level exists in half the games.
    for (std::uint32_t layout = 2; named_levels.rogue.dlevel == 0 && layout < 40; ++layout) {
        free_dungeon_layout();
        seed_rng_stream_with(layout, rn2);
        data_folder data(std::vector<archive_member>{{"dungeon", shipped_dungeon_member()}});
        init_dungeons();
    }
    ASSERT_NE(named_levels.rogue.dlevel, 0);
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        build(named_levels.rogue.dnum, named_levels.rogue.dlevel, seed);
        ASSERT_FALSE(level.traits.maze_level);
        int joined = room_count;
        if (level.traits.has_vault)
            --joined;
        for (int i = 1; i < joined; ++i)
            EXPECT_EQ(room_join_group[i], room_join_group[0]) << "seed " << seed << " room " << i;
        EXPECT_GT(door_count, 0);
    }
}

// New-game step 10: level 1 has no up stairs, so the hero stands on the up
// branch stairs that lead out of the dungeon.
TEST_F(LevelCreation, TheHeroOfANewGameStandsOnTheFirstLevelsUpBranchStairs)
{
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        build(0, 1, seed);
        place_hero_at_up_stairs();
        ASSERT_NE(branch_stairs.x, 0);
        EXPECT_EQ(branch_stairs.up, 1);
        EXPECT_EQ(hero.x, branch_stairs.x);
        EXPECT_EQ(hero.y, branch_stairs.y);
        EXPECT_EQ(level.levl[hero.x][hero.y].typ, STAIRS);
    }
}

TEST_F(LevelCreation, TheArrivalAreaNeverPutsTheHeroInItsExcludedRectangle)
{
    build(0, 5, 8);
    // Every floor square of the level, less a band across its middle.
    up_arrival = {1, 0, 79, 20, 1, 6, 79, 14};
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        seed_rng_stream_with(seed, rn2);
        hero.x = hero.y = 0;
        place_hero_in_arrival_area(1);
        ASSERT_TRUE(valid_map_xy(hero.x, hero.y));
        EXPECT_FALSE(hero.y >= 6 && hero.y <= 14) << "seed " << seed;
        EXPECT_EQ(level.levl[hero.x][hero.y].typ, ROOM);
    }
}

TEST_F(LevelCreation, ANewLevelIsMarkedWithItsRoomsAndItsUndiggableBorder)
{
    build(0, 6, 5);
    ASSERT_FALSE(level.traits.maze_level);
    EXPECT_TRUE(level.traits.hero_memory);
    for (int i = 0; i < room_count; ++i) {
        const ::room& r = rooms[i];
        EXPECT_EQ(level.levl[r.lx][r.ly].room_number, static_cast<unsigned>(i + room_number_base));
        EXPECT_EQ(r.creation_rtype, r.rtype);
    }
    // The outermost column of the map lies outside every room and corridor.
    for (int y = 0; y < MAP_ROWS; ++y)
        EXPECT_TRUE(level.levl[79][y].feature & wall_nondiggable);
    EXPECT_EQ(upstairs_room, nullptr);
}

TEST_F(LevelCreation, EveryLevelOfTheLayoutBuildsOverManySeeds)
{
    for (std::uint32_t seed = 0; seed < 500; ++seed)
        for (int d = 0; d < dungeon_count; ++d)
            for (int l = 1; l <= dungeons[d].num_dunlevs; l += 1 + static_cast<int>(seed % 3)) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " level " << d << ":" << l);
                build(d, l, seed);
                ASSERT_TRUE(room_count > 0 || level.traits.maze_level);
                ASSERT_LE(door_count, DOORMAX);
                ASSERT_LE(room_count, 41);
                ASSERT_EQ(rooms[room_count].hx, -1);
            }
}

} // namespace
