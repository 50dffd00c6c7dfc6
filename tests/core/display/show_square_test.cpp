// Showing squares and monsters: what a square shows and what the hero
// remembers of it, by sight and by touch; traps under trapped monsters, dark
// floor out of sight, levels without memory, mimics, pets, detection and
// warnings, and the ways the look command learns how a monster is seen.
#include <gtest/gtest.h>

#include "tests/support/display_fixture.h"

namespace {

// These numbers are written out instead of computed with cmap_to_glyph, so a shift in the glyph
// numbering makes the tests fail instead of moving along with them.
constexpr int stone_glyph = 2359;
constexpr int floor_glyph = 2378;
constexpr int darkroom_glyph = 2379;

// Overwrites the whole intrinsic field and recalculates nothing. A test that blinds the hero and
// expects squares to be redrawn must call recalc_vision(0) afterwards.
void give(int property)
{
    hero.props[property].intrinsic = from_outside;
}

// Sets the extrinsic side of a property, as a worn item would. The tests use it for telepathy that
// has to work while the hero can see.
void give_worn(int property)
{
    hero.props[property].extrinsic = 0x1;
}

// The hero stands in a lit room whose inside is 35..45 by 7..13; the rest of
// the level is rock.
class ShowSquare : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        // The walls stand just outside the given corners, so the west wall is column 34. The wall
        // modes are worked out from the finished walls, hence the order.
        room(35, 7, 45, 13, true);
        compute_wall_modes();
    }
};

TEST_F(ShowSquare, WhatTheHeroSeesIsRememberedAndShown)
{
    // One look fills three records that the checks compare: the remembered glyph in the cell, the
    // glyph on the screen, and the terrain type last seen.
    look();
    EXPECT_EQ(cell(42, 9).glyph, floor_glyph);
    EXPECT_EQ(shown_glyph_at(42, 9), floor_glyph);
    EXPECT_EQ(cell(42, 9).was_lit, 1u);
    EXPECT_EQ(last_seen_terrain[42][9], ROOM);
    EXPECT_EQ(shown_glyph_at(34, 9), cmap_to_glyph(S_vwall)) << "the west wall, seen from inside";
    EXPECT_EQ(cell(20, 3).glyph, stone_glyph) << "rock far away is never seen";
}

TEST_F(ShowSquare, ALevelWithoutMemoryShowsButRemembersNothing)
{
    // Memory must be off before the first look, otherwise that look would already have written the
    // glyphs that are expected to be missing.
    level.traits.hero_memory = 0;
    add_object(42, 9, 17);
    look();
    EXPECT_EQ(shown_glyph_at(42, 9), 1906 + 17);
    EXPECT_EQ(shown_glyph_at(43, 9), floor_glyph);
    EXPECT_EQ(cell(42, 9).glyph, stone_glyph);
    EXPECT_EQ(cell(43, 9).glyph, stone_glyph);
}

TEST_F(ShowSquare, ObjectsOnTopAndTrapsTheHeroKnowsAreRemembered)
{
    add_object(42, 9, 17);
    add_object(42, 9, 30);                  // on top
    // A trap is remembered once its seen flag is set. The dart trap at 44,9 keeps the flag clear,
    // so its square still shows floor.
    add_trap(43, 9, TRAP_ARROW).seen = 1;
    add_trap(44, 9, TRAP_DART);             // not found yet
    look();
    EXPECT_EQ(cell(42, 9).glyph, 1906 + 30);
    EXPECT_EQ(cell(43, 9).glyph, cmap_to_glyph(S_arrow_trap));
    EXPECT_EQ(cell(44, 9).glyph, floor_glyph);
}

TEST_F(ShowSquare, AMonsterSeenInABearTrapMakesTheTrapKnown)
{
    trap& bear = add_trap(42, 9, TRAP_BEAR);
    monst& m = add_monster(42, 9, 100);
    // The trapped flag on the monster is what gives the bear trap away. The trap starts unknown,
    // and look() sets its seen flag while drawing the monster.
    m.status2 |= ms2_trapped;
    look();
    EXPECT_EQ(bear.seen, 1u);
    // A plain monster's glyph is its species number, so species 100 shows as 100.
    EXPECT_EQ(shown_glyph_at(42, 9), 100);
    EXPECT_EQ(cell(42, 9).glyph, cmap_to_glyph(S_bear_trap)) << "remembered under the monster";

    // Moving a monster by hand takes both the grid entries and its own coordinates. Nothing is
    // redrawn by that, so the old square needs display_location before the remembered trap
    // appears.
    level.monster_grid[42][9] = nullptr;
    m.x = 43;
    level.monster_grid[43][9] = &m;
    display_location(42, 9);
    EXPECT_EQ(shown_glyph_at(42, 9), cmap_to_glyph(S_bear_trap));
}

