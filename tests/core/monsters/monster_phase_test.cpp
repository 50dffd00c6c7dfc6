// The monster phase: movement allowances and their one adjustment draw, the
// points a pass spends, the dead kept linked until the purge, the parked
// guard, unlinking, and the chain checks.
#include <gtest/gtest.h>

#include <string>

#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "tests/support/level_fixture.h"
#include "tests/support/monster_fixture.h"

namespace {

// Places single monsters on a fixture level, sets their fields by hand, calls one core function
// and reads back what it left. The state under test is global: the chain from level.fmon, the grid
// of squares, the count of pending dead and the migrating chain, so a test that unlinks or frees a
// monster by hand must keep these in step. Random results are predicted by seeding the stream,
// drawing by hand, seeding again and making the call. Overcrowding works on the endgame planes,
// where a monster without a square stays, leaves or displaces another.
class MonsterPhase : public monster_fixture {};

// The next core draw after op ran from seed: equal for two ops exactly when
// they drew alike.
template <typename Op>
int draw_after(std::uint32_t seed, Op op)
{
    seed_rng_stream_with(seed, rn2);
    op();
    return rn2(1 << 30);
}

TEST_F(MonsterPhase, NormalSpeedTwelveAlwaysGetsTwelveAndDrawsOnce)
{
    monst* m = add_monster("ジャッカル", 40, 8);
    ASSERT_EQ(m->data->sp_speed, 12);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        int points = -1;
        const int after = draw_after(seed, [&] { points = monster_move_allowance(m); });
        EXPECT_EQ(points, 12);
        // The lone rn2(12) is the yardstick: the allowance must use up exactly that draw, even
        // though speed 12 gives 12 points whatever it shows.
        EXPECT_EQ(after, draw_after(seed, [] { rn2(12); })) << "seed " << seed;
    }
}

TEST_F(MonsterPhase, SlowSpeedNineGetsTwelveOnlyWhenTheDrawIsBelowSix)
{
    monst* m = add_monster("ジャッカル", 40, 8);
    species nine = *m->data;
    nine.sp_speed = 9;
    m->data = &nine;
    m->status1 |= 1u << ms1_speed_shift;
    int twelves = 0, zeros = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        seed_rng_stream_with(seed, rn2);
        const int draw = rn2(12);
        seed_rng_stream_with(seed, rn2);
        const int points = monster_move_allowance(m);
        // The threshold is 6 and not 9 because the slow field has cut the speed before the draw: 6
        // of the 12 values give 12 points, an average of 6 a turn.
        EXPECT_EQ(points, draw < 6 ? 12 : 0) << "seed " << seed;
        (points ? twelves : zeros)++;
    }
    EXPECT_GT(twelves, 0);
    EXPECT_GT(zeros, 0);
    // nine dies with this function while the monster lives on into the fixture's teardown, so its
    // pointer must go back to the table first.
    m->data = &species_table[m->mnum];
}

TEST_F(MonsterPhase, PassSpendsTwelvePointsAndSaysWhetherAnyoneMayMoveAgain)
{
    struct points_case {
        int before, after;
        bool again;
    };
    // A turn costs 12 points: 24 leaves 12, enough for another; 23 leaves 11, which is too few; a
    // monster with 11 spends nothing at all.
    for (const points_case& c : {points_case{24, 12, true}, points_case{23, 11, false},
                                 points_case{11, 11, false}}) {
        monst* m = add_monster("ジャッカル", 40, 8);
        m->move_points = static_cast<std::int16_t>(c.before);
        EXPECT_EQ(monsters_take_turns(), c.again) << c.before;
        EXPECT_EQ(m->move_points, c.after) << c.before;
        // The jackal may have stepped away on its turn.
        level.fmon = nullptr;
        level.monster_grid[m->x][m->y] = nullptr;
        dealloc_monst(m);
    }
}

