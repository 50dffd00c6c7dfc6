// The per-turn countdown of the hero's timed properties: the crisis
// messages turn by turn, luck drifting back on an ordinary night, the stop
// while the hero prays, a permanent source outliving its timeout, and the
// end handlers that put the hero to sleep or end a condition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/light_source.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/killer_record.h"
#include "core/frame/message.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timed_properties.h"
#include "core/hero/timer_queue.h"
#include "core/item_use/property_timers.h"
#include "core/objects/worn_slots.h"
#include "tests/support/hero_fixture.h"

namespace {

constexpr int kLuckstone = 442;

class TimedProperties : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        species_table_init();
        level = level_record{};
        hero.x = 40;
        hero.y = 10;
        occupation = nullptr;
        helpless_reason = nullptr;
        wake_up_text = nullptr;
        after_action = nullptr;
        previous_message[0] = '\0';
        // In debug mode a death at the end of a countdown asks first; the
        // empty key queue declines it, so a case can see the hero die.
        game_flags.debug_mode = true;
        // In this fixture messages() hands over the collected lines and empties the collection, so
        // this call throws away whatever the setup showed. Cases rely on the same effect when they
        // ask again after each step.
        messages();
    }
    void TearDown() override
    {
        free_delayed_killers();
        while (timer_base) {
            // The successor is read before the element is freed, because the link lives inside the
            // freed memory.
            timer_element* next = timer_base->next;
            std::free(timer_base);
            timer_base = next;
        }
        level = level_record{};
        // Helplessness is global, so a case that ends with the hero asleep or held would otherwise
        // pass it on to the next one.
        multi_count = 0;
        helpless_reason = nullptr;
        wake_up_text = nullptr;
        after_action = nullptr;
        program_state = {};
        HeroFixture::TearDown();
    }

    // One turn: the counters advance as the turn loop advances them.
    void turn()
    {
        ++turn_counter;
        ++monster_turn_counter;
        // Both counters have moved by now, so a timer started for 1 turn is already due in the
        // first call. Helplessness is worked off afterwards: -3 becomes -2, while 0 stays 0.
        run_turn_timeouts();
        if (multi_count < 0)
            ++multi_count;
    }

    // One static object serves every call, so a second call overwrites the first item, and the
    // inventory is just this one. It is not heap memory and must not be freed.
    static obj* carry(int kind, std::uint32_t state)
    {
        static obj item;
        item = obj{};
        item.otyp = kind;
        item.oclass = CLASS_GEM;
        item.quan = 1;
        item.state = state;
        item.where = OBJ_INVENT;
        invent = &item;
        return &item;
    }
};

TEST_F(TimedProperties, StoningSpeaksOnFiveSuccessiveTurnsAndHoldsTheHeroFromTheThird)
{
    set_stoning_timer(5, nullptr, 1, "コカトリス");
    const std::vector<std::string> expected = {
        "あなたはのろくなった．", "あなたの手足は硬直した．", "あなたの手足は石化した．",
        "あなたは石になった．", "あなたは彫像になった．",
    };
    std::vector<int> helpless_after;
    std::vector<std::string> shown;
    for (const std::string& line : expected) {
        run_turn_timeouts();
        shown = messages();
        ASSERT_FALSE(shown.empty()) << line;
        // The first line is compared, not the whole list, because on the last turn the lines about
        // the hero's death follow the stoning line. shown is declared outside the loop so that its
        // last line can be checked afterwards.
        EXPECT_EQ(shown.front(), line);
        // Noted before the count goes up. The third turn notes -3 and leaves -2, the fourth notes
        // -2 and leaves -1, and the fifth notes -1.
        helpless_after.push_back(multi_count);
        if (multi_count < 0)
            ++multi_count;
    }
    // Helpless 3 turns from the third: -3 set, counting up as turns pass.
    EXPECT_EQ(helpless_after, (std::vector<int>{0, 0, -3, -2, -1}));
    EXPECT_EQ(prop_timeout(prop_stoned), 0u);
    EXPECT_EQ(shown.back(), "あなたは死ななかった．") << "the countdown ran out and killed the hero";
    EXPECT_EQ(hero.props[prop_stoned].intrinsic & prop_special, 0u);
}

