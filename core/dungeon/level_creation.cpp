// Making a level that has never been visited: clearing it, choosing by the
// dungeon's layout whether it is a special level, a filler, a maze or rooms
// and corridors, building and stocking it, and the marks and wall modes that
// finish it.

#include "core/dungeon/level_creation.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "core/display/light_source.h"
#include "core/display/wall_glyphs.h"
#include "core/dungeon/corridors.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/free_rects.h"
#include "core/dungeon/furnishing.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_overview.h"
#include "core/dungeon/mazes.h"
#include "core/dungeon/rooms.h"
#include "core/dungeon/special_rooms.h"
#include "core/dungeon/timed_regions.h"
#include "core/end_game/end_game.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "core/options/debug_trace.h"
#include "core/options/flags.h"
#include "platform/host_process.h"

namespace {

constexpr const char* trace_tag = "core/dungeon/level_creation.cpp";
// Room slots 0..40: forty rooms and their terminator, before the subrooms.
constexpr int max_rooms = 40;

bool species_gone(const char* name)
{
    const int index = species_by_name(name);
    return index < 0 || (species_vitals[index].vital_flags & (vital_extinct | vital_genocided));
}

bool anthole_species_available()
{
    return !species_gone("兵隊蟻") || !species_gone("火蟻") || !species_gone("巨大蟻");
}

// The level is built as a maze, from a level file when one is found; false
// for a room-and-corridor level.
bool build_by_name()
{
    const level_id& here = hero.cur_level;
    const special_level* sp = find_special_level(here);
    if (sp && !hero_on_rogue_level()) {
        make_maze_level(sp->name);
        return true;
    }
    if (dungeons[here.dnum].proto_name[0]) {
        make_maze_level("");
        return true;
    }
    if (in_mines(here)) {
        make_maze_level("minefill");
        return true;
    }
    if (in_quest_dungeon(here)) {
        char name[32];
        std::snprintf(name, sizeof name, "%s-loca", current_role.file_code);
        const special_level* locate = find_special_level_by_name(name);
        const bool above = locate && dunlev_of(here) < locate->level.dlevel;
        std::snprintf(name, sizeof name, "%s-fil%s", current_role.file_code, above ? "a" : "b");
        make_maze_level(name);
        return true;
    }
    if (in_hellish_dungeon(here)
        || (rn2(5) && here.dnum == named_levels.medusa.dnum && level_depth(here) > level_depth(named_levels.medusa))) {
        make_maze_level("");
        return true;
    }
    return false;
}

// Lets go of the level's monsters with what they carry and the light they
// give; like its objects, they go with a level cleared without being stored.
void free_monster_chain(monst* chain)
{
    while (monst* m = chain) {
        chain = m->nmon;
        m->nmon = nullptr;
        if (m->data && species_gives_light(m->data))
            del_light_source(light_monster, owner_of(m));
        // Dead already for what it wore: nothing is taken off on the way out.
        m->hit_points = 0;
        free_mon_inventory(m);
        dealloc_monst(m);
    }
}

} // namespace

void place_stairs_in_rooms()
{
    const int r1 = rn2(room_count);
    room* down = &rooms[r1];
    if (!is_bottom_level(hero.cur_level)) {
        const int x = random_room_x(down);
        const int y = random_room_y(down);
        mkstairs(x, y, false, down);
    }
    room* up = down;
    if (room_count > 1) {
        int r2 = rn2(room_count - 1);
        if (r2 == r1)
            ++r2;
        up = &rooms[r2];
    }
    if (dunlev_of(hero.cur_level) != 1) {
        int x, y;
        do {
            x = random_room_x(up);
            y = random_room_y(up);
        } while (spot_occupied(x, y));
        mkstairs(x, y, true, up);
    }
}

bool make_vault()
{
    if (vault_spot.x == -1)
        return false;
    // Forty rooms fill every slot before the subrooms: a forty-first would
    // run into them, so the level goes without a vault.
    if (room_count >= max_rooms)
        return false;
    debug_trace(trace_tag, "trying to make a vault...");
    int x = vault_spot.x, y = vault_spot.y;
    int w = 1, h = 1;
    bool accepted = check_room(&x, &w, &y, &h, true);
    if (!accepted) {
        if (random_free_rect() && place_room(-1, -1, 2, 2, -1, -1, vault_room, 0)) {
            x = rooms[room_count].lx;
            y = rooms[room_count].ly;
            w = 1;
            h = 1;
            accepted = check_room(&x, &w, &y, &h, true);
            if (!accepted)
                rooms[room_count].hx = -1;
        }
    }
    if (!accepted)
        return false;
    vault_spot = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
    append_room(x, y, x + w, y + h, true, vault_room, false);
    level.traits.has_vault = 1;
    fill_room_by_kind(&rooms[room_count - 1], false);
    add_fortress_portal(x + w, y + h);
    if (!level.traits.no_teleport && !rn2(3))
        make_vault_teleporter();
    return true;
}