TEST_F(ShowSquare, LitFloorOutOfSightGoesDarkWhileDarkRoomsAreDrawn)
{
    look();
    // Blindness puts the whole room out of sight. Recalculating vision then turns the remembered
    // lit floor, 2378, into dark room floor, 2379, in memory and on the screen alike.
    give(prop_blinded);
    recalc_vision(0);
    EXPECT_EQ(cell(42, 9).glyph, darkroom_glyph);
    EXPECT_EQ(shown_glyph_at(42, 9), darkroom_glyph);
}

TEST_F(ShowSquare, WithoutDarkRoomsLitFloorStaysAndOnlyDarkFloorIsForgotten)
{
    // Switched off before the first look, so no square is turned into dark room floor when sight
    // is lost.
    game_flags.dark_room = false;
    look();
    give(prop_blinded);
    recalc_vision(0);
    EXPECT_EQ(shown_glyph_at(42, 9), floor_glyph);

    // On the rogue level a remembered floor that was dark becomes blank.
    named_levels.rogue = hero.cur_level;
    // Dark rooms are on again, yet no dark room glyph is expected: on this level was_lit alone
    // decides. Both squares remember floor, and the one with was_lit 0 turns to stone while the
    // one with 1 stays.
    game_flags.dark_room = true;
    cell(42, 9).was_lit = 0;
    cell(43, 9).was_lit = 1;
    display_location(42, 9);
    display_location(43, 9);
    EXPECT_EQ(shown_glyph_at(42, 9), stone_glyph);
    EXPECT_EQ(shown_glyph_at(43, 9), floor_glyph);
}

TEST_F(ShowSquare, WhileEngulfedOnlyTheHerosSquareIsDrawn)
{
    look();
    monst& engulfer = add_monster(41, 10, 120);
    hero.state_bits |= state_engulfed;
    hero.ustuck = &engulfer;
    // Pending glyphs are sent out and the record cleared first, so whatever is recorded later can
    // come only from the two display_location calls below.
    flush_glyphs_to_port(0);
    clear_calls();
    // A working redraw would put floor back into this memory. Finding stone afterwards shows that
    // the call left memory alone too, not just the screen.
    cell(42, 9).glyph = stone_glyph;
    display_location(42, 9);
    // Even the engulfer's own square is skipped.
    display_location(41, 10);
    flush_glyphs_to_port(0);
    EXPECT_TRUE(glyph_calls().empty());
    EXPECT_EQ(cell(42, 9).glyph, stone_glyph);
    display_location(hero.x, hero.y);
    EXPECT_EQ(shown_glyph_at(hero.x, hero.y), hero_glyph());
}

TEST_F(ShowSquare, AnUnseenMonsterMarkerStaysWhileTheMonsterIsThere)
{
    give(prop_blinded);
    // The marker is planted by hand. Touching the square keeps it while the monster grid holds a
    // monster there, and replaces it once the grid entry is empty.
    cell(41, 10).glyph = glyph_invisible;
    add_monster(41, 10, 100);
    touch_update_square(41, 10);
    EXPECT_EQ(cell(41, 10).glyph, glyph_invisible);

    level.monster_grid[41][10] = nullptr;
    touch_update_square(41, 10);
    EXPECT_NE(cell(41, 10).glyph, glyph_invisible);
}

TEST_F(ShowSquare, TouchRemembersWhatLiesThereAndDarkensTheFloor)
{
    give(prop_blinded);
    add_object(41, 10, 17);
    touch_update_square(41, 10);
    touch_update_square(39, 10);
    EXPECT_EQ(cell(41, 10).glyph, 1906 + 17);
    EXPECT_EQ(cell(39, 10).glyph, darkroom_glyph);
    // The hero stands east of 39,10, so touching that square records the east side as the angle it
    // is known from.
    EXPECT_EQ(cell(39, 10).seenv, seen_e) << "felt from the hero's side";
}

