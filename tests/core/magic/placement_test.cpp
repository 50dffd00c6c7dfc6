// The placement search: who may stand on the hero's square, long worms,
// boulders, water and the sea monster's draw, the ring search with its cap
// of 15 candidates, the teleport borders, and placing a monster onto an
// occupied square.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/frame/rng.h"
#include "core/magic/placement.h"
#include "core/objects/objects.h"
#include "tests/support/monster_fixture.h"

namespace {

// Checks where a monster may stand and where it ends up when its square is taken. Tests place
// monsters or terrain on the fixture's level, ask the search or the mover for an answer, then
// compare the grid with the coordinates the monster holds. Tests that depend on chance reseed the
// rn2 stream before each draw, so a seed gives a repeatable result. Pointers and regions that a
// test hangs on global state are taken off again at its end. A derived fixture turns the level to
// rock so that the ring search sees only the squares a test opens.
class Placement : public monster_fixture {};

TEST_F(Placement, OnlyTheSteedAndTheHeroFitTheHerosSquare)
{
    // Both monsters are of one kind and made alike, so only the hero.usteed pointer can account
    // for the different answers.
    monst* steed = add_monster("ジャッカル", 0, 0);
    monst* other = add_monster("ジャッカル", 0, 0);
    hero.usteed = steed;
    EXPECT_TRUE(spot_is_suitable(hero.x, hero.y, steed, 0));
    EXPECT_TRUE(spot_is_suitable(hero.x, hero.y, &hero_monst, 0));
    EXPECT_FALSE(spot_is_suitable(hero.x, hero.y, other, 0));
    EXPECT_FALSE(spot_is_suitable(hero.x, hero.y, nullptr, 0));
    hero.usteed = nullptr;
}

TEST_F(Placement, AMonsterFitsItsOwnSquareButALongWormDoesNot)
{
    monst* jackal = add_monster("ジャッカル", 35, 8);
    monst* worm = add_monster("ロングワーム", 36, 8);
    // The worm bit is set by hand. With it the monster's own square is refused, so a caller cannot
    // use this check to ask whether a long worm may stay where it is.
    worm->status2 |= 1u << ms2_worm_shift;
    EXPECT_TRUE(spot_is_suitable(35, 8, jackal, 0));
    EXPECT_FALSE(spot_is_suitable(36, 8, worm, 0));
    EXPECT_FALSE(spot_is_suitable(35, 8, worm, 0)) << "another monster's square";
}

TEST_F(Placement, ABoulderSquareSuitsOnlyABoulderThrower)
{
    obj boulder{};
    boulder.otyp = KIND_BOULDER;
    level.object_grid[35][8] = &boulder;
    monst* giant = add_monster("巨人", 0, 0);
    monst* jackal = add_monster("ジャッカル", 0, 0);
    EXPECT_TRUE(spot_is_suitable(35, 8, giant, 0));
    EXPECT_FALSE(spot_is_suitable(35, 8, jackal, 0));
    EXPECT_FALSE(spot_is_suitable(35, 8, nullptr, 0));
    // The boulder is a local object, so the grid must let go of it before the test body ends or it
    // would keep a dangling pointer.
    level.object_grid[35][8] = nullptr;
}

TEST_F(Placement, WaterSuitsAnyoneWithTheIgnoreWaterBit)
{
    fill(35, 8, 35, 8, POOL);
    monst* jackal = add_monster("ジャッカル", 0, 0);
    EXPECT_FALSE(spot_is_suitable(35, 8, jackal, 0));
    EXPECT_TRUE(spot_is_suitable(35, 8, jackal, spot_ignore_water));
    EXPECT_TRUE(spot_is_suitable(35, 8, nullptr, spot_ignore_water));
}

TEST_F(Placement, ASeaMonsterOnLandIsRefusedUnlessTheDrawIsZero)
{
    monst* eel = add_monster("サメ", 0, 0);
    ASSERT_EQ(eel->data->sp_class, S_eel);
    int accepted = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        // The draw is looked at first, then the stream is seeded again, so the call under test
        // meets the same rn2(13) value.
        seed_rng_stream_with(seed, rn2);
        const bool zero = rn2(13) == 0;
        seed_rng_stream_with(seed, rn2);
        EXPECT_EQ(spot_is_suitable(35, 8, eel, 0), zero) << "seed " << seed;
        accepted += zero;
        EXPECT_TRUE(spot_is_suitable(35, 8, eel, spot_ignore_water));
    }
    // One draw in 13 over 200 seeds gives about 15 acceptances, well inside both bounds.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 50);
}

// The centre in the rock with only the given squares opened.
class Enexto : public Placement {
protected:
    void SetUp() override
    {
        Placement::SetUp();
        fill(1, 0, 79, 20, STONE);
        // The hero is moved far from the centre at 40,10 so that his square cannot be among the
        // candidates.
        hero.x = 70;
        hero.y = 18;
    }
};

