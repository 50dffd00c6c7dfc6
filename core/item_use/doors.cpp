// Doors: opening and closing them by command or by walking into one, what
// stands in a doorway, door mimics, and the booby trap of a trapped door.
#include "core/item_use/doors.h"

#include "core/commands/input.h"
#include "core/display/show_square.h"
#include "core/display/show_monster.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/room_membership.h"
#include "core/dungeon/rooms.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/body_parts.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

namespace {

// What a shopkeeper bills for a door blown off its hinges.
constexpr long door_repair_cost = 400;

// The values are compared directly with the bits drawbridge_dir_mask leaves of a span's feature,
// so they must stay equal to the directions stored in the map.
enum drawbridge_dir : int { db_north = 0, db_south = 1, db_east = 2, db_west = 3 };

bool drawbridge_span(int x, int y, int dir)
{
    // Callers probe the neighbours of a gate, which may lie off the map, so the bounds test has to
    // come before levl is indexed.
    if (!valid_map_xy(x, y))
        return false;
    const map_cell& c = level.levl[x][y];
    return (c.typ == DRAWBRIDGE_UP || c.typ == DRAWBRIDGE_DOWN)
        && (c.feature & drawbridge_dir_mask) == dir;
}

// The direction of the drawbridge whose open end is the door or gate x, y;
// -1 when no drawbridge ends there.
int drawbridge_wall_dir(int x, int y)
{
    int typ = level.levl[x][y].typ;
    if (typ != DOOR && typ != DBWALL)
        return -1;
    // The span must point back at the gate: for a gate at 10, 5 a span at 11, 5 counts only if its
    // stored direction is db_west, and 3 is returned.
    if (drawbridge_span(x + 1, y, db_west))
        return db_west;
    if (drawbridge_span(x - 1, y, db_east))
        return db_east;
    if (drawbridge_span(x, y - 1, db_south))
        return db_south;
    if (drawbridge_span(x, y + 1, db_north))
        return db_north;
    return -1;
}

// Direction 0 is db_north, so the answer is tested against -1 by sign and not by truth.
bool is_portcullis(int x, int y)
{
    return drawbridge_wall_dir(x, y) >= 0;
}

// Covers both squares of a raised bridge: the wall that shuts the gate and the span itself.
bool raised_drawbridge_at(int x, int y)
{
    int typ = level.levl[x][y].typ;
    return typ == DBWALL || typ == DRAWBRIDGE_UP;
}

bool form_has_no_hands()
{
    return (species_table[hero.cur_form].sp_flags1 & m1_no_hands) != 0;
}

bool form_is_tiny()
{
    return species_table[hero.cur_form].sp_size == 0;
}

bool hero_in_pit()
{
    return hero.trap_turns != 0 && hero.trap_kind == hold_pit;
}

bool container_at(int x, int y)
{
    for (obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if (o->otyp >= KIND_FIRST_CONTAINER && o->otyp <= KIND_LAST_CONTAINER)
            return true;
    return false;
}

// The average of the three attributes, rounded down: 16, 12 and 11 give 39 / 3 = 13. Opening and
// closing a door both use it as the limit a roll must stay below.
int strength_dex_con_third()
{
    return (str_scaled() + attr_current(attr_dex) + attr_current(attr_con)) / 3;
}

// Confusion or stun makes the hero fumble, which costs the turn; a blind
// hero who learns something new by feeling the square has spent it too.
int fumble_or_touch_result(int x, int y)
{
    int result = 0;
    if (prop_in_force(prop_confused) || prop_in_force(prop_stunned))
        result = 1;
    if (hero_is_blind()) {
        // The remembered glyph and terrain are copied before the square is felt, because
        // touch_update_square may change both and the comparison needs the old ones.
        int old_glyph = level.levl[x][y].glyph;
        int old_terrain = last_seen_terrain[x][y];
        touch_update_square(x, y);
        if (old_glyph != level.levl[x][y].glyph || old_terrain != last_seen_terrain[x][y])
            result = 1;
    }
    return result;
}

// Completes the sentences that end in "ないよう": a blind hero is told a fact, a seeing one how it
// looks.
const char* looks_or_is()
{
    return hero_is_blind() ? "だ" : "に見える";
}

// Expects the state without its trap bit, since it compares whole values; whatever matches none of
// the first three is reported as locked.
const char* door_state_text(int state)
{
    if (state == door_broken)
        return "扉は壊れている";
    if (state == 0)
        return "出入口には扉がない";
    if (state == door_open)
        return "扉はもう開いている";
    return "扉には鍵が掛かっている";
}

void open_closed_door(int x, int y)
{
    map_cell& door = level.levl[x][y];
    // With an average of 13 a roll of 12 opens the door and a roll of 13 leaves it stuck.
    if (rn_luck(20) < strength_dex_con_third()) {
        msg_plain("扉は開いた．");
        // The trap goes off only once the door gives way. The doorway is then left with no door
        // and no trap, and the damage is recorded if the square belongs to a shop.
        if (door.feature & door_trapped) {
            booby_trap_explodes("扉", BP_FINGER);
            door.feature = 0;
            if (*rooms_at(x, y, shop_base))
                add_shop_damage(x, y, door_repair_cost);
        } else {
            door.feature = door_open;
        }
        // Both outcomes leave the doorway see-through, so the square is redrawn and sight
        // unblocked after feature has its new value.
        feel_or_display_location(x, y);
        unblock_sight_at(x, y);
    } else {
        exercise_attr(attr_str, true);
        msg_plain("なかなか開かない！");
    }
}

} // namespace

int open_command()
{
    // Coordinates below 1 make open_door_at ask the player for the square.
    return open_door_at(0, 0);
}

int open_door_at(int x, int y)
{
    if (form_has_no_hands()) {
        msg_you("何も開けることができない！手がないんだもの！");
        return 0;
    }
    if (hero_in_pit()) {
        msg_plain("落し穴の中から届かない．");
        return 0;
    }
    if (x < 1 || y < 1) {
        if (!ask_adjacent_spot(nullptr, nullptr, hero.x, hero.y, &x, &y))
            return 0;
    }
    // Choosing his own square turns the command into looting, whose result is passed on as the
    // time used.
    if (x == hero.x && y == hero.y)
        return loot_command();
    if (door_is_mimic(x, y))
        return 1;
    int result = fumble_or_touch_result(x, y);

    map_cell& door = level.levl[x][y];
    // A drawbridge gate can have the terrain DOOR too, so the terrain alone does not prove an
    // ordinary door.
    if (door.typ != DOOR || is_portcullis(x, y)) {
        // This test must precede the portcullis one: a DBWALL gate satisfies both, and would
        // otherwise be reported as already open.
        if (raised_drawbridge_at(x, y))
            msg_plain("跳ね橋を降ろす明白な方法はない．");
        else if (is_portcullis(x, y) || door.typ == DRAWBRIDGE_DOWN)
            msg_definite("跳ね橋はもう開いている．");
        else if (container_at(x, y))
            msg_plain("ここには何か入れ物があるようだ．");
        else
            msg_plain("そこには扉はないよう%s．", looks_or_is());
        return result;
    }
    // Only the closed bit lets the attempt go on. The trap bit is masked out of the message, so a
    // locked and trapped door simply reads as locked.
    if (!(door.feature & door_closed)) {
        msg_plain("%s．", door_state_text(door.feature & ~door_trapped));
        return result;
    }
    if (form_is_tiny()) {
        msg_you("扉を押すには小さすぎる．");
        return result;
    }
    open_closed_door(x, y);
    // The turn is spent whether the door opened or stuck.
    return 1;
}

int close_command()
{
    if (form_has_no_hands()) {
        msg_you("閉めることができない！手がないんだもの！");
        return 0;
    }
    if (hero_in_pit()) {
        msg_plain("落し穴の中から届かない．");
        return 0;
    }
    if (!ask_direction(nullptr))
        return 0;
    int x = hero.x + hero.dx;
    int y = hero.y + hero.dy;
    if (x == hero.x && y == hero.y) {
        msg_plain("あなたが出入口にいるので閉まらない！");
        return 1;
    }
    int result = 0;
    // A direction that leads off the map skips all terrain access and ends in the "no door"
    // message without costing time.
    if (valid_map_xy(x, y)) {
        if (door_is_mimic(x, y))
            return 1;
        result = fumble_or_touch_result(x, y);
        map_cell& door = level.levl[x][y];
        if (door.typ == DOOR && !is_portcullis(x, y)) {
            int state = door.feature;
            if (state == 0) {
                msg_plain("出入口には扉がない．");
            } else if (!doorway_blocked(x, y, false)) {
                if (state == door_broken) {
                    msg_plain("扉は壊れている．");
                } else if (state & (door_closed | door_locked)) {
                    // Tested as bits, so a closed or locked door that is also trapped is still
                    // recognised.
                    msg_plain("扉はもう閉じている．");
                } else if (state != door_open) {
                    result = 1;
                } else if (form_is_tiny() && !hero.usteed) {
                    msg_you("小さすぎて扉を閉められない．");
                    return result;
                } else if (!hero.usteed && rn2(25) >= strength_dex_con_third()) {
                    // Only a hero on foot can fail here; riding skips both the size test and the
                    // roll. With an average of 13, rolls 0 to 12 of rn2(25) close the door and 13
                    // to 24 do not.
                    exercise_attr(attr_str, true);
                    msg_plain("なかなか閉まらない！");
                    return 1;
                } else {
                    msg_plain("扉は閉じた．");
                    // The door is stored as closed before the square is redrawn and sight is
                    // blocked, the reverse of what open_closed_door does.
                    door.feature = door_closed;
                    feel_or_display_location(x, y);
                    block_sight_at(x, y);
                    return 1;
                }
            }
            return result;
        }
        // Asked before is_portcullis, which is also true for the DBWALL gate of a raised bridge.
        if (raised_drawbridge_at(x, y)) {
            msg_definite("跳ね橋はもう閉じている．");
            return result;
        }
        if (is_portcullis(x, y) || door.typ == DRAWBRIDGE_DOWN) {
            msg_plain("跳ね橋を閉める明白な方法はない．");
            return result;
        }
    }
    msg_plain("そこに扉はないよう%s．", looks_or_is());
    return result;
}

bool doorway_blocked(int x, int y, bool quiet)
{
    monst* m = level.monster_grid[x][y];
    if (m && m->m_ap_type != disguise_furniture && m->m_ap_type != disguise_object) {
        if (!quiet) {
            bool noticed = spots_monster(m);
            // The grid can lead to a monster whose own position is another square; then it is its
            // tail that lies in the doorway.
            if (m->x == x && m->y == y)
                msg_plain("%sが立ちふさがっている！", noticed ? mname_def_cap(m) : "何者か");
            else
                msg_plain("%s%sが立ちふさがっている！", noticed ? mname_def_cap(m) : "何か",
                          noticed ? "の尻尾" : "");
            // A blocker the hero could not make out is marked on the map as an unseen monster.
            if (!noticed)
                mark_unseen_monster(x, y);
        }
        return true;
    }
    // A mimic posing as an object stands in the way as that object would;
    // one posing as furniture is taken for part of the doorway.
    if ((m && m->m_ap_type == disguise_object) || level.object_grid[x][y]) {
        if (!quiet)
            msg_plain("何かが出入口にある．");
        return true;
    }
    return false;
}

// Only monsters posing as a closed door, vertical or horizontal, count, and none do while
// protection from shape changers is in force. Both commands call this before handling the square
// as a door and charge a turn when it is true.
bool door_is_mimic(int x, int y)
{
    monst* m = level.monster_grid[x][y];
    if (!m || m->m_ap_type != disguise_furniture
        || (m->disguise != S_vcdoor && m->disguise != S_hcdoor)
        || prop_in_force(prop_protection_from_shape_changers))
        return false;
    bump_into_mimic(m);
    return true;
}

void booby_trap_explodes(const char* what, int body_part)
{
    int difficulty = level_difficulty();
    // The largest roll is 5 + difficulty below difficulty 5 and 7 + difficulty / 2 from there on:
    // 9 at difficulty 4, still 9 at 5, and 12 at 10.
    int damage = rn_1_to(5 + (difficulty < 5 ? difficulty : 2 + difficulty / 2));
    msg_plain("ちゅどーん！！%sにブービートラップが仕掛けられていた！", what);
    wake_monsters_near_hero();
    // Halving rounds up, so 7 becomes 4 and a blast of 1 still costs 1.
    int loss = prop_in_force(prop_half_physical_damage) ? (damage + 1) / 2 : damage;
    hero_lose_hp(loss, "ブービートラップの爆発で", 0);
    exercise_attr(attr_str, false);
    if (body_part != 0)
        exercise_attr(attr_con, false);
    // The stun is added to what is left of an earlier one and uses the unhalved damage: 3 turns
    // left and a blast of 7 give 10.
    set_stun_timer(static_cast<long>(prop_timeout(prop_stunned)) + damage, true);
}