TEST_F(ShowSquare, LevitatingBlindOverAFormerBoulderTheFloorRuleDecides)
{
    give(prop_blinded);
    give(prop_levitation);
    // A boulder is remembered where none lies, and a levitating hero cannot feel the floor below.
    // The stale boulder therefore gives way to remembered floor, dark or lit by the same rule as
    // for squares out of sight.
    cell(41, 10).glyph = glyph_object_first + KIND_BOULDER;
    touch_update_square(41, 10);
    EXPECT_EQ(cell(41, 10).glyph, darkroom_glyph);

    game_flags.dark_room = false;
    // The first touch replaced the remembered boulder, so it is planted again. With dark rooms off
    // and was_lit 1, the result is lit floor.
    cell(41, 10).glyph = glyph_object_first + KIND_BOULDER;
    cell(41, 10).was_lit = 1;
    touch_update_square(41, 10);
    EXPECT_EQ(cell(41, 10).glyph, floor_glyph);

    // A boulder still there is felt as a boulder.
    add_object(41, 10, KIND_BOULDER);
    // Memory is blanked first, so the boulder glyph expected below must come from this touch and
    // not from the earlier planting.
    cell(41, 10).glyph = stone_glyph;
    touch_update_square(41, 10);
    EXPECT_EQ(cell(41, 10).glyph, glyph_object_first + KIND_BOULDER);
}

TEST_F(ShowSquare, AMimicPosingAsADoorIsRememberedAsADoor)
{
    monst& mimic = add_monster(42, 9, 60);
    mimic.m_ap_type = disguise_furniture;
    mimic.disguise = S_vcdoor;
    look();
    EXPECT_EQ(cell(42, 9).glyph, cmap_to_glyph(S_vcdoor));
    EXPECT_EQ(shown_glyph_at(42, 9), cmap_to_glyph(S_vcdoor));
    // The disguise reaches the terrain record as well: the cell is really ROOM, but the hero
    // believes in a door.
    EXPECT_EQ(last_seen_terrain[42][9], DOOR);

    // Sensed by telepathy the mimic is drawn, but the memory is still a door.
    give_worn(prop_telepathy);
    // Blanking the memory proves that display_location writes the door again even while it draws
    // the mimic itself, species 60, on the screen.
    cell(42, 9).glyph = stone_glyph;
    display_location(42, 9);
    EXPECT_EQ(cell(42, 9).glyph, cmap_to_glyph(S_vcdoor));
    EXPECT_EQ(shown_glyph_at(42, 9), 60);
}

TEST_F(ShowSquare, AMimicPosingAsAnUnknownCorpseShowsATenguCorpse)
{
    monst& mimic = add_monster(42, 9, 60);
    mimic.m_ap_type = disguise_object;
    // The disguise names a corpse but not whose. A corpse glyph needs a species, and PM_TENGU
    // fills the gap.
    mimic.disguise = KIND_CORPSE;
    look();
    EXPECT_EQ(shown_glyph_at(42, 9), glyph_corpse_first + PM_TENGU);
    EXPECT_EQ(cell(42, 9).glyph, glyph_corpse_first + PM_TENGU);
}

TEST_F(ShowSquare, ADetectedPetIsDrawnAsAPet)
{
    give(prop_monster_detection);
    monst& pet = add_monster(60, 3, 100);      // in the rock, out of sight
    pet.tameness = 10;
    look();
    // The square is out of sight, so it is redrawn explicitly. Tameness picks the pet glyph over
    // the detected one.
    display_location(60, 3);
    EXPECT_EQ(shown_glyph_at(60, 3), glyph_pet_first + 100);

    give(prop_hallucination);
    display_location(60, 3);
    // Hallucination makes the species random, so only the kind of glyph can be checked. The pet
    // range is no longer used, which would give the pet away.
    EXPECT_TRUE(glyph_is_detected(shown_glyph_at(60, 3))) << shown_glyph_at(60, 3);
}

