// A monster's attacks on the hero: the to-hit target of its turn and the
// die of each slot, checked against a replay of the same draws; the hug's
// two earlier hits; and the slot a monster really makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/combat/combat.h"
#include "core/combat/monster_attacks.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/options/system_options.h"
#include "tests/support/monster_fixture.h"

namespace {

// Runs a monster's whole turn against the hero and checks each outcome against dice rolled
// beforehand. The random stream is seeded, the expected draws are taken, and the stream is seeded
// again so that mon_attacks_hero meets the same numbers. The attacks come from the jackal's row in
// the global species table, which the fixture rewrites for each case and restores at the end. Hits
// and misses are told apart by the recorded messages. Other tests cover the hug, the fall from the
// ceiling, the blow at a wrong square and the attack a slot finally yields.
constexpr int seeds = 200;

// Fixture with a level 1 human hero of 1000 hit points, enough to outlast the real blows. It keeps
// a copy of the jackal's species row, since attacker() overwrites the shared one.
class MonsterAttacks : public monster_fixture {
protected:
    void SetUp() override
    {
        monster_fixture::SetUp();
        hero.cur_form = hero.base_form = species_by_name("人間");
        hero_monst.data = &species_table[hero.cur_form];
        hero.hp = hero.hp_max = 1000;
        hero.exp_level = 1;
        multi_count = 0;
        look();
        saved_row = species_table[jackal_index()];
    }
    void TearDown() override
    {
        species_table[jackal_index()] = saved_row;
        multi_count = 0;
        monster_fixture::TearDown();
    }
    static int jackal_index() { return species_by_name("ジャッカル"); }

    // A jackal next to the hero that knows where he is, its attacks set
    // slot by slot.
    monst* attacker(std::initializer_list<species_attack> slots)
    {
        // Every case starts unhurt: the blows that land are real.
        hero.hp = hero.hp_max;
        // All slots are emptied before the given ones are copied in, so nothing of the jackal's
        // own attacks or of an earlier case remains. The list must not be longer than the row.
        species& row = species_table[jackal_index()];
        std::fill(std::begin(row.sp_attacks), std::end(row.sp_attacks), species_attack{});
        std::copy(slots.begin(), slots.end(), row.sp_attacks);
        monst* m = add_monster("ジャッカル", hero.x + 1, hero.y);
        // The monster strikes where it believes the hero to be; without the right square here its
        // blows would go astray, as in the wild miss test.
        m->believed_x = static_cast<std::int8_t>(hero.x);
        m->believed_y = static_cast<std::int8_t>(hero.y);
        return m;
    }
    // Takes the stem of the miss verb and compares only the end of each message, because the
    // monster's name stands before it.
    bool missed(const char* how) const
    {
        const std::vector<std::string> all = messages();
        const std::string tail = std::string("の攻撃は") + how + "た．";
        return std::any_of(all.begin(), all.end(), [&](const std::string& s) {
            // The length test must come first: for a shorter message the subtraction would wrap
            // round and compare would throw.
            return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
        });
    }

