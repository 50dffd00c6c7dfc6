// Boulders in the hero's way and chewing through rock. Pushing works through
// the boulders on the square ahead one at a time, with the traps, doors and
// monsters beyond; chewing is an effort spread over several moves.
#include "core/hero/boulders.h"

#include "core/hero/arrival.h"
#include <cstdio>

#include "core/combat/weapon_skills.h"
#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/body_parts.h"
#include "core/hero/capacity.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/room_entry.h"
#include "core/hero/move_test.h"
#include "core/hero/trap_list.h"
#include "core/item_use/doors.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/square_tests.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "core/objects/pickup.h"
#include "core/options/flags.h"

// Clears the way for one step of the hero. push_boulder tests the hero, then the square beyond,
// then a monster, trap, door or water there, and moves the boulder last; a refusal that ends in
// cannot_push may still let him walk on. chew_through works over several calls, keeping its target
// and effort in this record, and open_chewed_square changes the map once the effort is enough.
// Both give 0 when the step may go on, but failure is -1 for a push and 1 for a bite.
dig_progress digging = {};

namespace {

// Compared with inv_weight_over_cap(), which is negative below capacity: with a capacity of 1000
// the pack may weigh up to 150, with 850 nothing at all.
constexpr int squeeze_capacity_margin = -850;
constexpr int pack_limit_for_boulder = 51;

// The turn of the last push that told of the effort; a restored game starts
// from 0 again.
long last_push_turn = 0;

bool on_air_level()
{
    return hero_on_named_level(named_levels.air);
}

// Does nothing for a hero who can see, so callers need no test of their own.
void feel_if_blind(int x, int y)
{
    if (hero_is_blind())
        touch_update_square(x, y);
}

// The result lies in one of upstart_copy's buffers, so use it in the next message and do not keep
// it. Callers check that there is a steed first.
const char* steed_name_cap()
{
    return upstart_copy(mname_possessive(hero.usteed));
}


// Counts inventory entries, not single items: a stack of twenty arrows is one.
int pack_entries_without_gold()
{
    int n = 0;
    for (const obj* o = invent; o; o = o->nobj)
        if (o->oclass != CLASS_COIN)
            ++n;
    return n;
}

// The boulder could not be pushed: a rock thrower may still take it, a small
// or lightly loaded hero may squeeze past it.
int cannot_push(obj* boulder, int dx, int dy)
{
    // The rock thrower's branch comes first and ends in 0 whichever message is shown, so such a
    // form is let onto the square even when riding without the skill.
    const species& form = hero_form();
    if ((form.sp_flags2 & m2_throws_rocks) != 0) {
        // A full pack alone does not forbid it: more than 51 entries matter only when a boulder is
        // already carried. Sokoban rules forbid it outright.
        const bool can_pick = !level.traits.sokoban_rules
            && (pack_entries_without_gold() <= pack_limit_for_boulder
                || !find_carried_kind(KIND_BOULDER));
        const bool will_pick = can_pick && autopick_wanted(boulder, false);
        if (hero.usteed && hero.skills[SKILL_RIDING].skill_level < LEVEL_BASIC) {
            msg_you("%sに%sを%sるほど技量がない．", mname_possessive(hero.usteed),
                    simple_obj_name(boulder), will_pick ? "拾わせ" : "押させ");
        } else {
            msg_plain("しかし，あなたは簡単にそれを%s．",
                      will_pick || can_pick ? "拾えた" : "別の方に押せた");
            if (level.traits.sokoban_rules)
                sokoban_luck_penalty();
        }
        return 0;
    }
    // A rider cannot squeeze past. This must come before the test below, which looks only at the
    // hero's own form and pack.
    if (hero.usteed)
        return -1;
    // The smallest size passes unconditionally. Others need an empty or light pack, and on a
    // diagonal also rock on both sides of the corner: with dx = 1 and dy = 1 the squares tested
    // are (x, y+1) and (x+1, y).
    const bool squeezes = form.sp_size == 0
        || ((!invent || inv_weight_over_cap() <= squeeze_capacity_margin)
            && (dx == 0 || dy == 0
                || (is_rock_like(level.levl[hero.x][hero.y + dy].typ)
                    && is_rock_like(level.levl[hero.x + dx][hero.y].typ))));
    if (!squeezes)
        return -1;
    msg_plain("しかし，あなたは小さい隙間にこじ入った．");
    if (level.traits.sokoban_rules)
        sokoban_luck_penalty();
    return 0;
}

// Tells of the failed push, but the result is cannot_push's, so it can still be 0 when the hero
// squeezes past.
int in_vain(obj* boulder, int sx, int sy, int dx, int dy)
{
    if (hero.usteed)
        msg_plain("%sは%sを動かそうとしたが出来なかった．", steed_name_cap(),
                  simple_obj_name(boulder));
    else
        msg_you("%sを動かそうとしたが，だめだった．", simple_obj_name(boulder));
    feel_if_blind(sx, sy);
    return cannot_push(boulder, dx, dy);
}

// The bounds test comes first because the map is indexed right after it. A shut door met in a
// straight line passes here; push_boulder tests for it later, after the monster and the trap.
bool destination_open(int rx, int ry, int dx, int dy)
{
    if (!valid_map_xy(rx, ry))
        return false;
    const int typ = level.levl[rx][ry].typ;
    if (is_rock_like(typ) || typ == IRONBARS)
        return false;
    // Only a doorless door lets a boulder through diagonally.
    if (typ == DOOR && dx != 0 && dy != 0 && !is_doorless_door(rx, ry))
        return false;
    return !find_kind_at(KIND_BOULDER, rx, ry);
}

// The result once the boulder left the square: -1 while another still
// blocks it.
int boulder_left(int sx, int sy)
{
    return find_kind_at(KIND_BOULDER, sx, sy) ? -1 : 0;
}

// A monster beyond the boulder holds it back; the pushing is over.
void monster_behind(obj* boulder, monst* m, int rx, int ry)
{
    // Chooses the closing sentence: a monster that was seen, or sensed by a hero who is not deaf,
    // is offered as the reason; otherwise the text only says that the boulder will not move.
    bool why = true;
    feel_if_blind(rx, ry);
    if (spots_monster(m)) {
        msg_plain("反対側に%sがいる．", mname_indef(m));
    } else {
        msg_plain("%sの背後に怪物の気配がする．", simple_obj_name(boulder));
        why = !hero_is_deaf();
        mark_unseen_monster(rx, ry);
    }
    if (game_flags.verbose) {
        const char* mover = hero.usteed ? mname_possessive(hero.usteed) : "あなた";
        if (why)
            msg_plain("たぶんこれが，%sがそれを動かせない理由だ．", mover);
        else
            msg_plain("%sは%sを動かせない．", mover, simple_obj_name(boulder));
    }
}

// The boulder meets a trap at rx, ry. 1: it was handled there (the result
// is in *result); 0: the push goes on as over plain floor.
int boulder_meets_trap(obj* boulder, trap* t, int sx, int sy, int rx, int ry, int* result)
{
    switch (t->kind) {
    case TRAP_LAND_MINE:
        // One time in ten the mine stays quiet; 0 then sends the boulder on through the rest of
        // push_boulder.
        if (rn2(10) == 0)
            return 0;
        obj_extract_self(boulder);
        place_object(boulder, rx, ry);
        display_location(sx, sy);
        msg_plain("ちゅどーん！！%sで%s地雷の起爆スイッチが入った．", simple_obj_name(boulder),
                  t->made_by_hero ? "あなたの仕掛けた" : "");
        // Neither the boulder nor the trap is read after this call; the message that needs both
        // has already been given.
        blow_up_land_mine(t);
        boulder_fills_pit(hero.x, hero.y);
        if (in_sight(rx, ry))
            display_location(rx, ry);
        *result = boulder_left(sx, sy);
        return 1;
    case TRAP_PIT:
    case TRAP_SPIKED_PIT:
        // The boulder is taken off the floor before flooreffects decides its fate. Only when that
        // returns false does it still need a square and get placed.
        obj_extract_self(boulder);
        if (!flooreffects(boulder, rx, ry, "落ちる"))
            place_object(boulder, rx, ry);
        if (level.monster_grid[rx][ry] && !hero_is_blind())
            display_location(rx, ry);
        *result = boulder_left(sx, sy);
        return 1;
    case TRAP_HOLE:
    case TRAP_TRAP_DOOR: {
        if (hero_is_blind())
            msg_plain("ドサッ！あなたはもう%sを感じられない．", simple_obj_name(boulder));
        else
            msg_plain("%sは落ちて%sの%sを埋めた！", simple_obj_name(boulder), surface_word(rx, ry),
                      t->kind == TRAP_TRAP_DOOR ? "落し扉" : "穴");
        // The message above has to come first, as it reads the trap's kind and the boulder's name;
        // neither pointer is used from here on.
        deltrap(t);
        discard_object(boulder);
        bury_objs(rx, ry);
        // Clears this one bit and leaves the rest of the square's feature bits as they were.
        level.levl[rx][ry].feature &= ~wall_nondiggable;
        level.levl[rx][ry].dig_exception = 1;
        if (in_sight(rx, ry))
            display_location(rx, ry);
        *result = boulder_left(sx, sy);
        return 1;
    }
    default:
        // Teleport traps do not move objects yet: the boulder rolls onto them.
        return 0;
    }
}

} // namespace

