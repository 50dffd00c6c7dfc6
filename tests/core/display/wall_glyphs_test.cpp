// Terrain glyphs and wall appearance: back_to_glyph for the terrains with a
// choice to make, wall_angle for the faces seen, the wall modes computed from
// the rock around the walls, and the seen-direction bookkeeping.
#include <gtest/gtest.h>

#include "tests/support/display_fixture.h"

namespace {

using WallGlyphs = display_fixture;

// One wall square and the symbol expected for it. The mode goes into the cell's feature bits, and
// horizontal matters for secret doors, which have to pass for the wall they sit in.
struct angle_case {
    const char* what;
    int typ;
    int mode;
    int seenv;
    bool horizontal;
    int symbol;
};

TEST_F(WallGlyphs, WallsShowOnlyTheFacesTheHeroHasSeen)
{
    // The seen bits run clockwise from the north-west: 0x01 north-west, 0x02 north, 0x04
    // north-east, 0x08 east, 0x10 south-east, 0x20 south, 0x40 south-west, 0x80 west. Several
    // views add up: a tdwall seen from 0x10 looks like one corner and from 0x40 like the other,
    // but 0x50 holds both and gives the whole T.
    const angle_case cases[] = {
        {"vwall rock to the west, seen from the west", VWALL, 1, 0x80, false, S_stone},
        {"vwall rock to the west, seen from the east", VWALL, 1, 0x08, false, S_vwall},
        {"vwall rock to the east, seen from the east", VWALL, 2, 0x08, false, S_stone},
        {"vwall open both sides", VWALL, 0, 0x80, false, S_vwall},
        {"hwall rock above, seen from above", HWALL, 1, 0x02, false, S_stone},
        {"hwall rock above, seen from below", HWALL, 1, 0x20, false, S_hwall},
        {"secret door in a horizontal wall", SDOOR, 1, 0x20, true, S_hwall},
        {"secret door in a vertical wall", SDOOR, 0, 0x20, false, S_vwall},
        {"finished corner", TLCORNER, 0, 0x01, false, S_tlcorn},
        {"outer corner seen from the rock", TLCORNER, 1, 0x01, false, S_stone},
        {"outer corner seen from the room", TLCORNER, 1, 0x10, false, S_tlcorn},
        {"inner tl corner seen only from the south-east", TLCORNER, 2, 0x10, false, S_stone},
        {"inner tl corner seen from the north", TLCORNER, 2, 0x02, false, S_tlcorn},
        {"inner br corner seen from the north-west", BRCORNER, 2, 0x01, false, S_stone},
        {"tdwall from the south-east", TDWALL, 0, 0x10, false, S_tlcorn},
        {"tdwall from the south-west", TDWALL, 0, 0x40, false, S_trcorn},
        {"tdwall from the south", TDWALL, 0, 0x20, false, S_tdwall},
        {"tdwall from the north alone", TDWALL, 0, 0x02, false, S_hwall},
        {"tdwall from both lower diagonals", TDWALL, 0, 0x50, false, S_tdwall},
        {"tuwall from the north-west turns like a tdwall", TUWALL, 0, 0x01, false, S_brcorn},
        {"tlwall from the south-west turns like a tdwall", TLWALL, 0, 0x40, false, S_trcorn},
        {"tlwall from the north-east", TLWALL, 0, 0x04, false, S_vwall},
        {"trwall from the north-east turns like a tdwall", TRWALL, 0, 0x04, false, S_blcorn},
        {"tdwall long side seen", TDWALL, 1, 0x08, false, S_tlcorn},
        {"tdwall mode 2 from the south-west only", TDWALL, 2, 0x40, false, S_stone},
        {"tdwall mode 3 from the south-east only", TDWALL, 3, 0x10, false, S_stone},
        {"crosswall from the north-west only", CROSSWALL, 0, 0x01, false, S_brcorn},
        {"crosswall from the north", CROSSWALL, 0, 0x02, false, S_tuwall},
        {"crosswall from everywhere", CROSSWALL, 0, 0xff, false, S_crwall},
        {"crosswall mode 1 seen from the solid side", CROSSWALL, 1, 0x01, false, S_stone},
        {"crosswall mode 5 from the north-east", CROSSWALL, 5, 0x04, false, S_blcorn},
        {"crosswall mode 5 from the south-west", CROSSWALL, 5, 0x40, false, S_trcorn},
        {"crosswall mode 5 from a solid corner", CROSSWALL, 5, 0x10, false, S_stone},
        {"crosswall mode 6 from the north-east", CROSSWALL, 6, 0x04, false, S_stone},
    };
    for (const angle_case& c : cases) {
        // A cell of its own is enough, since wall_angle gets everything it needs from the cell
        // passed in and no map position is involved.
        map_cell wall{};
        wall.typ = static_cast<std::int8_t>(c.typ);
        wall.feature = static_cast<unsigned>(c.mode);
        wall.seenv = static_cast<std::uint8_t>(c.seenv);
        wall.horizontal = c.horizontal;
        EXPECT_EQ(wall_angle(wall), c.symbol) << c.what;
    }
    // Checked once after the loop: a report from any of the cases would still be in the list, so
    // this shows that every mode and view in the table is one wall_angle can explain.
    EXPECT_TRUE(messages().empty());
}

TEST_F(WallGlyphs, SeenVectorsAWallModeCannotExplainAreReported)
{
    // Callers never ask about an unseen wall; when one does, it is reported.
    map_cell wall{};
    // The cell is otherwise zero, so this is a T wall in mode 0 with no seen bit set. The answer
    // is stone, and the report names the wall kind, the mode and the bits.
    wall.typ = TDWALL;
    EXPECT_EQ(wall_angle(wall), S_stone);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0], "wall_angle: tdwall: case 0: seenv = 0x0");

    // Without this the first report would still be at index 0 and the check below would read the
    // wrong message.
    clear_calls();
    wall.typ = VWALL;
    wall.feature = 3;
    // With every direction seen, the stone answer can come only from the mode, which a vertical
    // wall does not have.
    wall.seenv = 0xff;
    EXPECT_EQ(wall_angle(wall), S_stone);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0], "wall_angle: unknown vwall mode 3");
}

