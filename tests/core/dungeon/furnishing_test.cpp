// Furnishing: traps that cannot open the floor where things cannot fall
// through, furniture kept out of special rooms, and the branch that is
// placed once even when its end makes no stairs.
#include <gtest/gtest.h>

#include "core/dungeon/corridors.h"
#include "core/dungeon/furnishing.h"
#include "core/dungeon/rooms.h"
#include "tests/support/level_fixture.h"

namespace {

using Furnishing = level_fixture;

// A level of the layout that things cannot fall through.
level_id solid_floor_level()
{
    // Goes through the dungeons in order and their levels from 1 up, and returns the first match.
    for (int d = 0; d < dungeon_count; ++d)
        for (int l = 1; l <= dungeons[d].num_dunlevs; ++l) {
            const level_id id = {static_cast<std::int8_t>(d), static_cast<std::int8_t>(l)};
            if (!can_fall_through(id))
                return id;
        }
    // Levels count from 1, so level 0 tells the caller that none was found; the caller asserts on
    // it.
    return {0, 0};
}

TEST_F(Furnishing, AHoleOrTrapDoorWhereNothingFallsThroughIsAFallingRockTrap)
{
    hero.cur_level = solid_floor_level();
    ASSERT_NE(hero.cur_level.dlevel, 0);
    append_room(20, 5, 30, 10, false, ordinary_room, false);
    for (int kind : {TRAP_HOLE, TRAP_TRAP_DOOR}) {
        // Emptying the list each round makes its head the trap that this round added.
        free_level_traps();
        add_random_trap(kind, false, &rooms[0], nullptr);
        ASSERT_NE(level_traps, nullptr);
        EXPECT_EQ(static_cast<int>(level_traps->kind), TRAP_FALLING_ROCK);
    }
    // A niche's trap door likewise, and it is not one-shot.
    free_level_traps();
    // A niche is not made on every seed, so seeds are tried until one leaves a trap, at most 20 of
    // them.
    for (std::uint32_t seed = 0; seed < 20 && !level_traps; ++seed) {
        seed_rng_stream_with(seed, rn2);
        add_niche(TRAP_TRAP_DOOR);
    }
    ASSERT_NE(level_traps, nullptr);
    EXPECT_EQ(static_cast<int>(level_traps->kind), TRAP_FALLING_ROCK);
    EXPECT_EQ(level_traps->once, 0u);
    EXPECT_EQ(cell(level_traps->x, level_traps->y).typ, SCORR);
}

TEST_F(Furnishing, AltarsAndGravesStayOutOfSpecialRooms)
{
    hero.cur_level = {0, 4};
    append_room(20, 5, 30, 10, false, zoo_room, false);
    append_room(40, 5, 50, 10, false, ordinary_room, false);
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        seed_rng_stream_with(seed, rn2);
        add_altar(&rooms[0]);
        add_grave(&rooms[0]);
    }
    // The spot is random, so the room's full 11 by 6 squares are searched for anything that
    // replaced the floor.
    for (int x = 20; x <= 30; ++x)
        for (int y = 5; y <= 10; ++y)
            EXPECT_EQ(cell(x, y).typ, ROOM);
    // The same altar call works in an ordinary room, so it was the kind of room that kept the
    // altar out above.
    add_altar(&rooms[1]);
    add_fountain(false, &rooms[1]);
    int altars = 0, fountains = 0;
    for (int x = 40; x <= 50; ++x)
        for (int y = 5; y <= 10; ++y) {
            altars += cell(x, y).typ == ALTAR;
            fountains += cell(x, y).typ == FOUNTAIN;
        }
    EXPECT_EQ(altars, 1);
    EXPECT_EQ(fountains, 1);
    // The level keeps its own count of fountains, which must agree with the squares.
    EXPECT_EQ(level.traits.fountain_count, 1);
}

TEST_F(Furnishing, ABranchWithoutStairsAtThisEndIsStillPlacedOnce)
{
    hero.cur_level = {0, 4};
    append_room(20, 5, 30, 10, false, ordinary_room, false);
    branch br{};
    br.type = branch_no_end1;
    br.end1 = hero.cur_level;
    br.end2 = {1, 1};
    connect_branch(&br, 0, 0);
    // Column 0 stands for no branch stairs on this level.
    EXPECT_EQ(branch_stairs.x, 0);
    EXPECT_TRUE(branch_placed);
    br.type = branch_stair;
    connect_branch(&br, 0, 0);
    EXPECT_EQ(branch_stairs.x, 0);      // the second attempt does nothing

    // With only the flag cleared, the same call now makes stairs, which shows that the flag alone
    // had stopped it.
    branch_placed = false;
    connect_branch(&br, 0, 0);
    ASSERT_NE(branch_stairs.x, 0);
    // The hero's level is end1, so the stairs must lead to the other end, {1, 1}.
    EXPECT_EQ(branch_stairs.destination.dnum, 1);
    EXPECT_EQ(cell(branch_stairs.x, branch_stairs.y).typ, STAIRS);
    // The call was given position 0, 0 and no room, and chose a spot in the only room there is.
    EXPECT_EQ(branch_room, &rooms[0]);
}

} // namespace