TEST_F(MonsterPhase, MonsterKilledDuringThePassIsSkippedThenPurged)
{
    monst* alive = add_monster("ジャッカル", 41, 8);
    // New monsters go in at the head of the chain, so the pass meets the dead one first and the
    // purge must move level.fmon itself. Its 24 points would let a live monster move again, so the
    // false result shows they are not counted.
    monst* dead = add_monster("ジャッカル", 40, 8);
    alive->move_points = 12;
    dead->move_points = 24;
    // Killed earlier in this pass: off the map, still linked, counted.
    dead->hit_points = 0;
    level.monster_grid[40][8] = nullptr;
    dead_monsters_pending = 1;

    EXPECT_FALSE(monsters_take_turns());
    EXPECT_EQ(level.fmon, alive) << "the dead one is freed at the end of the pass";
    EXPECT_EQ(alive->nmon, nullptr);
    EXPECT_EQ(alive->move_points, 0);
    EXPECT_EQ(dead_monsters_pending, 0);
    for (const std::string& line : messages())
        EXPECT_EQ(line.find("dmonsfree"), std::string::npos) << line;
}

TEST_F(MonsterPhase, DeadGuardParkedOffTheMapSurvivesEveryPurgeAndKeepsItsTurns)
{
    monst* guard = add_monster("ジャッカル", 0, 0);
    guard->status2 |= ms2_is_guard;
    guard->hit_points = 0;
    monster_turn_counter = 7;
    // One turn behind the counter, so the final 7 can come only from a pass that handled the dead
    // guard instead of skipping it.
    guard->last_move_turn = 6;
    for (int pass = 0; pass < 3; ++pass) {
        monsters_take_turns();
        dmonsfree();
    }
    EXPECT_EQ(level.fmon, guard);
    EXPECT_EQ(guard->last_move_turn, 7);
}

TEST_F(MonsterPhase, TimersCountDownAndRestoreTheirStates)
{
    monst* m = add_monster("ジャッカル", 40, 8);
    // The blind timer at bit 24 is 1, the flee timer at bit 16 is 2 and the freeze timer in the
    // low bits of status2 is 1. The first tick brings the two 1s to 0 and gives back sight and
    // movement; fleeing goes 2, 1, 0 and ends on the second.
    m->status1 = (m->status1 & ~ms1_can_see) | (1u << 24) | ms1_fleeing | (2u << 16);
    m->status2 = (m->status2 & ~ms2_can_move) | 1u;
    monster_timers_tick();
    EXPECT_TRUE(m->status1 & ms1_can_see);
    EXPECT_TRUE(m->status2 & ms2_can_move);
    EXPECT_TRUE(m->status1 & ms1_fleeing) << "one turn of fleeing left";
    monster_timers_tick();
    EXPECT_FALSE(m->status1 & ms1_fleeing);
    EXPECT_EQ(m->status1 & (ms1_blind_timer | ms1_flee_timer), 0u);
}

TEST_F(MonsterPhase, RelmonTakesTheMonsterOffTheMapOntoAnotherChain)
{
    monst* first = add_monster("ジャッカル", 40, 8);
    monst* second = add_monster("ジャッカル", 41, 8);
    monst* elsewhere = nullptr;
    // first was added first and so is the tail; second, the head, must have its link cut when
    // first leaves.
    relmon(first, &elsewhere);
    EXPECT_EQ(elsewhere, first);
    EXPECT_EQ(first->nmon, nullptr);
    EXPECT_EQ(level.fmon, second);
    EXPECT_EQ(second->nmon, nullptr);
    EXPECT_EQ(level.monster_grid[40][8], nullptr);
    // It now hangs only from a local pointer, no longer from level.fmon, so the test frees it.
    dealloc_monst(first);
}

TEST_F(MonsterPhase, ParkedInLimboTheMonsterWaitsOnTheMigratingChain)
{
    monst* m = add_monster("ジャッカル", 40, 8);
    park_monster_in_limbo(m);
    EXPECT_EQ(level.fmon, nullptr);
    EXPECT_EQ(migrating_monsters, m);
    EXPECT_EQ(m->mstate, mst_in_limbo | mst_migrating);
    EXPECT_EQ(level.monster_grid[40][8], nullptr);
}

