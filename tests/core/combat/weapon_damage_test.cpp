// Weapon damage and the fighting bonuses, on the object fixture's level with
// a hand-made target; dice are pinned by giving a kind one-sided dice.
#include <gtest/gtest.h>

#include "core/combat/weapon_damage.h"
#include "core/combat/weapon_skills.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "tests/support/monster_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

// A fixture for the bonus and damage functions. SetUp fixes the random stream, the hero's species,
// level and dexterity and a jackal to strike; each test then changes only the fields it is about
// and compares results with literal numbers. The objects come from weapon(), which records them so
// that TearDown can free them, and the role is saved because the bare-hands test overwrites it.
class WeaponDamage : public object_fixture {
protected:
    void SetUp() override
    {
        // The species table has to be filled before the hero is pointed at one of its entries and
        // before a monster is made from it by name.
        species_table_init();
        object_fixture::SetUp();
        seed_rng_stream_with(5, rn2);
        saved_role = current_role;
        hero.base_form = hero.cur_form = PM_VALKYRIE;
        hero_monst.data = &species_table[PM_VALKYRIE];
        // Level 3 and dexterity 10 add nothing to hit, so the strength rows show the strength
        // bonus alone.
        hero.exp_level = 3;
        hero.attr_base[attr_dex] = 10;
        target = add_test_monster("ジャッカル", 41, 10);
    }
    void TearDown() override
    {
        free_test_monsters();
        for (obj* o : made)
            dealloc_obj(o);
        // The sword and towel tests leave this pointer on an object that the loop has just freed,
        // so it is cleared before the base teardown runs.
        wielded_weapon = swap_weapon = nullptr;
        current_role = saved_role;
        object_fixture::TearDown();
    }
    // Makes an object with the given enchantment and hands it to the made list. Tests must not
    // free what they get from here, or TearDown would free it twice.
    obj* weapon(int kind, int enchant)
    {
        obj* o = make(kind);
        o->enchant = static_cast<std::int8_t>(enchant);
        made.push_back(o);
        return o;
    }
    monst* target = nullptr;
    std::vector<obj*> made;
    role_entry saved_role{};
};

TEST_F(WeaponDamage, StrengthGivesItsToHitAndDamageSteps)
{
    // Strengths 68 and 69 lie on either side of a to-hit step: the hit bonus goes from 1 to 2
    // while damage stays at 3. The last row shows that low strength gives penalties.
    struct row {
        int strength;
        int hit, damage;
    } rows[] = {{18, 1, 2}, {68, 1, 3}, {69, 2, 3}, {94, 2, 4}, {118, 3, 6}, {5, -2, -1}};
    for (const row& r : rows) {
        hero.attr_base[attr_str] = static_cast<std::int8_t>(r.strength);
        EXPECT_EQ(attr_hit_bonus(), r.hit) << r.strength;
        EXPECT_EQ(attr_dam_bonus(), r.damage) << r.strength;
    }
    // A beginner gets one more to hit; dexterity above 14 adds its excess.
    hero.attr_base[attr_str] = 18;
    hero.exp_level = 2;
    hero.attr_base[attr_dex] = 17;
    // 1 from strength 18, 1 for being below level 3, and 17 - 14 = 3 from dexterity.
    EXPECT_EQ(attr_hit_bonus(), 1 + 1 + 3);
}

TEST_F(WeaponDamage, ErosionTakesTheWorseLevelButLeavesAHitAtLeastOne)
{
    // With one side the die always gives 1, so the expected damage is 1 plus the enchantment, less
    // the erosion.
    object_kinds[KIND_LONG_SWORD].small_damage = 1;
    object_kinds[KIND_DAGGER].small_damage = 1;
    // The first two rows swap the erosion levels and both give 1 + 3 - 2 = 2, so only the larger
    // counts and the two are not added. In the last row 1 - 5 is already below zero and ends at 0;
    // the floor of 1 belongs to erosion and does not lift it.
    struct row {
        int kind, enchant, erosion1, erosion2;
        int damage;
    } rows[] = {
        {KIND_LONG_SWORD, 3, 1, 2, 2},
        {KIND_LONG_SWORD, 3, 2, 1, 2},
        {KIND_LONG_SWORD, 0, 3, 0, 1},    // 1 - 3 would be below 1
        {KIND_DAGGER, -5, 2, 0, 0},       // nothing to erode: stays 0
    };
    for (const row& r : rows) {
        obj* o = weapon(r.kind, r.enchant);
        // Both erosion levels are packed into the state word at their own shifts. The OR only adds
        // bits, so it relies on a new object having neither level set.
        o->state |= (static_cast<std::uint32_t>(r.erosion1) << os_erosion_shift)
            | (static_cast<std::uint32_t>(r.erosion2) << os_erosion2_shift);
        EXPECT_EQ(weapon_damage_roll(o, target), r.damage) << r.kind << " " << r.enchant;
    }
}

