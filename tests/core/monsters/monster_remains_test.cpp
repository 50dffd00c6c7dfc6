// What the dead leave: the corpse rule and its draws, the blast of a monster
// that explodes as it dies, the crumbling of liches, golem materials and
// names, the undead's living corpses, and the monster rows of corpses and
// eggs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/monsters/monster_kills.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_remains.h"
#include "core/monsters/species_names.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "tests/support/remains_fixture.h"

namespace {

// Checks what is left of monsters of chosen species by looking at the floor, the recorded blasts
// and the messages. leaves_corpse decides whether there are remains and carries out the blast or
// the crumbling as it decides; drop_monster_remains makes the objects without asking it;
// slay_monster runs the whole death. Random results are predicted by seeding the stream, drawing
// by hand and seeding again, so the order of draws inside these functions counts. Cases that drop
// objects on one square clear the floor in between, or their counts would add up.
class MonsterRemains : public remains_fixture {};

TEST_F(MonsterRemains, GasSporeBlowsUpAtItsSquareForFourDiceOfSixAndLeavesNoCorpse)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        blasts.clear();
        monst* spore = add_monster("包子ガス", 42, 9);
        seed_rng_stream_with(seed, rn2);
        // The prediction comes from the start of the stream, so these dice, 4 to 24 in total, must
        // be the first thing leaves_corpse draws.
        const int expected = rn_dice(4, 6);
        seed_rng_stream_with(seed, rn2);
        EXPECT_FALSE(leaves_corpse(spore, nullptr, false));
        ASSERT_EQ(blasts.size(), 1u) << "seed " << seed;
        const recorded_blast& b = blasts[0];
        EXPECT_EQ(b.x, 42);
        EXPECT_EQ(b.y, 9);
        EXPECT_EQ(b.damage, expected) << "seed " << seed;
        EXPECT_EQ(b.type, -1);
        EXPECT_EQ(b.source, 20);
        EXPECT_EQ(b.kind, 1);
        EXPECT_EQ(b.killer, "包子ガスの爆発で");
        EXPECT_EQ(current_killer.name[0], '\0') << "the killer text outlives the blast";
        clear_floor();
    }
    // Killed by the hero, it blows up once where it stood, and nothing of
    // it is left.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        blasts.clear();
        monst* spore = add_monster("包子ガス", 42, 9);
        seed_rng_stream_with(seed, rn2);
        slay_monster(spore);
        ASSERT_EQ(blasts.size(), 1u) << "seed " << seed;
        EXPECT_EQ(blasts[0].x, 42);
        EXPECT_EQ(blasts[0].y, 9);
        EXPECT_EQ(count_kind_at(KIND_CORPSE, 42, 9), 0) << "seed " << seed;
        clear_floor();
    }
}

TEST_F(MonsterRemains, LichCrumblesWithAMessageOnlyWhereTheHeroSees)
{
    struct lich_case {
        int x, y;
        bool message;
    };
    // 20, 3 lies in the rock outside the room, out of sight.
    for (const lich_case& c : {lich_case{41, 10, true}, lich_case{20, 3, false}}) {
        clear_calls();
        monst* lich = add_monster("リッチ", c.x, c.y);
        EXPECT_FALSE(leaves_corpse(lich, nullptr, false));
        EXPECT_EQ(any_message_is(std::string(mname_def_cap(lich)) + "の体は粉々になった．"), c.message)
            << c.x;
        // The count catches a message in any other wording too: the unseen lich must crumble in
        // silence.
        EXPECT_EQ(messages().size(), c.message ? 1u : 0u);
    }
}

TEST_F(MonsterRemains, GolemsLeaveTheirMaterialsACorpseOrNothing)
{
    struct golem_case {
        const char* name;
        int corpses;        // of the golem's own row
        bool leaves_other;  // something else is left
    };
    for (const golem_case& c : {golem_case{"藁のゴーレム", 0, false}, golem_case{"紐のゴーレム", 0, false},
                                golem_case{"肉のゴーレム", 1, false}, golem_case{"紙のゴーレム", 0, true}}) {
        monst* golem = add_monster(c.name, 43, 11);
        // True even for the straw and string golems, which end up leaving nothing: the choice of
        // material is made later, in drop_monster_remains.
        ASSERT_TRUE(leaves_corpse(golem, nullptr, false)) << c.name;
        drop_monster_remains(golem, 0);
        int corpses = 0, others = 0;
        for (const obj* o : floor_at(43, 11)) {
            // Reads the golem after its remains are dropped, so drop_monster_remains must not free
            // it. A corpse of another species counts as something else.
            if (o->otyp == KIND_CORPSE && o->species == golem->mnum)
                ++corpses;
            else
                ++others;
        }
        EXPECT_EQ(corpses, c.corpses) << c.name;
        EXPECT_EQ(others > 0, c.leaves_other) << c.name;
        clear_floor();
    }
}