TEST_F(MonsterPhase, ChainChecksReportWhatIsOutOfPlace)
{
    monst* ok = add_monster("ジャッカル", 40, 8);
    monst* stray = add_monster("ジャッカル", 41, 8);
    monst* guard = add_monster("ジャッカル", 0, 0);
    guard->status2 |= ms2_is_guard;
    alloc_minion_extra(guard);
    guard->extra->egd = static_cast<egd*>(std::calloc(1, sizeof(egd)));
    recording_port.calls.clear();
    monster_list_sanity();
    EXPECT_TRUE(messages().empty());

    level.monster_grid[41][8] = nullptr;
    // The stray still records 41,8 while the grid has it at 42,8, which yields two reports: one
    // for its own square and one for the square that holds it.
    level.monster_grid[42][8] = stray;
    ok->status2 |= ms2_is_minion;
    ok->extra = nullptr;
    monster_list_sanity();
    std::string all;
    for (const std::string& line : messages())
        all += line + "\n";
    EXPECT_NE(all.find("is not there!"), std::string::npos) << all;
    EXPECT_NE(all.find("at <42,8> is found at <41,8>?"), std::string::npos) << all;
    EXPECT_NE(all.find("minion without emin (fmon)"), std::string::npos) << all;
    level.monster_grid[42][8] = nullptr;
}

using MonsterPhaseDeathTest = MonsterPhase;

TEST_F(MonsterPhaseDeathTest, RelmonOfAMonsterNotOnTheChainIsFatal)
{
    recording_port.echo_raw_to_stderr = true;
    add_monster("ジャッカル", 40, 8);
    monst stray{};
    stray.data = &species_table[0];
    EXPECT_DEATH(relmon(&stray, nullptr), "relmon: mon not in list\\.");
}

} // namespace

namespace {

// The endgame planes of the shipped dungeon, with monsters made by hand.
class Overcrowding : public level_fixture {
protected:
    void TearDown() override
    {
        free_test_monsters();
        level_fixture::TearDown();
    }
    static bool shown(const char* text)
    {
        for (const std::string& line : messages())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(Overcrowding, WithNoCandidateTheTopPlaneKeepsTheMonsterALowerOneSendsItUp)
{
    ASSERT_NE(named_levels.astral.dlevel, 0);
    hero.cur_level = named_levels.astral;
    monst* m = add_test_monster("ジャッカル", 0, 0);
    EXPECT_FALSE(no_room_for_monster(m));
    EXPECT_EQ(level.fmon, m);
    EXPECT_EQ(m->mstate, 0u);
    EXPECT_TRUE(shown("包囲されたように感じた．"));

    hero.cur_level = named_levels.earth;
    // False again means that the monster got no square, but below the top plane it leaves the
    // level for the migrating chain instead of staying linked.
    EXPECT_FALSE(elemental_clog(m));
    EXPECT_EQ(level.fmon, nullptr);
    EXPECT_EQ(migrating_monsters, m);
    EXPECT_EQ(m->mstate, mst_endgame_moved | mst_migrating);
}

TEST_F(Overcrowding, TheLowestUntameMonsterMakesRoomBeforeATameOne)
{
    hero.cur_level = named_levels.earth;
    fill(10, 5, 20, 5, ROOM);
    monst* pet = add_test_monster("ジャッカル", 10, 5);
    pet->tameness = 10;
    monst* strong = add_test_monster("ジャッカル", 12, 5);
    strong->exp_level = 3;
    monst* weak = add_test_monster("ジャッカル", 14, 5);
    weak->exp_level = 1;
    monst* newcomer = add_test_monster("ジャッカル", 0, 0);
    // fmon: newcomer, weak, strong, pet; the walk stops at the pet.
    EXPECT_TRUE(elemental_clog(newcomer));
    // With levels 1 and 3 on offer, the level 1 monster is wiped out and the newcomer takes over
    // its square, 14,5.
    EXPECT_EQ(weak->mstate & mst_obliterated, mst_obliterated);
    EXPECT_EQ(strong->mstate, 0u);
    EXPECT_EQ(newcomer->x, 14);
    EXPECT_EQ(newcomer->y, 5);
}

} // namespace
