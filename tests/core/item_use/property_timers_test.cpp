// The hero's condition timers: the timeout arithmetic keeps a word's source
// bits, each setter reports the change of state it makes (and nothing while
// the hero sleeps), blindness follows what the hero can actually see, and
// sickness, sliming and stoning keep their delayed killers in step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/end_game/killer_record.h"
#include "core/frame/game_context.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_status.h"
#include "core/item_use/property_timers.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "tests/support/display_fixture.h"

namespace {

// Artifact number given to a pair of lenses, which makes them let the wearer see in spite of
// blindness.
constexpr int kEyesOfTheOverworld = 26;

// Starts each test with a human hero who is awake and wears nothing on the eyes. Timers are set up
// by writing property words directly, and what the setters report is read from the recorded
// messages.
class ConditionTimers : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        species_table_init();
        hero.base_form = hero.cur_form = PM_HUMAN;
        hero_monst.data = &species_table[PM_HUMAN];
        multi_count = 0;
        eyewear = obj{};
    }
    void TearDown() override
    {
        // worn_eyewear may point at this fixture's own member, which is destroyed with the
        // fixture, so the global must not keep the address.
        worn_eyewear = nullptr;
        wielded_weapon = nullptr;
        worn_gloves = nullptr;
        multi_count = 0;
        free_delayed_killers();
        display_fixture::TearDown();
    }
    std::vector<std::string> messages()
    {
        std::vector<std::string> shown = recording_port.lines_on(1);
        recording_port.calls.clear();
        return shown;
    }
    // Gives write access to the whole word: the low 24 bits hold the timeout and the high byte the
    // source bits. Assigning a plain number therefore clears the sources too.
    static std::uint32_t& word(int prop) { return hero.props[prop].intrinsic; }
    // Reuses the fixture's single object and sets both kind and artifact, so a blindfold does not
    // inherit the artifact number of lenses worn before it.
    void wear_eyewear(int kind, int artifact = 0)
    {
        eyewear.otyp = static_cast<std::int16_t>(kind);
        eyewear.artifact = static_cast<decltype(eyewear.artifact)>(artifact);
        worn_eyewear = &eyewear;
    }
    obj eyewear{};
};

using strings = std::vector<std::string>;

// The timeout part ranges from 0 to 16777215 and never spills into the high byte. Adding 5 to
// 16777213 would give 16777218, so it stops at 16777215 with 0xa7 still on top. Negative results
// stop at 0.
TEST_F(ConditionTimers, TimeoutArithmeticClampsTheLowBitsAndKeepsTheSourceBits)
{
    struct arithmetic_case {
        const char* name;
        std::uint32_t before;
        bool add;                   // add_prop_timeout, else set_prop_timeout
        long amount;
        std::uint32_t after;
    };
    const arithmetic_case cases[] = {
        {"adding past the largest timeout stops at it", 0xa7000000u | 16777213u, true, 5,
         0xa7000000u | 16777215u},
        {"a negative time ends the timeout", 0xa7000010u, false, -7, 0xa7000000u},
        {"an ordinary addition", 0x04000003u, true, 4, 0x04000007u},
        {"a time beyond the 24 bits is the largest", 0x10000000u, false, 0x7fffffffL,
         0x10ffffffu},
        {"subtracting below zero leaves zero", 5u, true, -9, 0u},
    };
    for (const arithmetic_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t w = c.before;
        // Both functions change the word in place and also return it, so the two results are
        // compared with the same value.
        const std::uint32_t returned = c.add ? add_prop_timeout(&w, c.amount) : set_prop_timeout(&w, c.amount);
        EXPECT_EQ(w, c.after);
        EXPECT_EQ(returned, c.after);
    }
    // Only the low 24 bits count: 0xff000002 holds a timeout of 2, and adding 3 gives 5. The
    // result can be handed to a setter without the source bits being taken for time.
    EXPECT_EQ(timeout_plus(0xff000002u, 3), 5);
}

