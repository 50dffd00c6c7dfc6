// The glyph numbering and its conversions: beam directions, engulfing
// borders, objects and statues, warnings, and the hero's own glyph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/glyphs.h"
#include "tests/support/display_fixture.h"

namespace {

using Glyphs = display_fixture;

// Sets the property directly, so conversions called after this use random appearances.
void hallucinate()
{
    hero.props[prop_hallucination].intrinsic = 100;
}

// With 381 species the chain runs: objects at 1906, map symbols at 1906 + 453 = 2359, explosions
// at 2446, beams at 2509, swallow borders at 2541, warnings at 5589, statues at 5595, end at 5976.
// Other tests use these numbers literally, so a changed table size must be carried through to
// them.
TEST_F(Glyphs, RangesFollowEachOtherWithoutGaps)
{
    EXPECT_EQ(glyph_pet_first, glyph_monster_first + 381);
    EXPECT_EQ(glyph_detected_first, glyph_invisible + 1);
    EXPECT_EQ(glyph_cmap_first, glyph_object_first + 453);
    EXPECT_EQ(glyph_explode_first, glyph_cmap_first + 87);
    EXPECT_EQ(glyph_zap_first, glyph_explode_first + 7 * 9);
    EXPECT_EQ(glyph_swallow_first, glyph_zap_first + 8 * 4);
    EXPECT_EQ(glyph_warning_first, glyph_swallow_first + 381 * 8);
    EXPECT_EQ(glyph_count, glyph_statue_first + 381);
    EXPECT_EQ(glyph_count, 5976);
    // Trap kinds 1..23 sit on their map symbols; 2424 is already a beam glyph.
    EXPECT_FALSE(glyph_is_trap(2400));
    // Trap kind 1 is map symbol 42 (2359 + 42) and kind 23 is symbol 64.
    EXPECT_TRUE(glyph_is_trap(2401));
    EXPECT_TRUE(glyph_is_trap(2423));
    EXPECT_FALSE(glyph_is_trap(2424));
    // Species and part are packed as species * 8 + part; both must come back out of the glyph
    // unchanged.
    EXPECT_EQ(glyph_to_swallow_species(swallow_to_glyph(12, S_sw_mr)), 12);
    EXPECT_EQ(glyph_to_swallow_part(swallow_to_glyph(12, S_sw_mr)), S_sw_mr);
    EXPECT_EQ(glyph_to_explosion_part(explosion_to_glyph(3, S_explode5)), S_explode5);
}

TEST_F(Glyphs, BeamDirectionsComeFromTheStep)
{
    struct beam_case {
        int dx, dy, kind, glyph;
    };
    const beam_case cases[] = {
        {0, 0, 0, 2509 + 2},        // no step counts as the \ diagonal
        {1, 1, 0, 2509 + 2},
        {-1, -1, 3, 2509 + 12 + 2},
        {1, -1, 0, 2509 + 3},
        {-1, 1, 7, 2509 + 28 + 3},
        {1, 0, 2, 2509 + 8 + 1},
        {0, 1, 0, 2509 + 0},
        {0, -1, 5, 2509 + 20 + 0},
    };
    for (const beam_case& c : cases)
        EXPECT_EQ(zapdir_to_glyph(c.dx, c.dy, c.kind), c.glyph) << c.dx << "," << c.dy;
    EXPECT_TRUE(messages().empty());
}

TEST_F(Glyphs, AnIllegalBeamKindIsReportedAndDrawnAsKindZero)
{
    // Kinds run from 0 to 7. For 9 the kind falls back to 0 but the direction is kept, hence
    // horizontal, 2509 + 1.
    EXPECT_EQ(zapdir_to_glyph(1, 0, 9), 2509 + 1);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0], "zapdir_to_glyph:  illegal beam type");
}

// Only the sign of the distance to the hero counts: from 40,4 he is six rows down, which becomes
// the step 0,1.
TEST_F(Glyphs, APathLinkPointsAtTheHero)
{
    // Beam kind 2; the hero stands at 40,10.
    EXPECT_EQ(path_link_glyph(43, 10), zapdir_to_glyph(-1, 0, 2));
    EXPECT_EQ(path_link_glyph(40, 4), zapdir_to_glyph(0, 1, 2));
    EXPECT_EQ(path_link_glyph(38, 12), zapdir_to_glyph(1, -1, 2));
}

TEST_F(Glyphs, ABadSwallowPartIsReportedAndDrawnAsTheLastPart)
{
    EXPECT_EQ(swallow_to_glyph(30, S_sw_tl), 2541 + 30 * 8);
    // Part 78 is outside the eight border parts, so offset 7 is used within species 30: 2541 + 240
    // + 7 = 2788.
    EXPECT_EQ(swallow_to_glyph(30, 78), 2541 + 30 * 8 + 7);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0], "swallow_to_glyph: bad swallow location");
}

// Most objects are numbered by their kind, but corpses and statues by their species, each in a
// range of its own: a corpse of species 54 is 1144 + 54 = 1198.
TEST_F(Glyphs, ObjectsStatuesAndCorpses)
{
    obj o{};
    o.otyp = 17;
    EXPECT_EQ(obj_to_glyph(&o), 1906 + 17);
    o.otyp = KIND_CORPSE;
    o.species = 54;
    EXPECT_EQ(obj_to_glyph(&o), 1144 + 54);
    o.otyp = KIND_STATUE;
    o.species = 200;
    EXPECT_EQ(obj_to_glyph(&o), 5595 + 200);
}

