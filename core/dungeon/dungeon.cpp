// Dungeon and levels: the least the rest of the game needs while no dungeon
// is built.
#include "core/dungeon/dungeon.h"

#include "core/commands/command_table.h"
#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_overview.h"
#include "core/hero/hero.h"

// Commands of the dungeon: none is built yet.

int annotate_command()
{
    annotate_level();
    return 0;
}

int drop_command()
{
    return command_not_built();
}

int droptype_command()
{
    return command_not_built();
}

int overview_command()
{
    return command_not_built();
}

// ---------------------------------------------------------------------------
// The named levels and the per-turn dungeon processes.

named_levels_record named_levels;

namespace {

// The terrain under a drawbridge span, as a terrain code; stone for floor.
int drawbridge_under_terrain(unsigned mask)
{
    switch (mask & drawbridge_under_mask) {
    case drawbridge_under_moat: return MOAT;
    case drawbridge_under_lava: return LAVAPOOL;
    case drawbridge_under_ice: return ICE;
    default: return STONE;
    }
}

// The terrain of x, y, with a raised drawbridge standing for what is under
// it; -1 off the map.
int liquid_terrain_at(int x, int y)
{
    if (!valid_map_xy(x, y))
        return -1;
    const map_cell& cell = level.levl[x][y];
    if (cell.typ == DRAWBRIDGE_UP)
        return drawbridge_under_terrain(cell.feature);
    return cell.typ;
}

} // namespace

bool is_water(int x, int y)
{
    int typ = liquid_terrain_at(x, y);
    return typ == POOL || typ == MOAT || typ == WATER;
}

bool moat_at(int x, int y)
{
    return liquid_terrain_at(x, y) == MOAT && !hero_on_named_level(named_levels.juiblex);
}

bool lava_at(int x, int y)
{
    return liquid_terrain_at(x, y) == LAVAPOOL;
}

bool ice_at(int x, int y)
{
    return liquid_terrain_at(x, y) == ICE;
}

bool is_water_or_lava(int x, int y)
{
    return is_water(x, y) || lava_at(x, y);
}

void movebubbles()
{
}

void vent_fumaroles()
{
}

// Filled in by the owner's module: no plane of bubbles is built yet.
void save_water_plane(int /*fd*/, int /*mode*/)
{
}

void restore_waterlevel(int /*fd*/)
{
}

bool flooreffects(obj* /*o*/, int /*x*/, int /*y*/, const char* /*verb*/)
{
    // No object lands anywhere yet.
    return false;
}

void revive_mon(light_owner* /*arg*/, long /*timeout*/)
{
    // No corpse revives yet: it stays a corpse.
}

// Filled in by the owner's module: no drawbridge is found or lowered yet.
bool locate_drawbridge_at(int* /*x*/, int* /*y*/)
{
    return false;
}

void lower_drawbridge(int /*x*/, int /*y*/)
{
}

// Filled in by the owner's module: no drawbridge is found yet.
bool destroy_drawbridge_at(int /*x*/, int /*y*/)
{
    return false;
}