TEST_F(Enexto, TheOneFreeNeighbourIsFoundAndWithNoneTheCentreIsKept)
{
    struct neighbour_case {
        bool open_neighbour;
        bool found;
        int x, y;
    };
    for (const neighbour_case& c : {neighbour_case{true, true, 41, 11},
                                    neighbour_case{false, false, 40, 10}}) {
        // The first case leaves 41,11 open, so the block goes back to rock before each case opens
        // its own squares.
        fill(40, 10, 41, 11, STONE);
        fill(40, 10, 40, 10, ROOM);
        if (c.open_neighbour)
            fill(41, 11, 41, 11, ROOM);
        map_spot at{};
        EXPECT_EQ(enexto(&at, 40, 10, species_named("ジャッカル")), c.found);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST_F(Enexto, OnlyTheFirstFifteenOfARingCanBeChosen)
{
    // Ring 1 is rock, ring 2 is 16 squares of floor; the last in scan order
    // is the right column's lowest inner row.
    fill(38, 8, 42, 12, ROOM);
    // The 5 by 5 block has 25 squares; turning the inner 9 to rock leaves the 16 of ring 2.
    fill(39, 9, 41, 11, STONE);
    std::set<std::pair<int, int>> chosen;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        seed_rng_stream_with(seed, rn2);
        map_spot at{};
        ASSERT_TRUE(enexto(&at, 40, 10, species_named("ジャッカル")));
        chosen.insert({at.x, at.y});
    }
    // Over 400 seeds an even choice would hit each of 15 candidates about 27 times, so a missing
    // one means it was not offered.
    EXPECT_EQ(chosen.size(), 15u);
    EXPECT_EQ(chosen.count({42, 11}), 0u);
}

TEST_F(Placement, TeleportsMayNotCrossAnExcludedRectangle)
{
    struct path_case {
        int x1, y1, x2, y2;
        bool allowed;
    };
    const path_case with_rectangle[] = {
        {35, 8, 45, 8, false},      // inside to outside
        {45, 8, 35, 8, false},      // outside to inside
        {34, 7, 36, 9, true},       // both inside, edges included
        {45, 8, 47, 12, true},
        {45, 8, 80, 8, false},      // off the map
    };
    up_arrival = {};
    down_arrival = {};
    // With both regions empty the same path that the first row refuses is allowed, so the refusal
    // comes from the rectangle.
    EXPECT_TRUE(teleport_path_allowed(35, 8, 45, 8));
    down_arrival.excl_lx = 34;
    down_arrival.excl_ly = 7;
    down_arrival.excl_hx = 36;
    down_arrival.excl_hy = 9;
    for (const path_case& c : with_rectangle)
        EXPECT_EQ(teleport_path_allowed(c.x1, c.y1, c.x2, c.y2), c.allowed)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    down_arrival = {};
}

TEST_F(Placement, MovingOntoAnOccupiedSquareMovesTheOtherAsideAndReturnsTwo)
{
    monst* mover = add_monster("ジャッカル", 32, 6);
    monst* sitter = add_monster("ジャッカル", 40, 8);
    // The result is 2 when an occupant had to be moved aside, and 1 when the mover already stands
    // on the square.
    EXPECT_EQ(move_monster_to_spot(mover, 40, 8, true), 2);
    EXPECT_EQ(level.monster_grid[40][8], mover);
    EXPECT_EQ(level.monster_grid[32][6], nullptr);
    EXPECT_TRUE(mon_adjacent_to(sitter, 40, 8));
    EXPECT_EQ(level.monster_grid[sitter->x][sitter->y], sitter);

    EXPECT_EQ(move_monster_to_spot(mover, 40, 8, true), 1) << "already there";
}

TEST_F(Placement, AMonsterOnTheHerosSquareMovesNextToHim)
{
    monst* m = add_monster("ジャッカル", hero.x, hero.y);
    move_monster_next_to_hero(m);
    EXPECT_NE(m->x == hero.x && m->y == hero.y, true);
    EXPECT_TRUE(mon_adjacent_to(m, hero.x, hero.y));
    EXPECT_EQ(level.monster_grid[hero.x][hero.y], nullptr);
    EXPECT_EQ(level.monster_grid[m->x][m->y], m);
}

TEST_F(Placement, AGridBugIsNeverAdjacentDiagonally)
{
    monst* bug = add_monster("グリッドバグ", 40, 8);
    monst* jackal = add_monster("ジャッカル", 42, 8);
    EXPECT_TRUE(mon_adjacent_to(bug, 41, 8));
    EXPECT_FALSE(mon_adjacent_to(bug, 41, 9));
    // The jackal at 42,8 is also diagonal to 41,9, so the bug's refusal comes from its kind and
    // not from the distance.
    EXPECT_TRUE(mon_adjacent_to(jackal, 41, 9));
}

} // namespace