namespace {

// At most one special room, by depth and chance; each chance is drawn only
// when the conditions before it hold.
void choose_special_room(int threshold)
{
    const int d = level_depth(hero.cur_level);
    int kind = -1;
    if (game_flags.debug_mode && host_getenv("SHOPTYPE"))
        kind = shop_base;
    else if (d > 1 && d < level_depth(named_levels.medusa) && room_count >= threshold && rn2(d) < 3)
        kind = shop_base;
    else if (d > 4 && !rn2(6))
        kind = throne_room;
    else if (d > 5 && !rn2(8) && !species_gone("レプラコーン"))
        kind = leprechaun_hall;
    else if (d > 6 && !rn2(7))
        kind = zoo_room;
    else if (d > 8 && !rn2(5))
        kind = temple_room;
    else if (d > 9 && !rn2(5) && !species_gone("殺人蜂"))
        kind = beehive_room;
    else if (d > 11 && !rn2(6))
        kind = morgue_room;
    else if (d > 12 && !rn2(8) && anthole_species_available())
        kind = anthole_room;
    else if (d > 14 && !rn2(4) && !species_gone("兵士"))
        kind = barracks_room;
    else if (d > 15 && !rn2(6))
        kind = swamp_room;
    else if (d > 16 && !rn2(8) && !species_gone("コカトリス"))
        kind = cockatrice_nest;
    if (kind >= 0)
        make_special_room(kind);
}

// Lets go of a chain of objects and everything inside them: a level that is
// cleared without being stored takes its objects with it.
void free_object_chain(obj* chain)
{
    while (obj* o = chain) {
        chain = o->nobj;
        o->nobj = nullptr;
        o->where = OBJ_FREE;
        free_object_chain(o->cobj);
        o->cobj = nullptr;
        dealloc_obj(o);
    }
}

} // namespace

void clear_level()
{
    free_object_chain(level.fobj);
    free_object_chain(level.buried_objects);
    free_monster_chain(level.fmon);
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            level.levl[x][y] = map_cell{};
            level.object_grid[x][y] = nullptr;
            level.monster_grid[x][y] = nullptr;
        }
    level.fobj = nullptr;
    level.buried_objects = nullptr;
    level.fmon = nullptr;
    level.shop_damage_list = nullptr;
    level.cemetery = nullptr;
    const std::uint32_t kept = level.traits.unused_bits;
    level.traits = level_traits{};
    level.traits.unused_bits = kept;
    level.traits.hero_memory = 1;

    room_count = 0;
    rooms[0].hx = -1;
    subroom_total = 0;
    rooms[first_subroom_slot].hx = -1;
    door_count = 0;
    reset_free_rects();

    vault_spot.x = -1;
    for (stair_record* s : {&upstair, &dnstair, &upladder, &dnladder, &branch_stairs}) {
        s->x = 0;
        s->y = 0;
    }
    upstairs_room = dnstairs_room = branch_room = nullptr;
    branch_placed = false;
    regions_clear_all();
}

void make_random_rooms()
{
    bool vault_tried = false;
    while (room_count < max_rooms && random_free_rect()) {
        if (room_count >= 6 && rn2(2) && !vault_tried) {
            vault_tried = true;
            if (place_room(-1, -1, 2, 2, -1, -1, vault_room, 0)) {
                vault_spot = {rooms[room_count].lx, rooms[room_count].ly};
                rooms[room_count].hx = -1;
            }
        } else if (!place_room(-1, -1, -1, -1, -1, -1, ordinary_room, -1)) {
            return;
        }
    }
}

void order_rooms()
{
    std::sort(rooms, rooms + room_count, [](const room& a, const room& b) { return a.lx < b.lx; });
}

void build_level()
{
    if (dungeon_count == 0)
        init_dungeons();
    init_level_gem_probs();
    clear_level();
    if (build_by_name())
        return;

    // The rogue level is built as an ordinary level until its old-style
    // grid of rooms is in the game.
    make_random_rooms();
    order_rooms();
    place_stairs_in_rooms();

    const branch* br = branch_at_level(hero.cur_level);
    int threshold = br ? 4 : 3;
    connect_rooms();
    add_niches();
    if (make_vault())
        ++threshold;
    choose_special_room(threshold);
    connect_branch(branch_at_level(hero.cur_level), 0, 0);
    for (int i = 0; rooms[i].hx > 0; ++i)
        if (rooms[i].rtype == ordinary_room)
            stock_ordinary_room(&rooms[i]);
}

void create_level()
{
    reseed_rng_stream(rn2);
    reseed_rng_stream(rn2_display);
    add_level_overview(hero.cur_level);
    if (load_bones())
        return;

    level_building = true;
    build_level();
    mark_undiggable_border();
    scatter_minerals(-1, -1, -1, -1, false);
    level_building = false;

    if (level.traits.has_morgue)
        level.traits.graveyard = 1;
    if (!level.traits.maze_level)
        for (int i = 0; i < room_count; ++i)
            mark_room_squares(&rooms[i]);
    compute_wall_modes();
    for (room& r : rooms)
        r.creation_rtype = r.rtype;
    upstairs_room = dnstairs_room = branch_room = nullptr;
    reseed_rng_stream(rn2);
    reseed_rng_stream(rn2_display);
}