// Three things choose the message: whether the eyes can be affected at all, whether blindness
// starts or ends, and whether the hero hallucinates. If he saw nothing before, or sees through it
// anyway, he is told only of a brief flicker and no refresh is asked for.
TEST_F(ConditionTimers, BlindnessMessagesFollowWhatTheHeroCanSee)
{
    enum eyes { bare, blindfold, overworld, eyeless, born_blind };
    struct blind_case {
        const char* name;
        eyes eyes_state;
        bool hallucinating;
        std::uint32_t before;
        long turns;
        const char* expected;
        bool sight_changes;
    };
    const blind_case cases[] = {
        {"blinded", bare, false, 0, 20, "暗黒の雲があなたを覆った．", true},
        {"blinded while hallucinating", bare, true, 0, 20, "暗いよー，狭いよー，恐いよー！", true},
        {"sight back", bare, false, 20, 0, "あなたはまた見えるようになった．", true},
        {"sight back while hallucinating", bare, true, 20, 0, "げ！なにもかもがまた虹色に見える！",
         true},
        {"blindfolded", blindfold, false, 0, 20, "あなたの目は一瞬ピクピクした．", false},
        {"blindfolded, timeout ends", blindfold, false, 20, 0, "あなたの目は一瞬かゆくなった．",
         false},
        {"born blind", born_blind, false, 0, 20, "あなたの視界は一瞬薄暗くなったがまた普通になった．",
         false},
        {"born blind while hallucinating", born_blind, true, 0, 20,
         "あなたの視界は一瞬薄暗くなったがまたハッピーになった．", false},
        {"born blind, timeout ends", born_blind, false, 20, 0,
         "あなたの視界は一瞬明るくなったがまた普通になった．", false},
        {"lenses that let the hero see through anything", overworld, false, 0, 20,
         "あなたの視界は一瞬薄暗くなったがまた普通になった．", false},
        {"no eyes", eyeless, false, 0, 20, "あなたは奇妙な気分におそわれたが，すぐに消えさった．",
         false},
    };
    for (const blind_case& c : cases) {
        SCOPED_TRACE(c.name);
        worn_eyewear = nullptr;
        hero.born_blind = c.eyes_state == born_blind;
        // The flag is set on a copy, because the species table is shared and a change there would
        // leave humans without eyes in later cases.
        species eyeless_form = species_table[PM_HUMAN];
        eyeless_form.sp_flags1 |= m1_no_eyes;
        hero_monst.data = c.eyes_state == eyeless ? &eyeless_form : &species_table[PM_HUMAN];
        if (c.eyes_state == blindfold)
            wear_eyewear(KIND_BLINDFOLD);
        if (c.eyes_state == overworld)
            wear_eyewear(KIND_LENSES, kEyesOfTheOverworld);
        word(prop_hallucination) = c.hallucinating ? 50 : 0;
        word(prop_blinded) = c.before;
        game_context.status_refresh_wanted = false;
        // Drops anything recorded so far, so that only the setter's own message is compared.
        messages();

        set_blind_timer(c.turns, true);
        EXPECT_EQ(messages(), strings{c.expected});
        // The timer is stored in all the cases, including those where sight stays the same.
        EXPECT_EQ(word(prop_blinded), static_cast<std::uint32_t>(c.turns));
        EXPECT_EQ(game_context.status_refresh_wanted, c.sight_changes)
            << "only a change of sight redraws the status and the view";
        // The copied species ends with this round of the loop, so the hero must stop pointing at
        // it first.
        hero_monst.data = &species_table[PM_HUMAN];
    }
}

