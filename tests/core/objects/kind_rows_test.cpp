// The validator of the constant object-kind rows: every rule and every
// kind-specific value the game relies on, each failure naming its row and
// field. It runs over the real rows and over copies with one field broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/objects/object_kind_rows.h"
#include "core/objects/objects.h"

namespace {

using rows_t = std::vector<kind_row>;

// Collects broken rules instead of stopping at the first, so one run shows everything wrong with
// the rows. An empty list is what counts as a pass.
struct failures {
    std::vector<std::string> list;
    // Row -1 stands for a fault of the table as a whole, such as a wrong row count.
    void add(int row, const char* field, const std::string& why)
    {
        // The tests search for the start of this text: add(150, "prob", "class sums to 5") gives
        // "row 150 prob: class sums to 5", which the case expecting "row 150 prob" finds. A change
        // of format here must be made in those strings as well.
        list.push_back("row " + std::to_string(row) + " " + field + ": " + why);
    }
};

// The material is packed into kind_bits beside the flags. The mask is applied before the shift, so
// it must cover the bits where they lie in the word, not at bit 0.
int material_of(const kind_row& r)
{
    return static_cast<int>((r.kind_bits & kb_material_mask) >> kb_material_shift);
}
// Unpacked the same way as the material. A row with these bits cleared yields 0, which is below
// DIR_NONE and so fails the rule for wands and spellbooks.
int direction_of(const kind_row& r)
{
    return static_cast<int>((r.kind_bits & kb_direction_mask) >> kb_direction_shift);
}
// True if at least one bit of the argument is set, so it answers a clear question only for a
// single flag.
bool has(const kind_row& r, std::uint32_t bit) { return (r.kind_bits & bit) != 0; }

// Both low and high belong to the class.
struct class_span {
    int object_class, low, high;
};
// The spans follow one another from 0 to 452 without gap or overlap, so each row has its class
// checked once and its probability counted in one sum. Inserting a row means moving every later
// bound here, and the row numbers written elsewhere in this test.
constexpr class_span class_spans[] = {
    {CLASS_STRANGE, 0, 0},      {CLASS_WEAPON, 1, 70},     {CLASS_ARMOR, 71, 149},
    {CLASS_RING, 150, 177},     {CLASS_AMULET, 178, 188},  {CLASS_TOOL, 189, 238},
    {CLASS_FOOD, 239, 271},     {CLASS_POTION, 272, 297},  {CLASS_SCROLL, 298, 339},
    {CLASS_SPELLBOOK, 340, 382}, {CLASS_WAND, 383, 409},   {CLASS_COIN, 410, 410},
    {CLASS_GEM, 411, 446},      {CLASS_ROCK, 447, 448},    {CLASS_BALL, 449, 449},
    {CLASS_CHAIN, 450, 450},    {CLASS_VENOM, 451, 452},
};

// A value of one field that another part of the game states for a kind.
enum class field { prob, weight, cost, skill, property, material, nutrition, delay };
// The value must hold for each row from low to high, both included; a single kind has the two
// equal. The why text ends up in the failure message.
struct stated_value {
    int low, high;
    field which;
    int value;
    const char* why;
};
const char* field_name(field f)
{
    // Indexed by the enumerator's value, so the order must match the enum: field::cost is 2 and
    // picks "cost". A new enumerator needs its name at the same position.
    static const char* const names[] = {"prob", "weight", "cost", "skill", "property", "material",
                                        "nutrition", "delay"};
    return names[static_cast<int>(f)];
}
// Brings plain members and the packed material to one int, so that stated_values can treat them
// alike.
int field_value(const kind_row& r, field f)
{
    switch (f) {
    case field::prob: return r.prob;
    case field::weight: return r.weight;
    case field::cost: return r.cost;
    case field::skill: return r.skill;
    case field::property: return r.property;
    case field::material: return material_of(r);
    case field::nutrition: return r.nutrition;
    case field::delay: return r.delay;
    }
    // Reached only by a value that is no enumerator. Without a default label, a compiler that
    // warns about unhandled enumerators can point out a missing case.
    return 0;
}

// Rows are given by bare index, and a range may mix with single entries: rows 199 and 200 share a
// weight of 2 but have costs of 10 and 20 in entries of their own.
const stated_value stated_values[] = {
    {0, 0, field::prob, 0, "spread at start"},
    {150, 177, field::prob, 0, "rings are spread at start"},
    {82, 99, field::prob, 0, "dragon scales are never random"},
    {199, 199, field::cost, 10, "burns 200 turns"},
    {200, 200, field::cost, 20, "burns 400 turns"},
    {199, 200, field::weight, 2, "added per candle to the candelabrum"},
    {199, 200, field::material, MAT_WAX, "candles do not burn as items"},
    {237, 237, field::weight, 10, "candelabrum"},
    {240, 240, field::weight, 0, "a corpse weighs its species"},
    {240, 240, field::prob, 0, "corpses are made by deaths"},
    {246, 249, field::weight, 20, "a new glob"},
    {410, 410, field::weight, 1, "coins"},
    {443, 443, field::weight, 500, "loadstone"},
    {446, 446, field::prob, 100, "rock"},
    {446, 446, field::weight, 10, "rock"},
    {447, 447, field::weight, 6000, "boulder"},
    {448, 448, field::prob, 900, "statue"},
    {448, 448, field::weight, 2500, "statue"},
    {449, 449, field::weight, 480, "iron ball"},
    {450, 450, field::weight, 120, "chain"},
    {194, 194, field::weight, 15, "bag of holding"},
    {241, 241, field::nutrition, 80, "laying an egg costs its nutrition"},
    {234, 234, field::skill, 4, "the pick-axe skill"},
    {236, 236, field::skill, 28, "the unicorn-horn skill"},
    {17, 17, field::skill, 1, "dagger skill"},
    {23, 23, field::skill, 2, "knife skill"},
    {27, 27, field::skill, 3, "axe skill"},
    {29, 29, field::skill, 5, "short-sword skill"},
    {35, 35, field::skill, 6, "broadsword skill"},
    {37, 37, field::skill, 7, "long-sword skill"},
    {38, 38, field::skill, 8, "two-handed sword skill"},
    {33, 33, field::skill, 9, "scimitar skill"},
    {59, 59, field::skill, 11, "club skill"},
    {56, 56, field::skill, 12, "mace skill"},
    {57, 57, field::skill, 13, "morning-star skill"},
    {63, 63, field::skill, 14, "flail skill"},
    {61, 61, field::skill, 16, "quarterstaff skill"},
    {10, 10, field::skill, 18, "spear skill"},
    {16, 16, field::skill, 19, "trident skill"},
    {46, 46, field::skill, 20, "lance skill"},
    {65, 65, field::skill, 21, "bow skill"},
    {69, 69, field::skill, 22, "sling skill"},
    {70, 70, field::skill, 23, "crossbow skill"},
    {7, 7, field::skill, -24, "darts"},
    {8, 8, field::skill, -25, "shuriken"},
    {9, 9, field::skill, -26, "boomerang"},
    {1, 5, field::skill, -21, "arrows"},
    {6, 6, field::skill, -23, "bolts"},
    {189, 190, field::material, MAT_WOOD, "boxes are no seat of cloth"},
    {205, 205, field::material, MAT_GLASS, "a mirror breaks"},
    {81, 81, field::property, 30, "telepathy"},
    {123, 123, field::property, 6, "the smock's poison resistance"},
    {126, 126, field::property, 39, "invisibility"},
    {128, 128, field::property, 40, "displacement"},
    {118, 118, field::property, 41, "stealth"},
    {146, 146, field::property, 41, "stealth"},
    {125, 125, field::property, 58, "protection"},
    {135, 135, field::property, 64, "the shield's reflection is its property"},
    {143, 143, field::property, 63, "speed"},
    {144, 144, field::property, 49, "water walking"},
    {145, 145, field::property, 44, "jumping"},
    {137, 137, field::property, 25, "fumbling"},
    {148, 148, field::property, 25, "fumbling"},
    {149, 149, field::property, 47, "levitation"},
    {180, 180, field::property, 19, "strangling"},
    {181, 181, field::property, 27, "sleepiness"},
    {184, 184, field::property, 62, "unchanging"},
    {186, 186, field::property, 51, "magical breathing"},
    {178, 178, field::property, 30, "telepathy"},
    {166, 166, field::property, 1, "fire resistance"},
    {160, 160, field::property, 47, "levitation"},
    {175, 175, field::property, 39, "invisibility"},
    {176, 176, field::property, 29, "see invisible"},
};

// Kinds whose objects carry charges through the enchantment field.
constexpr int charged_tools[] = {195, 204, 206, 213, 215, 217, 223, 225, 226, 227, 229, 233, 238};

// Checks in two passes, first class by class for sums, then row by row, and ends with the lists of
// fixed row numbers. It only reads the rows, so the same function serves the real table and the
// broken copies.
failures validate(const rows_t& rows)
{
    failures f;
    // Must come first: the loops below index fixed rows up to 452, which would read past the end
    // of a shorter vector.
    if (rows.size() != object_kind_count) {
        f.add(-1, "rows", "count " + std::to_string(rows.size()));
        return f;
    }
    for (const class_span& c : class_spans) {
        int sum = 0;
        for (int k = c.low; k <= c.high; ++k) {
            if (rows[k].kind_class != c.object_class)
                f.add(k, "kind_class", "not " + std::to_string(c.object_class));
            // Summed by position in the span, not by the row's own class, so a row with a wrong
            // class does not also upset the total.
            sum += rows[k].prob;
        }
        // The valuable gems, rows 411 to 432, have a share of their own. With 171 of the class
        // total of 1000 here, rows 433 to 446 are left with 829.
        if (c.object_class == CLASS_GEM) {
            int valuable = 0;
            for (int k = 411; k <= 432; ++k)
                valuable += rows[k].prob;
            if (valuable != 171)
                f.add(411, "prob", "valuable gems share " + std::to_string(valuable));
        }
        // A sum of 0 is allowed for classes such as the rings, whose rows all hold 0 in the data.
        // One ring set to 5 makes the sum 5, and the failure names row 150, the first of the span,
        // whichever ring was changed.
        if (sum != 1000 && sum != 0)
            f.add(c.low, "prob", "class sums to " + std::to_string(sum));
    }
    for (int k = 0; k < object_kind_count; ++k) {
        const kind_row& r = rows[k];
        if (r.kind_bits & ~kb_used_mask)
            f.add(k, "kind_bits", "bits 17..31 set");
        if (has(r, kb_known_at_start))
            f.add(k, "kind_bits", "known_at_start in the data");
        // Compares two truth values, so it catches both directions: a described row with the flag
        // set, and an undescribed row without it. Row 410, the coin, must not have the flag in
        // either case.
        if (has(r, kb_identified) != (!r.description && k != 410))
            f.add(k, "identified", "not exactly the kinds without a description");
        if (r.color > 15)
            f.add(k, "color", "above 15");
        if (material_of(r) >= material_count)
            f.add(k, "material", "no such material");
        const int c = r.kind_class;
        if ((c == CLASS_WEAPON || c == CLASS_ARMOR) && !has(r, kb_has_charges))
            f.add(k, "has_charges", "weapons and armour carry an enchantment");
        if (c == CLASS_WAND && !has(r, kb_has_charges))
            f.add(k, "has_charges", "wands carry charges");
        if ((c == CLASS_WAND || c == CLASS_SPELLBOOK)
            && (direction_of(r) < DIR_NONE || direction_of(r) > DIR_RAY))
            f.add(k, "direction", "not 1..3");
        // The skill field has another meaning in each class: an armour category here, a spell
        // school for spellbooks and a weapon skill for weapons and tools.
        if (c == CLASS_ARMOR && (r.skill < 0 || r.skill > 6))
            f.add(k, "skill", "armour category not 0..6");
        // Rows 380 to 382 are spellbooks too, but are not held to a school or a level.
        if (c == CLASS_SPELLBOOK && k < 380) {
            if (r.skill < 29 || r.skill > 35)
                f.add(k, "skill", "no spell school");
            if (r.bonus2 < 1 || r.bonus2 > 7)
                f.add(k, "bonus2", "spell level not 1..7");
        }
        // Only negative skills are bounded here, from -21 for arrows to -26 for the boomerang; the
        // skills of other weapons are pinned one by one in stated_values.
        if (c == CLASS_WEAPON && r.skill < 0 && (r.skill < -26 || r.skill > -21))
            f.add(k, "skill", "missile skill not -21..-26");
        if (c == CLASS_FOOD && r.delay < 0)
            f.add(k, "delay", "negative");
        // Outside food, nutrition repeats the weight: the loadstone weighs 500, so its nutrition
        // must be 500. Rows from 447 on, starting with the boulder, are exempt.
        if (c != CLASS_FOOD && r.nutrition != r.weight && k < 447)
            f.add(k, "nutrition", "not the weight");
        // The values allowed are 0 for no weapon skill, 4 for the pick-axe, 14 for the flail and
        // 28 for the unicorn horn.
        if (c == CLASS_TOOL && r.skill != 0 && r.skill != 4
            && r.skill != 14 && r.skill != 28)
            f.add(k, "skill", "a tool with an unknown weapon skill");
    }
    // Descriptions only: no name, never made.
    for (int k = 0; k < object_kind_count; ++k) {
        // Twenty scroll rows and three wand rows. The scroll rows also lie inside the shuffle
        // range 298 to 338 below, so they need the magical flag although they have no name.
        const bool lender = (k >= 319 && k <= 338) || (k >= 407 && k <= 409);
        if (lender && (rows[k].name || rows[k].prob != 0))
            f.add(k, "name", "a description-only row with a name or a probability");
        if (!lender && !rows[k].name)
            f.add(k, "name", "missing");
    }
    // Shuffle ranges: magical and not unique inside, the bounds outside.
    for (auto [low, high] : {std::pair{178, 186}, {298, 338}, {340, 379}})
        for (int k = low; k <= high; ++k)
            if (!has(rows[k], kb_magical) || has(rows[k], kb_one_of_a_kind))
                f.add(k, "magical", "inside a shuffle range");
    // The row just after each range must differ from those inside, by being either not magical or
    // one of a kind. Setting the magical flag on row 339 would let the scroll range run on into
    // it.
    for (int k : {187, 339, 380})
        if (has(rows[k], kb_magical) && !has(rows[k], kb_one_of_a_kind))
            f.add(k, "magical", "would extend its shuffle range");
    for (int k : charged_tools)
        if (!has(rows[k], kb_has_charges))
            f.add(k, "has_charges", "a charged tool");
    // A candle of weight 3 is reported as "row 199 weight: 3, not 2 (added per candle to the
    // candelabrum)".
    for (const stated_value& s : stated_values)
        for (int k = s.low; k <= s.high; ++k)
            if (field_value(rows[k], s.which) != s.value)
                f.add(k, field_name(s.which),
                      std::to_string(field_value(rows[k], s.which)) + ", not "
                          + std::to_string(s.value) + " (" + s.why + ")");
    // Candles burn 20 x cost turns.
    for (int k : {199, 200})
        if (20 * rows[k].cost != (k == 199 ? 200 : 400))
            f.add(k, "cost", "burn time");
    return f;
}

// Builds a new vector on each call, so a test can change rows without touching the constant table.
// The copied rows still point at the table's own strings.
rows_t real_rows() { return rows_t(kind_rows, kind_rows + object_kind_count); }

// Puts each failure on a line of its own, and gives an empty string when there are none.
std::string joined(const failures& f)
{
    std::string s;
    for (const std::string& line : f.list)
        s += line + "\n";
    return s;
}

// The joined list is the message, so a failing run prints each broken rule with its row.
TEST(KindRows, TheRealRowsPassEveryRule)
{
    const failures f = validate(real_rows());
    EXPECT_TRUE(f.list.empty()) << joined(f);
}

TEST(KindRows, OneBrokenFieldIsNamedByRowAndField)
{
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in breaks.
    struct broken {
        const char* what;
        void (*breaks)(rows_t&);
        // Names the row and field of the report, which need not be the row that was changed:
        // breaking ring 160 is reported on row 150, because the sum belongs to the class.
        const char* expect;
    };
    // Some cases are caught by one rule only. A skill of 0 on row 234 is a legal tool skill and
    // passes the class rule; the stated value of 4 is what rejects it.
    const broken cases[] = {
        {"a ring with a probability", [](rows_t& r) { r[160].prob = 5; }, "row 150 prob"},
        {"a weapon class of 999", [](rows_t& r) { r[1].prob -= 1; }, "row 1 prob"},
        {"a heavy candle", [](rows_t& r) { r[199].weight = 3; }, "row 199 weight"},
        {"a high bit", [](rows_t& r) { r[300].kind_bits |= 1u << 20; }, "row 300 kind_bits"},
        {"a known potion", [](rows_t& r) { r[272].kind_bits |= kb_identified; }, "row 272 identified"},
        {"a plain amulet of life", [](rows_t& r) { r[179].kind_bits &= ~kb_magical; }, "row 179 magical"},
        {"a directionless wand", [](rows_t& r) { r[400].kind_bits &= ~kb_direction_mask; },
         "row 400 direction"},
        {"a named lender", [](rows_t& r) { r[325].name = "x"; }, "row 325 name"},
        {"a colour 16", [](rows_t& r) { r[5].color = 16; }, "row 5 color"},
        {"a shuffled blank scroll", [](rows_t& r) { r[339].kind_bits |= kb_magical; }, "row 339 magical"},
        {"a stone pick-axe skill", [](rows_t& r) { r[234].skill = 0; }, "row 234 skill"},
        {"armour category 7", [](rows_t& r) { r[100].skill = 7; }, "row 100 skill"},
        {"an uncharged horn", [](rows_t& r) { r[226].kind_bits &= ~kb_has_charges; },
         "row 226 has_charges"},
    };
    for (const broken& c : cases) {
        // Each case starts from a fresh copy, so an earlier break cannot produce the text that a
        // later case expects.
        rows_t rows = real_rows();
        c.breaks(rows);
        const std::string text = joined(validate(rows));
        // Looks for the expected text anywhere in the report, since one broken field may break
        // several rules at once.
        EXPECT_NE(text.find(c.expect), std::string::npos) << c.what << ":\n" << text;
    }
}

TEST(KindRows, NamesAndDescriptionsTheTableQuotes)
{
    // A null in name or description is itself an expectation: the row must have no such string.
    // Row 323 is quoted for its description and must stay nameless.
    struct quoted {
        int kind;
        const char* name;
        const char* description;
    };
    const quoted cases[] = {
        {0, "奇妙な物体", nullptr},
        {149, "浮遊の靴", "雪靴"},
        {245, "肉の指輪", nullptr},
        {297, "水", "無色の薬"},
        {323, nullptr, "『ETAOIN SHRDLU』と書かれた巻物"},
        {347, "怪物を探す魔法書", "革表紙の魔法書"},
        {188, "イェンダーの魔除け", "イェンダーの魔除け"},
        {452, "酸の毒液", "毒液のしぶき"},
    };
    // Reads kind_rows directly, without the validator, whose rules test whether these strings are
    // present but not what they say.
    for (const quoted& c : cases) {
        const kind_row& r = kind_rows[c.kind];
        // EXPECT_STREQ reports a null pointer in the row as a mismatch instead of reading through
        // it, so a missing name fails cleanly.
        if (c.name)
            EXPECT_STREQ(r.name, c.name) << c.kind;
        else
            EXPECT_EQ(r.name, nullptr) << c.kind;
        if (c.description)
            EXPECT_STREQ(r.description, c.description) << c.kind;
        else
            EXPECT_EQ(r.description, nullptr) << c.kind;
    }
}

}  // namespace
