// Pushing boulders: a pile of two, a hole swallowing one, and squeezing past a
// boulder that will not move.
#include <gtest/gtest.h>

#include "core/hero/boulders.h"
#include "core/hero/trap_list.h"
#include "tests/support/moves_fixture.h"

namespace {

// Places boulders beside the hero, lets him push, and counts what lies on the squares afterwards.
// The fixture turns him towards growing x, so a boulder at 41 should end at 42. push_boulder
// answers 0 when the hero may step on and -1 when he is held back, which need not mean that
// nothing moved.
class Boulders : public moves_fixture {
protected:
    void SetUp() override
    {
        moves_fixture::SetUp();
        hero.dx = 1;
        hero.dy = 0;
    }
    // Walks the pile on the square, so two boulders lying together are told apart from one.
    static int boulders_at(int x, int y)
    {
        int n = 0;
        for (const obj* o = level.object_grid[x][y]; o; o = o->nexthere)
            n += o->otyp == KIND_BOULDER;
        return n;
    }
};

TEST_F(Boulders, OfTwoBouldersTheFirstIsPushedAndTheSecondFails)
{
    put(KIND_BOULDER, 41, 10);
    put(KIND_BOULDER, 41, 10);
    carry_weight(carry_capacity());     // too loaded to squeeze past
    // The first boulder reaches 42 and then blocks the second, hence -1 although one of them
    // moved.
    EXPECT_EQ(push_boulder(), -1);
    EXPECT_EQ(boulders_at(41, 10), 1);
    EXPECT_EQ(boulders_at(42, 10), 1);
    EXPECT_NE(all_messages().find("を動かそうとしたが，だめだった．"), std::string::npos)
        << all_messages();
}

TEST_F(Boulders, AHoleSwallowsTheBoulderAndIsGone)
{
    put(KIND_BOULDER, 41, 10);
    make_trap_at(42, 10, TRAP_HOLE);
    EXPECT_EQ(push_boulder(), 0);
    // The boulder fills the hole, so both are used up: the trap is gone and neither square holds a
    // boulder.
    EXPECT_EQ(trap_at(42, 10), nullptr);
    EXPECT_EQ(boulders_at(41, 10) + boulders_at(42, 10), 0);
    const std::string shown = all_messages();
    EXPECT_NE(shown.find("は落ちて"), std::string::npos) << shown;
    EXPECT_NE(shown.find("の穴を埋めた！"), std::string::npos) << shown;
}

TEST_F(Boulders, TheHeroSqueezesPastAStuckBoulderOnlyWellBelowCapacity)
{
    // Against the wall the boulder cannot move.
    put(KIND_BOULDER, 50, 10);
    hero.x = 49;
    struct row {
        int below_capacity;
        int result;
    };
    // The limit lies exactly at 850 below capacity; one unit less room and he no longer fits.
    for (const row& r : {row{850, 0}, row{849, -1}}) {
        SCOPED_TRACE(r.below_capacity);
        carry_weight(0);
        carry_weight(carry_capacity() - r.below_capacity);
        // Confirms that the load came out as meant, since a slight error would land on the wrong
        // side of the limit.
        ASSERT_EQ(inv_weight_over_cap(), -r.below_capacity);
        EXPECT_EQ(push_boulder(), r.result);
    }
}

TEST_F(Boulders, APushMovesTheBoulderAndTheStepGoesOn)
{
    put(KIND_BOULDER, 41, 10);
    hero.dx = 1;
    game_context.time_passed = true;
    // Goes through the movement check instead of pushing directly, to show that a push which works
    // does not stop the step.
    EXPECT_TRUE(check_move_allowed(40, 10, 1, 0, 0));
    EXPECT_EQ(boulders_at(42, 10), 1);
    EXPECT_EQ(boulders_at(41, 10), 0);
}

} // namespace
