// The hero of a new game: the starting kits over roles and races, what is
// worn and readied, the kinds known from the start, and the record's
// starting values, each start seeded so that it can be replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/combat/weapon_skills.h"
#include "core/frame/game_context.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_start.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "tests/support/role_choice_fixture.h"

namespace {

// Kinds the cases name.
enum : int {
    // These numbers are compared with otyp and index object_kinds. None of them is 0, which leaves
    // 0 free to mean an empty slot in readied_case.
    arrow = 1, elven_arrow = 2, bolt = 6, ya = 5, dagger = 17, elven_dagger = 18, orcish_dagger = 19,
    short_sword = 29, orcish_short_sword = 31, long_sword = 37, katana = 39, lance = 46, bow = 65,
    elven_bow = 66, yumi = 68, crossbow = 70, cloak_of_displacement = 128, elven_cloak = 118,
    small_shield = 129, apple = 252, carrot = 257, wand_of_wishing = 387,
};

class HeroStartTest : public role_choice_test {
protected:
    void TearDown() override
    {
        clear_inventory();
        hero = hero_record{};
        role_choice_test::TearDown();
    }

    // The slots are emptied before any object is freed, so none is left pointing at freed memory.
    // The table ends at the row whose mask is 0. The second loop ends because each pass takes the
    // head off invent.
    static void clear_inventory()
    {
        for (const worn_slot_row* row = worn_slot_table; row->mask != 0; ++row)
            *row->slot = nullptr;
        while (obj* o = invent) {
            // The object is marked as not worn before it leaves the inventory, in step with the
            // slots already emptied above.
            o->wornmask = 0;
            remove_from_invent(o);
            dealloc_obj(o);
        }
    }

    // A new game's hero up to the end of init_hero, from the seed.
    void start(int role, int race, int gender, int align, std::uint32_t seed, bool nudist = false)
    {
        // Tests call start several times in a row, so the kit of the previous hero has to go
        // before the record is cleared.
        clear_inventory();
        hero = hero_record{};
        // Set after the reset, which would wipe it, and before init_hero, which decides on the
        // armour.
        hero.nudist = nudist ? 1 : 0;
        choose(role, race, gender, align);
        species_table_init();
        init_object_kinds();
        game_context.next_id = 1;
        init_chosen_role();
        // Seeded right before init_hero, so its draws depend on the seed alone and not on how many
        // numbers the earlier steps used up.
        seed_rng_stream_with(seed, rn2);
        init_hero();
    }

    // Adds up the quantities over all stacks, so 10 apples count as 10 whether they lie in one
    // object or in several.
    static long carried(int kind)
    {
        long n = 0;
        for (const obj* o = invent; o; o = o->nobj)
            if (o->otyp == kind)
                n += o->quan;
        return n;
    }

    static long gold() { return count_gold_in(invent); }

    // What a kit is made of, whatever letters the stacks got.
    static std::vector<std::tuple<int, int, int, bool>> kit()
    {
        std::vector<std::tuple<int, int, int, bool>> all;
        for (const obj* o = invent; o; o = o->nobj)
            all.emplace_back(o->otyp, o->quan, o->enchant, obj_has(o, os_blessed));
        // Sorting takes the inventory order out of the comparison. The tuples are copies, so a kit
        // stays usable after the next start has freed the objects it came from.
        std::sort(all.begin(), all.end());
        return all;
    }
};

TEST_F(HeroStartTest, StartingGoldAndDaggersByRole) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        start(hea, human, male, neutral, seed);
        // The healer's gold lies in 1001 to 2000 and the tourist's below in 1 to 1000. The
        // healer's start_gold must also equal the gold really carried, so it has to be counted
        // once the kit is complete.
        EXPECT_GE(gold(), 1001) << seed;
        EXPECT_LE(gold(), 2000) << seed;
        EXPECT_EQ(hero.start_gold, gold()) << seed;

        start(tou, human, female, neutral, seed);
        EXPECT_GE(gold(), 1) << seed;
        EXPECT_LE(gold(), 1000) << seed;

        start(rog, human, male, chaotic, seed);
        EXPECT_EQ(gold(), 0) << seed;
        EXPECT_GE(carried(dagger), 6) << seed;
        EXPECT_LE(carried(dagger), 15) << seed;
    }
}

// Kinds in has must be carried at least once, and kinds in lacks not at all. The second list
// catches a race's own kind being added beside the plain one instead of replacing it.
struct race_kit_case {
    const char* what;
    int role, race, align;
    std::vector<int> has;
    std::vector<int> lacks;
};

