// The hero's blow up to the hit: the pet in the way, the peaceful question,
// the to-hit terms that the load and a monk's armour take away, the knight's
// code over a two-weapon sequence. A lit room with the hero at 40, 10 and
// the monster east of him.
#include <gtest/gtest.h>

#include <string>

#include "core/combat/combat.h"
#include "core/combat/hero_melee.h"
#include "core/combat/weapon_skills.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "tests/support/fighter_fixture.h"

namespace {

// Exercises the hero's blow from the first checks to the to-hit total, the judged roll and the
// whole two-weapon sequence. Each test sets global hero, role, object or target state, makes a
// call and reads back return values, counters and the lines held by recording_port. To-hit terms
// are measured as the difference between two totals, so the base terms cancel out. Because the
// target and the counters carry over between table rows, tests clear or re-read them before each
// step.
class HeroMelee : public fighter_fixture {
protected:
    void SetUp() override
    {
        set_up_hero(9);
        hero.hp = hero.hp_max = 20;
        place_target();
    }
    // Passes a fresh counter of 1 and a zeroed armour penalty each time, so one call cannot colour
    // the next.
    int to_hit(int* penalty = nullptr)
    {
        int counter = 1, armor = 0;
        const int t = hero_to_hit(target, 254, wielded_weapon, &counter, &armor);
        if (penalty)
            *penalty = armor;
        return t;
    }
};

TEST_F(HeroMelee, TheLoadCostsTwiceItsLevelLessOneToHit)
{
    // Taken before the sword enters the inventory, so the later difference is the load's cost
    // alone.
    const int free_hands = to_hit();
    obj* load = keep(make(KIND_LONG_SWORD));
    load->where = OBJ_INVENT;
    invent = load;
    struct row {
        int level, cost;
    } rows[] = {{1, 1}, {2, 3}, {5, 9}};
    for (const row& r : rows) {
        // Adds weight in steps of 10 until the wanted level is reached; the cap ends the loop if
        // it never is, and the assertion below then reports it. Level 5 must cost 2 * 5 - 1 = 9.
        for (load->owt = 0; load->owt < 100000 && current_encumbrance() < r.level;)
            load->owt += 10;
        ASSERT_EQ(current_encumbrance(), r.level);
        EXPECT_EQ(free_hands - to_hit(), r.cost) << r.level;
    }
}

TEST_F(HeroMelee, AMonkInBodyArmourLosesTwentyAndHearsItOnTheMissItCaused)
{
    current_role.male_species = PM_MONK;
    current_role.spell_armor = 20;
    const int bare = to_hit();
    worn_armor = keep(make(KIND_FIRST_DRAGON_SCALE_MAIL));
    int penalty = 0;
    const int armoured = to_hit(&penalty);
    EXPECT_EQ(penalty, 20);
    // Bare-handed without a shield a monk gets level / 3 + 2 instead.
    EXPECT_EQ(bare - armoured, 20 + 3 / 3 + 2);

    const species_attack attack = {254, 0, 1, 4};
    // A roll misses once it is not below the total. At armoured + 19 the unpenalised total,
    // armoured + 20, would still have hit, so the armour is blamed; at armoured + 20 the blow
    // misses either way.
    struct row {
        int roll;
        bool blamed;
    } rows[] = {{armoured, true}, {armoured + 19, true}, {armoured + 20, false}};
    for (const row& r : rows) {
        recording_port.calls.clear();
        bool hit = false;
        EXPECT_TRUE(resolve_melee_roll(target, nullptr, &hit, armoured, 20, &attack, r.roll));
        EXPECT_EQ(lines_containing("防具は少し邪魔だ．．．"), r.blamed ? 1 : 0) << r.roll;
        EXPECT_EQ(lines_containing("への攻撃は外れた．"), 1) << r.roll;
    }
}

TEST_F(HeroMelee, OnlyAWeaponOrAWeaponToolThatHurtsCountsAWeaponHit)
{
    const species_attack attack = {254, 0, 1, 4};
    struct row {
        int kind;
        int counted;
    } rows[] = {{KIND_LONG_SWORD, 1}, {KIND_PICK_AXE, 1}, {KIND_ROCK, 0}, {KIND_FIRST_DRAGON_SCALE_MAIL, 0}};
    for (const row& r : rows) {
        obj* o = keep(make(r.kind));
        const int hp = target->hit_points;
        const long hits = hero.conduct_weapon_hits;
        bool hit = true;
        EXPECT_TRUE(resolve_melee_roll(target, o, &hit, 21, 0, &attack, 1));
        // Proves the blow did harm, so a count of 0 comes from the kind of object and not from a
        // miss.
        ASSERT_LT(target->hit_points, hp) << r.kind;
        EXPECT_EQ(hero.conduct_weapon_hits - hits, r.counted) << r.kind;
    }
}

TEST_F(HeroMelee, ALawfulKnightIsToldOnceEvenWithTwoWeapons)
{
    current_role.male_species = PM_KNIGHT;
    hero.align_type = 1;
    wielded_weapon = keep(make(KIND_LONG_SWORD));
    swap_weapon = keep(make(KIND_LONG_SWORD));
    hero.two_weapon = 1;
    hero.skills[SKILL_TWO_WEAPON].skill_level = LEVEL_EXPERT;
    hero.skills[SKILL_LONG_SWORD].skill_level = LEVEL_EXPERT;
    target->status1 |= ms1_asleep;
    target->status2 &= ~ms2_can_move;
    const int record = hero.align_record;
    EXPECT_TRUE(hero_weapon_attack(target, &hero_monst.data->sp_attacks[0]));
    EXPECT_EQ(lines_containing("これは卑怯な行いだ！"), 1);
    // A drop of exactly 1 shows that the second sword brings no second penalty.
    EXPECT_EQ(hero.align_record, record - 1);
    EXPECT_FALSE(target->status1 & ms1_asleep);
}

TEST_F(HeroMelee, ThePeacefulQuestionTakesNoTimeUnlessAnsweredYes)
{
    target->status2 |= ms2_peaceful;
    hit_position = {41, 10};
    struct row {
        int key;
        bool called_off;
    } rows[] = {{'y', false}, {'n', true}, {'\033', true}, {'q', true}};
    for (const row& r : rows) {
        recording_port.keys = {r.key};
        // Set beforehand so that a refusal is seen clearing it.
        game_context.time_passed = true;
        EXPECT_EQ(check_before_attack(target, nullptr), r.called_off) << r.key;
        EXPECT_EQ(game_context.time_passed, !r.called_off) << r.key;
    }
    // A confused hero strikes without being asked.
    hero.props[prop_confused].intrinsic = 5;
    // Had the question been asked, this answer would call the attack off and the result would be
    // true.
    recording_port.keys = {'n'};
    EXPECT_FALSE(check_before_attack(target, nullptr));
}

TEST_F(HeroMelee, AFrozenSafePetBlocksOneInSevenIsSwappedOneInSevenElseCannotMove)
{
    target->tameness = 10;
    target->status2 = (target->status2 & ~ms2_can_move) | 3;
    // Gives expected counts of 1000, 1000 and 5000, each with a margin of 7000 / 50 = 140.
    constexpr int trials = 7000;
    int blocked = 0, swapped = 0, stuck = 0;
    for (int i = 0; i < trials; ++i) {
        // Keeps a flight begun in one trial from changing the next.
        target->status1 &= ~(ms1_fleeing | ms1_flee_timer);
        recording_port.calls.clear();
        const bool over = hero_attacks_mon(target);
        if (!over)
            ++swapped;
        else if (lines_containing("が道にいる！"))
            ++blocked;
        else if (lines_containing("は動けないようだ！"))
            ++stuck;
    }
    // Fails if an attack is called off with neither of the two messages.
    EXPECT_EQ(blocked + swapped + stuck, trials);
    EXPECT_NEAR(blocked, trials / 7, trials / 50);
    EXPECT_NEAR(swapped, trials / 7, trials / 50);
    EXPECT_NEAR(stuck, trials * 5 / 7, trials / 50);
    EXPECT_EQ(target->hit_points, 1000);  // never attacked
}

}  // namespace
