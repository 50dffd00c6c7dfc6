// Monster movement: the square a monster picks on its way to or from the
// hero, and what it does to doors and iron bars it reaches, on a lit room
// (inside 30..50 by 5..15) with the hero at 40, 10.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_doors.h"
#include "core/monsters/monster_movement.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "tests/support/display_fixture.h"

namespace {

class MonsterMovement : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        species_table_init();
        hero_monst.data = &species_table[hero.cur_form];
        room(30, 5, 50, 15, true);
        look();
        seed_rng_stream_with(7, rn2);
    }

    monst& add(const char* name, int x, int y)
    {
        const int index = species_by_name(name);
        EXPECT_GE(index, 0) << name;
        monst& m = add_monster(x, y, index < 0 ? 0 : index);
        m.status1 = ms1_can_see;
        m.status2 = ms2_can_move;
        return m;
    }

    static void door_at(int x, int y, std::uint8_t state)
    {
        cell(x, y).typ = DOOR;
        cell(x, y).feature = state;
    }
};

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
        level.monster_grid[42][10] = nullptr;
        level.fmon = nullptr;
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

struct door_case {
    const char* what;
    const char* species;
    std::uint8_t door;
    bool may_unlock, may_open;
    std::set<int> left;                 // the door states it may leave
};

TEST_F(MonsterMovement, DoorsUnderAMonster)
{
    const door_case cases[] = {
        {"a fog cloud flows under a locked door", "霧の雲", door_locked, false, false, {door_locked}},
        {"a kobold opens a closed door", "コボルド", door_closed, false, true, {door_open}},
        {"a kobold with a key opens a locked door", "コボルド", door_locked, true, true, {door_open}},
        {"a giant breaks a closed door it cannot open", "巨人", door_closed, false, false,
         {door_broken}},
        {"a giant breaks a locked door, at times away", "巨人", door_locked, false, true,
         {0, door_broken}},
    };
    for (const door_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<int> seen;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            seed_rng_stream_with(seed, rn2);
            door_at(45, 10, c.door);
            level.fmon = nullptr;
            level.monster_grid[45][10] = nullptr;
            monst& m = add(c.species, 45, 10);
            EXPECT_EQ(monster_passes_door(&m, c.may_unlock, c.may_open), 0);
            seen.insert(cell(45, 10).feature);
        }
        EXPECT_EQ(seen, c.left);
    }
}

TEST_F(MonsterMovement, LockedDoorBreaksAwayHalfTheTime)
{
    int gone = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        seed_rng_stream_with(seed, rn2);
        door_at(45, 10, door_locked);
        level.fmon = nullptr;
        level.monster_grid[45][10] = nullptr;
        monst& m = add("巨人", 45, 10);
        monster_passes_door(&m, false, true);
        gone += cell(45, 10).feature == 0;
    }
    EXPECT_GT(gone, 150);
    EXPECT_LT(gone, 250);
}

TEST_F(MonsterMovement, FogFlowsUnderTheDoorInSight)
{
    door_at(41, 10, door_closed);
    look();
    recording_port.calls.clear();
    monst& m = add("霧の雲", 41, 10);
    monster_passes_door(&m, false, false);
    EXPECT_EQ(cell(41, 10).feature, door_closed);
    const std::vector<std::string> lines = messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "霧の雲は扉の下から流れでた．");
}

struct bars_case {
    const char* what;
    bool in_room;
    bool undiggable;
    int result;
    int terrain;
};

TEST_F(MonsterMovement, RustMonsterEatsIronBars)
{
    const bars_case cases[] = {
        {"bars in a room become floor", true, false, move_stop, ROOM},
        {"bars outside a room become corridor", false, false, move_stop, CORR},
        {"undiggable bars stay", true, true, 0, IRONBARS},
    };
    for (const bars_case& c : cases) {
        SCOPED_TRACE(c.what);
        map_cell& bars = cell(45, 10);
        bars.typ = IRONBARS;
        bars.feature = c.undiggable ? wall_nondiggable : 0;
        bars.room_number = c.in_room ? room_number_base : no_room;
        level.fmon = nullptr;
        level.monster_grid[45][10] = nullptr;
        monst& m = add("錆の怪物", 45, 10);
        EXPECT_EQ(monster_passes_iron_bars(&m), c.result);
        EXPECT_EQ(bars.typ, c.terrain);
        if (c.terrain != IRONBARS) {
            EXPECT_EQ(bars.feature, 0);
        }
    }
}

} // namespace
