// The move test: whether the hero may step from one square to the next, for
// the real step (with its messages and the chewing, digging, door opening and
// boulder pushing it may start), a silent test, and the travel search.
#include "core/hero/move_test.h"

#include <string_view>

#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/hero/boulders.h"
#include "core/hero/capacity.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/item_use/doors.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/square_tests.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"

namespace {

// Compared with the skill field of the wielded object's kind when autodig decides whether the hero
// can dig.
constexpr int skill_pick_axe = 4;
constexpr int squeeze_load_limit = 600;

// Creatures that tunnel but need a pick are excluded, since this stands for chewing through with
// the body alone.
bool tunnels_without_pick(const species& s)
{
    return (s.sp_flags1 & m1_tunnels) != 0 && (s.sp_flags1 & m1_needs_pick) == 0;
}

bool hero_phases()
{
    return prop_in_force(prop_passes_walls);
}

bool hero_confused_or_stunned()
{
    return hero.props[prop_confused].intrinsic != 0 || hero.props[prop_stunned].intrinsic != 0;
}

bool in_sokoban()
{
    // A dungeon number of 0 stands for no such branch, so it never matches even if the hero is in
    // dungeon 0.
    return hero.cur_level.dnum == named_levels.sokoban_dnum && named_levels.sokoban_dnum != 0;
}

bool is_air_elemental(const species& s)
{
    return s.sp_name && std::string_view(s.sp_name) == "風の精";
}

bool form_attacks_metal(const species& s)
{
    for (const species_attack& a : s.sp_attacks)
        if (a.damage_type == AD_RUST || a.damage_type == AD_CORRODE)
            return true;
    return false;
}

bool carries_kind(int kind)
{
    for (const obj* o = invent; o; o = o->nobj)
        if (o->otyp == kind)
            return true;
    return false;
}

// The blind hero learns the square by touch, but only on the real step.
void feel(int x, int y, int mode)
{
    if (mode == 0 && hero_is_blind())
        touch_update_square(x, y);
}

int mon_load(const monst* m)
{
    // inv_weight_over_cap counts from the carrying capacity, so adding the capacity gives the full
    // load: 400 under a capacity of 1000 is a load of 600.
    if (m == &hero_monst)
        return inv_weight_over_cap() + carry_capacity();
    return mon_carried_weight(m);
}

} // namespace

const species& hero_form()
{
    return species_table[hero.cur_form];
}

bool hero_is_flying()
{
    return prop_in_force(prop_flying);
}

bool hero_or_steed_flies()
{
    // The steed's flight counts too, but a block on the hero's flying cancels both.
    const bool steed_flies = hero.usteed && (hero.usteed->data->sp_flags1 & m1_flies);
    return (prop_held(prop_flying) || steed_flies) && hero.props[prop_flying].blocked == 0;
}

bool hero_clings()
{
    return (hero_form().sp_flags1 & m1_clings) != 0;
}

bool rock_is_diggable(int x, int y)
{
    const map_cell& c = level.levl[x][y];
    // The flag is read only for types up to TREE, because the same field holds other bits on other
    // squares, such as the door states.
    return !(c.typ <= TREE && (c.feature & wall_nondiggable) != 0);
}

bool wall_is_passable(int x, int y)
{
    const map_cell& c = level.levl[x][y];
    return !(c.typ <= DBWALL && (c.feature & wall_nonpassable) != 0);
}

bool rock_blocks_species(int species_index, int x, int y)
{
    // Under the Sokoban rules a boulder blocks every species, even those that pass walls, so this
    // comes before the type of the square is looked at.
    if (level.traits.sokoban_rules && find_kind_at(KIND_BOULDER, x, y))
        return true;
    if (!is_rock_like(level.levl[x][y].typ))
        return false;
    const species& s = species_table[species_index];
    // A tunneller gets through diggable rock and a wall-passer through passable walls; a wall
    // marked against one may still let the other in.
    if (tunnels_without_pick(s) && rock_is_diggable(x, y))
        return false;
    if ((s.sp_flags1 & m1_passes_walls) != 0 && wall_is_passable(x, y))
        return false;
    return true;
}

bool is_doorless_door(int x, int y)
{
    const map_cell& c = level.levl[x][y];
    // A door square with no door, or a broken one, has none of the four bits below. On the rogue
    // level the answer is false for every door square, so diagonal steps through them are refused.
    if (c.typ != DOOR || hero_on_rogue_level())
        return false;
    return (c.feature & (door_open | door_closed | door_locked | door_trapped)) == 0;
}

