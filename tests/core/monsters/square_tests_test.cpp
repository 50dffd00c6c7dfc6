// The square and door tests shared by hero and monster movement.
#include <gtest/gtest.h>

#include "core/monsters/square_tests.h"
#include "tests/support/moves_fixture.h"

namespace {

// Sets up one map cell or one monster at a time on the shared moves fixture and asks the movement
// tests about it.
class SquareTests : public moves_fixture {};

TEST_F(SquareTests, DoorsAndTerrainDecideWhereOneMayWalk)
{
    struct row {
        int typ;
        int feature;
        bool shut;
        bool walkable;
    };
    const row rows[] = {
        {DOOR, 0, false, true},
        {DOOR, door_broken, false, true},
        {DOOR, door_open, false, true},
        {DOOR, door_closed, true, false},
        {DOOR, door_locked | door_trapped, true, false},
        {CORR, 0, false, true},
        {IRONBARS, 0, false, false},
        {POOL, 0, false, false},
        {DRAWBRIDGE_UP, drawbridge_under_floor, false, true},
        {DRAWBRIDGE_UP, drawbridge_under_moat, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.typ * 100 + r.feature);
        // The same cell serves all cases, so both terrain and feature are set each time and
        // nothing is left from the case before.
        cell(40, 10).typ = static_cast<std::int8_t>(r.typ);
        cell(40, 10).feature = static_cast<unsigned>(r.feature);
        // Asked separately because the answers are not opposites: iron bars are no shut door, yet
        // nobody walks there.
        EXPECT_EQ(shut_door_at(40, 10), r.shut);
        EXPECT_EQ(walkable_spot(40, 10), r.walkable);
    }
}

TEST_F(SquareTests, WhatIsCarriedDecidesWhetherOneOozesUnderADoor)
{
    const int blob = species_where([](const species& s) {
        return (s.sp_flags1 & m1_amorphous) != 0;
    });
    // Stops here if no amorphous species was found, since a negative index must not be used to
    // make the monster.
    ASSERT_GE(blob, 0);
    monst& m = add_monster(41, 10, blob);
    EXPECT_TRUE(can_ooze_under_door(&m));

    obj* gold = make(KIND_GOLD_PIECE, 100);
    m.minvent = gold;
    EXPECT_TRUE(can_ooze_under_door(&m));
    // The limit lies between 100 and 101 gold pieces. The object is already in the monster's pack,
    // so changing its quantity is enough.
    gold->quan = 101;
    EXPECT_FALSE(can_ooze_under_door(&m));

    // The hero's own pack counts for the hero.
    m.minvent = nullptr;
    invent = gold;
    EXPECT_TRUE(stuff_prevents_passage(&hero_monst));
    EXPECT_FALSE(stuff_prevents_passage(&m));
    // Five coins are far below the limit, so only the boulder linked behind them can block the
    // way.
    gold->quan = 5;
    gold->nobj = make(KIND_BOULDER);
    EXPECT_TRUE(stuff_prevents_passage(&hero_monst));
}

TEST_F(SquareTests, OnlyAVampireShapeChangerTurnsToFog)
{
    monst& m = add_monster(41, 10, 0);
    EXPECT_FALSE(can_turn_to_fog(&m));
    // The species stays 0 throughout; only the base form changes, so the answer must come from
    // there.
    m.base_form = 223;
    EXPECT_TRUE(can_turn_to_fog(&m));
    hero.props[prop_protection_from_shape_changers].intrinsic = from_outside;
    EXPECT_FALSE(can_turn_to_fog(&m));
}

} // namespace
