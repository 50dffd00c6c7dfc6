// Showing squares: display_location decides what a square shows from what
// the hero sees, senses and remembers there, and keeps the hero's memory of
// it; touch_update_square does the same by touch for a hero who cannot see.
#include "core/display/show_square.h"

#include "core/display/display.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"

// Chooses what a map square shows and updates what the hero remembers of it. display_location
// rejects cases where nothing may be drawn, then goes by sight or, out of sight, by other senses
// and memory; touch_update_square builds the same picture by feel. Both write the background to
// the cell's glyph through remember_square and its helpers before a monster or the hero is drawn
// over it. The cell's was_lit, recorded while the square is in sight, later decides whether
// remembered floor appears dark. The redisplay functions at the end run display_location over the
// squares of monsters, objects or traps.
std::uint8_t last_seen_terrain[MAP_COLUMNS][MAP_ROWS];

// The count last passed to warning_glow_report, kept so that redisplay_monsters reports changes
// and not every redraw.
int warned_monster_count = 0;

namespace {

constexpr int stone_glyph = cmap_to_glyph(S_stone);
constexpr int room_glyph = cmap_to_glyph(S_room);
constexpr int darkroom_glyph = cmap_to_glyph(S_darkroom);
constexpr int corr_glyph = cmap_to_glyph(S_corr);
constexpr int litcorr_glyph = cmap_to_glyph(S_litcorr);
constexpr int boulder_glyph = glyph_object_first + KIND_BOULDER;

map_cell& cell_at(int x, int y)
{
    return level.levl[x][y];
}

bool keeps_memory()
{
    return level.traits.hero_memory != 0;
}

// Writes the hero's memory of x, y, on a level that keeps it.
void remember_glyph(int x, int y, int glyph)
{
    if (keeps_memory())
        cell_at(x, y).glyph = glyph;
}

void remember_and_show(int x, int y, int glyph)
{
    // On a level without memory the first call does nothing, but the screen is still updated.
    remember_glyph(x, y, glyph);
    show_glyph(x, y, glyph);
}

bool at_hero(int x, int y)
{
    return x == hero.x && y == hero.y;
}

bool hero_under_water_here()
{
    // On the named water level the underwater state is disregarded, so display there is not cut
    // down to nearby squares.
    return (hero.state_bits & state_underwater) != 0 && !hero_on_named_level(named_levels.water);
}

bool dark_room_shown()
{
    return game_flags.dark_room && iflags.color;
}

// Objects and traps under water are hidden unless the hero is down there
// too; under lava always.
bool covered(int x, int y)
{
    if (lava_at(x, y))
        return true;
    return is_water(x, y) && !(hero.state_bits & state_underwater);
}

int distance_squared_to_hero(int x, int y)
{
    return dist_squared(x, y, hero.x, hero.y);
}

bool holds_seen_trap(int kind)
{
    return kind == TRAP_BEAR || kind == TRAP_PIT || kind == TRAP_SPIKED_PIT || kind == TRAP_WEB;
}

// What the blind hero feels of the ball and chain lying at x, y.
void feel_ball_and_chain(int x, int y)
{
    // A felt bit is set when the ball or chain is the top object of the pile, and cleared when
    // something lies over it. An item that is not on this square keeps its bit as it was. The
    // chain may be null, but the ball must not be: touch_update_square checks it before calling.
    const obj* top = level.object_grid[x][y];
    if (uchain && uchain->where == OBJ_FLOOR && uchain->x == x && uchain->y == y) {
        if (top == uchain)
            hero.ball_chain_felt |= felt_chain;
        else
            hero.ball_chain_felt &= ~felt_chain;
    }
    if (uball->where == OBJ_FLOOR && uball->x == x && uball->y == y) {
        if (top == uball)
            hero.ball_chain_felt |= felt_ball;
        else
            hero.ball_chain_felt &= ~felt_ball;
    }
}

// Floor felt where the hero cannot reach it, or remembered under a boulder
// or a monster marker that is gone.
void felt_floor(int x, int y)
{
    // With dark rooms drawn, the floor takes the dark symbol whether or not it was lit. Otherwise
    // was_lit chooses between plain floor and blank stone, as on the Rogue level.
    int symbol;
    if (dark_room_shown() && !hero_on_rogue_level())
        symbol = S_darkroom;
    else
        symbol = cell_at(x, y).was_lit ? S_room : S_stone;
    remember_and_show(x, y, cmap_to_glyph(symbol));
}

void touch_out_of_reach(int x, int y)
{
    map_cell& cell = cell_at(x, y);
    int typ = cell.typ;
    // The order of these tests sets what is felt first: rock and shut doors come before a boulder,
    // and a boulder comes before a doorway without a shut door.
    if (is_rock_like(typ) || (typ == DOOR && (cell.feature & (door_closed | door_locked)))) {
        map_terrain(x, y, true);
    } else if (const obj* boulder = find_kind_at(KIND_BOULDER, x, y)) {
        remember_object_glyph(boulder, true);
    } else if (typ == DOOR) {
        map_terrain(x, y, true);
    } else if (typ >= ROOM || typ == POOL || typ == MOAT || typ == WATER || typ == DRAWBRIDGE_UP) {
        // No boulder was found above, so a remembered one is out of date, as is a marker for an
        // unseen monster. Terrain other than room floor that was seen before is restored as
        // itself; the rest becomes felt floor.
        if (cell.glyph == boulder_glyph || cell.glyph == glyph_invisible) {
            if (typ != ROOM && cell.seenv)
                map_terrain(x, y, true);
            else
                felt_floor(x, y);
        } else if (cell.glyph >= stone_glyph && cell.glyph < darkroom_glyph) {
            // Remembered map symbols from stone up to, but not including, the dark floor are
            // replaced. Other glyphs, such as a remembered object, stay, because the hero cannot
            // reach the floor to find out otherwise.
            felt_floor(x, y);
        }
    } else {
        map_terrain(x, y, true);
        // Terrain may come out as a lit corridor, which is corrected here when the corridor was
        // dark at last sight.
        if (typ == CORR && shown_glyph_at(x, y) == litcorr_glyph && !cell.was_lit)
            remember_and_show(x, y, corr_glyph);
    }
}

// Out of sight: remembered floor and corridors go dark where they were dark
// when last seen, or everywhere while dark rooms are drawn.
void show_remembered_dark(int x, int y)
{
    const map_cell& cell = cell_at(x, y);
    // The Rogue level does not use the dark floor symbol: unlit floor out of sight turns to blank
    // stone, while a lit corridor symbol is dimmed whatever was_lit says.
    if (hero_on_rogue_level()) {
        if (cell.glyph == litcorr_glyph && cell.typ == CORR) {
            remember_and_show(x, y, corr_glyph);
            return;
        }
        if (cell.glyph == room_glyph && cell.typ == ROOM && !cell.was_lit) {
            remember_and_show(x, y, stone_glyph);
            return;
        }
    } else if (!cell.was_lit || dark_room_shown()) {
        // Both the remembered glyph and the real terrain must agree before anything is changed, so
        // a memory that no longer matches the map is shown as it stands.
        if (cell.glyph == litcorr_glyph && cell.typ == CORR) {
            remember_and_show(x, y, corr_glyph);
            return;
        }
        if (cell.glyph == room_glyph && cell.typ == ROOM) {
            remember_and_show(x, y, darkroom_glyph);
            return;
        }
    }
    show_glyph(x, y, cell.glyph);
}

void display_in_sight(int x, int y)
{
    map_cell& cell = cell_at(x, y);
    region* reg = visible_region_at(x, y);
    // This must happen before the early returns below, since every later decision about darkness
    // out of sight relies on the value from the last time the square was seen.
    cell.was_lit = cell.lit;
    const monst* m = level.monster_grid[x][y];
    // The grid entry of a worm's tail square points at the worm, whose own x, y are those of its
    // head, so differing coordinates mark a tail segment.
    bool tail = m && (m->x != x || m->y != y);

    // A cloud hides the floor and what lies on it, but not a monster the
    // hero senses there.
    if (reg
        && (cell.typ >= DOOR
            || (reg->glyph == cmap_to_glyph(S_poisoncloud) && is_water_or_lava(x, y)))
        && !(m && !tail && senses_monster(m))) {
        // Reached for terrain from DOOR upward, and for water or lava under a poison cloud. A
        // sensed worm's tail is still covered, as the exception applies to the monster's own
        // square.
        region_show_glyph(reg, x, y);
        return;
    }

    if (at_hero(x, y)) {
        bool spotted = hero_spotted();
        // The square is drawn here if the hero does not show; otherwise it is remembered silently
        // and his glyph goes on top.
        remember_square(x, y, !spotted);
        if (spotted)
            show_hero();
        return;
    }

    // A tail segment has to be visible to count; telepathy, warning and detection apply to the
    // monster's own square.
    bool seen = m && (visible_to_hero(m) || (!tail && (senses_by_telepathy(m) || warned_of_kind(m))));
    if (m && (seen || (!tail && hero_detects_monsters()))) {
        // Seeing a monster held in place gives the trap away. The trap is marked before
        // remember_square runs, so it enters the hero's memory in this same pass.
        if (mon_trapped(m)) {
            trap* t = trap_at(x, y);
            if (t && holds_seen_trap(t->kind))
                t->seen = 1;
        }
        // Memory is refreshed first and silently, because display_monster may then replace it with
        // a mimic's false object or furniture.
        remember_square(x, y, false);
        display_monster(x, y, m, seen ? sight_physical : sight_detected, tail);
    } else if (m && warned_of(m) && !tail) {
        display_warning(m);
    } else if (cell.glyph == glyph_invisible) {
        // The marker stays in place of the square's contents until something clears it, even
        // though the square is in sight.
        mark_unseen_monster(x, y);
    } else {
        remember_square(x, y, true);
    }
}

void display_out_of_sight(int x, int y)
{
    if (at_hero(x, y)) {
        // The hero still feels the square he stands on when he cannot see it, so its memory is
        // brought up to date by touch before he is drawn.
        touch_update_square(x, y);
        if (hero_spotted())
            show_hero();
        return;
    }
    const monst* m = level.monster_grid[x][y];
    bool tail = m && (m->x != x || m->y != y);
    // Unlike in sight, tail squares are drawn here for a sensed worm too. The result is passed on
    // as sight_sensed, which keeps display_monster from drawing a disguise.
    bool sensed = m
                  && (senses_by_telepathy(m) || warned_of_kind(m)
                      || (sees_by_infravision(m) && visible_to_hero(m)));
    if (sensed || (m && hero_detects_monsters()))
        display_monster(x, y, m, sensed ? sight_sensed : sight_detected, tail);
    else if (m && warned_of(m) && !tail)
        display_warning(m);
    else
        show_remembered_dark(x, y);
}

} // namespace