    species saved_row{};
};

// One die of one side, so a landed claw has a fixed damage roll of 1.
constexpr species_attack claw = {AT_CLAW, AD_PHYS, 1, 1};

TEST_F(MonsterAttacks, TargetIsArmourTenAndLevelWithItsTermsOnce)
{
    struct target_case {
        const char* what;
        int ac, level;
        bool helpless, monster_blind, hero_invisible, trapped;
        int target;             // with a negative class: what is added to -1d(-ac)
    };
    // The target is 10 + class + level, plus 4 for a helpless hero, less 2 when the monster cannot
    // see him and less 2 when it is trapped. So "helpless" is 10 + 0 + 3 + 4 = 17, and the unseen
    // hero gives 10 + 5 + 3 - 2 = 16, with the 2 taken once although two reasons apply. In the
    // last row 10 + 0 - 2 - 2 = 6, from which 1 to 20 is then taken.
    const target_case cases[] = {
        {"plain", 4, 2, false, false, false, false, 16},
        {"helpless", 0, 3, true, false, false, false, 17},
        {"unseen hero, once though blind too", 5, 3, false, true, true, false, 16},
        {"blind monster", 5, 3, false, true, false, false, 16},
        {"trapped", 5, 3, false, false, false, true, 16},
        {"negative class rolled", -6, 4, false, false, false, false, 14},
        {"never below 1", -20, 0, false, true, false, true, 6},
    };
    for (const target_case& c : cases) {
        SCOPED_TRACE(c.what);
        hero.armor_class = static_cast<std::int8_t>(c.ac);
        hero.props[prop_invisible].intrinsic = c.hero_invisible ? intrinsic_permanent : 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            monst* m = attacker({claw});
            m->exp_level = static_cast<std::uint8_t>(c.level);
            if (c.monster_blind)
                m->status1 &= ~ms1_can_see;
            if (c.trapped)
                m->status2 |= ms2_trapped;
            // A negative count makes the hero helpless for this turn.
            multi_count = c.helpless ? -5 : 0;

            seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
            // The draws must be replayed in the monster's order: first the roll for a negative
            // class, if there is one, then the d20. Class -20 with a roll of 15 gives 6 - 15 = -9,
            // raised to 1.
            const int target = c.ac < 0 ? std::max(1, c.target - rn_1_to(-c.ac)) : c.target;
            const int j = rn_1_to(20);

            clear_calls();
            seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
            EXPECT_EQ(mon_attacks_hero(m), 0);
            // The claw lands only when the target is above the roll. With target 16 a 15 hits, a
            // 16 is the near miss with its own message, and a 17 misses plainly.
            EXPECT_EQ(missed("はずれ") || missed("空を切っ"), j >= target) << "roll " << j;
            EXPECT_EQ(missed("空を切っ"), j == target) << "roll " << j;
            // Takes the monster off the map, so that the next seed's attacker can stand on the
            // same square.
            level.monster_grid[m->x][m->y] = nullptr;
            m->x = 0;
            m->hit_points = 0;
        }
    }
}

TEST_F(MonsterAttacks, SlotRollsTwentyPlusItsIndex)
{
    // The claw alone stands in slot i; the target 21 (class 10, level 1)
    // lands every roll of a plain d20, so only the extra sides can miss.
    hero.armor_class = 10;
    for (int i = 0; i < species_attack_count; ++i) {
        SCOPED_TRACE(i);
        int misses = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            species_attack slots[species_attack_count] = {};
            slots[i] = claw;
            // The slots are written out one by one, so this line has to follow any change of
            // species_attack_count.
            monst* m = attacker({slots[0], slots[1], slots[2], slots[3], slots[4], slots[5]});
            m->exp_level = 1;
            seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
            // A single draw is enough for the replay because the empty slots before the claw use
            // up no random numbers.
            const int j = rn_1_to(20 + i);
            clear_calls();
            seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
            mon_attacks_hero(m);
            EXPECT_EQ(missed("はずれ") || missed("空を切っ"), j >= 21) << "roll " << j;
            misses += j >= 21;
            level.monster_grid[m->x][m->y] = nullptr;
            m->x = 0;
            m->hit_points = 0;
        }
        // Slot 0 rolls a d20 and cannot reach 21; slot 1 rolls a d21 and misses only on 21, which
        // 200 seeds must show at least once.
        EXPECT_EQ(misses > 0, i > 0);
    }
}

TEST_F(MonsterAttacks, HugFollowsTwoHitsOrAHold)
{
    constexpr species_attack hug = {AT_HUG, AD_PHYS, 1, 1};
    struct hug_case {
        const char* what;
        species_attack slot0, slot1;
        int level;              // 30 lands every roll, 0 with class -127 none
        bool already_held;
        bool hug_lands;
    };
    // The hug is in slot 2 and depends on both slots before it. A single hit followed by an empty
    // slot is not enough, while an existing hold makes the two earlier results irrelevant.
    const hug_case cases[] = {
        {"two hits", claw, claw, 30, false, true},
        {"a gap before it", claw, {}, 30, false, false},
        {"two misses", claw, claw, 0, false, false},
        {"already held, after misses", claw, claw, 0, true, true},
    };
    for (const hug_case& c : cases) {
        SCOPED_TRACE(c.what);
        // At level 30 and class 10 the target is 10 + 10 + 30 = 50, above any roll. At level 0 and
        // class -127 it is at most 9 and mostly held at 1, which no roll is below.
        hero.armor_class = c.level == 0 ? -127 : 10;
        bool landed = false;
        // A first hug may fail by chance, so up to 20 seeds are tried and the loop stops at the
        // first success. A case that expects no hug has to fail on all of them.
        for (int seed = 1; seed <= 20 && !landed; ++seed) {
            monst* m = attacker({c.slot0, c.slot1, hug});
            m->exp_level = static_cast<std::uint8_t>(c.level);
            hero.ustuck = c.already_held ? m : nullptr;
            clear_calls();
            seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
            mon_attacks_hero(m);
            const std::vector<std::string> all = messages();
            // A first hug takes hold on a 1 in 2; a held hero is squeezed.
            landed = (!c.already_held && hero.ustuck == m)
                || std::any_of(all.begin(), all.end(), [](const std::string& s) {
                       return s.find("押しつぶされている．") != std::string::npos;
                   });
            // The hold is released before the monster that ustuck points to is removed.
            hero.ustuck = nullptr;
            level.monster_grid[m->x][m->y] = nullptr;
            m->x = 0;
            m->hit_points = 0;
        }
        EXPECT_EQ(landed, c.hug_lands);
    }
}