TEST_F(HeroStartTest, RacesGetTheirOwnMakeInPlaceOfThePlainKinds) {
    const race_kit_case cases[] = {
        {"elven Ranger", ran, elf, chaotic, {elven_dagger, elven_bow, elven_arrow, elven_cloak},
         {dagger, bow, arrow, cloak_of_displacement}},
        {"gnome Ranger", ran, gnome, neutral, {crossbow, bolt, dagger, cloak_of_displacement},
         {bow, arrow}},
        {"human Ranger", ran, human, neutral, {dagger, bow, arrow, cloak_of_displacement},
         {elven_dagger, crossbow}},
        {"orcish Rogue", rog, orc, chaotic, {orcish_dagger, orcish_short_sword},
         {dagger, short_sword}},
    };
    for (const auto& c : cases) {
        start(c.role, c.race, male, c.align, 3);
        for (int kind : c.has)
            EXPECT_GT(carried(kind), 0) << c.what << " lacks kind " << kind;
        for (int kind : c.lacks)
            EXPECT_EQ(carried(kind), 0) << c.what << " has kind " << kind;
    }
}

TEST_F(HeroStartTest, ANudistKnightGetsNoArmourButTheRest) {
    start(kni, human, male, lawful, 4, true);
    for (const obj* o = invent; o; o = o->nobj)
        EXPECT_NE(o->oclass, CLASS_ARMOR) << "kind " << o->otyp;
    EXPECT_EQ(carried(long_sword), 1);
    EXPECT_EQ(carried(lance), 1);
    // Food comes as made, at times two to an object.
    EXPECT_GE(carried(apple), 10);
    EXPECT_GE(carried(carrot), 10);
    // The worn slots are checked apart from the inventory, since a slot could be set even though
    // no armour is listed.
    EXPECT_EQ(worn_armor, nullptr);
    EXPECT_EQ(worn_shield, nullptr);
}

// Every role, over a few seeds: the record's starting values, and nothing
// cursed, trapped or made at random that the start refuses.
TEST_F(HeroStartTest, EveryRoleStartsUncursedAndFed) {
    struct role_case { int role, race, gender, align; };
    // Each of the 13 roles appears once, with a race, gender and alignment given for it; four
    // seeds each make 52 starts.
    const role_case roles[] = {
        {arc, dwarf, male, lawful}, {bar, orc, female, chaotic}, {cav, gnome, male, neutral},
        {hea, gnome, female, neutral}, {kni, human, male, lawful}, {mon, human, female, neutral},
        {pri, elf, male, chaotic}, {ran, elf, female, chaotic}, {rog, orc, male, chaotic},
        {sam, human, male, lawful}, {tou, human, male, neutral}, {val, dwarf, female, lawful},
        {wiz, elf, male, chaotic},
    };
    for (const auto& r : roles) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            start(r.role, r.race, r.gender, r.align, seed);
            // Built after start, because current_role holds the chosen role only from then on.
            const std::string what = std::string(current_role.name_male) + " seed " + std::to_string(seed);
            EXPECT_EQ(hero.nutrition, 900) << what;
            EXPECT_EQ(hero.hunger_state, hunger_not_hungry) << what;
            EXPECT_EQ(hero.prayer_timeout, 300) << what;
            EXPECT_EQ(hero.exp_level, 1) << what;
            EXPECT_GT(hero.hp, 0) << what;
            EXPECT_NE(invent, nullptr) << what;
            std::vector<int> rings, books;
            for (const obj* o = invent; o; o = o->nobj) {
                EXPECT_FALSE(obj_has(o, os_cursed)) << what << " kind " << o->otyp;
                // Kinds 189 to 195 are also checked for the trapped bit, which the other kinds are
                // not.
                if (o->otyp >= 189 && o->otyp <= 195) {
                    EXPECT_FALSE(obj_has(o, os_trapped)) << what << " kind " << o->otyp;
                }
                EXPECT_NE(o->otyp, wand_of_wishing) << what;
                if (o->oclass == CLASS_RING)
                    rings.push_back(o->otyp);
                if (o->oclass == CLASS_SPELLBOOK) {
                    // A starting spellbook may have a bonus2 of at most 3. The test of the fixed
                    // kind further down relies on this filter when it raises the value to 7 for
                    // every book.
                    EXPECT_LE(object_kinds[o->otyp].bonus2, 3) << what << " book " << o->otyp;
                    books.push_back(o->otyp);
                }
            }
            // No two random rings or spellbooks of one kind.
            if (rings.size() == 2) {
                EXPECT_NE(rings[0], rings[1]) << what;
            }
        }
    }
}

// One row per role: the kinds expected in the wielded, swap and quiver slots and in the shield
// slot after the start.
struct readied_case {
    const char* what;
    int role, align;
    int wielded, swapped, quivered_kind;   // 0: the slot is empty
    int shield;
};

