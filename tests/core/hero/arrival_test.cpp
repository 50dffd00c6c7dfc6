// Arriving on a square: a square that stops floating and frees it again,
// coming up out of the water onto dry land, and a floating hero over a sink
// who either crashes onto the floor or only wobbles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/hero/arrival.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "tests/support/display_fixture.h"

namespace {

class Arrival : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        init_isaac64(20261227, rn2);
        hero.base_form = hero.cur_form = PM_WIZARD;
        for (int i = 0; i < attr_count; ++i)
            hero.attr_base[i] = hero.attr_max[i] = 10;
        hero.hp = hero.hp_max = 500;
        for (int x = 38; x <= 42; ++x)
            level.levl[x][10].typ = ROOM;
    }
    std::vector<std::string> messages()
    {
        std::vector<std::string> shown = recording_port.lines_on(1);
        recording_port.calls.clear();
        return shown;
    }
    static void float_for(std::uint32_t turns) { hero.props[prop_levitation].intrinsic = turns; }
};

TEST_F(Arrival, AClosedDoorStopsFloatingAndTheFloorBeyondFreesIt)
{
    float_for(50);
    level.levl[41][10].typ = DOOR;
    level.levl[41][10].feature = door_closed;
    hero.x = 41;
    update_flight_block();
    EXPECT_EQ(messages(), std::vector<std::string>{"あなたはここでは浮遊できない．"});
    EXPECT_NE(hero.props[prop_levitation].blocked & from_outside, 0u);
    EXPECT_FALSE(hero_is_levitating());

    hero.x = 42;
    update_flight_block();
    EXPECT_EQ(hero.props[prop_levitation].blocked, 0u);
    EXPECT_TRUE(hero_is_levitating());
    EXPECT_TRUE(messages().empty());
}

TEST_F(Arrival, AnUnderwaterHeroOnDryLandComesBackOntoTheGround)
{
    hero.state_bits |= state_underwater;
    EXPECT_FALSE(pool_and_lava_effects(true));
    EXPECT_EQ(messages(), std::vector<std::string>{"あなたは固い地面の上にまた戻った．"});
    EXPECT_EQ(hero.state_bits & state_underwater, 0u);
}

// What the hero rises out of is the water he knows, or, hallucinating, some
// other liquid he thinks he sees.
TEST_F(Arrival, RisingOutOfTheWaterNamesTheLiquidTheHeroThinksItIs)
{
    level.levl[40][10].typ = POOL;
    for (const bool hallucinating : {false, true}) {
        SCOPED_TRACE(hallucinating);
        hero.props[prop_hallucination].intrinsic = hallucinating ? 50 : 0;
        hero.state_bits |= state_underwater;
        float_for(50);
        pool_and_lava_effects(true);
        const std::vector<std::string> shown = messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front() == "あなたはコルクのように水から飛びだした！", !hallucinating)
            << shown.front();
        EXPECT_EQ(shown.front().rfind("あなたはコルクのように", 0), 0u) << shown.front();
    }
}

struct sink_case {
    std::uint32_t source;       // levitation's intrinsic bits besides the timeout
    const char* first_message;
    bool hurt;
};

class SinkLanding : public Arrival, public ::testing::WithParamInterface<sink_case> {};

TEST_P(SinkLanding, OnlyLevitationFromOutsideTheFormAndWithoutFlightCrashes)
{
    const sink_case& c = GetParam();
    level.levl[40][10].typ = SINK;
    float_for(20 | c.source);
    fall_onto_sink();
    std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.first_message);
    EXPECT_EQ(hero.hp < 500, c.hurt);
    // Timed levitation over a sink ends whether the hero crashed or not.
    EXPECT_EQ(prop_timeout(prop_levitation), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sources, SinkLanding, ::testing::Values(
    sink_case{0, "あなたは床に叩きつけられた！", true},
    sink_case{from_outside, "あなたはちょっとふらついた．", false},
    sink_case{from_form, "あなたはちょっとふらついた．", false}));

} // namespace