TEST_F(TimedProperties, StoningLimbsBecomeTipsForALimblessForm)
{
    hero.cur_form = PM_GREEN_SLIME;
    // A timeout of 4 selects the second of the five lines, since a countdown from 5 speaks the
    // first one at 5. The dialogue is called directly, so nothing is counted down.
    set_stoning_timer(4, nullptr, 1, "コカトリス");
    stoning_dialogue();
    EXPECT_EQ(messages().front(), "あなたの先端は硬直した．");
}

// One timeout and what the dialogue must raise at exactly that value: confusion alone at 10,
// nothing at 9, stun and confusion together at 7.
struct vomit_case {
    std::uint32_t timeout;
    bool stunned;
    bool confused;
};

class VomitingTurns : public TimedProperties,
                      public ::testing::WithParamInterface<vomit_case> {};

TEST_P(VomitingTurns, RaisesStunAndConfusionOnTheirTurns)
{
    const vomit_case& c = GetParam();
    set_vomit_timer(c.timeout, false);
    vomiting_dialogue();
    EXPECT_EQ(prop_timeout(prop_stunned) != 0, c.stunned);
    EXPECT_EQ(prop_timeout(prop_confused) != 0, c.confused);
}

INSTANTIATE_TEST_SUITE_P(Timeouts, VomitingTurns,
                         ::testing::Values(vomit_case{7, true, true}, vomit_case{10, false, true},
                                           vomit_case{9, false, false}));

TEST_F(TimedProperties, SlimeSpeaksOnlyOnOddTimeouts)
{
    set_slime_timer(10, nullptr);
    std::vector<std::uint32_t> spoke_at;
    for (std::uint32_t t = 10; t >= 1; --t) {
        // slime_dialogue() reads the timeout but does not lower it, so the loop sets each value
        // itself. The unsigned t stops at 0, where the condition fails, and never wraps.
        set_prop_timeout(&hero.props[prop_slimed].intrinsic, t);
        slime_dialogue();
        if (!messages().empty())
            spoke_at.push_back(t);
    }
    EXPECT_EQ(spoke_at, (std::vector<std::uint32_t>{9, 7, 5, 3, 1}));
    // Two turns from the end the hero already looks like a slime.
    EXPECT_EQ(hero_monst.m_ap_type, disguise_monster);
}

TEST_F(TimedProperties, AHallucinatedSlimeNameIsDrawnOnlyForTheLinesThatShowIt)
{
    set_prop_timeout(&hero.props[prop_hallucination].intrinsic, 50);
    // The melting limbs and the oozing skin name no monster.
    for (std::uint32_t t : {7u, 5u}) {
        init_isaac64(77, rn2_display);
        set_slime_timer(t, nullptr);
        slime_dialogue();
        ASSERT_EQ(messages().size(), 1u) << t;
        // The next number from the display generator is compared with the first one after the same
        // seed. They agree if the dialogue drew nothing; a name drawn in between would have moved
        // the sequence on.
        const int next = rn2_display(1000000);
        init_isaac64(77, rn2_display);
        EXPECT_EQ(next, rn2_display(1000000)) << "a name drawn and not shown at " << t;
    }
}

TEST_F(TimedProperties, SlimeMeltsVeryFastOnBothTurnsOfItsStage)
{
    for (std::uint32_t t : {7u, 6u}) {
        // Set anew for each timeout, because the pass before has taken the speed away. At 7 the
        // slime also speaks and at 6 it is silent, yet both must remove it.
        hero.props[prop_fast].intrinsic = from_outside;
        set_slime_timer(t, nullptr);
        slime_dialogue();
        EXPECT_EQ(hero.props[prop_fast].intrinsic, 0u) << t;
    }
}