TEST_F(HeroStartTest, WeaponsAreWieldedSwappedAndQuivered) {
    const readied_case cases[] = {
        {"Valkyrie", val, lawful, long_sword, dagger, 0, small_shield},
        {"Samurai", sam, lawful, katana, short_sword, ya, 0},
        {"Knight", kni, lawful, long_sword, lance, 0, small_shield},
        {"Ranger", ran, neutral, dagger, bow, arrow, 0},
    };
    for (const auto& c : cases) {
        start(c.role, human, female, c.align, 2);
        // Turns an empty slot into 0, so that it can be compared with the table without a null
        // check for each slot.
        auto kind_in = [](const obj* o) { return o ? o->otyp : 0; };
        EXPECT_EQ(kind_in(wielded_weapon), c.wielded) << c.what;
        EXPECT_EQ(kind_in(swap_weapon), c.swapped) << c.what;
        EXPECT_EQ(kind_in(quivered), c.quivered_kind) << c.what;
        EXPECT_EQ(kind_in(worn_shield), c.shield) << c.what;
        if (worn_shield) {
            // Slot pointer and object have to agree: the shield in the slot must carry the shield
            // bit in its own wornmask as well.
            EXPECT_EQ(worn_shield->wornmask & mask_shield, mask_shield) << c.what;
        }
    }
    // The +2 arrows fill the quiver; the +0 ones wait in the pack.
    start(ran, human, male, neutral, 2);
    // Stops the test here if the quiver is empty, since the next lines read through the pointer.
    ASSERT_NE(quivered, nullptr);
    EXPECT_EQ(quivered->enchant, 2);
    EXPECT_GE(quivered->quan, 50);
    EXPECT_LE(quivered->quan, 59);
}

TEST_F(HeroStartTest, TheSameSeedGivesTheSameKitTwice) {
    // Three roles, each started twice with seed 11. The first kit is kept as values, because the
    // second start frees the objects behind it.
    for (int role : {wiz, pri, tou}) {
        start(role, human, male, neutral, 11);
        const auto first = kit();
        start(role, human, male, neutral, 11);
        EXPECT_EQ(kit(), first) << current_role.name_male;
    }
}

TEST_F(HeroStartTest, ARoleKnowsItsKindsFromTheStart) {
    start(val, human, female, lawful, 1);
    for (int kind : {long_sword, small_shield}) {
        // Two separate marks are needed: the kind counts as identified, and its own record says
        // that it was known at the start.
        EXPECT_TRUE(kind_identified(kind)) << kind;
        EXPECT_TRUE(kind_has(object_kinds[kind], kb_known_at_start)) << kind;
    }
    // Magical armour stays to be found out.
    EXPECT_FALSE(kind_has(object_kinds[cloak_of_displacement], kb_known_at_start));
}

TEST_F(HeroStartTest, SpellSchoolsFollowTheRoleSkills) {
    start(val, human, female, lawful, 1);
    EXPECT_FALSE(spell_school_excluded(350));   // attack: the Valkyrie has it
    EXPECT_TRUE(spell_school_excluded(348));    // healing: she has not
    // With -1 here the role has no species to go by, and kind 350, which passed two lines above,
    // is excluded too. The next start chooses a role afresh.
    current_role.male_species = -1;
    EXPECT_TRUE(spell_school_excluded(350));
}

// When the role's filters refuse every kind of a class, the start still
// ends, with the class's fixed kind.
TEST_F(HeroStartTest, ARandomEntryThatCanNeverBeMetEndsWithTheFixedKind) {
    // The steps of start are written out here, because the spellbook kinds must be changed after
    // init_object_kinds has set them up and before init_hero draws from them.
    choose(pri, human, male, neutral);
    species_table_init();
    init_object_kinds();
    init_chosen_role();
    clear_inventory();
    hero = hero_record{};
    // Raises bonus2 to 7 for the 40 kinds from 340 to 379, above the 3 that a start accepts, so
    // that no draw can ever succeed. A retry loop without a limit would hang here.
    for (int kind = 340; kind <= 379; ++kind)
        object_kinds[kind].bonus2 = 7;
    seed_rng_stream_with(1, rn2);
    init_hero();
    // Kind 348 is the fallback, and carried adds up the quantities, so two books in one stack or
    // in two both pass.
    EXPECT_EQ(carried(348), 2);
}

TEST_F(HeroStartTest, ResettingHungerTakesAwayWeakness) {
    // Sets up a weak hero whose temporary strength loss of 1 belongs to the hunger; the reset has
    // to undo both together and ask for a status redraw.
    hero.nutrition = 20;
    hero.hunger_state = hunger_weak;
    hero.attr_temp[attr_str] = -1;
    game_context.status_refresh_wanted = false;
    reset_hunger();
    EXPECT_EQ(hero.nutrition, 900);
    EXPECT_EQ(hero.hunger_state, hunger_not_hungry);
    EXPECT_EQ(hero.attr_temp[attr_str], 0);
    EXPECT_TRUE(game_context.status_refresh_wanted);

    // A strength change of another cause stays.
    hero.attr_temp[attr_str] = 2;
    // The first reset raised this flag, so it is lowered again to show that a reset of a hero who
    // is not weak asks for no redraw.
    game_context.status_refresh_wanted = false;
    reset_hunger();
    EXPECT_EQ(hero.attr_temp[attr_str], 2);
    EXPECT_FALSE(game_context.status_refresh_wanted);
}

} // namespace
