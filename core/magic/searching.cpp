// Searching and uncovering around the hero: the search of the command and of
// the searching property, warning's hiders, detection of secret things and
// the opening magic, with the finds they share.
#include "core/magic/searching.h"

#include "core/combat/combat.h"
#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/glyphs.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/hero/trap_list.h"
#include "core/item_use/doors.h"
#include "core/magic/magic.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_hiding.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/artifacts.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"

namespace {

// Detection and the opening magic reach this far.
constexpr int uncover_range = 8;

bool hiding_kind(const monst* m)
{
    return (m->data->sp_flags1 & (m1_conceals | m1_hides)) != 0 || m->data->sp_class == S_eel;
}

// The hero's search is sharper with a searching artifact in hand and with
// lenses over seeing eyes.
int search_bonus()
{
    int bonus = 0;
    if (wielded_weapon && arti_has_power(wielded_weapon, POW_SEARCHING))
        bonus = wielded_weapon->enchant;
    if (worn_eyewear && worn_eyewear->otyp == KIND_LENSES && !hero_is_blind())
        bonus += 2;
    return bonus > 5 ? 5 : bonus;
}

void found_secret_corridor(int x, int y)
{
    level.levl[x][y].typ = CORR;
    unblock_sight_at(x, y);
}

// The monster comes out of its disguise, or of its hiding place when its
// kind hides; by warning, the hero is told that his warning took a moment.
// False when it was neither disguised nor hiding.
bool bring_out(monst* m, bool by_warning)
{
    if (m->m_ap_type != disguise_none) {
        reveal_disguised_monster(m);
        return true;
    }
    if (!mon_hidden(m) || !hiding_kind(m))
        return false;
    if (by_warning) {
        msg_your("警戒心が%sしばらくかかった．",
                 hero_is_blind() ? "まわりを調べるのに" : "近くを見るのに");
        live_port.display_dvwindow(map_window, false);
    }
    m->status1 &= ~ms1_hidden;
    display_location(m->x, m->y);
    return true;
}

// One square of the search: 1 or more ends the search with that result,
// 0 goes on with the next square.
int search_one_spot(int x, int y, bool automatic, int bonus)
{
    map_cell& cell = level.levl[x][y];
    if (hero_is_blind() && !automatic)
        touch_update_square(x, y);
    if (cell.typ == SDOOR || cell.typ == SCORR) {
        if (rn_luck(7 - bonus))
            return 0;
        const bool door = cell.typ == SDOOR;
        if (door)
            sdoor_becomes_door(cell);
        else
            found_secret_corridor(x, y);
        exercise_attr(attr_wis, true);
        set_multi_count(0);
        feel_or_display_location(x, y);
        msg_you(door ? "隠された扉を見つけた．" : "隠された通路を見つけた．");
        return 0;
    }
    monst* m = automatic ? nullptr : level.monster_grid[x][y];
    if (m) {
        const int found = reveal_hidden_monster(m, false);
        if (found < 0)
            return 0;
        if (found > 0)
            return found;
    }
    // A monster remembered here may have moved on; blind, touch has
    // already told.
    if (!automatic && !m && !hero_is_blind())
        clear_invisible_marker(x, y);
    trap* t = trap_at(x, y);
    if (!t || t->seen || rn_luck(8))
        return 0;
    set_multi_count(0);
    if (t->kind == TRAP_STATUE) {
        trigger_statue_trap(t, x, y, false);
        // A statue that came to life takes its trap with it.
        if (trap_at(x, y) != t)
            exercise_attr(attr_wis, true);
        return 1;
    }
    reveal_found_trap(t);
    return 0;
}

// The booby trap of the door at x, y goes off as the door bursts open.
void door_blast(int x, int y)
{
    const int dx = x - hero.x, dy = y - hero.y;
    if (dx * dx + dy * dy >= 3)
        msg_no_repeat("あなたは爆発%s！", in_sight(x, y)    ? "を見た"
                                        : !hero_is_deaf() ? "音を聞いた"
                                                          : "の衝撃を感じた");
    else
        // No hand or foot of the hero set it off: 0, no body part.
        booby_trap_explodes("扉", 0);
    wake_monsters_near_spot(x, y, 11 * 11);
}

} // namespace

void sdoor_becomes_door(map_cell& cell)
{
    cell.typ = DOOR;
    if (hero_on_rogue_level()) {
        cell.feature = 0;
        return;
    }
    // The low bits of a secret door are its wall mode, no door state.
    unsigned state = cell.feature & (door_locked | door_trapped);
    if (!(state & door_locked))
        state |= door_closed;
    cell.feature = state;
}

int search_command()
{
    return search_adjacent(0);
}

int search_adjacent(int automatic)
{
    if (hero_is_engulfed()) {
        if (!automatic)
            msg_plain("何を探すんだい？非常口？");
        return 1;
    }
    const int bonus = search_bonus();
    for (int x = hero.x - 1; x <= hero.x + 1; ++x)
        for (int y = hero.y - 1; y <= hero.y + 1; ++y) {
            if (!valid_map_xy(x, y) || (x == hero.x && y == hero.y))
                continue;
            if (const int ended = search_one_spot(x, y, automatic != 0, bonus))
                return ended;
        }
    return 1;
}