// The reasons are tried in order, so a hero both too big and overloaded is told about his size.
// Returns 1 for too big, 2 for a load above 600, 3 for the hero under the Sokoban rules and 0 for
// no obstacle. m must not be null.
int squeeze_block_reason(const monst* m)
{
    const bool is_hero = m == &hero_monst;
    const species& s = is_hero ? hero_form() : *m->data;
    // Size 3 or more is too big unless the body can give way: amorphous, slithy, vortex, ghost,
    // air elemental or able to turn to fog.
    if (s.sp_size >= 3 && (s.sp_flags1 & m1_amorphous) == 0 && s.sp_class != S_vortex
        && !is_air_elemental(s) && s.sp_class != S_ghost && (s.sp_flags1 & m1_slithy) == 0
        && !can_turn_to_fog(m))
        return 1;
    if (mon_load(m) > squeeze_load_limit)
        return 2;
    if (is_hero && level.traits.sokoban_rules)
        return 3;
    return 0;
}

bool can_crawl_to(int x, int y)
{
    // The hero must be able to stand there: on the map, out of the rock, and
    // no monster in the way.
    if (!valid_map_xy(x, y) || is_rock_like(level.levl[x][y].typ)
        || (level.monster_grid[x][y] && level.monster_grid[x][y] != &hero_monst))
        return false;
    // Doors and tight corners hinder only diagonal moves, so a straight crawl is settled here.
    if (x == hero.x || y == hero.y)
        return true;
    if (hero.cur_form == PM_GRID_BUG)
        return false;
    if (hero_phases())
        return true;
    if (level.levl[x][y].typ == DOOR && (!is_doorless_door(x, y) || shopkeeper_blocks_door(x, y)))
        return false;
    // One open square beside the diagonal is enough to slip through.
    return !(rock_blocks_species(hero.cur_form, hero.x, y)
             && rock_blocks_species(hero.cur_form, x, hero.y));
}