TEST_F(WeaponDamage, TheShadeIsHurtOnlyBySilver)
{
    monst* shade = add_test_monster("影", 42, 10);
    // Iron that may still touch the shade by other means does no weapon
    // damage to it.
    for (int kind : {KIND_LONG_SWORD, KIND_IRON_CHAIN}) {
        // Both dice are pinned so that the size of the target cannot change the roll.
        object_kinds[kind].small_damage = object_kinds[kind].large_damage = 1;
        EXPECT_EQ(weapon_damage_roll(weapon(kind, 5), shade), 0) << kind;
        // The same kind and enchantment must hurt the jackal; this shows that the zero above comes
        // from the shade and not from the weapon.
        EXPECT_GT(weapon_damage_roll(weapon(kind, 5), target), 0) << kind;
    }
}

TEST_F(WeaponDamage, SkillTwoWeaponsAndRidingSetTheBonuses)
{
    obj* sword = weapon(KIND_LONG_SWORD, 0);
    wielded_weapon = sword;
    // The steed lives on this function's stack, so hero.usteed must be cleared before the test
    // returns.
    monst steed{};
    // Without two weapons the two-weapon level is ignored and the sword's own level decides. With
    // two, the weaker level counts: expert with an unskilled sword gives the worst numbers, -9 and
    // -3. Riding unskilled takes 4 more from the hit and nothing from the damage.
    struct row {
        bool two_weapon;
        int two_level, own_level;
        bool riding;
        int hit, damage;
    } rows[] = {
        {false, LEVEL_BASIC, LEVEL_UNSKILLED, false, -4, -2},
        {false, LEVEL_BASIC, LEVEL_EXPERT, false, 3, 2},
        {true, LEVEL_BASIC, LEVEL_BASIC, false, -7, -1},
        {true, LEVEL_EXPERT, LEVEL_UNSKILLED, false, -9, -3},
        {true, LEVEL_BASIC, LEVEL_BASIC, true, -7 - 4, -1},   // riding unskilled
    };
    for (const row& r : rows) {
        hero.two_weapon = r.two_weapon;
        hero.skills[SKILL_TWO_WEAPON].skill_level = static_cast<std::int8_t>(r.two_level);
        hero.skills[SKILL_LONG_SWORD].skill_level = static_cast<std::int8_t>(r.own_level);
        hero.skills[SKILL_RIDING].skill_level = LEVEL_UNSKILLED;
        hero.usteed = r.riding ? &steed : nullptr;
        EXPECT_EQ(weapon_hit_bonus(sword), r.hit) << r.two_level << " " << r.own_level;
        EXPECT_EQ(weapon_dam_bonus(sword), r.damage) << r.two_level << " " << r.own_level;
    }
    hero.usteed = nullptr;
}

TEST_F(WeaponDamage, BareHandsGrowWithSkillAndMoreForMartialArtists)
{
    // A monk at basic already has the 3 and 3 that a valkyrie reaches only at grand master. A
    // restricted level still gives 1 to hit.
    struct row {
        int role, level;
        int hit, damage;
    } rows[] = {
        {PM_VALKYRIE, LEVEL_RESTRICTED, 1, 0},
        {PM_VALKYRIE, LEVEL_GRAND_MASTER, 3, 3},
        {PM_MONK, LEVEL_BASIC, 3, 3},
        {PM_MONK, LEVEL_GRAND_MASTER, 7, 9},
    };
    for (const row& r : rows) {
        // The role is told apart by its male species number, so changing this one field is enough
        // to switch the martial arts bonus on or off.
        current_role.male_species = static_cast<std::int16_t>(r.role);
        hero.skills[SKILL_BARE_HANDS].skill_level = static_cast<std::int8_t>(r.level);
        EXPECT_EQ(weapon_hit_bonus(nullptr), r.hit) << r.role << " " << r.level;
        EXPECT_EQ(weapon_dam_bonus(nullptr), r.damage) << r.role << " " << r.level;
    }
}

TEST_F(WeaponDamage, ATowelStaysWithinItsWetnessAndIsAWeaponOnlyWet)
{
    obj* towel = weapon(KIND_TOWEL, 0);
    wielded_weapon = towel;
    // Set by hand so that the first wetting has a flag to clear.
    not_weapon_wielded = true;
    towel_gain_wetness(towel, 9, false);
    EXPECT_EQ(towel->enchant, 7);
    EXPECT_FALSE(not_weapon_wielded);
    // A negative amount is a change by its size: 7 - 10 would be -3 and stops at 0. In the same
    // way the later gain of -2 takes the towel from 0 to 2.
    towel_lose_wetness(towel, -10, false);
    EXPECT_EQ(towel->enchant, 0);
    EXPECT_TRUE(not_weapon_wielded);
    towel_gain_wetness(towel, -2, false);
    EXPECT_EQ(towel->enchant, 2);
}

}  // namespace