// A message belongs to a change between zero and non-zero, not to each call. Confusion is the
// exception at its start, which is silent even when messages are asked for.
TEST_F(ConditionTimers, TheConditionSettersReportStartsAndEnds)
{
    struct setter_case {
        const char* name;
        int prop;
        std::uint32_t before;
        // Each row carries its own call, so setters with different arguments can share one loop.
        std::function<void()> set;
        strings expected;
    };
    // In the lengthening row the word holds 4 and timeout_plus gives 9. The hero was stunned
    // before and still is, so nothing is said.
    const setter_case cases[] = {
        {"confusion ends", prop_confused, 5, [] { set_confusion_timer(0, true); },
         {"あなたは混乱がおさまった．"}},
        {"confusion ends quietly", prop_confused, 5, [] { set_confusion_timer(0, false); }, {}},
        {"confusion starts silently", prop_confused, 0, [] { set_confusion_timer(9, true); }, {}},
        {"stun starts", prop_stunned, 0, [] { set_stun_timer(9, true); }, {"あなたはくらくらした．．．"}},
        {"stun lengthened says nothing", prop_stunned, 4,
         [] { set_stun_timer(timeout_plus(hero.props[prop_stunned].intrinsic, 5), true); }, {}},
        {"stun ends", prop_stunned, 4, [] { set_stun_timer(0, true); },
         {"あなたはだんだんしっかりしてきた．"}},
        {"deafness starts", prop_deaf, 0, [] { set_deaf_timer(9, true); },
         {"あなたは何も聞こえなくなった．"}},
        {"deafness ends", prop_deaf, 3, [] { set_deaf_timer(0, true); },
         {"あなたはまた聞こえるようになった．"}},
        {"vomiting ends", prop_vomiting, 3, [] { set_vomit_timer(0, true); },
         {"あなたは吐き気がおさまった．"}},
    };
    for (const setter_case& c : cases) {
        SCOPED_TRACE(c.name);
        word(c.prop) = c.before;
        game_context.status_refresh_wanted = false;
        messages();
        c.set();
        EXPECT_EQ(messages(), c.expected);
    }
    // The last rows for vomiting and stun both end the condition, so the words they leave behind
    // must be 0. Adding a later row for either would upset these checks.
    EXPECT_EQ(word(prop_vomiting), 0u);
    EXPECT_EQ(word(prop_stunned), 0u);
}

// The same start of a stun is worded differently when the hero has a steed.
TEST_F(ConditionTimers, ARiderIsStunnedInTheSaddle)
{
    monst steed{};
    hero.usteed = &steed;
    set_stun_timer(3, true);
    // The steed is a local, so the global pointer is cleared before the test can end.
    hero.usteed = nullptr;
    EXPECT_EQ(messages(), strings{"あなたは鞍の上でぐらぐらした．"});
}

TEST_F(ConditionTimers, AHeroAsleepIsToldNothingYetTheTimersRun)
{
    multi_count = -5;
    hero.asleep_since = 12;
    // If the hero counted as awake, the silence checked below would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(hero_unaware());
    set_stun_timer(7, true);
    set_blind_timer(7, true);
    set_deaf_timer(7, true);
    // Messages were asked for in the three calls, so it is sleep alone that holds them back.
    EXPECT_EQ(messages(), strings{});
    EXPECT_EQ(word(prop_stunned), 7u);
    EXPECT_EQ(word(prop_blinded), 7u);

    // Sickness is told however deeply he sleeps.
    set_sick_timer(30, "腐った肉", false, sick_food_poisoning);
    // This call did not even ask for messages: the start of a sickness is told regardless of the
    // flag and of sleep.
    EXPECT_EQ(messages(), strings{"あなたは病気で死にそうだ．"});
}

// Both conditions are needed: a negative multi_count and a non-zero asleep_since. With -3 and 0 he
// is helpless but awake, and with 0 or 2 an old asleep_since does not count.
TEST_F(ConditionTimers, TheHeroIsUnawareOnlyWhileHelplessAndAsleep)
{
    struct unaware_case {
        int multi;
        std::int32_t asleep_since;
        bool unaware;
    };
    const unaware_case cases[] = {{-3, 40, true}, {-3, 0, false}, {0, 40, false}, {2, 40, false}};
    for (const unaware_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multi << " " << c.asleep_since);
        multi_count = c.multi;
        hero.asleep_since = c.asleep_since;
        EXPECT_EQ(hero_unaware(), c.unaware);
    }
}

