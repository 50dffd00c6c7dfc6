// Wounded legs and face wiping: the timeout a second wound replaces or a
// lasting wound keeps, dexterity lost once, the quiet healings, and the
// wiping occupation turn by turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/dispatch.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/wounded_legs.h"
#include "core/frame/message.h"
#include "core/item_use/property_timers.h"
#include "core/objects/worn_slots.h"
#include "tests/support/hero_fixture.h"

namespace {

// Occupation and messages are globals, so each case starts with no occupation running and with the
// texts gathered so far thrown away.
class WoundedLegs : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        species_table_init();
        occupation = nullptr;
        previous_message[0] = '\0';
        // Called only for its effect: it hands out the messages so far and empties the list, so a
        // case sees just its own.
        messages();
    }
    void TearDown() override
    {
        occupation = nullptr;
        HeroFixture::TearDown();
    }
    static const property& legs() { return hero.props[prop_wounded_legs]; }
};

struct wound_case {
    const char* name;
    std::uint32_t old_timeout;     // 0: for good
    std::uint32_t expected_timeout;
};

// Runs the same two wounds once for a limited first wound and once for a lasting one.
class SecondWound : public WoundedLegs, public ::testing::WithParamInterface<wound_case> {};

TEST_P(SecondWound, ReplacesALimitedTimeoutAndKeepsALastingWound)
{
    const wound_case& c = GetParam();
    hurt_hero_legs(static_cast<int>(mask_left_ring), static_cast<int>(c.old_timeout));
    // A lasting wound has a source bit and no timeout. The first call has already taken the
    // dexterity and set the leg; only the duration is rewritten here.
    if (c.old_timeout == 0)
        hero.props[prop_wounded_legs].intrinsic = from_outside;
    hurt_hero_legs(static_cast<int>(mask_right_ring), 30);
    // The mask cuts off the source bits. The limited wound goes from 12 to 30, not to 42, so the
    // new time replaces the old; the lasting one must stay at 0, or it would begin to run out.
    EXPECT_EQ(legs().intrinsic & intrinsic_timeout, c.expected_timeout) << c.name;
    // The second wound's leg takes the place of the first one; the two sides are not added
    // together.
    EXPECT_EQ(legs().extrinsic, mask_right_ring) << c.name;
    EXPECT_EQ(hero.attr_temp[attr_dex], -1) << "dexterity drops once: " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Wounds, SecondWound,
                         ::testing::Values(wound_case{"limited", 12, 30},
                                           wound_case{"for good", 0, 0}));

// Pairs a way of healing and whether the hero rides with whether the recovery is announced.
struct heal_case {
    int how;
    bool riding;
    bool spoken;
};

class LegHealing : public WoundedLegs, public ::testing::WithParamInterface<heal_case> {};

TEST_P(LegHealing, SaysSoOnlyOnFootAndNotWhileTurningToStone)
{
    const heal_case& c = GetParam();
    // An empty monster is enough, as the test only needs a steed to be there. It lives on the
    // stack, so the hero's pointer to it is cleared before the checks.
    monst steed{};
    hero.usteed = c.riding ? &steed : nullptr;
    hurt_hero_legs(static_cast<int>(mask_left_ring), 10);
    // Throws away anything said about the wounding, so the front of the next list belongs to the
    // healing.
    messages();
    heal_wounded_legs(c.how);
    hero.usteed = nullptr;
    const std::vector<std::string> shown = messages();
    // With no message at all the comparison stops at the first half and counts as not spoken.
    EXPECT_EQ(!shown.empty() && shown.front() == "あなたの足は回復した．", c.spoken);
    // Quiet or not, the healing itself must be complete: the wound is gone and the lost point of
    // dexterity is back.
    EXPECT_FALSE(prop_held(prop_wounded_legs));
    EXPECT_EQ(hero.attr_temp[attr_dex], 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LegHealing,
                         ::testing::Values(heal_case{heal_legs_plain, false, true},
                                           heal_case{heal_legs_dismount, false, true},
                                           heal_case{heal_legs_plain, true, false},
                                           heal_case{heal_legs_stoning, false, false}));

TEST_F(WoundedLegs, HealingWholeLegsDoesNothing)
{
    heal_wounded_legs(heal_legs_plain);
    EXPECT_TRUE(messages().empty());
    // Giving the point back without looking for a wound first would leave +1 here.
    EXPECT_EQ(hero.attr_temp[attr_dex], 0);
}

TEST_F(WoundedLegs, WipingACleanFaceSaysSoAndTakesTheMove)
{
    EXPECT_EQ(wipe_command(), 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたの顔は汚れていない．"}));
    EXPECT_EQ(occupation, nullptr);
}

TEST_F(WoundedLegs, EachTurnOfWipingTakesFourOffTheBlindness)
{
    // Two counters run side by side: the glop on the face and the blindness itself. Wiping lowers
    // both, and equal values let them end together.
    hero.face_blind_turns = 10;
    set_blind_timer(10, false);
    EXPECT_EQ(wipe_command(), 1);
    // The command only sets up the occupation; the steps that the turn loop would run are called
    // by hand below.
    EXPECT_EQ(occupation, wipe_face_step);
    EXPECT_STREQ(occupation_text, "顔を拭いている");

    std::vector<std::uint32_t> left;
    int more = 1;
    while (more) {
        more = wipe_face_step();
        left.push_back(prop_timeout(prop_blinded));
    }
    // Four off each time gives 10, 6, 2, and the last step stops at 0 instead of going below it,
    // which an unsigned timeout could not hold.
    EXPECT_EQ(left, (std::vector<std::uint32_t>{6, 2, 0}));
    EXPECT_EQ(hero.face_blind_turns, 0);
    EXPECT_EQ(messages().front(), "あなたは顔からネバネバがとれた．");
}

TEST_F(WoundedLegs, WipingStopsWhenTheGlopIsGoneThoughBlindnessLasts)
{
    // Three turns of glop are gone after one step, so the step returns 0 and ends the wiping,
    // though the blindness has only gone from 20 to 16. The message then speaks of a clean face,
    // not of sight.
    hero.face_blind_turns = 3;
    set_blind_timer(20, false);
    EXPECT_EQ(wipe_face_step(), 0);
    EXPECT_EQ(prop_timeout(prop_blinded), 16u);
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたの顔はきれいになった．"}));
}

} // namespace
