// The species rows against the game's facts: one validator walks every row
// and names the row and field of each fault; the rows given in full and the
// growth pairs are compared column by column; the working copy is refilled
// for every game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_rows.h"
#include "tests/support/species_listing.h"

namespace {

using faults = std::vector<std::string>;

// Gathers faults instead of stopping at the first, so one run shows the whole damage. validate
// builds one over a row array and hands it by reference to the check functions, which add to the
// same list. Because it holds only a pointer to the rows, the same checks run on the constant
// table and on deliberately broken copies.
struct row_checker {
    const species* rows;
    faults found;

    // Builds texts such as "row 7 sp_level: 107 outside 0..106". The broken-copy test searches for
    // these prefixes, so a change of wording here must be made there too.
    void fault(int i, const char* field, const std::string& what)
    {
        found.push_back("row " + std::to_string(i) + " " + field + ": " + what);
    }
    // Both bounds are inclusive. The value is widened to long, so a signed column such as an
    // armour class of -10 keeps its sign.
    void range(int i, const char* field, long value, long low, long high)
    {
        if (value < low || value > high)
            fault(i, field, std::to_string(value) + " outside " + std::to_string(low) + ".."
                                + std::to_string(high));
    }
};

// The gaps are 8, 9 and 17 to 253. Type 0 has to pass because empty slots carry it.
bool allowed_attack_type(int t)
{
    return (t >= 0 && t <= 7) || (t >= 10 && t <= 16) || t == 254 || t == 255;
}

// Rejects 9, 10, 43 to 239, 243 to 251, and anything above 253. As with attack types, 0 passes for
// the empty slots.
bool allowed_damage_type(int d)
{
    return (d >= 0 && d <= 8) || (d >= 11 && d <= 42) || (d >= 240 && d <= 242) || d == 252 || d == 253;
}

// All four fields must be zero. Type 0 and damage type 0 are valid on their own, so a slot such as
// {0, 0, 1, 4} counts as a real attack.
bool empty_slot(const species_attack& a)
{
    return a.type == 0 && a.damage_type == 0 && a.dice == 0 && a.sides == 0;
}

// Judges a row from its own columns, without looking at other rows or at the listing.
void check_columns(row_checker& c, int i)
{
    const species& r = c.rows[i];
    c.range(i, "sp_level", r.sp_level, 0, 106);
    c.range(i, "sp_speed", r.sp_speed, 0, 36);
    c.range(i, "sp_ac", r.sp_ac, -10, 10);
    c.range(i, "sp_mr", r.sp_mr, 0, 100);
    c.range(i, "sp_corpse_wt", r.sp_corpse_wt, 0, 4500);
    c.range(i, "sp_nutrition", r.sp_nutrition, 0, 1700);
    c.range(i, "sp_difficulty", r.sp_difficulty, 1, 57);
    c.range(i, "sp_color", r.sp_color, 0, 15);
    c.range(i, "sp_sound", r.sp_sound, 0, 39);
    // sp_gen packs flags beside the frequency, so it is masked before the range check; unmasked
    // flags would push the value past 5.
    c.range(i, "sp_gen frequency", r.sp_gen & gen_frequency, 0, 5);
    if (r.sp_sound == 14)
        c.fault(i, "sp_sound", "voice 14 is never used");
    // Sizes run from 0 to 4 and then jump to 7, so 5 and 6 are faults.
    if (r.sp_size > 4 && r.sp_size != 7)
        c.fault(i, "sp_size", std::to_string(r.sp_size));
    // Comparing two conditions catches both directions: row 281 without -128, and another row,
    // such as 280, that has it.
    if ((r.sp_align == -128) != (i == 281))
        c.fault(i, "sp_align", "-128 belongs to row 281 alone");
    if (r.sp_gen & 0xe108)
        c.fault(i, "sp_gen", "unused bits set");
    if (r.sp_flags2 & 0x8000)
        c.fault(i, "sp_flags2", "bit 0x8000 set");
    if (r.sp_flags3 & 0xf820)
        c.fault(i, "sp_flags3", "unused bits set");
    // Stays true once an empty slot has been seen, so used slots must sit together at the front.
    // Filling slot 2 behind an empty slot 1 is a fault even though its own values are valid.
    bool ended = false;
    for (const species_attack& a : r.sp_attacks) {
        if (!allowed_attack_type(a.type))
            c.fault(i, "sp_attacks", "attack type " + std::to_string(a.type));
        if (!allowed_damage_type(a.damage_type))
            c.fault(i, "sp_attacks", "damage type " + std::to_string(a.damage_type));
        if (ended && !empty_slot(a))
            c.fault(i, "sp_attacks", "a slot after an empty one is used");
        ended = ended || empty_slot(a);
    }
}

// Compares a row with the separately kept listing, then applies rules that hang on its position in
// the table. Inserting or moving a row therefore shows up here as a run of faults.
void check_listing_and_blocks(row_checker& c, int i)
{
    const species& r = c.rows[i];
    // The null test must come first, since strcmp may not be given a null pointer.
    if (!r.sp_name || std::strcmp(r.sp_name, species_listing[i].name) != 0)
        c.fault(i, "sp_name", "not the listed name");
    if (r.sp_class != species_listing[i].monster_class)
        c.fault(i, "sp_class", std::to_string(r.sp_class) + " instead of "
                                   + std::to_string(species_listing[i].monster_class));
    // -1 means the row lies outside the quest blocks and its voice is not checked here. Inside
    // them the index decides: 350 wants 31, 360 wants 32, 370 wants 33, while 376 is the exception
    // with 20.
    int voice = -1;
    if (i >= 342 && i <= 354)
        voice = 31;
    else if (i >= 355 && i <= 366)
        voice = 32;
    else if (i >= 367 && i <= 380)
        voice = i == 376 ? 20 : 33;
    if (voice >= 0 && r.sp_sound != voice)
        c.fault(i, "sp_sound", "the quest block wants voice " + std::to_string(voice));
    if (i == 376 && !(r.sp_flags2 & m2_always_hostile))
        c.fault(i, "sp_flags2", "the ninja is always hostile");
    if (i >= 355 && i <= 366 && !(r.sp_flags3 & m3_wants_artifact))
        c.fault(i, "sp_flags3", "a quest nemesis wants the quest artifact");
    // The list is exact: a missing flag on one of these six rows is a fault, and so is the flag on
    // a row outside them.
    const bool shifter = i == 222 || i == 223 || i == 224 || i == 266 || i == 298 || i == 323;
    if (((r.sp_flags2 & m2_shapeshifter) != 0) != shifter)
        c.fault(i, "sp_flags2", "shapeshifter");
}

// One required set of bits: word picks the flags column, and all of bits must be set in it. Other
// bits in that column are not judged.
struct flag_fact {
    int index;
    int word;                       // 1, 2 or 3
    std::uint32_t bits;
};

// Members the flag tables name by species.
constexpr flag_fact flag_facts[] = {
    {125, 1, m1_flies}, {28, 1, m1_flies}, {67, 1, m1_swims}, {105, 1, m1_amorphous},
    {228, 1, m1_passes_walls}, {153, 1, m1_passes_walls}, {283, 1, m1_passes_walls},
    {284, 1, m1_passes_walls}, {83, 1, m1_clings}, {327, 1, m1_needs_pick}, {94, 1, m1_conceals},
    {97, 1, m1_hides}, {98, 1, m1_hides}, {91, 1, m1_eats_metal}, {208, 1, m1_eats_metal},
    {228, 1, m1_eats_metal}, {226, 1, m1_unsolid}, {272, 2, m2_minion}, {269, 3, m3_keeps_close},
    {308, 3, m3_displaces}, {309, 3, m3_displaces}, {310, 3, m3_displaces},
    // The lycanthropes' two forms; the human forms are the human ones.
    {15, 2, m2_lycanthrope}, {21, 2, m2_lycanthrope}, {90, 2, m2_lycanthrope},
    {257, 2, m2_lycanthrope | m2_human}, {258, 2, m2_lycanthrope | m2_human},
    {259, 2, m2_lycanthrope | m2_human},
};

struct voice_fact {
    int index;
    int voice;
};

constexpr voice_fact voice_facts[] = {
    {81, 3}, {54, 6}, {127, 6}, {115, 8}, {116, 8}, {123, 10}, {284, 11}, {300, 12}, {83, 13},
    {175, 13}, {160, 15}, {244, 16}, {39, 17}, {62, 17}, {82, 19}, {121, 19}, {266, 19}, {268, 23},
    {282, 23}, {286, 26}, {288, 26}, {281, 29}, {291, 29}, {298, 29}, {270, 35}, {173, 37},
    {225, 37}, {227, 37}, {296, 37},
};

// Satisfied by one matching slot anywhere in the row. {15, 2, 29} wants damage 29 on an attack of
// type 2, while {208, -1, 24} takes damage 24 from whichever attack.
struct damage_fact {
    int index;
    int attack_type;                // -1 any
    int damage_type;
};

constexpr damage_fact damage_facts[] = {
    {208, -1, 24}, {221, 15, 25}, {97, -1, 26}, {114, -1, 26}, {275, -1, 27}, {213, -1, 28},
    {317, -1, 28}, {15, 2, 29}, {21, 2, 29}, {90, 2, 29}, {53, -1, 30}, {89, -1, 31},
    {47, 16, 32}, {204, -1, 34}, {286, -1, 35}, {288, -1, 35}, {118, -1, 36}, {308, -1, 37},
    {309, -1, 38}, {310, -1, 39}, {205, -1, 40}, {209, -1, 41}, {206, -1, 42}, {108, -1, 16},
    {116, -1, 17}, {155, -1, 19}, {62, -1, 20}, {229, -1, 21}, {207, -1, 23}, {357, -1, 242},
    {39, -1, 253}, {94, -1, 7}, {1, 6, 7}, {5, 6, 7},
};

// A negative type matches any attack type. Empty slots are skipped, because their zeros would
// otherwise count as a real attack of type 0 and damage type 0.
bool has_slot(const species& r, int type, int damage)
{
    for (const species_attack& a : r.sp_attacks)
        if (!empty_slot(a) && (type < 0 || a.type == type) && a.damage_type == damage)
            return true;
    return false;
}

// Checks that name particular species or compare two rows, which is why they run once per table
// and not once per row.
void check_stated_facts(row_checker& c)
{
    for (const flag_fact& f : flag_facts) {
        const species& r = c.rows[f.index];
        const std::uint32_t word = f.word == 1 ? r.sp_flags1 : f.word == 2 ? r.sp_flags2 : r.sp_flags3;
        // Comparing with the full mask demands all the bits together: row 257 with only the
        // lycanthrope bit still fails, because it must be human too.
        if ((word & f.bits) != f.bits)
            c.fault(f.index, f.word == 1 ? "sp_flags1" : f.word == 2 ? "sp_flags2" : "sp_flags3",
                    "a named member lacks its flag");
    }
    for (const voice_fact& v : voice_facts)
        if (c.rows[v.index].sp_sound != v.voice)
            c.fault(v.index, "sp_sound", "should be " + std::to_string(v.voice));
    for (const damage_fact& d : damage_facts)
        if (!has_slot(c.rows[d.index], d.attack_type, d.damage_type))
            c.fault(d.index, "sp_attacks", "no damage type " + std::to_string(d.damage_type));
    for (int i : {245, 247})
        if (!(c.rows[i].sp_gen & gen_no_corpse))
            c.fault(i, "sp_gen", "leaves no corpse");
    // The opposite case to rows 245 and 247: here the flag must be absent.
    if (c.rows[251].sp_gen & gen_no_corpse)
        c.fault(251, "sp_gen", "leaves a corpse");
    const species_attack& boom = c.rows[27].sp_attacks[0];
    if (boom.type != 14 || boom.dice != 4 || boom.sides != 6)
        c.fault(27, "sp_attacks", "explodes for 4d6 when killed");
    // Equal level or difficulty is allowed; only a drop is a fault. It is filed under the grown
    // row and sp_level even when the difficulty is what dropped.
    for (const listed_growth& g : species_growth_listing) {
        const species& young = c.rows[g.young];
        const species& grown = c.rows[g.grown];
        if (grown.sp_level < young.sp_level || grown.sp_difficulty < young.sp_difficulty)
            c.fault(g.grown, "sp_level", "weaker than its young form " + std::to_string(g.young));
    }
}

// The array must hold species_count + 1 entries, because the terminator behind the last row is
// read as well. An empty result means no fault was found.
faults validate(const species* rows)
{
    row_checker c{rows, {}};
    for (int i = 0; i < species_count; ++i) {
        check_columns(c, i);
        check_listing_and_blocks(c, i);
    }
    check_stated_facts(c);
    const species& end = rows[species_count];
    if (end.sp_name || end.sp_class || end.sp_level || end.sp_flags1 || end.sp_flags2)
        c.fault(species_count, "terminator", "not empty");
    return c.found;
}

std::string joined(const faults& f)
{
    std::string all;
    for (const std::string& s : f)
        all += s + "\n";
    return all;
}

TEST(SpeciesTable, EveryRowPassesTheValidator)
{
    const faults f = validate(species_rows);
    EXPECT_TRUE(f.empty()) << joined(f);
}

// The lambdas in the cases capture nothing, so they convert to this plain function pointer.
struct broken_field {
    const char* what;
    void (*breaks)(species*);
    const char* expected;
};

// Tests the validator itself: a check that stopped firing would leave the test above passing for
// the wrong reason.
TEST(SpeciesTable, ValidatorNamesRowAndFieldOfABrokenCopy)
{
    const broken_field cases[] = {
        {"level", [](species* r) { r[7].sp_level = 107; }, "row 7 sp_level"},
        {"attack type", [](species* r) { r[12].sp_attacks[0].type = 9; }, "row 12 sp_attacks: attack type 9"},
        {"gap in the slots", [](species* r) { r[12].sp_attacks[2] = {1, 0, 1, 4}; }, "row 12 sp_attacks: a slot after"},
        {"class", [](species* r) { r[300].sp_class = 55; }, "row 300 sp_class"},
        {"quest voice", [](species* r) { r[350].sp_sound = 20; }, "row 350 sp_sound"},
        {"unaligned", [](species* r) { r[280].sp_align = -128; }, "row 280 sp_align"},
        {"shapeshifter", [](species* r) { r[20].sp_flags2 |= m2_shapeshifter; }, "row 20 sp_flags2: shapeshifter"},
        {"corpse", [](species* r) { r[245].sp_gen &= ~gen_no_corpse; }, "row 245 sp_gen"},
        {"growth", [](species* r) { r[19].sp_level = 1; }, "row 19 sp_level: weaker"},
    };
    for (const broken_field& c : cases) {
        // The + 1 copies the terminator, which validate reads. A fresh copy for each case keeps
        // one breakage from showing up in the next.
        std::vector<species> copy(species_rows, species_rows + species_count + 1);
        c.breaks(copy.data());
        const std::string f = joined(validate(copy.data()));
        // Looks for the expected text among all the faults, since a single change may trip several
        // checks.
        EXPECT_NE(f.find(c.expected), std::string::npos) << c.what << ":\n" << f;
    }
}

TEST(SpeciesTable, GivenRowsMatchColumnByColumn)
{
    for (const given_species& g : species_given_rows) {
        const species& r = species_rows[g.index];
        const species& e = g.row;
        SCOPED_TRACE("row " + std::to_string(g.index));
        // Compares the characters, as the two tables need not share the same string pointer.
        EXPECT_STREQ(r.sp_name, e.sp_name);
        EXPECT_EQ(r.sp_class, e.sp_class);
        EXPECT_EQ(r.sp_level, e.sp_level);
        EXPECT_EQ(r.sp_speed, e.sp_speed);
        EXPECT_EQ(r.sp_ac, e.sp_ac);
        EXPECT_EQ(r.sp_mr, e.sp_mr);
        EXPECT_EQ(r.sp_align, e.sp_align);
        EXPECT_EQ(r.sp_gen, e.sp_gen);
        for (int s = 0; s < species_attack_count; ++s) {
            EXPECT_EQ(r.sp_attacks[s].type, e.sp_attacks[s].type) << "slot " << s;
            EXPECT_EQ(r.sp_attacks[s].damage_type, e.sp_attacks[s].damage_type) << "slot " << s;
            EXPECT_EQ(r.sp_attacks[s].dice, e.sp_attacks[s].dice) << "slot " << s;
            EXPECT_EQ(r.sp_attacks[s].sides, e.sp_attacks[s].sides) << "slot " << s;
        }
        EXPECT_EQ(r.sp_corpse_wt, e.sp_corpse_wt);
        EXPECT_EQ(r.sp_nutrition, e.sp_nutrition);
        EXPECT_EQ(r.sp_sound, e.sp_sound);
        EXPECT_EQ(r.sp_size, e.sp_size);
        EXPECT_EQ(r.sp_resists, e.sp_resists);
        EXPECT_EQ(r.sp_conveys, e.sp_conveys);
        EXPECT_EQ(r.sp_flags1, e.sp_flags1);
        EXPECT_EQ(r.sp_flags2, e.sp_flags2);
        EXPECT_EQ(r.sp_flags3, e.sp_flags3);
        EXPECT_EQ(r.sp_difficulty, e.sp_difficulty);
        EXPECT_EQ(r.sp_color, e.sp_color);
    }
}

// Order matters because the pairs are compared position by position. The count must agree as well,
// and a negative young index has to follow the last pair.
TEST(SpeciesTable, GrowthTableIsTheListedPairsInOrder)
{
    int n = 0;
    for (const listed_growth& g : species_growth_listing) {
        EXPECT_EQ(species_growth[n].young, g.young) << "pair " << n;
        EXPECT_EQ(species_growth[n].grown, g.grown) << "pair " << n;
        ++n;
    }
    EXPECT_EQ(n, species_growth_count);
    EXPECT_LT(species_growth[species_growth_count].young, 0);
}

TEST(SpeciesGrowth, FormsAndRelations)
{
    EXPECT_EQ(younger_form(76), 71);          // the orc captain's first young form
    EXPECT_EQ(grown_form(71), 76);
    // A species without a pair gives back its own index, not -1.
    EXPECT_EQ(grown_form(0), 0);              // in no pair
    EXPECT_EQ(younger_form(0), 0);
    // Related forms need not be neighbours: the chain is followed over several pairs, and the
    // argument order makes no difference.
    EXPECT_TRUE(species_grow_related(162, 165));   // gnome to gnome king through the lord
    EXPECT_TRUE(species_grow_related(165, 162));
    EXPECT_TRUE(species_grow_related(40, 40));
    EXPECT_FALSE(species_grow_related(162, 46));   // gnome and dwarf king
    // The role species grow from their quest guardians.
    EXPECT_TRUE(species_grow_related(367, 327));
    EXPECT_FALSE(species_grow_related(9, 18));     // different classes are never related
}

// These tests edit the global working table and may touch the vitals. Refilling both afterwards
// keeps the changes from reaching later tests.
struct NewGameSpecies : ::testing::Test {
    void TearDown() override
    {
        species_table_init();
        for (species_vitals_entry& v : species_vitals)
            v = {};
    }
};

TEST_F(NewGameSpecies, WorkingCopyStartsFromTheConstantRows)
{
    EXPECT_EQ(std::memcmp(species_table, species_rows, sizeof species_table), 0);
    species_table[342].sp_sound = 0;
    // The exclusive or flips the bit whatever its value, so the row surely differs from the
    // constant one before the refill.
    species_table[342].sp_flags2 ^= m2_always_peaceful;
    species_table_init();
    EXPECT_EQ(species_table[342].sp_sound, 31);
    EXPECT_EQ(species_table[342].sp_flags2, species_rows[342].sp_flags2);
}

// Exit tests match their pattern against standard error, so the panic text has to be sent there.
void print_to_stderr(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

TEST_F(NewGameSpecies, IndexOfARowAndPanicOutsideTheTable)
{
    EXPECT_EQ(monsndx(&species_table[0]), 0);
    EXPECT_EQ(monsndx(&species_table[380]), 380);
    // Starts from a complete port record and replaces only the printing function, so the panic
    // message reaches the matcher. EXPECT_EXIT runs its statement in a child process, which lets
    // the panic end that process without ending the test run.
    live_port = *get_safe_port_record(1);
    live_port.raw_print = print_to_stderr;
    // The terminator is no row, nor is a row of the constant table.
    EXPECT_EXIT(monsndx(&species_table[species_count]), ::testing::ExitedWithCode(EXIT_FAILURE),
                "monsndx - could not index monster \\(0x");
    EXPECT_EXIT(monsndx(&species_rows[3]), ::testing::ExitedWithCode(EXIT_FAILURE),
                "monsndx - could not index monster");
}

struct speed_case {
    int from, to;                   // species
    int points, expected;
};

// Points scale by new speed over old speed when the new species is slower: 24 points from speed 12
// to 1 give 24 * 1 / 12 = 2. A faster species leaves them alone, so 12 points stay 12 from speed 6
// to 12.
TEST_F(NewGameSpecies, AssigningASlowerSpeciesScalesMovementPoints)
{
    // 20 (speed 12) to 77 (speed 1); 8 (speed 6) to 20; 155 (speed 1) to 156
    // (speed 0) scales to 0; from speed 0 nothing is scaled.
    const speed_case cases[] = {
        {20, 77, 24, 2}, {8, 20, 12, 12}, {155, 156, 6, 0}, {156, 155, 6, 6}, {20, 77, 0, 0},
    };
    for (const speed_case& c : cases) {
        monst m{};
        m.data = &species_table[c.from];
        m.move_points = static_cast<std::int16_t>(c.points);
        assign_mon_species(&m, &species_table[c.to]);
        EXPECT_EQ(m.move_points, c.expected) << c.from << " to " << c.to;
        EXPECT_EQ(m.mnum, c.to);
        EXPECT_EQ(m.data, &species_table[c.to]);
    }
}

} // namespace
