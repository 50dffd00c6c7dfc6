// Monster movement: the square a monster picks on its way to or from the
// hero, on a lit room (inside 30..50 by 5..15) with the hero at 40, 10.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_movement.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "tests/support/movement_fixture.h"

namespace {

using MonsterMovement = movement_fixture;

struct approach_case {
    const char* what;
    bool fleeing;
    int wall_x, wall_y;                 // 0: no wall in the room
    int from_x, from_y;
    int to_x, to_y;
};

TEST_F(MonsterMovement, HostileStepsByApproach)
{
    const approach_case cases[] = {
        {"straight towards the hero", false, 0, 0, 44, 10, 43, 10},
        // (43, 9) and (43, 11) are equally near the hero: the first listed wins.
        {"the earlier of two equals", false, 43, 10, 44, 10, 43, 9},
        // Away from the hero the farthest square wins, the latest of equals.
        {"fleeing to the latest farthest", true, 0, 0, 42, 10, 43, 11},
    };
    for (const approach_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.wall_x)
            cell(c.wall_x, c.wall_y).typ = STONE;
        monst& m = add("コボルド", c.from_x, c.from_y);
        if (c.fleeing)
            m.status1 |= ms1_fleeing;
        EXPECT_EQ(monster_move_step(&m, 0), move_moved);
        EXPECT_EQ(m.x, c.to_x);
        EXPECT_EQ(m.y, c.to_y);
        EXPECT_EQ(level.monster_grid[c.to_x][c.to_y], &m);
        EXPECT_EQ(level.monster_grid[c.from_x][c.from_y], nullptr);
        // The square it left heads its track.
        EXPECT_EQ(m.recent_track[0][0], c.from_x);
        EXPECT_EQ(m.recent_track[0][1], c.from_y);
        TearDown();
    }
    SetUp();
}

TEST_F(MonsterMovement, EmptyBelievedSquareIsNoStep)
{
    // The hero is invisible to it, so it guesses at a square next to him;
    // choosing that square when nobody stands there must neither attack
    // nor move, and leaves the rest of its turn to the caller.
    hero.props[prop_invisible].intrinsic = 1;
    int empty_guesses = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        seed_rng_stream_with(seed, rn2);
        clear_spot(42, 10);
        monst& m = add("コボルド", 42, 10);
        const int result = monster_move_step(&m, 0);
        if (m.x == 42 && m.y == 10) {
            EXPECT_EQ(result, move_not_moved) << seed;
            EXPECT_LE(dist_squared(m.x, m.y, m.believed_x, m.believed_y), 2) << seed;
            EXPECT_EQ(level.monster_grid[m.believed_x][m.believed_y], nullptr) << seed;
            ++empty_guesses;
        } else {
            EXPECT_EQ(result, move_moved) << seed;
        }
        level.monster_grid[m.x][m.y] = nullptr;
    }
    EXPECT_GT(empty_guesses, 0);
}

TEST_F(MonsterMovement, OwnLastSquareIsMostlyAvoided)
{
    // (41, 10) is the best of eight squares and the one it just left: each
    // time it is skipped unless a draw of one in 32 lets it through.
    int back = 0;
    for (std::uint32_t seed = 1; seed <= 640; ++seed) {
        seed_rng_stream_with(seed, rn2);
        clear_spot(42, 10);
        monst& m = add("コボルド", 42, 10);
        m.recent_track[0][0] = 41;
        m.recent_track[0][1] = 10;
        ASSERT_EQ(monster_move_step(&m, 0), move_moved);
        back += m.x == 41 && m.y == 10;
        level.monster_grid[m.x][m.y] = nullptr;
    }
    EXPECT_GE(back, 6);
    EXPECT_LE(back, 40);
}

TEST_F(MonsterMovement, ConfusedMonsterPicksAnySquareAlike)
{
    std::map<std::pair<int, int>, int> picks;
    for (std::uint32_t seed = 1; seed <= 800; ++seed) {
        seed_rng_stream_with(seed, rn2);
        clear_spot(44, 10);
        monst& m = add("コボルド", 44, 10);
        m.status2 |= ms2_confused;
        ASSERT_EQ(monster_move_step(&m, 0), move_moved);
        ++picks[{m.x, m.y}];
        level.monster_grid[m.x][m.y] = nullptr;
    }
    ASSERT_EQ(picks.size(), 8u);
    for (const auto& [square, count] : picks) {
        EXPECT_GT(count, 60) << square.first << "," << square.second;
        EXPECT_LT(count, 140) << square.first << "," << square.second;
    }
}

TEST_F(MonsterMovement, GiantBreaksTheLockedDoorInItsWay)
{
    // A locked door in the east wall with a corridor behind it: the giant
    // in the corridor takes the door, which gives way under it.
    fill(52, 10, 56, 10, CORR);
    door_at(51, 10, door_locked);
    look();
    monst& m = add("巨人", 52, 10);
    EXPECT_EQ(monster_move_step(&m, 0), move_moved);
    EXPECT_EQ(m.x, 51);
    EXPECT_EQ(m.y, 10);
    EXPECT_TRUE(cell(51, 10).feature == 0 || cell(51, 10).feature == door_broken)
        << int(cell(51, 10).feature);
    EXPECT_EQ(messages(), std::vector<std::string>{"巨人は扉を破壊した．"});
}

} // namespace