// With a non-zero mask the first argument is no time but a switch: 0 sets the mask in the
// resistance word and 1 clears it. With a mask of 0 it is the new timeout. The result tells
// whether what the hero sees has changed.
TEST_F(ConditionTimers, HallucinationBlockersChangeOnlyTheResistanceWord)
{
    // Put on while not hallucinating: nothing to notice.
    EXPECT_FALSE(set_halluc_timer(0, true, 0x1000));
    EXPECT_EQ(hero.props[prop_hallucination_resistance].extrinsic, 0x1000u);
    EXPECT_EQ(messages(), strings{});

    // Taken off while hallucinating: the colours come back, the timeout as it was.
    word(prop_hallucination) = 40;
    EXPECT_TRUE(set_halluc_timer(1, true, 0x1000));
    EXPECT_EQ(hero.props[prop_hallucination_resistance].extrinsic, 0u);
    // Still 40 and not 1, which shows that the first argument was not stored as a time.
    EXPECT_EQ(word(prop_hallucination), 40u);
    EXPECT_EQ(messages(), strings{"ワーオ！何もかも虹色に見える！"});

    // The resistance is gone by now, so ending the timeout changes what he sees, and the call
    // returns true.
    EXPECT_TRUE(set_halluc_timer(0, true, 0));
    EXPECT_EQ(messages(), strings{"何もかもが＊退屈＊に見える．"});
}

// The resistance hid the hallucination, so its end changes nothing in view and the result is
// false. The hero still gets the flicker message, and the timeout must be cleared.
TEST_F(ConditionTimers, AHallucinationThatRanOutWhileResistedIsAFlicker)
{
    hero.props[prop_hallucination_resistance].extrinsic = 0x1000;
    word(prop_hallucination) = 1;
    EXPECT_FALSE(set_halluc_timer(0, true, 0));
    EXPECT_EQ(messages(), strings{"あなたの視界は一瞬おかしくなったがまた普通になった．"});
    EXPECT_EQ(word(prop_hallucination), 0u);
}

// One sickness is followed through its whole course, so each call depends on the state left by the
// one before and the order of the steps matters.
TEST_F(ConditionTimers, SicknessWorsensCuresAndKeepsItsKiller)
{
    set_sick_timer(40, "腐った肉", true, sick_food_poisoning);
    EXPECT_EQ(messages(), strings{"あなたは病気で死にそうだ．"});
    // The record is kept in k so that a later step can show that the same record is still in use.
    killer_record* k = lookup_delayed_killer(delayed_sickness);
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->name, "腐った肉");
    EXPECT_EQ(k->format, 0);

    set_sick_timer(30, "病気", true, sick_illness);
    EXPECT_EQ(messages(), strings{"あなたはもっと悪化したような気がする．"});
    set_sick_timer(15, "病気", false, sick_illness);
    EXPECT_EQ(messages(), strings{}) << "a worsening is told only when asked";
    // Going from 15 to 7 more than halves the time left and gives a stronger wording than the
    // earlier step from 40 to 30.
    set_sick_timer(7, "病気", true, sick_illness);
    EXPECT_EQ(messages(), strings{"あなたはさらに悪化したような気がする．"});
    // A second kind of sickness is added to the first instead of replacing it, which is why each
    // can be cured separately.
    EXPECT_EQ(hero.sick_kind, sick_food_poisoning | sick_illness);

    // Curing one kind doubles what is left of the timeout and nothing else,
    // even with a marker bit above it; the killer stays.
    word(prop_sick) |= prop_special;
    set_sick_timer(0, nullptr, true, sick_food_poisoning);
    EXPECT_EQ(messages(), strings{"あなたはちょっとよくなった．"});
    // The 7 turns left become 14. Doubling the whole word instead of its timeout part would have
    // shifted the marker bit as well.
    EXPECT_EQ(word(prop_sick), prop_special | 14u);
    EXPECT_EQ(hero.sick_kind, sick_illness);
    ASSERT_EQ(lookup_delayed_killer(delayed_sickness), k);
    // The newer cause has replaced the name in the record, unlike stoning, which keeps its first
    // killer.
    EXPECT_STREQ(k->name, "病気");

    // With no kind left the word goes to 0, marker bit included, and the killer goes with it.
    set_sick_timer(0, nullptr, true, sick_food_poisoning | sick_illness);
    EXPECT_EQ(messages(), strings{"回復した．ああ助かった！"});
    EXPECT_EQ(word(prop_sick), 0u);
    EXPECT_EQ(lookup_delayed_killer(delayed_sickness), nullptr);
}

