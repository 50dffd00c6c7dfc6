// The level record: what a cleared square holds, the terrain each map symbol
// stands for, and the liquid tests that see through a raised drawbridge.
#include <gtest/gtest.h>

#include "tests/support/display_fixture.h"

namespace {

using Level = display_fixture;

TEST_F(Level, AClearedSquareIsUnseenStoneRememberedAsStone)
{
    // A fresh level_record holds glyph 2359 in its last cell, so the cleared state is not all zero
    // bytes, and zero-filling a cell would not reproduce it.
    map_cell square{};
    EXPECT_EQ(square.glyph, cmap_to_glyph(S_stone));
    EXPECT_EQ(square.typ, STONE);
    EXPECT_EQ(square.seenv, 0);
    EXPECT_EQ(square.feature, 0u);
    EXPECT_EQ(square.lit, 0u);
    EXPECT_EQ(square.room_number, 0u);
    EXPECT_EQ(level_record{}.levl[79][20].glyph, 2359);
}

TEST_F(Level, EachMapSymbolStandsForItsTerrain)
{
    struct symbol_case {
        int symbol;
        int terrain;
    };
    // The mapping loses detail: an empty doorway and a closed door both give DOOR, and a dark room
    // square, a trap and an explosion all give STONE. The last two rows, -1 and 200, lie outside
    // the symbols and must also give STONE.
    const symbol_case cases[] = {
        {S_stone, STONE},       {S_vwall, VWALL},          {S_trwall, TRWALL},
        {S_ndoor, DOOR},        {S_hcdoor, DOOR},          {S_bars, IRONBARS},
        {S_tree, TREE},         {S_room, ROOM},            {S_darkroom, STONE},
        {S_corr, CORR},         {S_litcorr, CORR},         {S_upstair, STAIRS},
        {S_dnladder, LADDER},   {S_altar, ALTAR},          {S_grave, GRAVE},
        {S_throne, THRONE},     {S_sink, SINK},            {S_fountain, FOUNTAIN},
        {S_pool, POOL},         {S_ice, ICE},              {S_lava, LAVAPOOL},
        {S_hodbridge, DRAWBRIDGE_DOWN}, {S_vcdbridge, DBWALL}, {S_air, AIR},
        {S_cloud, CLOUD},       {S_water, WATER},          {S_arrow_trap, STONE},
        {S_sw_br, STONE},       {S_explode9, STONE},       {-1, STONE},
        {200, STONE},
    };
    for (const symbol_case& c : cases)
        EXPECT_EQ(symbol_to_terrain(c.symbol), c.terrain) << c.symbol;
}

TEST_F(Level, ARaisedDrawbridgeCountsAsWhatLiesUnderIt)
{
    struct liquid_case {
        const char* what;
        int typ;
        int feature;
        bool water, moat, lava, ice;
    };
    // The rows with | 3 and | 1 set low bits beside the terrain under the bridge, so the tests
    // must mask the field instead of comparing it whole. The lowered bridge carries the lava bits
    // yet expects no lava, because feature counts only while the bridge is up.
    const liquid_case cases[] = {
        {"pool", POOL, 0, true, false, false, false},
        {"moat", MOAT, 0, true, true, false, false},
        {"open water", WATER, 0, true, false, false, false},
        {"lava", LAVAPOOL, 0, false, false, true, false},
        {"ice", ICE, 0, false, false, false, true},
        {"bridge over moat", DRAWBRIDGE_UP, drawbridge_under_moat | 3, true, true, false, false},
        {"bridge over lava", DRAWBRIDGE_UP, drawbridge_under_lava, false, false, true, false},
        {"bridge over ice", DRAWBRIDGE_UP, drawbridge_under_ice | 1, false, false, false, true},
        {"bridge over floor", DRAWBRIDGE_UP, drawbridge_under_floor, false, false, false, false},
        {"lowered bridge", DRAWBRIDGE_DOWN, drawbridge_under_lava, false, false, false, false},
        {"floor", ROOM, 0, false, false, false, false},
    };
    for (const liquid_case& c : cases) {
        // Every row reuses one square, so both fields are written each time; a feature left from
        // the row before would change the answer for a raised bridge.
        cell(10, 5).typ = static_cast<std::int8_t>(c.typ);
        cell(10, 5).feature = static_cast<unsigned>(c.feature);
        EXPECT_EQ(is_water(10, 5), c.water) << c.what;
        EXPECT_EQ(moat_at(10, 5), c.moat) << c.what;
        EXPECT_EQ(lava_at(10, 5), c.lava) << c.what;
        EXPECT_EQ(ice_at(10, 5), c.ice) << c.what;
        EXPECT_EQ(is_water_or_lava(10, 5), c.water || c.lava) << c.what;
    }
    // The square really holds POOL, so a false answer can come only from the column check. Row 21
    // is one past the last row, 20, and has no cell to set.
    cell(0, 5).typ = POOL;
    EXPECT_FALSE(is_water(0, 5)) << "column 0 is off the map";
    EXPECT_FALSE(is_water(10, 21));
}

TEST_F(Level, OnTheJuiblexSwampMoatWaterIsNoMoat)
{
    // The same terrain counted as a moat in the test above; here only the juiblex slot changes, by
    // being pointed at the hero's level.
    cell(10, 5).typ = MOAT;
    named_levels.juiblex = hero.cur_level;
    EXPECT_TRUE(is_water(10, 5));
    EXPECT_FALSE(moat_at(10, 5));
}

TEST_F(Level, AnUnsetLevelSlotIsNeverTheHerosLevel)
{
    EXPECT_FALSE(hero_on_named_level(level_id{0, 0}));
    EXPECT_TRUE(hero_on_named_level(hero.cur_level));
    // A slot that is set but names another level must fail too, so a check for dlevel 0 alone is
    // not enough.
    EXPECT_FALSE(hero_on_named_level(level_id{0, 2}));
}

} // namespace