TEST_F(MonsterRemains, NamedPaperGolemLeavesOneToFourUnnamedScrollsAndAStoneGolemANamedStatue)
{
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        monst* golem = add_monster("紙のゴーレム", 44, 12);
        set_mon_given_name(golem, "ぺらぺら");
        seed_rng_stream_with(seed, rn2);
        const int expected = rn_1_to(4);
        seed_rng_stream_with(seed, rn2);
        drop_monster_remains(golem, 0);
        int scrolls = 0;
        for (const obj* o : floor_at(44, 12)) {
            ASSERT_EQ(o->otyp, KIND_BLANK_SCROLL);
            scrolls += o->quan;
            EXPECT_STREQ(obj_given_name(o), "") << "seed " << seed;
        }
        EXPECT_EQ(scrolls, expected) << "seed " << seed;
        counts.insert(scrolls);
        clear_floor();
    }
    // Forty seeds must reach each of the four counts; otherwise the range of the draw would be
    // only partly tested.
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4}));

    monst* stone = add_monster("岩のゴーレム", 44, 12);
    set_mon_given_name(stone, "ぺらぺら");
    const obj* statue = drop_monster_remains(stone, 0);
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->otyp, KIND_STATUE);
    EXPECT_STREQ(obj_given_name(statue), "ぺらぺら");
}

TEST_F(MonsterRemains, EveryKindThatLeavesItsOwnCorpseHasItBuriedWhenAsked)
{
    // A buried corpse is left as it went into the ground: it is not named
    // after the monster, as a corpse left on the floor is.
    for (const char* name : {"ジャッカル", "白ユニコーン", "ロングワーム", "灰色ドラゴン"}) {
        for (int flags : {0, remains_bury}) {
            monst* m = add_monster(name, 44, 12);
            set_mon_given_name(m, "ぽち");
            const obj* corpse = drop_monster_remains(m, flags);
            if (flags) {
                // With remains_bury no object need come back; the name is checked only when one
                // does.
                if (corpse) {
                    EXPECT_STREQ(obj_given_name(corpse), "") << name;
                }
            } else {
                ASSERT_NE(corpse, nullptr) << name;
                EXPECT_EQ(corpse->otyp, KIND_CORPSE) << name;
                EXPECT_STREQ(obj_given_name(corpse), "ぽち") << name;
            }
            clear_floor();
        }
    }
}

TEST_F(MonsterRemains, CorpseOddsFollowSizeFrequencyAndCloning)
{
    struct odds_case {
        const char* name;
        bool cloned;
        int modulus;        // a corpse when rn2(modulus) is 0; 0 always, without a draw
    };
    // The rows fit a base of 2, plus 1 for size 0 and 1 for a low frequency: the giant ant gives 2
    // + 1 = 3, the fire ant 2 + 1 + 1 = 4 and the cloned minotaur 2 + 1 = 3. The uncloned minotaur
    // and the last row skip the draw.
    const odds_case cases[] = {
        {"火蟻", false, 4},          // size 0, frequency 1
        {"巨大蟻", false, 3},        // size 0, frequency 3
        {"ジャッカル", false, 2},
        {"ミノタウロス", false, 0},  // large
        {"ミノタウロス", true, 3},   // a large clone draws like any small rare one
        {"考古学者", false, 0},
    };
    for (const odds_case& c : cases) {
        monst* m = add_monster(c.name, 45, 8);
        if (c.cloned)
            m->status1 |= ms1_cloned;
        int corpses = 0;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            seed_rng_stream_with(seed, rn2);
            // A modulus of 0 short-circuits, so the prediction makes no draw for kinds that always
            // leave a corpse.
            const bool expected = c.modulus == 0 || rn2(c.modulus) == 0;
            // For kinds with a modulus this is the second value of the stream; meeting it again
            // after the call shows that exactly one draw was made.
            const int next_if_drawn = rn2(1 << 30);
            seed_rng_stream_with(seed, rn2);
            const bool left = leaves_corpse(m, nullptr, false);
            EXPECT_EQ(left, expected) << c.name << " seed " << seed;
            if (c.modulus == 0) {
                seed_rng_stream_with(seed, rn2);
                const int untouched = rn2(1 << 30);
                seed_rng_stream_with(seed, rn2);
                leaves_corpse(m, nullptr, false);
                EXPECT_EQ(rn2(1 << 30), untouched) << c.name << " drew";
            } else {
                EXPECT_EQ(rn2(1 << 30), next_if_drawn) << c.name << " seed " << seed;
            }
            corpses += left;
        }
        EXPECT_GT(corpses, 0) << c.name;
    }
}

