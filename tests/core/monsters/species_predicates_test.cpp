// Species and monster predicates over the real rows: races, passive damage,
// armour and bodies, verbs, blinding and the monster tests.
#include <gtest/gtest.h>

#include "core/hero/hero.h"
#include "core/monsters/species_predicates.h"

namespace {

const species* sp(int index)
{
    return &species_table[index];
}

struct pair_case {
    int a, b;
    bool expected;
};

TEST(RacesMatch, RulesInOrder)
{
    const pair_case cases[] = {
        {40, 41, true},      // gargoyle and winged gargoyle, not a growth pair
        {100, 102, true},    // two unicorns
        {100, 103, false},   // a unicorn and a horse
        {103, 100, false},
        {99, 104, true},     // pony to warhorse through the horse
        {47, 48, true},
        {58, 235, true},     // kobold and kobold zombie
        {235, 184, true},    // the kobold zombie and mummy count as kobolds
        {235, 236, false},
        {236, 237, true},    // undead of one class
        {236, 185, false},   // a zombie and a mummy
        {308, 310, true},    // the Riders
        {54, 51, false},     // the tengu matches no imp
        {1, 5, true},        // killer bee and queen bee
        {0, 1, false},
        {111, 326, true},    // the long worm's young, itself and its tail
        {43, 45, true},      // dwarves by the race flag
        {256, 43, false},
    };
    for (const pair_case& c : cases)
        EXPECT_EQ(races_match(sp(c.a), sp(c.b)), c.expected) << c.a << " " << c.b;
}

struct passive_case {
    int defender, attacker;
    int level;
    int expected;
};

TEST(MaxPassiveDamage, FirstSlotOfTypeZeroDecides)
{
    // 55 blue jelly, passive cold 0d6: (level + 1) x 6 per attack.
    // 6 acid blob, passive acid 1d8. 7 quivering blob: touch, then passive
    // shock 1d6. 20 wolf: one bite, no passive slot but an empty one (type 0,
    // damage 0, no sides) comes first.
    const passive_case cases[] = {
        {55, 20, 4, 30},     // one bite, 5 dice of 6
        {55, 34, 0, 18},     // three attacks of the jaguar
        {55, 135, 0, 0},     // a white dragon hatchling resists cold
        {6, 20, 0, 8},
        {7, 20, 0, 6},
        {20, 34, 3, 0},      // the empty slot before any passive one
    };
    for (const passive_case& c : cases) {
        monst defender{};
        monst attacker{};
        defender.data = &species_table[c.defender];
        defender.exp_level = static_cast<std::uint8_t>(c.level);
        attacker.data = &species_table[c.attacker];
        EXPECT_EQ(max_passive_damage(&defender, &attacker), c.expected) << c.defender << " " << c.attacker;
    }
    monst defender{};
    monst attacker{};
    defender.data = &species_table[55];
    attacker.data = &species_table[20];
    attacker.worn_resists = res_cold;
    EXPECT_EQ(max_passive_damage(&defender, &attacker), 0);
}

TEST(SpeciesPredicates, BodiesAndAttacks)
{
    EXPECT_EQ(horn_count(sp(123)), 1);
    EXPECT_EQ(horn_count(sp(306)), 2);
    EXPECT_EQ(horn_count(sp(20)), 0);
    EXPECT_TRUE(slips_out_of_armor(sp(151)));
    EXPECT_TRUE(bursts_out_of_armor(sp(291)));       // size 3 anyway
    EXPECT_TRUE(bursts_out_of_armor(sp(41)));        // medium and humanoid, named
    EXPECT_FALSE(bursts_out_of_armor(sp(256)));      // medium humanoid
    EXPECT_TRUE(no_vomit_kind(sp(87)));
    EXPECT_FALSE(no_vomit_kind(sp(91)));
    EXPECT_TRUE(silver_harms_species(sp(51)));       // an imp
    EXPECT_FALSE(silver_harms_species(sp(54)));      // the tengu
    EXPECT_TRUE(lacks_real_attacks(sp(27)));         // it only explodes when killed
    EXPECT_TRUE(lacks_real_attacks(sp(160)));
    EXPECT_TRUE(has_ranged_attack(sp(11)));          // a gaze
    EXPECT_TRUE(holds_victims(sp(64)));              // sticks
    EXPECT_TRUE(passes_iron_bars(sp(208)));          // rusts
    EXPECT_FALSE(passes_iron_bars(sp(20)));
    EXPECT_TRUE(becomes_stone_golem(sp(245)));
    species_vitals[253].vital_flags = vital_genocided;
    EXPECT_FALSE(becomes_stone_golem(sp(245)));
    species_vitals[253].vital_flags = 0;
    EXPECT_FALSE(becomes_stone_golem(sp(253)));
    EXPECT_EQ(find_attack_slot(sp(47), 16, 32), &sp(47)->sp_attacks[1]);
    EXPECT_EQ(find_damage_slot(sp(47), 32, 254), nullptr);
}

struct verb_case {
    int species;
    const char* move;
    const char* stagger;
    const char* emerge;
};

TEST(SpeciesPredicates, VerbTablesFirstLineWins)
{
    const verb_case cases[] = {
        {28, "浮く", "よろめく", "浮き出た"},          // an eye flies too; the class line wins
        {125, "飛ぶ", "おののく", "飛び出た"},
        {141, "飛ぶ", "よろめく", "飛び出た"},
        {211, "滑る", "たじろぐ", "滑り出た"},
        {6, "にじみ出る", "身震いする", "にじみ出た"},
        {156, "動く", "震える", "はいずり出た"},      // speed 0 has no emerge line
        {20, "歩く", "よろめく", "出た"},
    };
    for (const verb_case& c : cases) {
        EXPECT_STREQ(movement_verb(sp(c.species), "歩く"), c.move) << c.species;
        EXPECT_STREQ(stagger_verb(sp(c.species), "よろめく"), c.stagger) << c.species;
        EXPECT_STREQ(emerge_verb(sp(c.species), "出た"), c.emerge) << c.species;
    }
    const species_attack hug = {7, 2, 1, 4};
    EXPECT_STREQ(burn_description(sp(254), nullptr), "溶けた");
    EXPECT_STREQ(burn_description(sp(20), &hug), "丸焼けになった");
    EXPECT_STREQ(burn_description(sp(20), &sp(20)->sp_attacks[0]), "火だるまになった");
}

struct MonsterPredicates : ::testing::Test {
    monst m{};
    void SetUp() override
    {
        hero = {};
        hero.lycanthropy = -1;
        m.base_form = -1;
    }
    void be(int species) { m.data = &species_table[species]; }
};

TEST_F(MonsterPredicates, SilverGenderAndDrain)
{
    be(20);
    m.base_form = 222;               // a vampire in wolf shape
    EXPECT_TRUE(silver_hurts_monster(&m));
    EXPECT_TRUE(immune_to_level_drain(&m));
    m.base_form = -1;
    EXPECT_FALSE(silver_hurts_monster(&m));
    EXPECT_FALSE(immune_to_level_drain(&m));
    m.status1 = ms1_is_female;
    EXPECT_EQ(mon_gender(&m), 1);
    EXPECT_EQ(mon_pronoun_kind(&m, true), 2);   // an animal is "it"
    be(256);
    EXPECT_EQ(mon_pronoun_kind(&m, true), 1);
    be(245);
    EXPECT_EQ(mon_gender(&m), 2);
    be(308);
    EXPECT_TRUE(immune_to_level_drain(&m));
}

TEST_F(MonsterPredicates, BreathHornAndSpeech)
{
    be(253);                          // mindless and breathless
    EXPECT_FALSE(strangulation_possible(&m));
    be(256);
    EXPECT_TRUE(strangulation_possible(&m));
    EXPECT_TRUE(can_blow_horn(&m));
    EXPECT_TRUE(can_speak_aloud(&m));
    be(115);                          // buzzes
    EXPECT_FALSE(can_speak_aloud(&m));
    EXPECT_FALSE(can_blow_horn(&m));
    be(175);                          // burbles
    EXPECT_FALSE(can_speak_aloud(&m));
}

TEST_F(MonsterPredicates, FollowingAndMagicResistance)
{
    be(51);                           // imps follow
    EXPECT_TRUE(follows_hero_between_levels(&m));
    m.status1 = ms1_fleeing;
    EXPECT_FALSE(follows_hero_between_levels(&m));
    hero.carrying = carry_amulet;
    EXPECT_TRUE(follows_hero_between_levels(&m));
    be(20);
    m.status1 = 0;
    EXPECT_FALSE(follows_hero_between_levels(&m));
    m.tameness = 5;
    EXPECT_TRUE(follows_hero_between_levels(&m));
    be(132);
    EXPECT_TRUE(has_magic_resistance(&m));
    be(141);                          // breathes magic missiles
    EXPECT_TRUE(has_magic_resistance(&m));
    be(20);
    EXPECT_FALSE(has_magic_resistance(&m));
}

TEST_F(MonsterPredicates, BlindingByAttackType)
{
    monst attacker{};
    attacker.data = &species_table[20];
    be(20);
    m.status1 = ms1_can_see;
    EXPECT_FALSE(immune_to_blinding(&m));
    EXPECT_TRUE(can_be_blinded_by(&attacker, &m, 15, nullptr));
    m.status1 |= ms1_asleep;
    EXPECT_TRUE(immune_to_blinding(&m));
    EXPECT_FALSE(can_be_blinded_by(&attacker, &m, 15, nullptr));
    EXPECT_FALSE(can_be_blinded_by(&attacker, &m, 11, nullptr));   // engulfed while asleep
    m.status1 = ms1_can_see;
    attacker.status1 = ms1_cancelled;
    EXPECT_FALSE(can_be_blinded_by(&attacker, &m, 5, nullptr));
    EXPECT_TRUE(can_be_blinded_by(&attacker, &m, 1, nullptr));     // a claw, no visor
    EXPECT_FALSE(can_be_blinded_by(&attacker, &m, 254, nullptr));  // a weapon without an item
    be(97);                           // no eyes
    EXPECT_FALSE(can_be_blinded_by(&attacker, &m, 3, nullptr));
    be(117);                          // explodes blinding: immune
    m.status1 = ms1_can_see;
    EXPECT_TRUE(immune_to_blinding(&m));
}

} // namespace
