// A monster's landed blow on the hero: the hit message by attack type, how
// much worn cancellation stops, a teleporting blow that never kills, the
// slime it leaves and the delayed killer it names, and the hero's damage.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/combat/hit_effects.h"
#include "core/combat/monster_attacks.h"
#include "core/end_game/killer_record.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/item_use/property_timers.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "tests/support/monster_fixture.h"

namespace {

// Lands blows from an adjacent jackal on a human hero and compares messages, hit points, timers
// and the delayed killer with tables of expected results. The tests call the combat functions
// directly, so no to-hit roll stands between the setup and the effect. Worn cancellation is set
// through the object kind table, while the cloak itself belongs to the fixture. Hero, species and
// kind tables are global, so changes to them have to be undone or set afresh for the next test.
constexpr int kCloak = 121;         // a cloak whose cancellation the tests set

class HitEffects : public monster_fixture {
protected:
    // The base fixture and the object kinds come first, then the hero, then the monster placed
    // beside him. The recorded calls are cleared last, so a test sees only the messages of its own
    // blows.
    void SetUp() override
    {
        monster_fixture::SetUp();
        init_object_kinds();
        hero.cur_form = hero.base_form = species_by_name("人間");
        hero_monst.data = &species_table[hero.cur_form];
        hero.hp = hero.hp_max = 100;
        hero.exp_level = 5;
        hero.armor_class = 10;
        multi_count = 0;
        // Wipes resistances, protection and timers, any of which could change the outcome of a
        // blow.
        for (property& p : hero.props)
            p = property{};
        look();
        m = add_monster("ジャッカル", hero.x + 1, hero.y);
        recording_port.calls.clear();
    }
    // The inventory can point at the cloak member, which dies with the fixture, so it is unhooked
    // before the base class cleans up. Killer records left by the sliming test are freed here too.
    void TearDown() override
    {
        invent = nullptr;
        worn_cloak = nullptr;
        object_kinds[kCloak].bonus2 = saved_cancellation;
        for (property& p : hero.props)
            p = property{};
        free_delayed_killers();
        multi_count = 0;
        monster_fixture::TearDown();
    }
    // A cloak of the given cancellation level, worn or only carried.
    void carry_cloak(int level, bool worn)
    {
        // The level is written to the kind and not to the object, so it holds for all objects of
        // kind kCloak until TearDown puts the saved value back.
        object_kinds[kCloak].bonus2 = static_cast<std::int8_t>(level);
        cloak = obj{};
        cloak.otyp = kCloak;
        cloak.oclass = CLASS_ARMOR;
        cloak.quan = 1;
        // Only this mask separates a worn cloak from a carried one; the object is in the inventory
        // in both cases.
        cloak.wornmask = worn ? mask_cloak : 0;
        invent = &cloak;
    }
    // Reading also empties the record, so the next call returns only what was said in between.
    std::vector<std::string> take_messages()
    {
        std::vector<std::string> shown = messages();
        recording_port.calls.clear();
        return shown;
    }