TEST_F(MonsterAttacks, HeroOnTheCeilingFallsBesideOrIsPulledBack)
{
    int piercer = -1;
    // The form is looked up by class and hiding flag instead of by name; the assertion below stops
    // the test if no species fits.
    for (int i = 0; i < species_count && piercer < 0; ++i)
        if (species_table[i].sp_class == S_piercer && (species_table[i].sp_flags1 & m1_hides))
            piercer = i;
    ASSERT_GE(piercer, 0);
    struct fall_case {
        const char* what;
        bool walled_in;         // stone all round but the monster's square
        bool sea_monster;       // a jellyfish in water, the hero above dry floor
        bool pulled_back;
        int hero_x;             // where he lands; 0 anywhere next to 40
    };
    const fall_case cases[] = {
        {"room to land", false, false, false, 0},
        {"only the monster's square", true, false, false, 41},
        {"a sea monster stays in its water", false, true, true, 40},
    };
    for (const fall_case& c : cases) {
        SCOPED_TRACE(c.what);
        room(30, 5, 50, 15, true);
        if (c.walled_in) {
            // Turns the nine squares around the hero to stone, then reopens his own and the one
            // east of him, so the monster's square is the only place left to land.
            fill(39, 9, 41, 11, STONE);
            fill(40, 10, 41, 10, ROOM);
        }
        hero.x = 40;
        hero.y = 10;
        hero.cur_form = piercer;
        hero_monst.data = &species_table[piercer];
        hero.state_bits |= state_hidden;
        monst* m = attacker({claw});
        // The falling piercer's 3d6 must not kill it: no kill is asked about.
        m->hit_points = 100;
        if (c.sea_monster) {
            level.levl[41][10].typ = WATER;
            // The species is changed only after the jackal has been placed, since attacker() can
            // make nothing else.
            assign_mon_species(m, species_named("クラゲ"));
        }
        clear_calls();
        EXPECT_EQ(mon_attacks_hero(m), 0);
        const std::vector<std::string> all = messages();
        auto told = [&](const char* text) {
            return std::any_of(all.begin(), all.end(),
                               [&](const std::string& s) { return s.find(text) != std::string::npos; });
        };
        EXPECT_EQ(hero.state_bits & state_hidden, 0u);
        EXPECT_TRUE(told("から落ちた！"));
        EXPECT_EQ(told("は引き戻された！"), c.pulled_back);
        if (c.hero_x != 0) {
            EXPECT_EQ(hero.x, c.hero_x);
        }
        // The larger of the two offsets is the distance in steps: 0 when he is pulled back,
        // otherwise exactly 1.
        EXPECT_EQ(std::max(std::abs(hero.x - 40), std::abs(hero.y - 10)), c.pulled_back ? 0 : 1);
        // When the hero falls beside, the monster takes his old square at 40, and with walls all
        // round the two simply change places. When he is pulled back, it stays at 41. The grid has
        // to agree with the monster's own position, and its other square must be empty.
        const int mx = c.pulled_back ? 41 : 40;
        EXPECT_EQ(m->x, mx);
        EXPECT_EQ(level.monster_grid[mx][10], m);
        EXPECT_EQ(level.monster_grid[c.pulled_back ? 40 : 41][10], nullptr);
        level.monster_grid[m->x][m->y] = nullptr;
        m->x = 0;
        m->hit_points = 0;
    }
}