TEST_F(TimedProperties, LuckDriftsToZeroEvery600TurnsOnAnOrdinaryNight)
{
    hero.luck = 3;
    std::vector<int> luck_at;
    // The global counter itself is the loop variable, since the drift depends on it. Luck 3 falls
    // to 2 at turn 600, 1 at 1200 and 0 at 1800, and 2400 shows that it does not go below zero.
    for (turn_counter = 1; turn_counter <= 2400; ++turn_counter) {
        run_turn_timeouts();
        if (turn_counter % 600 == 0)
            luck_at.push_back(hero.luck);
        if (turn_counter == 599) {
            EXPECT_EQ(hero.luck, 3);
        }
    }
    EXPECT_EQ(luck_at, (std::vector<int>{2, 1, 0, 0}));
}

TEST_F(TimedProperties, AnUncursedLuckstoneHoldsLuck)
{
    carry(kLuckstone, 0);
    hero.luck = 3;
    // These turns cover two drift points, 600 and 1200, so without the stone luck would have
    // fallen from 3 to 1.
    for (turn_counter = 1; turn_counter <= 1200; ++turn_counter)
        run_turn_timeouts();
    EXPECT_EQ(hero.luck, 3);
}

TEST_F(TimedProperties, NothingCountsDownWhileThePrayerShieldsTheHero)
{
    hero.state_bits |= state_invulnerable;
    set_confusion_timer(3, false);
    set_stoning_timer(3, nullptr, 1, "コカトリス");
    ASSERT_TRUE(start_timer(1, TIMER_LEVEL, MELT_ICE_AWAY, spot_as_arg(5, 5)));
    // Five turns are more than any of the three countdowns needs (3, 3 and 1), so each would have
    // run out without the shield.
    for (int i = 0; i < 5; ++i)
        turn();
    EXPECT_NE(timer_base, nullptr) << "the due timer fired";
    EXPECT_EQ(prop_timeout(prop_confused), 3u);
    EXPECT_EQ(prop_timeout(prop_stoned), 3u);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TimedProperties, APermanentSourceOutlivesItsTimeout)
{
    // The low bits of intrinsic hold the timeout, and from_outside is a separate bit for the
    // lasting source. One call takes the timeout from 1 to 0 and runs the end handler, while the
    // other bit keeps the property in force.
    hero.props[prop_fast].intrinsic = from_outside | 1;
    run_turn_timeouts();
    EXPECT_EQ(prop_timeout(prop_fast), 0u);
    EXPECT_TRUE(prop_in_force(prop_fast));
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたはちょっと遅くなったような気がした．"}));
}

TEST_F(TimedProperties, PermanentSleepinessPutsTheHeroToSleepAndStartsAgain)
{
    hero.props[prop_sleepy].intrinsic = from_outside | 1;
    run_turn_timeouts();
    EXPECT_EQ(messages().front(), "あなたは眠りに落ちた．");
    EXPECT_LT(multi_count, 0);
    EXPECT_STREQ(helpless_reason, "眠りのさなかに");
    // Asleep n turns, the next bout at least n + 1 turns away.
    EXPECT_GT(static_cast<int>(prop_timeout(prop_sleepy)), -multi_count);
}

struct fumble_case {
    const char* name;
    bool moved;
    bool levitating;
    bool trips;
};

class FumblingRunsOut : public TimedProperties,
                        public ::testing::WithParamInterface<fumble_case> {};

