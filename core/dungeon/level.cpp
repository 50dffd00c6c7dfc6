// The current level record, its rooms, and the small questions about the
// level that need nothing but the record.
#include "core/dungeon/level.h"

#include "core/display/symbols.h"
#include "core/dungeon/dungeon.h"
#include "core/hero/hero.h"

level_record level;
bool level_building = false;

stair_record upstair, dnstair, upladder, dnladder, branch_stairs;
arrival_area up_arrival, down_arrival;

room rooms[room_slots];
std::int32_t room_count = 0;
std::int32_t subroom_total = 0;

door_spot doors[DOORMAX];
std::int32_t door_count = 0;
map_spot vault_spot = {-1, 0};
bool branch_placed = false;
room* upstairs_room = nullptr;
room* dnstairs_room = nullptr;
room* branch_room = nullptr;

namespace {

// The terrain of each map symbol up to S_water; the symbols after it (traps,
// beams, effects, borders) stand for no terrain.
struct symbol_terrain_row {
    int symbol;
    std::int8_t terrain;
};
constexpr symbol_terrain_row symbol_terrains[] = {
    {S_stone, STONE},
    {S_vwall, VWALL},
    {S_hwall, HWALL},
    {S_tlcorn, TLCORNER},
    {S_trcorn, TRCORNER},
    {S_blcorn, BLCORNER},
    {S_brcorn, BRCORNER},
    {S_crwall, CROSSWALL},
    {S_tuwall, TUWALL},
    {S_tdwall, TDWALL},
    {S_tlwall, TLWALL},
    {S_trwall, TRWALL},
    {S_ndoor, DOOR},
    {S_vodoor, DOOR},
    {S_hodoor, DOOR},
    {S_vcdoor, DOOR},
    {S_hcdoor, DOOR},
    {S_bars, IRONBARS},
    {S_tree, TREE},
    {S_room, ROOM},
    {S_darkroom, STONE},        // dark floor is remembered, not terrain
    {S_corr, CORR},
    {S_litcorr, CORR},
    {S_upstair, STAIRS},
    {S_dnstair, STAIRS},
    {S_upladder, LADDER},
    {S_dnladder, LADDER},
    {S_altar, ALTAR},
    {S_grave, GRAVE},
    {S_throne, THRONE},
    {S_sink, SINK},
    {S_fountain, FOUNTAIN},
    {S_pool, POOL},
    {S_ice, ICE},
    {S_lava, LAVAPOOL},
    {S_vodbridge, DRAWBRIDGE_DOWN},
    {S_hodbridge, DRAWBRIDGE_DOWN},
    {S_vcdbridge, DBWALL},
    {S_hcdbridge, DBWALL},
    {S_air, AIR},
    {S_cloud, CLOUD},
    {S_water, WATER},
};
constexpr int symbol_terrain_rows = sizeof symbol_terrains / sizeof symbol_terrains[0];
static_assert(symbol_terrain_rows == S_water + 1);

} // namespace

int symbol_to_terrain(int symbol)
{
    if (symbol < 0 || symbol >= symbol_terrain_rows)
        return STONE;
    return symbol_terrains[symbol].terrain;
}

bool hero_on_named_level(const level_id& id)
{
    return id.dlevel != 0 && same_level(hero.cur_level, id);
}

bool hero_on_rogue_level()
{
    return hero_on_named_level(named_levels.rogue);
}