// One map square and its expected glyph. What feature means depends on typ: the state of a door,
// the direction of stairs or a ladder, or what lies under a raised drawbridge.
struct terrain_case {
    const char* what;
    int typ;
    int feature;
    bool horizontal;
    int seenv;
    int symbol;
};

TEST_F(WallGlyphs, BareTerrainGlyphs)
{
    // Some rows pin a precedence. The moat row sets a further bit beside the terrain under the
    // bridge, which must not disturb the choice. A trapped door is drawn as a closed one, so the
    // trap does not show, and a broken door is drawn as an empty doorway whichever way its wall
    // runs.
    const terrain_case cases[] = {
        {"unseen secret door", SDOOR, 0, false, 0, S_stone},
        {"secret door seen from the room", SDOOR, 0, true, 0x20, S_hwall},
        {"unseen wall", VWALL, 0, false, 0, S_stone},
        {"raised drawbridge over ice", DRAWBRIDGE_UP, drawbridge_under_ice, false, 0, S_ice},
        {"raised drawbridge over moat", DRAWBRIDGE_UP, drawbridge_under_moat | 2, false, 0, S_pool},
        {"raised drawbridge over floor", DRAWBRIDGE_UP, drawbridge_under_floor, false, 0, S_room},
        {"lowered drawbridge", DRAWBRIDGE_DOWN, 0, true, 0, S_hodbridge},
        {"drawbridge gate", DBWALL, 0, false, 0, S_vcdbridge},
        {"doorway", DOOR, 0, false, 0, S_ndoor},
        {"broken door", DOOR, door_broken, true, 0, S_ndoor},
        {"open door in a horizontal wall", DOOR, door_open, true, 0, S_hodoor},
        {"trapped door neither open nor broken", DOOR, door_trapped, false, 0, S_vcdoor},
        {"locked door", DOOR, door_locked, true, 0, S_hcdoor},
        {"down stairs", STAIRS, stairs_down, false, 0, S_dnstair},
        {"up ladder", LADDER, stairs_up, false, 0, S_upladder},
        {"dark corridor", CORR, 0, false, 0, S_corr},
        {"moat", MOAT, 0, false, 0, S_pool},
        {"secret corridor", SCORR, 0, false, 0, S_stone},
    };
    for (const terrain_case& c : cases) {
        map_cell& square = cell(10, 5);
        // The same map square serves all cases, so it is wiped first; seen bits or door state of
        // the case before would otherwise change the glyph.
        square = map_cell{};
        square.typ = static_cast<std::int8_t>(c.typ);
        square.feature = static_cast<unsigned>(c.feature);
        square.horizontal = c.horizontal;
        square.seenv = static_cast<std::uint8_t>(c.seenv);
        EXPECT_EQ(back_to_glyph(10, 5), cmap_to_glyph(c.symbol)) << c.what;
    }
    // This covers the unseen walls too: back_to_glyph turns them into stone without the complaint
    // that wall_angle makes about a T wall with no seen bits.
    EXPECT_TRUE(messages().empty());
}

