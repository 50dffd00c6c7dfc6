// The hero's move step: collapsing under the load, staggering, attacking empty
// air, stopping before a seen trap, the map's edge, and swapping with a pet.
#include <gtest/gtest.h>

#include "core/hero/move_step.h"
#include "core/hero/trap_list.h"
#include "core/options/flags.h"
#include "tests/support/moves_fixture.h"

namespace {

class MoveStep : public moves_fixture {};

TEST_F(MoveStep, ALoadTooHeavyForTheHitPointsStopsTheStep)
{
    struct row {
        int encumbrance;
        int hp;
        const char* shown;          // null: the hero moves
    };
    const row rows[] = {
        {1, 5, nullptr},
        {2, 16, nullptr},
        {2, 5, "あなたはへとへとで動けない．"},
        {4, 9, "あなたはへとへとで動けない．"},
        {5, 16, "物を持ちすぎて倒れた．"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.encumbrance);
        hero.x = 40;
        hero.hp = r.hp;
        load_to(r.encumbrance);
        clear_calls();
        step(1, 0);
        if (r.shown) {
            EXPECT_EQ(hero.x, 40);
            EXPECT_NE(all_messages().find(r.shown), std::string::npos) << all_messages();
        } else {
            EXPECT_EQ(hero.x, 41);
        }
    }
}

TEST_F(MoveStep, StunAlwaysDrawsANewDirectionAndConfusionOneTimeInFive)
{
    // Counted over many steps from the middle of the room: a drawn direction
    // is east again one time in eight.
    struct row {
        int prop;
        int low, high;              // steps of 400 that left the east line
    };
    const row rows[] = {{prop_stunned, 310, 390}, {prop_confused, 40, 110}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.prop);
        hero.props[prop_stunned].intrinsic = hero.props[prop_confused].intrinsic = 0;
        hero.props[r.prop].intrinsic = 100;
        int off_course = 0;
        for (int i = 0; i < 400; ++i) {
            hero.x = 40;
            hero.y = 10;
            step(1, 0);
            if (!(hero.x == 41 && hero.y == 10))
                ++off_course;
        }
        EXPECT_GE(off_course, r.low);
        EXPECT_LE(off_course, r.high);
    }
}

// Nothing on a bare floor calls for chance: a walk there leaves the random
// stream where it was, so that what follows a walk does not depend on its
// length.
TEST_F(MoveStep, AWalkOverBareFloorDrawsNothingAtRandom)
{
    seed_rng_stream_with(11, rn2);
    const int untouched = rn2(1000000);
    seed_rng_stream_with(11, rn2);
    step(1, 0);
    step(0, 1);
    EXPECT_EQ(hero.x, 41);
    EXPECT_EQ(hero.y, 11);
    EXPECT_EQ(rn2(1000000), untouched);
}

TEST_F(MoveStep, TheFightPrefixAttacksEmptyAirWithoutMoving)
{
    game_context.fight_prefix = true;
    step(1, 0);
    EXPECT_EQ(hero.x, 40);
    EXPECT_NE(all_messages().find("あなたは何もない空中を攻撃した．"), std::string::npos);

    // Against the room's wall the blow does nothing.
    hero.x = 50;
    clear_calls();
    step(1, 0);
    EXPECT_NE(all_messages().find("あなたは効果なく壁を攻撃した．"), std::string::npos)
        << all_messages();
}

TEST_F(MoveStep, ARushStopsBeforeASeenTrapAndAPlainStepEntersIt)
{
    trap* t = make_trap_at(41, 10, TRAP_SQUEAKY_BOARD);
    t->seen = 1;
    game_context.run_mode = 2;
    multi_count = 10;
    step(1, 0);
    EXPECT_EQ(hero.x, 40);
    EXPECT_FALSE(game_context.time_passed);
    EXPECT_EQ(multi_count, 0);

    game_context.run_mode = 0;
    step(1, 0);
    EXPECT_EQ(hero.x, 41);
    EXPECT_TRUE(game_context.time_passed);
    free_level_traps();
}

TEST_F(MoveStep, RockAndAShutDoorTakeNoTimeButTheMapEdgeDoes)
{
    hero.x = 50;
    step(1, 0);
    EXPECT_EQ(hero.x, 50);
    EXPECT_FALSE(game_context.time_passed);

    cell(51, 10).typ = DOOR;
    cell(51, 10).feature = door_closed;
    game_flags.autoopen = false;
    step(1, 0);
    EXPECT_FALSE(game_context.time_passed);
    EXPECT_NE(all_messages().find("扉は閉まっている．"), std::string::npos);

    // At the left edge, diagonally: only the axis that left the map is named.
    iflags.mention_walls = true;
    fill(1, 5, 3, 15, ROOM, true);
    hero.x = 1;
    clear_calls();
    step(-1, -1);
    EXPECT_TRUE(game_context.time_passed);
    EXPECT_NE(all_messages().find("あなたはすでにできるだけwestに動いている．"),
              std::string::npos)
        << all_messages();
}

TEST_F(MoveStep, APetSwapsOrthogonallyButAGridBugNeverDiagonally)
{
    monst& pet = add_monster(41, 11, PM_GRID_BUG);
    pet.tameness = 10;
    // Free to move, and draws under which the one-in-seven block does not
    // keep it in the way.
    pet.status2 |= ms2_can_move;
    seed_rng_stream_with(11, rn2);
    look();
    step(1, 1);
    EXPECT_EQ(hero.x, 40);
    EXPECT_EQ(hero.y, 10);
    EXPECT_EQ(level.monster_grid[41][11], &pet);
    const std::string refused = all_messages();
    EXPECT_NE(refused.find("あなたは止まった．"), std::string::npos) << refused;
    EXPECT_NE(refused.find("は斜めに動けない．"), std::string::npos) << refused;

    clear_calls();
    hero.x = 41;
    hero.y = 10;
    look();
    step(0, 1);
    EXPECT_EQ(hero.x, 41);
    EXPECT_EQ(hero.y, 11);
    EXPECT_EQ(pet.x, 41);
    EXPECT_EQ(pet.y, 10);
    EXPECT_EQ(level.monster_grid[41][10], &pet);
    EXPECT_EQ(level.monster_grid[41][11], nullptr);
    EXPECT_NE(all_messages().find("と場所を入れ換わった．"), std::string::npos) << all_messages();
}

TEST_F(MoveStep, AHostileMonsterInTheWayTakesTheActionAndIsNotEntered)
{
    add_monster(41, 10, PM_GRID_BUG);
    look();
    step(1, 0);
    EXPECT_EQ(hero.x, 40);
    EXPECT_TRUE(game_context.time_passed);
}

TEST_F(MoveStep, ATrapHoldCountsDownBeforeTheHeroGetsFree)
{
    hero.trap_kind = hold_web;
    hero.trap_turns = 2;
    step(1, 0);
    EXPECT_EQ(hero.x, 40);
    EXPECT_EQ(hero.trap_turns, 1);
    step(1, 0);
    EXPECT_EQ(hero.trap_turns, 0);
    EXPECT_NE(all_messages().find("あなたは自分でほどいた．"), std::string::npos);
    step(1, 0);
    EXPECT_EQ(hero.x, 41);
}

} // namespace