TEST_F(ShowSquare, AWarnedOfMonsterOutOfSightShowsItsWarningLevel)
{
    give(prop_warning);
    // Warning reaches squared distances below 100: 7*7 + 7*7 = 98 is inside, 6*6 + 8*8 = 100 is
    // just outside. Both monsters have level 12, so distance alone separates them.
    monst& near = add_monster(hero.x + 7, hero.y + 7, 100);    // squared distance 98
    near.exp_level = 12;
    monst& far = add_monster(hero.x + 6, hero.y - 8, 100);     // squared distance 100
    far.exp_level = 12;
    cell(near.x, near.y).typ = CORR;
    cell(far.x, far.y).typ = CORR;
    display_location(near.x, near.y);
    display_location(far.x, far.y);
    EXPECT_EQ(shown_glyph_at(near.x, near.y), warning_to_glyph(3));
    EXPECT_EQ(shown_glyph_at(far.x, far.y), stone_glyph);
}

TEST_F(ShowSquare, HowAMonsterIsSeenNamesEverySenseAtWork)
{
    // An X-ray range of 1 is enough for the adjacent monster, so three senses apply at once and
    // the result is their bits combined.
    hero.xray_range = 1;
    give_worn(prop_telepathy);
    monst& m = add_monster(hero.x + 1, hero.y, 100);
    look();
    EXPECT_EQ(how_monster_seen(&m), seen_by_eyes | seen_by_telepathy | seen_by_xray);

    m.status1 |= ms1_invisible;
    give(prop_see_invisible);
    // Seeing an invisible monster replaces the seen_by_eyes bit with seen_invisible; the other two
    // senses are unaffected.
    EXPECT_EQ(how_monster_seen(&m), seen_invisible | seen_by_telepathy | seen_by_xray);

    // The flag belongs to the species table, so it affects each monster of species 100. The hero
    // still has telepathy, which leaves mindlessness as the one reason for the refusal.
    species_table[100].sp_flags1 |= m1_mindless;
    EXPECT_FALSE(senses_by_telepathy(&m));
    species_table[100].sp_flags1 = 0;
}

TEST_F(ShowSquare, ATailSegmentOfATameWormIsThePetTailGlyph)
{
    monst& worm = add_monster(42, 9, 325);
    worm.tameness = 5;
    // The square is passed separately from the monster because a tail segment lies away from the
    // head, here at 42,9. The last argument asks for the tail glyph instead of the worm's.
    display_monster(43, 9, &worm, sight_physical, true);
    EXPECT_EQ(shown_glyph_at(43, 9), 707);
    worm.tameness = 0;
    display_monster(43, 9, &worm, sight_detected, true);
    EXPECT_EQ(shown_glyph_at(43, 9), glyph_detected_first + PM_LONG_WORM_TAIL);
    give(prop_hallucination);
    display_monster(43, 9, &worm, sight_physical, true);
    EXPECT_TRUE(glyph_is_monster(shown_glyph_at(43, 9)));
}

TEST_F(ShowSquare, AnInvisibleBoulderMimicBlocksSightOnlyWhileSeen)
{
    monst& mimic = add_monster(43, 10, 60);
    mimic.m_ap_type = disguise_object;
    mimic.disguise = KIND_BOULDER;
    mimic.status1 |= ms1_invisible;
    // The hero cannot see the invisible mimic yet, so its boulder shape hides nothing and the
    // square behind it is in view.
    look();
    ASSERT_TRUE(could_see(44, 10));

    give(prop_see_invisible);
    // Gaining or losing see invisible changes what the mimic blocks. The blocking has to be
    // updated before vision is recalculated, or the scan would work from the old state.
    update_mimic_blocking();
    recalc_vision(0);
    EXPECT_FALSE(could_see(44, 10));

    hero.props[prop_see_invisible].intrinsic = 0;
    update_mimic_blocking();
    recalc_vision(0);
    EXPECT_TRUE(could_see(44, 10));
}

TEST_F(ShowSquare, TheHeroRidesASteedHeSees)
{
    monst& steed = add_monster(hero.x, hero.y, 90);
    hero.usteed = &steed;
    show_hero();
    EXPECT_EQ(shown_glyph_at(hero.x, hero.y), glyph_ridden_first + 90);
    // The hero lacks see invisible, so an invisible steed leaves the hero's own glyph on the
    // square.
    steed.status1 |= ms1_invisible;
    show_hero();
    EXPECT_EQ(shown_glyph_at(hero.x, hero.y), hero_glyph());
    hero.usteed = nullptr;
}