    monst* m = nullptr;
    obj cloak{};
    // Read when the fixture object is constructed, before SetUp runs and before carry_cloak can
    // overwrite it.
    std::int8_t saved_cancellation = object_kinds[kCloak].bonus2;
};

TEST_F(HitEffects, HitMessageFollowsAttackType)
{
    struct row {
        int type;
        bool thick_hide;
        const char* expected;
    };
    const row rows[] = {
        {AT_BITE, false, "は噛みついた！"},
        {AT_KICK, false, "は蹴とばした！"},
        {AT_KICK, true, "は蹴とばした．"},
        {AT_BUTT, false, "は頭突きをくらわした！"},
        {AT_TOUCH, false, "はあなたに触れた！"},
        {AT_STING, false, "は突きさした！"},
        {AT_BOOM, false, "は爆発した！"},
        {AT_TENTACLE, false, "の触手があなたの体液を吸いとった！"},
        {AT_CLAW, false, "の攻撃は命中した！"},
    };
    // A reference into the shared species table: the hide flag is switched on the hero's real
    // form, which is why the old flags are kept and written back after the loop.
    species& form = species_table[hero.cur_form];
    const std::uint32_t flags = form.sp_flags1;
    for (const row& r : rows) {
        // Sets or clears only the hide bit. In the table it changes just the kick, whose message
        // then ends in a full stop instead of an exclamation mark.
        form.sp_flags1 = r.thick_hide ? (flags | m1_thick_hide) : (flags & ~m1_thick_hide);
        const species_attack attack{static_cast<std::uint8_t>(r.type), 0, 1, 1};
        report_mon_hit(m, &attack);
        const std::string expected = std::string(mname_def_cap(m)) + r.expected;
        const std::vector<std::string> shown = take_messages();
        ASSERT_EQ(shown.size(), 1u) << r.type;
        EXPECT_EQ(shown[0], expected) << r.type << " thick " << r.thick_hide;
    }
    form.sp_flags1 = flags;
}

TEST_F(HitEffects, CancellationLevelOfWornItems)
{
    struct row {
        int level;
        bool worn;
        bool protection;
        int expected;
    };
    const row rows[] = {
        {0, true, false, 0},
        {2, true, false, 2},
        {3, true, false, 3},
        {3, false, false, 0},       // carried, not worn
        {1, true, true, 2},         // worn protection adds a level
        {3, true, true, 3},         // but never past 3
        {0, false, true, 1},
    };
    for (const row& r : rows) {
        carry_cloak(r.level, r.worn);
        // The mask stands for a worn source of protection. With a level 1 cloak it gives 1 + 1 =
        // 2, with a level 3 cloak the result stays 3.
        hero.props[prop_protection].extrinsic = r.protection ? mask_amulet : 0;
        EXPECT_EQ(magic_cancellation(&hero_monst), r.expected)
            << r.level << " worn " << r.worn << " protection " << r.protection;
    }
    hero.props[prop_protection].extrinsic = 0;
    invent = nullptr;
    // With no cloak and no worn protection, a spell protection of 2 still counts as a single
    // level.
    hero.spell_protection = 2;
    EXPECT_EQ(magic_cancellation(&hero_monst), 1);
    hero.spell_protection = 0;
}

// Level 3 stops 9 in 10 of the gated effects: the teleporting blow's
// "position" message shows only when the effect got through.
TEST_F(HitEffects, CancellationThreeLetsOneInTenThrough)
{
    carry_cloak(3, true);
    const species_attack attack{AT_CLAW, AD_TELEPORT, 1, 1};
    // A fixed seed makes the count repeatable from run to run.
    seed_rng_stream_with(7, rn2);
    // One in ten of 2000 is 200, so the bounds below accept 141 to 259.
    const int tries = 2000;
    int through = 0;
    for (int i = 0; i < tries; ++i) {
        // Each blow really costs a hit point, so the hero is healed to keep 2000 of them from
        // killing him.
        hero.hp = 100;
        mon_hits_hero(m, &attack);
        for (const std::string& line : take_messages())
            if (line.find("不明確になった") != std::string::npos)
                ++through;
    }
    EXPECT_GT(through, tries / 10 - 60);
    EXPECT_LT(through, tries / 10 + 60);

    // At level 0 nothing is held back, so the message must come with all 100 blows.
    carry_cloak(0, true);
    through = 0;
    for (int i = 0; i < 100; ++i) {
        hero.hp = 100;
        mon_hits_hero(m, &attack);
        for (const std::string& line : take_messages())
            if (line.find("不明確になった") != std::string::npos)
                ++through;
    }
    EXPECT_EQ(through, 100);
}

TEST_F(HitEffects, TeleportingBlowNeverKills)
{
    struct row {
        int hp;
        bool half_damage;
        int expected_hp;
    };
    // The blow does 10: never more than leaves the hero one hit point.
    const row rows[] = {
        {1, false, 1},              // raised to 2 first, then takes 1
        {2, false, 1},
        {5, true, 1},
        {30, false, 20},
    };
    // Ten dice of one side give exactly 10, so no seed is needed. Halved, that is 5, which would
    // kill a hero with 5 hit points; the blow is cut to 4 and leaves him 1.
    const species_attack attack{AT_CLAW, AD_TELEPORT, 10, 1};
    for (const row& r : rows) {
        hero.hp = r.hp;
        hero.props[prop_half_physical_damage].extrinsic = r.half_damage ? mask_gloves : 0;
        EXPECT_EQ(mon_hits_hero(m, &attack), attack_hit);
        EXPECT_EQ(hero.hp, r.expected_hp) << r.hp << " half " << r.half_damage;
    }
}

TEST_F(HitEffects, SlimingSetsDelayedKillerWithMonsterKind)
{
    const species_attack attack{AT_TOUCH, AD_SLIME, 1, 1};
    mon_hits_hero(m, &attack);
    EXPECT_EQ(prop_timeout(prop_slimed), 10u);
    const killer_record* k = lookup_delayed_killer(delayed_sliming);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->format, 0);
    // The killer is named after the monster's species, so the death can be put down to it when the
    // timer runs out.
    EXPECT_STREQ(k->name, m->data->sp_name);

    // A second touch while it runs only disgusts the hero.
    take_messages();
    mon_hits_hero(m, &attack);
    const std::vector<std::string> shown = take_messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "ウゲェー！");

    // A cancelled monster's touch does nothing more than hit.
    set_slime_timer(0, nullptr);
    // The timer was ended just before, so a value of 0 after this touch shows that no new one was
    // started.
    m->status1 |= ms1_cancelled;
    mon_hits_hero(m, &attack);
    EXPECT_EQ(prop_timeout(prop_slimed), 0u);
}

TEST_F(HitEffects, DamageComesOffFormFirst)
{
    hero_takes_mon_damage(m, 7);
    EXPECT_EQ(hero.hp, 93);

    // A current form that differs from the base form makes the damage fall on form_hp: 20 - 7 =
    // 13, while the hero's own 93 stays as it was.
    hero.cur_form = species_by_name("ジャッカル");
    hero.form_hp = hero.form_hp_max = 20;
    hero_takes_mon_damage(m, 7);
    EXPECT_EQ(hero.form_hp, 13);
    EXPECT_EQ(hero.hp, 93);
    hero.cur_form = hero.base_form;
}

TEST_F(HitEffects, PoisonWordNamesWhatCarriedIt)
{
    struct row {
        int type;
        const char* word;
    };
    const row rows[] = {
        {AT_TOUCH, "接触"}, {AT_GAZE, "にらみ"}, {AT_BITE, "噛みつき"},
        {AT_STING, "突きさし"}, {AT_WEAPON, "攻撃"},
    };
    for (const row& r : rows) {
        const species_attack attack{static_cast<std::uint8_t>(r.type), 7, 1, 1};
        EXPECT_STREQ(poison_source_word(m, &attack), r.word) << r.type;
    }
    obj dart{};
    // With this bit set on the wielded object a weapon attack is named by the weapon; the same
    // attack in the table above, without such an object, gets the general word.
    dart.state = os_trapped;
    m->wielded = &dart;
    const species_attack weapon{AT_WEAPON, 7, 1, 1};
    EXPECT_STREQ(poison_source_word(m, &weapon), "武器");
    // The dart lives on this function's stack, so the monster must let go of it before the test
    // returns.
    m->wielded = nullptr;
}

}  // namespace