void display_location(int x, int y)
{
    if (level_building || program_state.hangup)
        return;
    // An engulfed hero sees his own square and no others, so requests for the rest are dropped.
    if (hero.state_bits & state_engulfed) {
        if (at_hero(x, y))
            show_hero();
        return;
    }
    // Under water the view is limited to water, lava or ice on the hero's square and the eight
    // around it: a diagonal neighbour has squared distance 2 and passes, while a square two steps
    // away has 4 and does not.
    if (hero_under_water_here()
        && !((is_water_or_lava(x, y) || ice_at(x, y)) && distance_squared_to_hero(x, y) < 3))
        return;
    if (in_sight(x, y))
        display_in_sight(x, y);
    else
        display_out_of_sight(x, y);
}

void touch_update_square(int x, int y)
{
    if (!valid_map_xy(x, y))
        return;
    map_cell& cell = cell_at(x, y);
    // The marker is still right while a monster stands there, so touch leaves it alone.
    if (cell.glyph == glyph_invisible && level.monster_grid[x][y])
        return;
    if (hero_under_water_here() && !is_water_or_lava(x, y) && !ice_at(x, y))
        return;

    note_seen_from(cell, hero.x, hero.y, x, y);

    // Within reach, the hero feels the top object, trap or terrain itself; otherwise
    // touch_out_of_reach works out what can be told without the floor.
    if (floor_within_reach(false)) {
        remember_square(x, y, true);
        if (uball)
            feel_ball_and_chain(x, y);
        // remember_square can leave the lit floor or corridor glyph in memory, which has to be
        // darkened for a square that was unlit at last sight.
        if (cell.typ == ROOM && cell.glyph == room_glyph && (!cell.was_lit || dark_room_shown()))
            remember_and_show(x, y, game_flags.dark_room ? darkroom_glyph : stone_glyph);
        else if (cell.typ == CORR && cell.glyph == litcorr_glyph && !cell.was_lit)
            remember_and_show(x, y, corr_glyph);
    } else {
        touch_out_of_reach(x, y);
    }

    // A sensed monster is drawn last so that it ends up over the felt square. Because
    // senses_monster held, its disguise counts as seen through; sight_physical also stores a false
    // object or furniture in memory, and selects the ordinary glyph, not the detected one.
    const monst* m = level.monster_grid[x][y];
    if (!at_hero(x, y) && m && senses_monster(m)) {
        bool tail = m->x != x || m->y != y;
        bool by_mind = senses_by_telepathy(m) || warned_of_kind(m);
        display_monster(x, y, m, by_mind ? sight_physical : sight_detected, tail);
    }
}