// A resistant hero gets no timer, no message and no killer record. Checking all three guards
// against a killer being recorded for a sickness that never began.
TEST_F(ConditionTimers, SicknessIsStoppedByResistanceAndDebugCausesAreUnprefixed)
{
    hero.props[prop_sickness_resistance].intrinsic = from_outside;
    set_sick_timer(40, "腐った肉", true, sick_illness);
    EXPECT_EQ(word(prop_sick), 0u);
    EXPECT_EQ(messages(), strings{});
    EXPECT_EQ(lookup_delayed_killer(delayed_sickness), nullptr);

    // The resistance has to be lifted, or the second call would be stopped in the same way and
    // record no killer.
    hero.props[prop_sickness_resistance].intrinsic = 0;
    set_sick_timer(40, "#wizintrinsic", false, sick_illness);
    ASSERT_NE(lookup_delayed_killer(delayed_sickness), nullptr);
    // A cause whose name starts with # gets format 1, where the ordinary cause in the test above
    // got 0.
    EXPECT_EQ(lookup_delayed_killer(delayed_sickness)->format, 1);
}

TEST_F(ConditionTimers, ASlimingHitsKillerGoesWithTheCure)
{
    // What a sliming hit does: ten turns and the attacker's name as the killer.
    set_slime_timer(10, nullptr);
    // set_slime_timer takes no killer, so whoever slimes the hero has to record one separately.
    set_delayed_killer(delayed_sliming, 0, species_table[PM_GREEN_SLIME].sp_name);
    ASSERT_NE(lookup_delayed_killer(delayed_sliming), nullptr);
    EXPECT_TRUE(game_context.status_refresh_wanted);
    // Gives the hero the look of a green slime, so that the cure has a disguise to take away.
    hero_monst.m_ap_type = disguise_monster;
    hero_monst.disguise = PM_GREEN_SLIME;

    set_slime_timer(0, "スライムは燃え尽きた．");
    // Nothing was cleared since the timer was started, so a single line here also shows that
    // starting it with a null message printed nothing.
    EXPECT_EQ(messages(), strings{"スライムは燃え尽きた．"});
    EXPECT_EQ(word(prop_slimed), 0u);
    EXPECT_EQ(lookup_delayed_killer(delayed_sliming), nullptr);
    EXPECT_EQ(hero_monst.m_ap_type, disguise_none);
    EXPECT_EQ(hero_monst.disguise, 0u);
}

// The second call finds a countdown of 5 already running. It brings another killer and format 1,
// and both are ignored, so the death would still be put down to the first cause.
TEST_F(ConditionTimers, StoningKeepsItsFirstKillerUntilItEnds)
{
    set_stoning_timer(5, "動きが鈍くなった．", 0, "コカトリスの死体");
    set_stoning_timer(3, nullptr, 1, "石化の呪文");
    EXPECT_EQ(messages(), strings{"動きが鈍くなった．"}) << "a running countdown changes no state";
    killer_record* k = lookup_delayed_killer(delayed_stoning);
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->name, "コカトリスの死体");
    EXPECT_EQ(k->format, 0);

    // A time of 0 ends the countdown, so the message is shown again as a change of state and the
    // record is removed. No killer is needed for this call.
    set_stoning_timer(0, "体がやわらかくなった．", 0, nullptr);
    EXPECT_EQ(messages(), strings{"体がやわらかくなった．"});
    EXPECT_EQ(lookup_delayed_killer(delayed_stoning), nullptr);
}

} // namespace
