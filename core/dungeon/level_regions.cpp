// Level regions: the placer that puts stairs, portals, the branch and the
// arriving hero on a usable square, with a last chance that clears a square
// when the area is a single square, and the magic portals.
#include "core/dungeon/level_regions.h"

#include <cstring>

#include "core/commands/input.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/furnishing.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/trap_list.h"
#include "core/magic/magic.h"
#include "core/monsters/monsters.h"
#include "core/options/debug_trace.h"

// Finds a square for one thing at a time and puts it there. place_level_region draws random
// squares, then scans the whole area; try_level_region_spot tests each candidate through
// region_spot_unusable and, once one passes, makes the stairs, portal or branch, or sets the hero
// down. Success ends the search at once, so a call places at most one thing. The ransacked-town
// flag is separate state, set by note_ransacked_town before a level file is loaded.
bool ransacked_town = false;

namespace {

constexpr const char* trace_tag = "core/dungeon/level_regions.cpp";

// Kinds of level region.
enum level_region_kind : int {
    region_down_stairs = 0,
    region_up_stairs = 1,
    region_portal = 2,
    region_branch = 3,
    region_arrival_both = 4,
    region_arrival_up = 5,
    region_arrival_down = 6,
};

} // namespace

bool region_spot_unusable(int x, int y, const region_exclusion& excl)
{
    if (spot_occupied(x, y))
        return true;
    if (x >= excl.x1 && x <= excl.x2 && y >= excl.y1 && y <= excl.y2)
        return true;
    const int typ = level.levl[x][y].typ;
    // Corridor squares count only on maze levels, where they may be the sole passages. The
    // excluded rectangle is inclusive, so {0, 0, 0, 0} still rules out square (0,0).
    return !((typ == CORR && level.traits.maze_level) || typ == ROOM || typ == AIR);
}

bool try_level_region_spot(int x, int y, const region_exclusion& excl, int kind, bool last_chance,
                           const level_id* dest)
{
    if (region_spot_unusable(x, y, excl)) {
        if (!last_chance)
            return false;
        // A removable trap may be all that blocks the square, so it goes and the test runs again.
        // Portals and vibrating squares stay, and bad terrain or exclusion still refuses.
        if (trap* t = trap_at(x, y))
            if (t->kind != TRAP_MAGIC_PORTAL && t->kind != TRAP_VIBRATING_SQUARE)
                deltrap(t);
        if (region_spot_unusable(x, y, excl))
            return false;
    }
    switch (kind) {
    case region_arrival_both:
    case region_arrival_up:
    case region_arrival_down:
        if (monst* m = level.monster_grid[x][y]) {
            if (!last_chance)
                return false;
            // The monster must leave before the hero is set down here; if it cannot be moved
            // elsewhere on the level, it goes to limbo.
            if (!rloc(m, false))
                park_monster_in_limbo(m);
        }
        u_on_newpos(x, y);
        break;
    case region_portal:
        // Without a destination no portal is made, yet the square counts as used and the search
        // ends.
        if (dest)
            mkportal(x, y, dest->dnum, dest->dlevel);
        break;
    case region_branch:
        connect_branch(branch_at_level(hero.cur_level), x, y);
        break;
    case region_down_stairs:
    case region_up_stairs:
        mkstairs(x, y, kind == region_up_stairs, nullptr);
        break;
    default:
        break;
    }
    return true;
}

void place_level_region(int x1, int y1, int x2, int y2, int excl_x1, int excl_y1, int excl_x2,
                        int excl_y2, int kind, const level_id* dest)
{
    // An x1 of 0 stands for the whole level, x 1..79 and y 0..20.
    if (x1 == 0) {
        if (kind == region_branch && room_count) {
            connect_branch(branch_at_level(hero.cur_level), 0, 0);
            return;
        }
        x1 = 1;
        y1 = 0;
        x2 = 79;
        y2 = 20;
    }
    const region_exclusion excl = {excl_x1, excl_y1, excl_x2, excl_y2};
    // For a single square each random try hits the same spot, so clearing it is allowed from the
    // first try.
    const bool last_chance = x1 == x2 && y1 == y2;
    for (int tries = 0; tries < 200; ++tries) {
        const int x = x1 + rn2(x2 - x1 + 1);
        const int y = y1 + rn2(y2 - y1 + 1);
        if (valid_map_xy(x, y) && try_level_region_spot(x, y, excl, kind, last_chance, dest))
            return;
    }
    // The random tries can miss a rare usable square; this scan visits each one in turn, now with
    // clearing allowed.
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (valid_map_xy(x, y) && try_level_region_spot(x, y, excl, kind, true, dest))
                return;
    impossible("Couldn't place lregion type %d!", kind);
}

void mkportal(int x, int y, int dnum, int dlevel)
{
    trap* t = make_trap_at(x, y, TRAP_MAGIC_PORTAL);
    if (!t) {
        impossible("portal on top of portal??");
        return;
    }
    const char* name = dnum >= 0 && dnum < dungeon_count ? dungeons[dnum].name : "";
    debug_trace(trace_tag, "mkportal: at <%d,%d>, to %s, level %d", x, y, name, dlevel);
    t->dest_level = {static_cast<std::int8_t>(dnum), static_cast<std::int8_t>(dlevel)};
}

void note_ransacked_town(const char* file_base)
{
    // Assigned on each call, so the next file name clears an earlier true.
    ransacked_town = in_mines(hero.cur_level) && std::strcmp(file_base, "minetn-1") == 0;
}
