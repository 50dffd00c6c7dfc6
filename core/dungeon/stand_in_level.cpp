// The least level a new game can stand on while the level generator is not
// in the tree: solid stone holding one lit room, walled, with the up stairs
// in it. Its size and place are drawn from the core stream, so a fixed seed
// gives the same room every time.
#include "core/display/wall_glyphs.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/rng.h"

namespace {

void clear_level()
{
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y)
            level.levl[x][y] = map_cell{};
    level.traits = level_traits{};
    upstair = dnstair = upladder = dnladder = branch_stairs = stair_record{};
    room_count = 0;
    subroom_total = 0;
    rooms[0] = room{};
    rooms[0].hx = -1;
}

void set_terrain(int x, int y, int typ, bool lit)
{
    map_cell& cell = level.levl[x][y];
    cell.typ = static_cast<std::int8_t>(typ);
    cell.lit = lit;
    cell.room_number = room_number_base;
    cell.room_edge = typ != ROOM && typ != STAIRS;
    cell.horizontal = typ == HWALL;
}

// The room's inside is lx..hx by ly..hy; the walls stand one square out,
// and the whole stays on the map with column 0 left unused.
void build_room(int lx, int ly, int hx, int hy)
{
    for (int x = lx - 1; x <= hx + 1; ++x) {
        for (int y = ly - 1; y <= hy + 1; ++y) {
            int typ = ROOM;
            if (x == lx - 1 && y == ly - 1)
                typ = TLCORNER;
            else if (x == hx + 1 && y == ly - 1)
                typ = TRCORNER;
            else if (x == lx - 1 && y == hy + 1)
                typ = BLCORNER;
            else if (x == hx + 1 && y == hy + 1)
                typ = BRCORNER;
            else if (y == ly - 1 || y == hy + 1)
                typ = HWALL;
            else if (x == lx - 1 || x == hx + 1)
                typ = VWALL;
            set_terrain(x, y, typ, true);
        }
    }
    room& r = rooms[0];
    r = room{};
    r.lx = static_cast<std::int8_t>(lx);
    r.hx = static_cast<std::int8_t>(hx);
    r.ly = static_cast<std::int8_t>(ly);
    r.hy = static_cast<std::int8_t>(hy);
    r.lit = 1;
    rooms[1] = room{};
    rooms[1].hx = -1;
    room_count = 1;
}

void place_up_stairs(int x, int y)
{
    map_cell& cell = level.levl[x][y];
    cell.typ = STAIRS;
    cell.feature = stairs_up;
    upstair.x = static_cast<std::int8_t>(x);
    upstair.y = static_cast<std::int8_t>(y);
}

} // namespace

void create_level()
{
    reseed_rng_stream(rn2);
    reseed_rng_stream(rn2_display);
    level_building = true;

    clear_level();
    const int width = 8 + rn2(10);
    const int height = 3 + rn2(4);
    const int lx = 3 + rn2(MAP_COLUMNS - width - 6);
    const int ly = 2 + rn2(MAP_ROWS - height - 4);
    const int hx = lx + width - 1;
    const int hy = ly + height - 1;
    build_room(lx, ly, hx, hy);
    place_up_stairs(lx + rn2(width), ly + rn2(height));
    compute_wall_modes();

    level_building = false;
    reseed_rng_stream(rn2);
    reseed_rng_stream(rn2_display);
}
