// Healing the hero: hit points of the form in use, the maximum raised past
// its end, the cures that go with it; the odd feeling that uses up what
// caused it; the vanishing message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/end_game/killer_record.h"
#include "core/frame/game_context.h"
#include "core/hero/hero.h"
#include "core/item_use/healing.h"
#include "core/item_use/property_timers.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "tests/support/object_fixture.h"

namespace {

// The hero starts as an unpolymorphed human, with base_form equal to cur_form. Tests give him
// another form by changing cur_form alone.
class Healing : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        species_table_init();
        hero.base_form = hero.cur_form = PM_HUMAN;
        hero_monst.data = &species_table[PM_HUMAN];
    }
    void TearDown() override
    {
        // Each object is unlinked before it is freed. Unlinking also moves invent on to the next
        // object, which is what ends the loop.
        while (invent) {
            obj* o = invent;
            remove_from_invent(o);
            dealloc_obj(o);
        }
        // Sickness leaves a delayed killer record behind, and it would carry over into the next
        // test if a cure had failed to remove it.
        free_delayed_killers();
        object_fixture::TearDown();
    }
    std::vector<std::string> messages()
    {
        std::vector<std::string> shown = recording_port.lines_on(1);
        recording_port.calls.clear();
        return shown;
    }
};

using strings = std::vector<std::string>;

// With 15 of 20 hit points, healing 10 reaches 25 and passes the maximum. An extra of 3 raises the
// maximum to 23 and the hit points stop there; an extra of 0 leaves both at 20. Healing 5 by 10
// gives 15, so the extra is not used at all.
TEST_F(Healing, HitPointsPastTheMaximumRaiseItByTheExtraOnly)
{
    struct heal_case {
        const char* name;
        bool polymorphed;
        int hp, hp_max, amount, extra;
        int hp_after, max_after;
    };
    const heal_case cases[] = {
        {"within the maximum", false, 5, 20, 10, 3, 15, 20},
        {"past it: the maximum grows by the extra and fills", false, 15, 20, 10, 3, 23, 23},
        {"past it with no extra: capped", false, 15, 20, 10, 0, 20, 20},
        {"a polymorphed hero heals the form", true, 4, 12, 20, 1, 13, 13},
    };
    for (const heal_case& c : cases) {
        SCOPED_TRACE(c.name);
        hero.cur_form = c.polymorphed ? PM_LICHEN : PM_HUMAN;
        // Both pairs start with the same numbers, so whichever pair is not in use must still hold
        // the starting value afterwards.
        hero.hp = hero.form_hp = c.hp;
        hero.hp_max = hero.form_hp_max = c.hp_max;
        game_context.status_refresh_wanted = false;
        heal_hero(c.amount, c.extra, false, false);
        EXPECT_EQ(c.polymorphed ? hero.form_hp : hero.hp, c.hp_after);
        EXPECT_EQ(c.polymorphed ? hero.form_hp_max : hero.hp_max, c.max_after);
        EXPECT_EQ(c.polymorphed ? hero.hp : hero.form_hp, c.hp) << "the other form is untouched";
        EXPECT_TRUE(game_context.status_refresh_wanted);
    }
}

// Heals by 0 with both cure flags set, so any change comes from the cures and the hit points stay
// at 10. The expected list also fixes the order of the messages.
TEST_F(Healing, TheCuresEndBlindnessDeafnessVomitingAndSickness)
{
    hero.hp = hero.hp_max = 10;
    hero.props[prop_blinded].intrinsic = 30;
    // The turns of blindness from something on the face are counted apart from the property, and
    // the cure has to clear both.
    hero.face_blind_turns = 12;
    hero.props[prop_deaf].intrinsic = 30;
    hero.props[prop_vomiting].intrinsic = 8;
    set_sick_timer(40, "腐った肉", true, sick_food_poisoning | sick_illness);
    // Throws away the message from falling sick, which would otherwise head the list compared
    // below.
    messages();

    heal_hero(0, 0, true, true);
    EXPECT_EQ(messages(), (strings{"あなたはまた見えるようになった．", "あなたはまた聞こえるようになった．",
                                   "あなたは吐き気がおさまった．", "回復した．ああ助かった！"}));
    for (int p : {prop_blinded, prop_deaf, prop_vomiting, prop_sick})
        EXPECT_EQ(hero.props[p].intrinsic, 0u) << p;
    EXPECT_EQ(hero.face_blind_turns, 0);
    EXPECT_EQ(hero.sick_kind, 0u);
    // A killer left behind after the cure would no longer match any running sickness.
    EXPECT_EQ(lookup_delayed_killer(delayed_sickness), nullptr);
    EXPECT_EQ(hero.hp, 10);
}

// The caller's text is shown only to a hero who is no beginner. A beginner gets the standard
// sentence even when a text is given, and hallucination changes one word of that sentence.
TEST_F(Healing, TheOddFeelingIsStandardForBeginnersOrWithoutText)
{
    struct feeling_case {
        bool beginner;
        bool hallucinating;
        const char* text;
        const char* expected;
    };
    const feeling_case cases[] = {
        {false, false, nullptr, "あなたは奇妙な気分におそわれたが，すぐに消えさった．"},
        {false, true, nullptr, "あなたは普通の気分におそわれたが，すぐに消えさった．"},
        {true, false, "何かが起きた．", "あなたは奇妙な気分におそわれたが，すぐに消えさった．"},
        {false, false, "何かが起きた．", "何かが起きた．"},
    };
    for (const feeling_case& c : cases) {
        SCOPED_TRACE(c.expected);
        game_flags.beginner = c.beginner;
        hero.props[prop_hallucination].intrinsic = c.hallucinating ? 9 : 0;
        // No object is passed, so only the choice of message is tested and nothing is used up.
        odd_feeling(nullptr, c.text);
        EXPECT_EQ(messages(), strings{c.expected});
    }
}

// Starts with a stack of two, so using one up leaves an object whose count can still be read. With
// the kind already identified, no name is asked for and called stays null.
TEST_F(Healing, AnOddFeelingFromAKnownItemAsksNoNameAndUsesOneUp)
{
    object_kinds[KIND_WATER].kind_bits |= kb_identified;
    obj* potions = addinv(make(KIND_WATER, 2));
    obj_set(potions, os_appearance_seen, true);
    odd_feeling(potions, nullptr);
    EXPECT_EQ(potions->quan, 1);
    EXPECT_EQ(object_kinds[KIND_WATER].called, nullptr);
    EXPECT_EQ(messages(), strings{"あなたは奇妙な気分におそわれたが，すぐに消えさった．"});
}

// The first call has neither property. The second has both see invisible and hallucination, which
// change the end and the opening of the sentence.
TEST_F(Healing, VanishingSaysWhetherTheHeroStillSeesHimself)
{
    vanish_self_message();
    hero.props[prop_see_invisible].intrinsic = from_outside;
    hero.props[prop_hallucination].intrinsic = 5;
    vanish_self_message();
    EXPECT_EQ(messages(), (strings{"げ！突然あなたは自分自身が見えなくなった．",
                                   "ワーオ！あなたは自分自身がちゃんと見えなくなった．"}));
}

} // namespace