TEST_F(MonsterRemains, ZombieLeavesItsLivingKindsCorpseAgedEvenWhereThatKindHasNone)
{
    const int kobold = species_by_name("コボルド");
    // Both rows are barred from leaving corpses, the living kind's and the zombie's own, and
    // neither flag may stop this corpse.
    species_vitals[kobold].vital_flags |= vital_no_corpse;
    species_vitals[species_by_name("コボルドのゾンビ")].vital_flags |= vital_no_corpse;
    monst* zombie = add_monster("コボルドのゾンビ", 46, 9);
    const obj* corpse = drop_monster_remains(zombie, 0);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->otyp, KIND_CORPSE);
    EXPECT_EQ(corpse->species, kobold);
    // age is compared as a turn number, so a corpse made at turn 500 as if 100 turns old would
    // hold 400.
    EXPECT_EQ(corpse->age, monster_turn_counter - 100);
}

TEST_F(MonsterRemains, CorpseAndEggRows)
{
    struct row_case {
        // One table serves both functions because their signatures agree, but the flag means
        // different things: for base_kind_of_species it decides whether the acolyte becomes the
        // priest's role or a plain human; for laid_egg_species true takes chance out of the
        // result.
        int (*op)(int, bool);
        const char* from;
        bool flag;
        int to;
    };
    // Role rows by number: the priest's role shares its name with the
    // temple priest.
    const row_case cases[] = {
        {base_kind_of_species, "侍者", true, PM_PRIEST},
        {base_kind_of_species, "侍者", false, PM_HUMAN},
        {base_kind_of_species, "忍者", true, PM_HUMAN},
        {base_kind_of_species, "ネアンデルタール人", true, PM_CAVEMAN},
        {base_kind_of_species, "エルフの王", true, PM_ELF},
        {base_kind_of_species, "ジャッカル", true, species_by_name("ジャッカル")},
        {laid_egg_species, "女王蜂", true, PM_KILLER_BEE},
        {laid_egg_species, "羽のあるガーゴイル", true, PM_GARGOYLE},
        {laid_egg_species, "ジャッカル", true, species_by_name("ジャッカル")},
    };
    for (const row_case& c : cases) {
        const int from = species_by_name(c.from);
        // An unknown name would show as a negative number, which base_kind_of_species hands
        // straight back, so a misspelt row stops here.
        ASSERT_GE(from, 0) << c.from;
        EXPECT_EQ(c.op(from, c.flag), c.to) << c.from << " " << c.flag;
    }
    // Numbers outside the table, one below the first row and one past the last, come back
    // unchanged.
    EXPECT_EQ(base_kind_of_species(-1, true), -1);
    EXPECT_EQ(base_kind_of_species(species_count, false), species_count);
    EXPECT_EQ(undead_corpse_species(species_by_name("吸血鬼の貴族")), PM_HUMAN);

    // Unforced, a queen lays her own kind 1 time in 77.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        seed_rng_stream_with(seed, rn2);
        const bool own = rn2(77) == 0;
        seed_rng_stream_with(seed, rn2);
        // Only a draw of 0 among the 77 values gives the queen's own row; the others give the
        // killer bee, as forcing does.
        EXPECT_EQ(laid_egg_species(PM_QUEEN_BEE, false), own ? PM_QUEEN_BEE : PM_KILLER_BEE)
            << "seed " << seed;
    }
}

} // namespace