TEST_F(Glyphs, WhileHallucinatingAStatueLooksLikeAMonsterAndObjectsAreRandom)
{
    hallucinate();
    obj statue{};
    statue.otyp = KIND_STATUE;
    statue.species = 200;
    obj rock{};
    rock.otyp = KIND_BOULDER;
    // The result is random, so it is drawn many times and only its range is checked.
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(glyph_is_monster(obj_to_glyph(&statue)));
        int g = obj_to_glyph(&rock);
        // A random object is never kind 0 nor the plain corpse kind; a corpse appears as the
        // corpse of some species instead.
        EXPECT_TRUE(glyph_is_corpse(g) || (glyph_is_object(g) && g != 1906 && g != 1906 + KIND_CORPSE))
            << g;
    }
}

TEST_F(Glyphs, TrapsShowTheirKindAndARandomOneWhileHallucinating)
{
    trap t{};
    t.kind = TRAP_WEB;
    EXPECT_EQ(trap_to_glyph(&t), cmap_to_glyph(S_web));
    hallucinate();
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(glyph_is_trap(trap_to_glyph(&t)));
}

// Gives the hero the warning property and supplies a monster with a species. The monster is not
// placed on the map; the tests set its position, level and status by hand.
class Warnings : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        hero.props[prop_warning].intrinsic = from_outside;
        m.data = &species_table[100];
    }
    monst m{};
};

TEST_F(Warnings, TheLevelIsAQuarterOfTheMonstersUpToFive)
{
    struct level_case {
        int exp_level, warning;
    };
    // Whole-number division by 4, capped at 5: 19 / 4 is 4, 23 / 4 is 5, and 49 / 4 = 12 is cut to
    // 5. Level 3 gives warning 0 and is still warned of, because the threshold is 0 here.
    const level_case cases[] = {{3, 0}, {4, 1}, {19, 4}, {23, 5}, {49, 5}};
    m.x = 42;
    m.y = 10;
    for (const level_case& c : cases) {
        m.exp_level = static_cast<std::uint8_t>(c.exp_level);
        EXPECT_TRUE(warned_of(&m)) << c.exp_level;
        EXPECT_EQ(warning_level_of(&m), c.warning) << c.exp_level;
    }
}

TEST_F(Warnings, OnlyCloseHostileMonstersAboveTheThresholdAreWarnedOf)
{
    m.exp_level = 12;
    // The hero stands at 40,10, and the squared distance must be below 100.
    m.x = 40 + 9;               // squared distance 81 + 9 = 90
    m.y = 10 + 3;
    EXPECT_TRUE(warned_of(&m));
    m.x = 40 + 7;               // 49 + 49 = 98, the farthest square inside
    m.y = 10 + 7;
    EXPECT_TRUE(warned_of(&m));
    m.x = 40 + 10;              // 100
    m.y = 10;
    EXPECT_FALSE(warned_of(&m));
    // A monster out of range gets level 0, although its level 12 would give 3 nearer by.
    EXPECT_EQ(warning_level_of(&m), 0);

    // Next to the hero, so distance can no longer be the reason for a refusal.
    m.x = 41;
    m.status2 |= ms2_peaceful;
    EXPECT_FALSE(warned_of(&m));
    m.status2 = 0;
    game_context.warning_level = 4;     // level 12 / 4 = 3 is below it
    EXPECT_FALSE(warned_of(&m));
    hero.props[prop_warning].intrinsic = 0;
    // The threshold goes back to 0, leaving the missing property as the only cause.
    game_context.warning_level = 0;
    EXPECT_FALSE(warned_of(&m));
}

TEST_F(Glyphs, TheHeroShowsHisDisguiseHisFormOrHisRace)
{
    // The race is a global that this test overwrites; it is put back at the end. The checks in
    // between are expects, which do not leave the test early, so the restoring line is reached.
    const race_entry own_race = current_race;
    hero.cur_form = hero.base_form = 330;
    EXPECT_EQ(hero_glyph(), 330);

    current_race.male_species = 256;
    current_race.female_species = 257;
    // From here the race replaces the form 330.
    game_flags.showrace = true;
    EXPECT_EQ(hero_glyph(), 256);
    game_flags.female = true;
    EXPECT_EQ(hero_glyph(), 257);
    // A female species of -1 means there is no separate one, so the male glyph serves for a female
    // hero too.
    current_race.female_species = -1;
    EXPECT_EQ(hero_glyph(), 256);

    // A disguise goes before race and form: showrace is still on, yet the disguise decides.
    hero_monst.m_ap_type = disguise_furniture;
    hero_monst.disguise = S_altar;
    EXPECT_EQ(hero_glyph(), cmap_to_glyph(S_altar));
    hero_monst.m_ap_type = disguise_object;
    hero_monst.disguise = KIND_BOULDER;
    EXPECT_EQ(hero_glyph(), 1906 + KIND_BOULDER);
    hero_monst.m_ap_type = disguise_monster;
    hero_monst.disguise = 77;
    EXPECT_EQ(hero_glyph(), 77);
    current_race = own_race;
}

} // namespace