TEST_F(WallGlyphs, LitCorridorsTreesAndStrangeDrawbridges)
{
    cell(10, 5).typ = CORR;
    cell(10, 5).was_lit = true;
    EXPECT_EQ(back_to_glyph(10, 5), cmap_to_glyph(S_litcorr));
    // Taking the cell's own light away leaves the option as the only reason for the lit glyph, so
    // each of the two causes is tested alone.
    cell(10, 5).was_lit = false;
    game_flags.lit_corridor = true;
    EXPECT_EQ(back_to_glyph(10, 5), cmap_to_glyph(S_litcorr));

    // The square at 11,5 is never given a terrain. On a tree level such bare stone is drawn as a
    // tree.
    level.traits.tree_level = 1;
    EXPECT_EQ(back_to_glyph(11, 5), cmap_to_glyph(S_tree));

    cell(12, 5).typ = DRAWBRIDGE_UP;
    // This value matches none of the terrains known under a bridge. The glyph falls back to floor
    // and the report gives the bits in decimal, 0xc being 12. That it is the first message also
    // shows the glyphs above raised none.
    cell(12, 5).feature = 0xc;
    EXPECT_EQ(back_to_glyph(12, 5), cmap_to_glyph(S_room));
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0], "Strange db-under: 12");
}

TEST_F(WallGlyphs, WallModesComeFromTheRockAround)
{
    // A room inside at 10..14 by 5..7 in solid rock, with a corridor running
    // west from its west door and a second room sharing the east wall.
    room(10, 5, 14, 7, true);
    // The first room's east wall and this room's west wall are both column 15. Where that column
    // meets the top and bottom walls, T pieces replace what the room helper left there.
    room(16, 5, 18, 7, true);
    cell(15, 4).typ = TDWALL;
    cell(15, 8).typ = TUWALL;
    cell(9, 6).typ = DOOR;
    fill(5, 6, 8, 6, CORR);
    // Set before the modes are computed, to prove that the computation replaces only the mode bits
    // and keeps the others in the same field.
    cell(10, 4).feature = wall_nondiggable;

    compute_wall_modes();

    EXPECT_EQ(cell(9, 5).feature & wall_mode_mask, 1) << "rock to the west of the west wall";
    EXPECT_EQ(cell(19, 6).feature & wall_mode_mask, 2) << "rock to the east of the east wall";
    EXPECT_EQ(cell(12, 4).feature & wall_mode_mask, 1) << "rock above the top wall";
    EXPECT_EQ(cell(12, 8).feature & wall_mode_mask, 2) << "rock below the bottom wall";
    EXPECT_EQ(cell(15, 6).feature & wall_mode_mask, 0) << "a wall between two rooms";
    EXPECT_EQ(cell(9, 4).feature & wall_mode_mask, 1) << "an outer corner";
    EXPECT_EQ(cell(15, 4).feature & wall_mode_mask, 1) << "a T wall with rock above its bar";
    EXPECT_EQ(cell(10, 4).feature, wall_nondiggable | 1) << "the other wall bits stay";
    EXPECT_EQ(cell(12, 6).feature, 0) << "floor keeps its bits";

    // Seen from inside the room the walls show; from the rock outside (as
    // through a gap in the corridor) they do not.
    cell(9, 4).seenv = seen_se;
    cell(12, 4).seenv = seen_s;
    // The west wall has mode 1, rock to its west, and is given a view from just that side, so it
    // has to stay stone. The corner and the top wall above are given views from the room side
    // instead.
    cell(9, 5).seenv = seen_w;
    EXPECT_EQ(back_to_glyph(9, 4), cmap_to_glyph(S_tlcorn));
    EXPECT_EQ(back_to_glyph(12, 4), cmap_to_glyph(S_hwall));
    EXPECT_EQ(back_to_glyph(9, 5), cmap_to_glyph(S_stone));
}

TEST_F(WallGlyphs, SeenDirectionsPointFromTheSquareToTheViewer)
{
    struct direction_case {
        int viewer_x, viewer_y;
        std::uint8_t bit;
    };
    // Only the signs of the two distances count, not their size: the viewer at 14,9 is 4 right and
    // 4 down of 10,5 and gives seen_se, and the one at 3,5 is 7 to the left and gives seen_w. A
    // viewer on the square itself sets all eight bits.
    const direction_case cases[] = {
        {9, 4, seen_nw}, {10, 4, seen_n}, {11, 4, seen_ne}, {11, 5, seen_e},
        {14, 9, seen_se}, {10, 6, seen_s}, {9, 6, seen_sw}, {3, 5, seen_w},
        {10, 5, seen_all},
    };
    for (const direction_case& c : cases) {
        map_cell square{};
        note_seen_from(square, c.viewer_x, c.viewer_y, 10, 5);
        EXPECT_EQ(square.seenv, c.bit) << c.viewer_x << "," << c.viewer_y;
    }

    map_cell square{};
    square.seenv = seen_w | seen_n;
    // The viewer at 9,5 is due west of the square, so just the west bit is taken away and the
    // north bit stays.
    clear_seen_from(square, 9, 5, 10, 5);
    EXPECT_EQ(square.seenv, seen_n);
}

} // namespace