TEST_F(ShowSquare, ForgettingAnObjectLeavesTheTerrainOrTheTrap)
{
    look();
    // An object glyph is planted where no object lies. Forgetting it falls back to a known trap if
    // there is one, otherwise to the terrain.
    cell(42, 9).glyph = 1906 + 17;
    unmap_object_at(42, 9);
    EXPECT_EQ(cell(42, 9).glyph, floor_glyph);

    add_trap(43, 9, TRAP_PIT).seen = 1;
    cell(43, 9).glyph = 1906 + 17;
    unmap_object_at(43, 9);
    EXPECT_EQ(cell(43, 9).glyph, cmap_to_glyph(S_pit));

    cell(60, 3).glyph = glyph_invisible;
    // The result tells whether a marker was removed: true here, false on the second call because
    // it is gone, and false for column 0, which is not a usable map column.
    EXPECT_TRUE(clear_invisible_marker(60, 3));
    EXPECT_EQ(cell(60, 3).glyph, stone_glyph) << "never seen: back to nothing";
    EXPECT_FALSE(clear_invisible_marker(60, 3));
    EXPECT_FALSE(clear_invisible_marker(0, 3));
}

TEST_F(ShowSquare, MagicMappingKeepsDarkSquaresDark)
{
    cell(60, 3).typ = ROOM;
    cell(61, 3).typ = CORR;
    // Lit corridors are switched on to show that the option does not brighten a mapped square that
    // is itself unlit.
    game_flags.lit_corridor = true;
    magic_map_square(60, 3, true);
    magic_map_square(61, 3, true);
    EXPECT_EQ(cell(60, 3).glyph, darkroom_glyph);
    EXPECT_EQ(cell(61, 3).glyph, cmap_to_glyph(S_corr));
    EXPECT_EQ(last_seen_terrain[61][3], CORR);
}

TEST_F(ShowSquare, RedisplayingMonstersRedrawsThemAndTheHero)
{
    look();
    monst& m = add_monster(42, 9, 100);
    monst& dead = add_monster(43, 9, 101);
    // A monster without hit points still sits in the grid but is skipped, so its square keeps the
    // floor drawn by look().
    dead.hit_points = 0;
    redisplay_monsters();
    EXPECT_EQ(shown_glyph_at(m.x, m.y), 100);
    EXPECT_EQ(shown_glyph_at(43, 9), floor_glyph);
    EXPECT_EQ(shown_glyph_at(hero.x, hero.y), hero_glyph());

    // With the flag set the call draws nothing, and 44,9 still shows the floor from the earlier
    // look.
    game_context.defer_monster_redisplay = true;
    m.x = 44;
    level.monster_grid[44][9] = &m;
    redisplay_monsters();
    EXPECT_EQ(shown_glyph_at(44, 9), floor_glyph) << "held back";
}

TEST_F(ShowSquare, TheFullRedrawShowsWhatIsRememberedAndSeen)
{
    look();
    // The cell is still rock, so the fountain can reach the screen only from memory.
    cell(20, 3).glyph = cmap_to_glyph(S_fountain);   // remembered from long ago
    // Added after look(), the monster is not on the screen until the redraw puts it there.
    monst& m = add_monster(42, 9, 100);
    clear_calls();
    redraw_screen();
    EXPECT_EQ(recording_port.count(port_call_kind::clear_dvwindow), 1);
    EXPECT_EQ(shown_glyph_at(20, 3), cmap_to_glyph(S_fountain));
    EXPECT_EQ(shown_glyph_at(43, 9), floor_glyph);
    EXPECT_EQ(shown_glyph_at(m.x, m.y), 100);
    EXPECT_EQ(shown_glyph_at(hero.x, hero.y), hero_glyph());
    EXPECT_TRUE(game_context.status_redraw_wanted);
    EXPECT_EQ(redraw_command(), 0) << "no game time passes";
}

TEST_F(ShowSquare, OnlySquaresShowingATrapAreRedisplayedForTraps)
{
    look();
    trap& shown = add_trap(42, 9, TRAP_FIRE);
    shown.seen = 1;
    display_location(42, 9);
    add_trap(43, 9, TRAP_FIRE);             // unseen: its square shows floor
    give(prop_hallucination);
    // Under hallucination the trap drawn may differ each time, so the call is repeated and only
    // the kind of glyph is checked. The unseen trap must not show through in any round.
    for (int i = 0; i < 20; ++i) {
        redisplay_traps();
        EXPECT_TRUE(glyph_is_trap(shown_glyph_at(42, 9)));
        EXPECT_EQ(shown_glyph_at(43, 9), floor_glyph);
    }
}

} // namespace