namespace {

// Rock or iron bars at the target. True lets the step go on to the squeeze
// test; false ends the test with result false.
bool rock_or_bars_allow(int x, int y, int mode)
{
    const map_cell& c = level.levl[x][y];
    const species& form = hero_form();
    feel(x, y, mode);
    // Phasing is tested before the water, so a hero who passes walls is not stopped by rock while
    // submerged.
    if (hero_phases() && wall_is_passable(x, y))
        return true;
    if (hero_underwater()) {
        if (mode == 0)
            msg_plain("障害物がある．");
        return false;
    }
    if (c.typ == IRONBARS) {
        // On a real step chew_through does the gnawing itself, and true from it means the action
        // went into that, so the move is refused for now. The silent modes skip the call because
        // it changes the map.
        if (mode == 0 && form_attacks_metal(form) && chew_through(x, y))
            return false;
        if (!hero_phases() && !passes_iron_bars(&form)) {
            if (mode == 0 && iflags.mention_walls)
                msg_you("鉄の棒を通り抜けられない．");
            return false;
        }
        return true;
    }
    if (tunnels_without_pick(form)) {
        if (mode == 0 && chew_through(x, y))
            return false;
        // The silent modes count rock as open to a tunneller, since he could chew his way in.
        return true;
    }
    // Autodig turns a plain step into digging. The result is false in every mode, because the hero
    // digs instead of entering, and only the real step swings the tool.
    if (game_flags.autodig && game_context.run_mode == 0 && !game_context.no_pickup
        && wielded_weapon && object_kinds[wielded_weapon->otyp].skill == skill_pick_axe) {
        if (mode == 0)
            swing_digging_tool();
        return false;
    }
    // From here on the step is refused for certain and only the wording is left, so the silent
    // tests end.
    if (mode != 0)
        return false;
    if (c.typ == DBWALL)
        msg_plain("跳ね橋は上っている！");
    else if (hero_phases() && !wall_is_passable(x, y) && in_sokoban())
        msg_definite("倉庫番の壁はあなたの能力に抵抗した．");
    else if (iflags.mention_walls)
        msg_plain("これは%sだ．", is_wall_type(c.typ) || c.typ == SDOOR ? "壁"
                                : c.typ == TREE                      ? "木"
                                                                     : "石");
    return false;
}

// The diagonal step into a door square that still has its door.
bool diagonal_door_allows(int x, int y, int dx, int dy, int mode)
{
    if (dx == 0 || dy == 0 || hero_phases())
        return true;
    // A doorway without a door can be crossed diagonally, unless a shopkeeper blocks it.
    if (is_doorless_door(x, y) && !shopkeeper_blocks_door(x, y))
        return true;
    if (mode == 0) {
        feel(x, y, mode);
        if (hero_underwater() || iflags.mention_walls)
            msg_you_cannot("壊れていない扉に斜めに移動することはできない．");
    }
    return false;
}

// A closed or locked door at the target: 1 go on to the squeeze test, 2 go on
// to the diagonal door test, 0 the result is false.
int closed_door_outcome(int x, int y, int dx, int dy, int mode)
{
    const species& form = hero_form();
    feel(x, y, mode);
    if (hero_phases())
        return 1;
    // A form that oozes under doors goes on to the squeeze test without the diagonal test, as the
    // hero does not use the doorway itself.
    if (can_ooze_under_door(&hero_monst)) {
        if (mode == 0)
            msg_you("ドアの下からにじみ出た．");
        return 1;
    }
    if (hero_underwater()) {
        if (mode == 0)
            msg_plain("障害物がある．");
        return 0;
    }
    if (tunnels_without_pick(form)) {
        if (mode == 0 && chew_through(x, y))
            return 0;
        return 1;
    }
    // The travel modes treat a closed door as passable, since it can be opened on the way; only a
    // diagonal approach can still rule it out. The plain silent test, mode 1, refuses it.
    if (mode == 2 || mode == 3)
        return 2;
    if (mode == 1)
        return 0;
    // can_ooze_under_door has already refused, so an amorphous form is told that its belongings
    // are what hold it back. The attempt to open the door still follows.
    if ((form.sp_flags1 & m1_amorphous) != 0)
        msg_you("ドアの下からにじみ出ようとした，しかし持ち物はそうはいかない．");
    if (game_flags.autoopen && game_context.run_mode == 0 && !hero_confused_or_stunned()
        && !prop_in_force(prop_fumbling)) {
        // An opened door uses up the action although the result stays false. door_opened tells
        // hero_move_step_core not to take the turn back.
        const bool opened = open_door_at(x, y) != 0;
        game_context.time_passed = opened;
        game_context.door_opened = opened;
    } else if (dx == 0 || dy == 0) {
        // Bumping the head or being told the door is shut happens only on a straight approach; a
        // diagonal one fails silently. A blind, stunned, fumbling or clumsy hero, with dexterity
        // below 10, hits his head.
        if (hero_is_blind() || hero.props[prop_stunned].intrinsic != 0
            || prop_in_force(prop_fumbling) || attr_current(attr_dex) < 10) {
            if (hero.usteed) {
                msg_you_cannot("%sに閉まった扉を通過させることはできない．",
                               mname_possessive(hero.usteed));
            } else {
                msg_plain("いてっ！頭を扉にぶつけた．");
                exercise_attr(attr_dex, false);
            }
        } else {
            msg_plain("扉は閉まっている．");
        }
    }
    return 0;
}

bool seen_hazard_at(int x, int y)
{
    const trap* t = trap_at(x, y);
    if (t && t->seen)
        return true;
    // Liquid counts only if the hero has seen the square and would touch it, so a flying,
    // levitating or clinging hero has no hazard there.
    return !hero_is_levitating() && !hero_is_flying() && !hero_clings()
        && is_water_or_lava(x, y) && level.levl[x][y].seenv != 0;
}

// A boulder at the target.
bool boulder_allows(int ux, int uy, int x, int y, int mode)
{
    const species& form = hero_form();
    // A run of mode 2 or higher stops in front of a boulder instead of pushing it, unless the hero
    // is blind or hallucinating. The travel search, mode 2, decides for itself below.
    if (!hero_is_blind() && !hero_is_hallucinating() && game_context.run_mode >= 2 && mode != 2) {
        if (mode == 0 && iflags.mention_walls)
            msg_plain("巨岩が道をふさいでいる．");
        return false;
    }
    if (mode == 0) {
        // A tunneller eats the boulder, and the step waits while chew_through reports true. Under
        // the Sokoban rules he must push it like everyone else. A negative result from
        // push_boulder means the hero cannot enter.
        if (tunnels_without_pick(form) && !level.traits.sokoban_rules)
            return !chew_through(x, y);
        return push_boulder() >= 0;
    }
    if (mode == 2) {
        if (level.traits.sokoban_rules)
            return false;
        // A route may enter one boulder square, but going from one boulder square to the next
        // needs phasing, tunnelling or a digging tool, as two in a row could not simply be pushed.
        if (!find_kind_at(KIND_BOULDER, ux, uy) || hero_phases())
            return true;
        // A wand of digging is not counted: the route would depend on the
        // hero zapping it, which travel never does.
        return tunnels_without_pick(form) || carries_kind(KIND_PICK_AXE)
            || carries_kind(KIND_DWARVISH_MATTOCK);
    }
    return true;
}

} // namespace