// A null text counts as empty, and anything past 255 bytes is cut off. The buffers alternate, so a
// third call overwrites the first result.
const char* upstart_copy(const char* text)
{
    // Two buffers, so that two capitalised names fit in one message.
    static char buffers[2][256];
    static int next = 0;
    char* out = buffers[next];
    next ^= 1;
    std::snprintf(out, sizeof buffers[0], "%s", text ? text : "");
    return capitalize_first(out);
}

// The old square is noted before the object moves, so that it can be redrawn too.
void move_object_on_map(obj* o, int x, int y)
{
    const int ox = o->x, oy = o->y;
    remove_object(o);
    display_location(ox, oy);
    place_object(o, x, y);
    display_location(x, y);
}

// Each pass deals with one boulder until the square ahead holds none. With the hero at (10,5) and
// dx = 1, a boulder on (11,5) goes to (12,5); a second one on (11,5) then finds the first in its
// way and the push ends in vain. If the first was swallowed by water, the second gets its turn on
// the same square.
int push_boulder()
{
    const int dx = hero.dx, dy = hero.dy;
    const int sx = hero.x + dx, sy = hero.y + dy;
    const int rx = hero.x + 2 * dx, ry = hero.y + 2 * dy;
    obj* boulder;
    while ((boulder = find_kind_at(KIND_BOULDER, sx, sy)) != nullptr) {
        // Placing the boulder again on its own square brings it to the head of the pile there.
        if (level.object_grid[sx][sy] != boulder)
            move_object_on_map(boulder, sx, sy);
        // Ends a counted repeat as soon as a boulder is met, whatever comes of the push.
        set_multi_count(0);
        // A floating hero is refused outright, without the chance to squeeze past that the
        // refusals through cannot_push give.
        if (hero_is_levitating() || on_air_level()) {
            feel_if_blind(sx, sy);
            msg_you("体が浮いているので%sを押せない．", simple_obj_name(boulder));
            return -1;
        }
        // For an unmounted form of size 0 cannot_push has no path to -1, so after this message the
        // hero does step on.
        if (hero_form().sp_size == 0 && !hero.usteed) {
            feel_if_blind(sx, sy);
            msg_you("小さすぎて%sを押せない．", simple_obj_name(boulder));
            return cannot_push(boulder, dx, dy);
        }
        // Must precede the tests below: they index the grids at rx, ry, and only this call makes
        // sure that the square is on the map.
        if (!destination_open(rx, ry, dx, dy))
            return in_vain(boulder, sx, sy, dx, dy);
        if (level.traits.sokoban_rules && dx != 0 && dy != 0) {
            feel_if_blind(sx, sy);
            msg_plain("%sの上では%sは斜めに押せない．", surface_word(sx, sy),
                      upstart_copy(simple_obj_name(boulder)));
            return cannot_push(boulder, dx, dy);
        }
        if (revive_rider_corpses(rx, ry, "反対側に動きを感じた．"))
            return -1;
        // A ghost does not hold the boulder back, nor does a monster trapped in a pit; in the
        // second case the pit is handled just below and takes the boulder. Being trapped by some
        // other kind of trap does not count.
        if (monst* m = level.monster_grid[rx][ry]) {
            const trap* held = trap_at(rx, ry);
            const bool in_pit = mon_trapped(m) && held
                && (held->kind == TRAP_PIT || held->kind == TRAP_SPIKED_PIT);
            if (m->data->sp_class != S_ghost && !in_pit) {
                monster_behind(boulder, m, rx, ry);
                return cannot_push(boulder, dx, dy);
            }
        }
        // A result of 0 from boulder_meets_trap leaves the boulder where it was, still to be
        // pushed; 1 means that it was dealt with and must not be touched again.
        if (trap* t = trap_at(rx, ry)) {
            int result = 0;
            if (boulder_meets_trap(boulder, t, sx, sy, rx, ry, &result))
                return result;
        }
        if (shut_door_at(rx, ry))
            return in_vain(boulder, sx, sy, dx, dy);
        // True means that the boulder is dealt with, so its pointer must not be used; the loop
        // looks for the next one.
        if (boulder_hits_pool(boulder, rx, ry, true))
            continue;
        if (level.fobj != boulder) {
            // The floor chain keeps the pile order for a saved level.
            remove_object(boulder);
            place_object(boulder, sx, sy);
        }
        if (hero.usteed) {
            msg_plain("%sは%sを動かした．", steed_name_cap(), simple_obj_name(boulder));
        } else {
            // Keeps a long push from repeating itself. After a push on turn 100, one on turn 101
            // or 102 is silent and one on turn 103 speaks; since silent pushes also set
            // last_push_turn, steady pushing stays quiet. A turn lower than the remembered one
            // belongs to another game and speaks.
            if (turn_counter > last_push_turn + 2 || turn_counter < last_push_turn)
                msg_plain("%s力をこめて%sを押した．",
                          (hero_form().sp_flags2 & m2_throws_rocks) != 0 ? "少し" : "かなり",
                          simple_obj_name(boulder));
            exercise_attr(attr_str, true);
        }
        last_push_turn = turn_counter;
        // Drops the mark that monster_behind may have left there on an earlier try.
        clear_invisible_marker(rx, ry);
        move_object_on_map(boulder, rx, ry);
        // A blind hero learns the new and the vacated square by touch.
        if (hero_is_blind()) {
            touch_update_square(rx, ry);
            touch_update_square(sx, sy);
        } else {
            display_location(sx, sy);
        }
    }
    // Also the result when there was no boulder at all, as the loop then does not run.
    return 0;
}