void reveal_warned_monsters()
{
    for (int x = hero.x - 1; x <= hero.x + 1; ++x)
        for (int y = hero.y - 1; y <= hero.y + 1; ++y) {
            if (!valid_map_xy(x, y) || (x == hero.x && y == hero.y))
                continue;
            monst* m = level.monster_grid[x][y];
            if (m && warning_level_of(m) && mon_hidden(m))
                reveal_hidden_monster(m, true);
        }
}

void reveal_found_trap(trap* t)
{
    const int name_kind = hero_is_hallucinating() ? rn_1_to(trap_kind_count) : t->kind;
    t->seen = 1;
    exercise_attr(attr_wis, true);
    feel_or_display_location(t->x, t->y);
    if (level.levl[t->x][t->y].glyph == trap_to_glyph(t)) {
        msg_you("%sを見つけた．", trap_name(name_kind));
        return;
    }
    // The square does not show the trap (something lies on it): show it
    // alone for a moment so the find can be seen.
    clear_map_window();
    show_remembered_trap(t, true);
    show_hero();
    flush_glyph_buffer_on_hero();
    msg_you("%sを見つけた．", trap_name(name_kind));
    live_port.display_dvwindow(map_window, true);
    redraw_screen();
}

int reveal_hidden_monster(monst* m, bool by_warning)
{
    if (by_warning && !warning_level_of(m))
        return -1;
    if (!bring_out(m, by_warning))
        return 0;
    const bool spotted = spots_monster(m);
    // The same unseen monster is not found again on every turn.
    if (!spotted && glyph_is_invisible(level.levl[m->x][m->y].glyph))
        return -1;
    exercise_attr(attr_wis, true);
    if (!spotted) {
        mark_unseen_monster(m->x, m->y);
        msg_you("見えない怪物の気配を感じた！");
    } else if (!senses_monster(m)) {
        const int article = m->tameness ? article_possessive : article_indefinite;
        msg_you("%sを見つけた．", build_mon_name(m, article, nullptr, 0, false));
    }
    return 1;
}

bool is_uncover_callback(void (*callback)(int x, int y, void* arg))
{
    return callback == uncover_one_spot || callback == open_one_spot;
}

int uncover_hidden_nearby()
{
    if (hero_is_engulfed())
        return 0;
    int found = 0;
    do_clear_area(hero.x, hero.y, uncover_range, uncover_one_spot, &found);
    return found;
}

void uncover_one_spot(int x, int y, void* arg)
{
    int& found = *static_cast<int*>(arg);
    map_cell& cell = level.levl[x][y];
    if (cell.typ == SDOOR || cell.typ == SCORR) {
        if (cell.typ == SDOOR)
            sdoor_becomes_door(cell);
        else
            found_secret_corridor(x, y);
        map_terrain(x, y, false);
        display_location(x, y);
        ++found;
    }
    trap* t = trap_at(x, y);
    if (t && !t->seen && t->kind != TRAP_STATUE) {
        t->seen = 1;
        display_location(x, y);
        ++found;
    }
    monst* m = level.monster_grid[x][y];
    if (m && (!spots_monster(m) || mon_hidden(m) || m->m_ap_type != disguise_none)) {
        if (bring_out(m, false))
            ++found;
        if (!spots_monster(m) && !glyph_is_invisible(cell.glyph))
            mark_unseen_monster(x, y);
    } else if (clear_invisible_marker(x, y)) {
        ++found;
    }
}

int open_everything_nearby()
{
    if (hero_is_engulfed()) {
        monst* engulfer = hero.ustuck;
        if (engulfer->data->sp_flags1 & m1_animal) {
            if (hero_is_blind())
                msg_plain("何者かの口が開いた！");
            else
                msg_plain("%sは口を開いた！", mname_def_cap(engulfer));
        }
        eject_swallowed_hero(engulfer, engulfer->data, true);
        return -1;
    }
    int opened = 0;
    do_clear_area(hero.x, hero.y, uncover_range, open_one_spot, &opened);
    return opened;
}

void open_one_spot(int x, int y, void* arg)
{
    int& opened = *static_cast<int*>(arg);
    for (obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if ((o->otyp == KIND_LARGE_BOX || o->otyp == KIND_CHEST) && obj_has(o, os_locked)) {
            obj_set(o, os_locked, false);
            ++opened;
        }
    map_cell& cell = level.levl[x][y];
    if (cell.typ == SDOOR || (cell.typ == DOOR && (cell.feature & (door_closed | door_locked)))) {
        if (cell.typ == SDOOR)
            sdoor_becomes_door(cell);
        if (cell.feature & door_trapped) {
            door_blast(x, y);
            cell.feature = 0;
        } else {
            cell.feature = door_open;
        }
        unblock_sight_at(x, y);
        display_location(x, y);
        ++opened;
        return;
    }
    if (cell.typ == SCORR) {
        found_secret_corridor(x, y);
        display_location(x, y);
        ++opened;
        return;
    }
    if (trap* t = trap_at(x, y)) {
        if (!t->seen && t->kind != TRAP_STATUE) {
            t->seen = 1;
            display_location(x, y);
            ++opened;
        }
        monst* creature = x == hero.x && y == hero.y ? &hero_monst : level.monster_grid[x][y];
        bool learned = false;
        if (creature
            && (free_from_holding_trap(creature, &learned)
                || trigger_floor_trap_under(creature, false, &learned)))
            ++opened;
        return;
    }
    int bx = x, by = y;
    if (locate_drawbridge_at(&bx, &by)) {
        lower_drawbridge(bx, by);
        ++opened;
    }
}