void feel_or_display_location(int x, int y)
{
    if (hero_is_blind())
        touch_update_square(x, y);
    else
        display_location(x, y);
}

void map_terrain(int x, int y, bool show)
{
    int glyph = back_to_glyph(x, y);
    remember_glyph(x, y, glyph);
    if (show)
        show_glyph(x, y, glyph);
}

void magic_map_square(int x, int y, bool show)
{
    // Mapping covers terrain alone, so a remembered object or trap on the square is overwritten.
    const map_cell& cell = cell_at(x, y);
    int glyph = back_to_glyph(x, y);
    // A square neither in sight nor lit when last seen is mapped dark: floor becomes the dark
    // symbol or blank stone, and a lit corridor becomes a plain one.
    if (!in_sight(x, y) && !cell.was_lit) {
        if (cell.typ == ROOM && glyph == room_glyph)
            glyph = dark_room_shown() && !hero_on_rogue_level() ? darkroom_glyph : stone_glyph;
        else if (glyph == litcorr_glyph)
            glyph = corr_glyph;
    }
    remember_glyph(x, y, glyph);
    if (show)
        show_glyph(x, y, glyph);
    last_seen_terrain[x][y] = static_cast<std::uint8_t>(cell.typ);
}

void show_remembered_trap(const trap* t, bool show)
{
    int glyph = trap_to_glyph(t);
    remember_glyph(t->x, t->y, glyph);
    if (show)
        show_glyph(t->x, t->y, glyph);
}