namespace {

enum chew_target { chew_boulder, chew_tree, chew_bars, chew_door, chew_stone };

// The boulder is asked for first because it lies on top of the terrain and is eaten before it. The
// tree must be tested before rock, since is_rock_like holds for trees too. Whatever is neither
// rock-like nor bars counts as a door.
chew_target chew_target_at(int x, int y)
{
    const int typ = level.levl[x][y].typ;
    if (find_kind_at(KIND_BOULDER, x, y))
        return chew_boulder;
    if (typ == TREE)
        return chew_tree;
    if (typ == IRONBARS)
        return chew_bars;
    if (!is_rock_like(typ))
        return chew_door;
    return chew_stone;
}

// Indexed by chew_target, so both lists must keep the same order.
constexpr const char* chew_words[] = {"岩", "木", "鉄の棒", "扉", "石"};

// The square x, y gives way; the text says how, or is null.
const char* open_chewed_square(int x, int y, bool* still_blocked)
{
    *still_blocked = false;
    map_cell& c = level.levl[x][y];
    // Takes one boulder per call and gives its own message, which is why the text returned is
    // null.
    if (obj* boulder = find_kind_at(KIND_BOULDER, x, y)) {
        discard_object(boulder);
        msg_you("岩を食べた．");
        // Something else still fills the square: rock, a shut door or another boulder. Sight stays
        // blocked and the progress is cleared, so the next bite starts on that obstacle from the
        // beginning.
        if (is_rock_like(c.typ) || shut_door_at(x, y) || find_kind_at(KIND_BOULDER, x, y)) {
            block_sight_at(x, y);
            digging = {};
            *still_blocked = true;
        }
        return nullptr;
    }
    if (is_wall_type(c.typ)) {
        // No shop charges for its walls yet.
        if (level.traits.maze_level) {
            c.typ = ROOM;
        } else if (level.traits.cave_level && !inside_town(x, y)) {
            c.typ = CORR;
        } else {
            // The feature bits are read as door state on a DOOR square, so what the wall kept in
            // them has to go.
            c.typ = DOOR;
            c.feature = 0;
        }
        return "壁に穴を開けた．";
    }
    if (c.typ == TREE) {
        c.typ = ROOM;
        c.feature = 0;
        return "木に穴を開けた．";
    }
    if (c.typ == IRONBARS) {
        melt_iron_bars(x, y);
        return "鉄の棒に穴を開けた．";
    }
    if (c.typ == SDOOR || c.typ == DOOR) {
        // Noted before the type is overwritten, as the messages still depend on it.
        const bool secret = c.typ == SDOOR;
        c.typ = DOOR;
        // The trap bit is cleared before the explosion, so the door cannot go off twice. No
        // further text is returned.
        if ((c.feature & door_trapped) != 0) {
            c.feature = 0;
            booby_trap_explodes(secret ? "秘密の扉" : "扉", BP_FACE);
            return nullptr;
        }
        c.feature = door_broken;
        return secret ? "秘密の扉を噛み砕いた．" : "扉を砕いた．";
    }
    c.typ = CORR;
    c.feature = 0;
    return "岩を噛み砕いて通り抜けた．";
}

} // namespace

