// Corpse timers and ice: which corpses get a timer, and a corpse's timer and
// age doubling on ice and coming back when it leaves.
#include <gtest/gtest.h>

#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/objects/corpse_timers.h"
#include "tests/support/object_fixture.h"

namespace {

constexpr int PM_LICHEN = 155;
constexpr int PM_LIZARD = 322;
constexpr int PM_TROLL = 216;
constexpr int PM_PLAIN = 0;

class CorpseTimers : public object_fixture {
protected:
    // The species goes in through set_obj_species, because the timers under test are the ones the
    // corpse holds after that call.
    static obj* corpse_of(int species)
    {
        obj* c = make(KIND_CORPSE);
        set_obj_species(c, species);
        return c;
    }
    // Returns 0 when the corpse has no such timer; otherwise the fire time less the current
    // monster_turn_counter, so moving the counter changes the answer.
    static long turns_left(const obj* c, int func)
    {
        const long fire = timer_fire_time(func, owner_of(const_cast<obj*>(c)));
        return fire ? fire - monster_turn_counter : 0;
    }
    // On a corpse the ice mark sits in the recharge field of the state word.
    static bool ice_mark(const obj* c) { return obj_state_field(c, os_recharge_shift, 3) != 0; }
};

TEST_F(CorpseTimers, LizardsAndLichensNeverRot)
{
    fill(10, 5, 10, 5, ICE);
    for (int species : {PM_LIZARD, PM_LICHEN}) {
        obj* c = corpse_of(species);
        EXPECT_EQ(c->timed, 0) << species;
        place_object(c, 10, 5);
        EXPECT_EQ(c->timed, 0) << species;
        EXPECT_FALSE(ice_mark(c)) << species;
    }
}

TEST_F(CorpseTimers, AFreshCorpseRotsAroundTheRotAge)
{
    obj* c = corpse_of(PM_PLAIN);
    ASSERT_EQ(c->timed, 1);
    const long left = turns_left(c, ROT_CORPSE);
    // The window is 250 with 10 to either side, so no single random draw is relied on.
    EXPECT_GE(left, 240);
    EXPECT_LE(left, 260);
    EXPECT_EQ(c->owt, species_table[PM_PLAIN].sp_corpse_wt);
    discard(c);
}

TEST_F(CorpseTimers, IceDoublesTheTimeLeftAndLeavingHalvesIt)
{
    fill(10, 5, 10, 5, ICE);
    obj* c = corpse_of(PM_PLAIN);
    // The random rot timer gives way to one of exactly 40 turns, so that doubling must show 80.
    cancel_timer(ROT_CORPSE, owner_of(c));
    start_timer(40, TIMER_OBJECT, ROT_CORPSE, owner_of(c));
    c->age = 900;

    place_object(c, 10, 5);
    EXPECT_EQ(turns_left(c, ROT_CORPSE), 80);
    EXPECT_TRUE(ice_mark(c));
    EXPECT_EQ(corpse_effective_age(c), 900) << "putting it on ice does not age it";
    monster_turn_counter += 20;
    // The result is a starting turn, not a length of time: 20 turns pass and it moves up by 10, so
    // the corpse has aged 10.
    EXPECT_EQ(corpse_effective_age(c), 910) << "it ages at half speed on ice";
    // Winding the clock back lets the removal below give exactly 40 and 900.
    monster_turn_counter -= 20;

    remove_object(c);
    EXPECT_EQ(turns_left(c, ROT_CORPSE), 40);
    EXPECT_FALSE(ice_mark(c));
    EXPECT_EQ(c->age, 900);
    discard(c);
}

TEST_F(CorpseTimers, ACorpseWithoutTimersIsNotMarked)
{
    fill(10, 5, 10, 5, ICE);
    obj* c = corpse_of(PM_PLAIN);
    // With no timer left to stretch, ice must leave the corpse unmarked.
    stop_all_obj_timers(c);
    place_object(c, 10, 5);
    EXPECT_FALSE(ice_mark(c));
    EXPECT_EQ(c->timed, 0);
}

TEST_F(CorpseTimers, ATrollMarkedNotToReviveRotsAndLosesTheMark)
{
    // Guards the number above, since with another species the revival checks would prove nothing.
    ASSERT_EQ(species_table[PM_TROLL].sp_class, 46);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        init_isaac64(seed, rn2);
        obj* c = make(KIND_CORPSE);
        // The mark must be in place before the species is set, because that call chooses the timer
        // and clears the mark.
        set_obj_state_field(c, os_erosion2_shift, 2, 1);
        set_obj_species(c, PM_TROLL);
        EXPECT_NE(turns_left(c, ROT_CORPSE), 0) << seed;
        EXPECT_EQ(turns_left(c, REVIVE_MON), 0) << seed;
        EXPECT_EQ(obj_state_field(c, os_erosion2_shift, 2), 0);
        discard(c);
    }
}

TEST_F(CorpseTimers, AnUnmarkedTrollUsuallyRevives)
{
    int revived = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        init_isaac64(seed, rn2);
        obj* c = corpse_of(PM_TROLL);
        const long left = turns_left(c, REVIVE_MON);
        if (left) {
            ++revived;
            // Turns 2 to 50 give the 49 chances used in the estimate below.
            EXPECT_GE(left, 2);
            EXPECT_LE(left, 50);
        }
        discard(c);
    }
    // 1 - (36/37)^49 of them: about three in four.
    EXPECT_GE(revived, 8);
}

} // namespace