TEST_F(MonsterAttacks, WildMissLeavesOnlySpells)
{
    game_flags.verbose = true;
    hero.props[prop_displaced].extrinsic = 1;
    monst* m = attacker({claw, claw});
    // It strikes at an empty square next to itself, not the hero's.
    m->believed_x = static_cast<std::int8_t>(hero.x + 1);
    m->believed_y = static_cast<std::int8_t>(hero.y + 1);
    clear_calls();
    EXPECT_EQ(mon_attacks_hero(m), 0);
    const std::vector<std::string> all = messages();
    // Both claws are wasted on the wrong square, yet the message must appear just once for the
    // turn.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& s) {
                  return s.find("幻影を攻撃し，はずした！") != std::string::npos;
              }), 1);
}

TEST_F(MonsterAttacks, SlotFormsByAttackerAndDefender)
{
    monst* m = attacker({});
    // Handed in as room for an altered attack, so that the shared species row can stay as it is.
    species_attack spare{};
    int outcomes[species_attack_count] = {};
    species& row = *m->data;
    struct form_case {
        const char* what;
        species_attack slot0, slot1;
        int slot, previous_outcome, seduce, cooldown, energy, energy_max;
        species_attack expected;
    };
    // A poor hero halves the drain, 2d6 to 1d3, and a rich one raises it by half, to 3d9. An
    // engulfer still cooling down falls back to a 1d6 blow, and only the fire one keeps its damage
    // type. The second touch changes its damage type only if the first one hit.
    const form_case cases[] = {
        {"own slot", claw, {}, 0, 0, 1, 0, 0, 0, claw},
        {"seducer without seduction claws", {AT_BITE, 35, 1, 1}, {}, 1, 0, 0, 0, 0, 0,
         {AT_CLAW, AD_PHYS, 1, 3}},
        {"seducer without seduction drains", {AT_BITE, 35, 1, 1}, {}, 2, 0, 0, 0, 0, 0,
         {AT_BITE, AD_DRAIN_LEVEL, 2, 6}},
        {"rider's second touch stuns", {AT_TOUCH, 33, 2, 4}, {AT_TOUCH, 33, 2, 4}, 1, 1, 1, 0, 0,
         0, {AT_TOUCH, 12, 2, 4}},
        {"rider's touch after a miss", {AT_TOUCH, 33, 2, 4}, {AT_TOUCH, 33, 2, 4}, 1, 0, 1, 0, 0,
         0, {AT_TOUCH, 33, 2, 4}},
        {"drain of a poor hero", {AT_TOUCH, 16, 2, 6}, {}, 0, 0, 1, 0, 10, 10, {AT_TOUCH, 16, 1, 3}},
        {"drain of a rich hero", {AT_TOUCH, 16, 2, 6}, {}, 0, 0, 1, 0, 100, 200,
         {AT_TOUCH, 16, 3, 9}},
        {"fire engulfer not ready touches", {AT_ENGULF, AD_FIRE, 3, 4}, {}, 0, 0, 1, 5, 0, 0,
         {AT_TOUCH, AD_FIRE, 1, 6}},
        {"plain engulfer not ready claws", {AT_ENGULF, 7, 3, 4}, {}, 0, 0, 1, 5, 0, 0,
         {AT_CLAW, AD_PHYS, 1, 6}},
    };
    for (const form_case& c : cases) {
        SCOPED_TRACE(c.what);
        row.sp_attacks[0] = c.slot0;
        row.sp_attacks[1] = c.slot1;
        row.sp_attacks[2] = {};
        system_options.seduce = c.seduce;
        m->ability_cooldown = c.cooldown;
        hero.energy = c.energy;
        hero.energy_max = c.energy_max;
        // Stores the result of the slot before the one asked for: slot 2 writes entry 1 and slot 1
        // writes entry 0. Slot 0 has none before it and also uses entry 0, which avoids an index
        // of -1.
        outcomes[c.slot - (c.slot > 0)] = c.previous_outcome;
        const species_attack* a = form_attack_at(m, &hero_monst, c.slot, outcomes, &spare);
        EXPECT_EQ(a->type, c.expected.type);
        EXPECT_EQ(a->damage_type, c.expected.damage_type);
        EXPECT_EQ(a->dice, c.expected.dice);
        EXPECT_EQ(a->sides, c.expected.sides);
        // The species' own row is never changed.
        EXPECT_EQ(row.sp_attacks[0].type, c.slot0.type);
        EXPECT_EQ(row.sp_attacks[0].damage_type, c.slot0.damage_type);
    }
    // The option is global, so it is left switched on for the tests that follow.
    system_options.seduce = 1;
}

} // namespace