TEST_P(FumblingRunsOut, TripsAStepTakenOnTheGroundAndComesBackWhileTheGlovesStayOn)
{
    const fumble_case& c = GetParam();
    // The worn gloves are the source that brings fumbling back. The timeout of 1 set next makes
    // the end handler run in the single call below.
    hero.props[prop_fumbling].extrinsic = mask_gloves;
    hero.props[prop_fumbling].intrinsic = from_outside | 1;
    hero.moved = c.moved;
    // Levitation comes from the boots' bit in extrinsic, so it needs no countdown of its own that
    // could end in the same call.
    if (c.levitating)
        hero.props[prop_levitation].extrinsic = mask_boots;
    run_turn_timeouts();
    EXPECT_EQ(multi_count, c.trips ? -2 : 0) << c.name;
    EXPECT_EQ(!messages().empty(), c.trips) << c.name;
    const property& fumbling = hero.props[prop_fumbling];
    // The handler drops the outside source but starts a new timeout of 1 to 20 turns, whether or
    // not the hero tripped.
    EXPECT_EQ(fumbling.intrinsic & from_outside, 0u) << c.name;
    EXPECT_GE(fumbling.intrinsic & intrinsic_timeout, 1u) << c.name;
    EXPECT_LE(fumbling.intrinsic & intrinsic_timeout, 20u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Steps, FumblingRunsOut,
                         ::testing::Values(fumble_case{"a step", true, false, true},
                                           fumble_case{"standing", false, false, false},
                                           fumble_case{"floating", true, true, false}));

TEST_F(TimedProperties, ConfusionEndsThroughItsSetterWithItsMessage)
{
    set_confusion_timer(1, false);
    run_turn_timeouts();
    EXPECT_EQ(hero.props[prop_confused].intrinsic, 0u);
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたは混乱がおさまった．"}));
}

TEST_F(TimedProperties, SlimeBurnsOffOnlyWhileTheHeroIsBeingSlimed)
{
    // This refusal must also be silent, because the message list checked at the end holds only the
    // line of the second call.
    EXPECT_FALSE(slime_burns_off());
    set_slime_timer(8, nullptr);
    EXPECT_TRUE(slime_burns_off());
    EXPECT_EQ(hero.props[prop_slimed].intrinsic, 0u);
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたを覆っていたスライムは焼け落ちた！"}));
}

struct storm_case {
    const char* name;
    bool on_cloud;
    bool invulnerable;
    const char* heard;
    // Expected multi_count after the storm; 0 means the hero can act.
    int helpless;
};

class AirLevelStorm : public TimedProperties, public ::testing::WithParamInterface<storm_case> {
protected:
    void SetUp() override
    {
        TimedProperties::SetUp();
        saved_levels = named_levels;
        named_levels.air = level_id{7, 2};
        // The hero's level and the air level are made the same, which puts the hero on the air
        // level. The saved table is put back in TearDown, since it is global.
        hero.cur_level = named_levels.air;
        game_flags.acoustics = true;
    }
    void TearDown() override
    {
        named_levels = saved_levels;
        TimedProperties::TearDown();
    }
    named_levels_record saved_levels{};
};

TEST_P(AirLevelStorm, DeafensAndHoldsAHeroOnACloudAndIsHeardElsewhere)
{
    const storm_case& c = GetParam();
    if (c.on_cloud)
        level.levl[hero.x][hero.y].typ = CLOUD;
    if (c.invulnerable)
        hero.state_bits |= state_invulnerable;
    // One call in eight brings the storm.
    std::vector<std::string> shown;
    // The loop ends with the first line shown, so the effects of just one storm are measured. With
    // a chance of one in eight per call, 200 calls all miss only about 3 times in a million
    // million.
    for (int i = 0; i < 200 && shown.empty(); ++i) {
        air_level_lightning();
        shown = messages();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{c.heard})) << c.name;
    EXPECT_EQ(multi_count, c.helpless) << c.name;
    const std::uint32_t deaf = prop_timeout(prop_deaf);
    if (c.on_cloud) {
        // Both cloud rows pass through here. Prayer spares the hero the three helpless turns but
        // not the deafness.
        EXPECT_GE(deaf, 30u) << c.name;
        EXPECT_LE(deaf, 49u) << c.name;
    } else {
        EXPECT_EQ(deaf, 0u) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Squares, AirLevelStorm,
    ::testing::Values(
        storm_case{"on a cloud", true, false, "ピカッ！！ゴロゴロゴロゴロ！！ドーン！", -3},
        storm_case{"praying on a cloud", true, true, "ピカッ！！ゴロゴロゴロゴロ！！ドーン！", 0},
        storm_case{"on the air", false, false, "あなたは雷の音を聞いた．", 0}));

} // namespace