// The first call on a square only sets the starting effort; each later one adds 30 plus the damage
// bonus, and the square opens once the sum passes 100. Without a bonus stone goes 30, 60, 90, 120
// and opens on the fourth call; a tree, door or boulder on open floor goes 60, 90, 120 and opens
// on the third.
int chew_through(int x, int y)
{
    if (digging.down)
        digging.down = false;
    const map_cell& c = level.levl[x][y];
    // With a boulder on the square the hardness of the terrain is not asked, because the boulder
    // is what gets eaten.
    const bool boulder = find_kind_at(KIND_BOULDER, x, y) != nullptr;
    if (!boulder
        && ((is_rock_like(c.typ) && !rock_is_diggable(x, y))
            || (c.typ == IRONBARS && (c.feature & wall_nondiggable) != 0))) {
        msg_you("%sで歯を痛めた．", c.typ == IRONBARS ? "鉄の棒" : c.typ == TREE ? "木" : "固い岩");
        set_multi_count(0);
        return 1;
    }
    const chew_target what = chew_target_at(x, y);
    // The level is compared as well, so the same coordinates on another level do not inherit the
    // effort.
    if (digging.x != x || digging.y != y || !same_level(digging.level, hero.cur_level)) {
        digging.down = false;
        digging.chewing = true;
        digging.warned = false;
        digging.x = static_cast<std::int8_t>(x);
        digging.y = static_cast<std::int8_t>(y);
        digging.level = hero.cur_level;
        digging.effort = (is_rock_like(c.typ) && c.typ != TREE ? 30 : 60) + hero.damage_bonus;
        const bool bite = what == chew_boulder || what == chew_tree || what == chew_bars;
        msg_you("%s%sはじめた．", chew_words[what], bite ? "を噛み" : "に穴をあけ");
        return 1;
    }
    digging.effort += 30 + hero.damage_bonus;
    if (digging.effort <= 100) {
        // Effort already recorded for this square without chewing is carried on; the first bite
        // added to it says "はじめた", and later ones say "続けた".
        if (game_flags.verbose)
            msg_you("%sを噛み%s．", chew_words[what], digging.chewing ? "続けた" : "はじめた");
        digging.chewing = true;
        return 1;
    }
    // Counted once per obstacle, when the effort is complete, not once per bite. The meal is worth
    // 1 to 20 nutrition.
    ++hero.conduct_food;
    hero.nutrition += rn_1_to(20);
    bool still_blocked = false;
    const char* text = open_chewed_square(x, y, &still_blocked);
    // The boulder is gone but the square is not open: the step still fails, and sight must not be
    // unblocked.
    if (still_blocked)
        return 1;
    unblock_sight_at(x, y);
    display_location(x, y);
    if (text)
        msg_you("%s", text);
    digging = {};
    return 0;
}