// Mode 0 is the real step, with messages and side effects; 1 is a silent test; 2 asks whether a
// travel route may use the step; 3 is true only if a known hazard is what bars it. The target must
// be on the map, as the cell is read unchecked. Obstacles on the target come first, then the
// corners, hazards and the door being left, and the boulder last.
bool check_move_allowed(int ux, int uy, int dx, int dy, int mode)
{
    const int x = ux + dx, y = uy + dy;
    // Cleared on every call, so that a door opened earlier cannot make the caller charge a turn
    // for this step.
    game_context.door_opened = false;
    const map_cell& target = level.levl[x][y];

    if (is_rock_like(target.typ) || target.typ == IRONBARS) {
        if (!rock_or_bars_allow(x, y, mode))
            return false;
    } else if (target.typ == DOOR) {
        if ((target.feature & (door_closed | door_locked)) != 0) {
            const int outcome = closed_door_outcome(x, y, dx, dy, mode);
            if (outcome == 0)
                return false;
            if (outcome == 2 && !diagonal_door_allows(x, y, dx, dy, mode))
                return false;
        } else if (!diagonal_door_allows(x, y, dx, dy, mode)) {
            return false;
        }
    }

    // Between two blocked corners the hero has to squeeze. Going from (5,5) to (6,6), these are
    // (5,6) and (6,5); if either is open, no squeeze is needed.
    if (dx != 0 && dy != 0 && rock_blocks_species(hero.cur_form, ux, y)
        && rock_blocks_species(hero.cur_form, x, uy)) {
        switch (squeeze_block_reason(&hero_monst)) {
        case 1:
            if (mode == 0)
                msg_your("体が大きすぎて通りぬけられない．");
            return false;
        case 2:
            if (mode == 0)
                msg_plain("物を持ちすぎて通りぬけられない．");
            return false;
        case 3:
            if (mode == 0)
                msg_you("通りぬけできない．");
            return false;
        default:
            break;
        }
    } else if (dx != 0 && dy != 0 && worm_cross(ux, uy, x, y)) {
        // A long worm's body can lie across the diagonal; the name is taken from the monster on
        // one of the two corner squares.
        if (mode == 0)
            msg_plain("道の途中に%sがいる．", mname_def_cap(level.monster_grid[ux][y]));
        return false;
    }

    // In run mode 8 the silent modes stop at a seen hazard: modes 1 and 2 get false, so the route
    // goes round it, and mode 3 gets true. The hero's own square is exempt, as he already stands
    // there.
    if (game_context.run_mode == 8 && mode != 0 && (x != hero.x || y != hero.y)
        && seen_hazard_at(x, y))
        return mode == 3;
    // Nothing dangerous was found, so the question asked by mode 3 is answered with no; it never
    // reaches the tests below.
    if (mode == 3)
        return false;

    // The target was checked above; this is the door square the hero is leaving, which cannot be
    // left diagonally either while it has its door.
    if (dx != 0 && dy != 0 && !hero_phases() && level.levl[ux][uy].typ == DOOR
        && (!is_doorless_door(ux, uy) || shopkeeper_blocks_door(x, y))) {
        if (mode == 0 && iflags.mention_walls)
            msg_you_cannot("壊れていない扉から斜めに移動することはできない．");
        return false;
    }

    // The boulder comes last because the real step may push or eat it, which must not happen if
    // another test would still refuse the move. Phasing heroes pass through boulders, except under
    // the Sokoban rules.
    if (find_kind_at(KIND_BOULDER, x, y) && (level.traits.sokoban_rules || !hero_phases()))
        return boulder_allows(ux, uy, x, y, mode);
    return true;
}