void remember_object_glyph(const obj* o, bool show)
{
    int glyph = obj_to_glyph(o);
    // A hallucinated statue looks like a monster but is remembered as some
    // object, so memory never holds a monster that is not there.
    if (o->otyp == KIND_STATUE && hero_is_hallucinating())
        remember_glyph(o->x, o->y, random_object_glyph());
    else
        remember_glyph(o->x, o->y, glyph);
    if (show)
        show_glyph(o->x, o->y, glyph);
}

void remember_square(int x, int y, bool show)
{
    // An object hides a trap, and a trap hides the terrain. Contents covered by water or lava are
    // skipped, and a trap the hero has not found falls through to plain terrain, so it is not
    // revealed.
    const obj* top = level.object_grid[x][y];
    const trap* t = nullptr;
    if (top && !covered(x, y))
        remember_object_glyph(top, show);
    else if ((t = trap_at(x, y)) && t->seen && !covered(x, y))
        show_remembered_trap(t, show);
    else
        map_terrain(x, y, show);
    last_seen_terrain[x][y] = static_cast<std::uint8_t>(cell_at(x, y).typ);
}

void mark_unseen_monster(int x, int y)
{
    // The hero's own square cannot hold the marker.
    if (at_hero(x, y))
        return;
    remember_and_show(x, y, glyph_invisible);
}

void unmap_object_at(int x, int y)
{
    if (!keeps_memory())
        return;
    map_cell& cell = cell_at(x, y);
    // Objects are ignored on purpose of the call: the memory falls back to a found trap, then to
    // terrain seen before, then to blank stone.
    const trap* t = trap_at(x, y);
    if (t && t->seen && !covered(x, y)) {
        show_remembered_trap(t, false);
    } else if (cell.seenv) {
        map_terrain(x, y, false);
        // map_terrain may have stored lit floor; if the square was dark when last seen, it is
        // remembered as blank.
        if (!cell.was_lit && cell.glyph == room_glyph && cell.typ == ROOM)
            cell.glyph = stone_glyph;
    } else {
        cell.glyph = stone_glyph;
    }
}

bool clear_invisible_marker(int x, int y)
{
    if (!valid_map_xy(x, y) || cell_at(x, y).glyph != glyph_invisible)
        return false;
    // Memory has to be cleaned before the redraw, because display_location would find the marker
    // still there and draw it again.
    unmap_object_at(x, y);
    display_location(x, y);
    return true;
}

void show_hero()
{
    const monst* steed = hero.usteed;
    // A steed the hero can see is drawn in his place with the ridden glyph; otherwise his own
    // glyph is used.
    if (steed && (!mon_invisible(steed) || hero_sees_invisible()) && !mon_hidden(steed))
        show_glyph(hero.x, hero.y, ridden_mon_to_glyph(steed));
    else
        show_glyph(hero.x, hero.y, hero_glyph());
}

void redisplay_monsters()
{
    if (game_context.defer_monster_redisplay)
        return;
    int warned = 0;
    for (monst* m = level.fmon; m; m = m->nmon) {
        // Dead monsters can still be on the list with no hit points left, and are neither drawn
        // nor counted.
        if (m->hit_points <= 0)
            continue;
        display_location(m->x, m->y);
        if (mon_worm_number(m))
            redraw_worm_tail(m);
        // The count uses obj_flags alone; monsters matched through poly_flags or by species do not
        // add to it.
        if (hero_warned_of_monster() && (m->data->sp_flags2 & game_context.warning.obj_flags))
            ++warned;
    }
    if (warned != warned_monster_count) {
        warning_glow_report(warned);
        warned_monster_count = warned;
    }
    if (!hero.usteed)
        display_location(hero.x, hero.y);
}

void redisplay_objects()
{
    // display_location looks at the top of the pile, so one call for that object covers the square
    // and the others beneath it are skipped.
    for (obj* o = level.fobj; o; o = o->nobj)
        if (level.object_grid[o->x][o->y] == o)
            display_location(o->x, o->y);
}

void redisplay_traps()
{
    // The test is on what the screen shows now, so a trap currently hidden by an object or a
    // monster is not redrawn.
    for (trap* t = level_traps; t; t = t->next)
        if (glyph_is_trap(shown_glyph_at(t->x, t->y)))
            display_location(t->x, t->y);
}
