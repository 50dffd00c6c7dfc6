// Level numbering and level predicates: depth, ledger numbers and level
// difficulty derived from the dungeon table, the small questions the game
// asks about a level, putting the hero on the level he arrives on and the
// one-level moves of the stairs commands.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/commands/input.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_overview.h"
#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/arrival.h"
#include "core/hero/hero.h"
#include "core/monsters/monst.h"
#include "core/options/flags.h"

namespace {

// A named-level slot names a level only when set: {0, 0} never matches.
bool slot_set(const level_id& slot)
{
    return slot.dnum != 0 || slot.dlevel != 0;
}

// Testing slot_set first matters because same_level alone would let an unset slot match a level id
// that is itself still {0, 0}.
bool on_slot(const level_id& level, const level_id& slot)
{
    return slot_set(slot) && same_level(level, slot);
}

// The dungeon number is signed, so both ends are checked before it indexes the dungeon table: -1
// and dungeon_count are both refused.
bool known_dungeon(int dnum)
{
    return dnum >= 0 && dnum < dungeon_count;
}

// A dungeon-number slot of the named levels: the root is never one of the
// dungeons looked up by name, so 0 is the unset slot.
bool in_named_dungeon(const level_id& level, int slot)
{
    return slot != 0 && level.dnum == slot;
}

// The dungeon record of a level; levels of no dungeon (nothing laid out
// yet) read as an empty root whose first level is depth 1.
const dungeon& dungeon_of(const level_id& level)
{
    // Built once on first use and kept for the rest of the run, so the returned reference stays
    // valid. With depth_start 1 and zeros elsewhere, level {0, 3} reads as depth 3 and ledger 3
    // before any layout exists.
    static const dungeon none = [] {
        dungeon d{};
        d.depth_start = 1;
        return d;
    }();
    return known_dungeon(level.dnum) ? dungeons[level.dnum] : none;
}

// Visited and not forgotten, as the ledger flags say.
bool remembered(int ledger)
{
    // Ledger numbers pass through signed bytes, so a negative one is possible and has to be
    // stopped before it indexes level_info.
    if (ledger < 0 || ledger >= level_info_size)
        return false;
    // Masking both flags and comparing with the visited one alone makes a level that is visited
    // and forgotten count as not remembered.
    return (level_info[ledger] & (ledger_visited | ledger_forgotten)) == ledger_visited;
}

int endgame_dnum()
{
    // With no astral level set, -1 matches no entry of the dungeon table. The unset slot's own
    // dnum of 0 would make the root dungeon pass for the endgame.
    return slot_set(named_levels.astral) ? named_levels.astral.dnum : -1;
}

// The level lies in the same dungeon as the hero, or the two are the
// dungeons of "medusa" and "valley", which the player reaches one from the
// other.
bool reachable_by_name(const level_id& level)
{
    const int here = hero.cur_level.dnum;
    if (level.dnum == here)
        return true;
    // An unset slot would offer dnum 0, the root dungeon, as one side of the pair, so both must be
    // set before their dungeon numbers are compared.
    if (!slot_set(named_levels.medusa) || !slot_set(named_levels.valley))
        return false;
    const int medusa = named_levels.medusa.dnum;
    const int valley = named_levels.valley.dnum;
    return (level.dnum == medusa && here == valley) || (level.dnum == valley && here == medusa);
}

} // namespace

// ---------------------------------------------------------------------------
// Numbering and conversion.

bool same_level(const level_id& a, const level_id& b)
{
    return a.dnum == b.dnum && a.dlevel == b.dlevel;
}

level_id* copy_level_id(level_id* dst, const level_id* src)
{
    dst->dnum = src->dnum;
    dst->dlevel = src->dlevel;
    return dst;
}

int dunlev_of(const level_id& id)
{
    return id.dlevel;
}

int dungeon_level_count(const level_id& id)
{
    return dungeon_of(id).num_dunlevs;
}

// Both numbers count from 1, hence the -1: level 2 of a dungeon whose depth_start is 3 lies at
// depth 3 + 2 - 1 = 4.
int level_depth(const level_id& id)
{
    return dungeon_of(id).depth_start + id.dlevel - 1;
}

// One running number across all dungeons. With ledger_start 29, level 3 gets ledger 32;
// ledger_to_dnum and ledger_to_dunlev undo this.
std::int8_t ledger_number(const level_id& id)
{
    return static_cast<std::int8_t>(dungeon_of(id).ledger_start + id.dlevel);
}

// A dungeon owns the numbers above its ledger_start up to and including ledger_start +
// num_dunlevs: start 29 with 8 levels covers 30 to 37, and 29 itself is not among them. A number
// no dungeon owns ends in panic.
std::int8_t ledger_to_dnum(int ledger)
{
    for (int i = 0; i < dungeon_count; ++i)
        if (dungeons[i].ledger_start < ledger && ledger <= dungeons[i].ledger_start + dungeons[i].num_dunlevs)
            return static_cast<std::int8_t>(i);
    panic("level number out of range [ledger_to_dnum(%d)]", ledger);
}

std::int8_t ledger_to_dunlev(int ledger)
{
    return static_cast<std::int8_t>(ledger - dungeons[ledger_to_dnum(ledger)].ledger_start);
}

// A dungeon builds up when it is entered at its last level. One with a single level has the same
// first and last level, so it is ruled out by the count.
bool dungeon_builds_up(const level_id& id)
{
    const dungeon& d = dungeon_of(id);
    return d.num_dunlevs > 1 && d.entry_level == d.num_dunlevs;
}

// Gives the first level of the dungeon the valley lies in, whatever the valley's own dlevel is.
level_id* hell_entry_level(level_id* dst)
{
    dst->dnum = named_levels.valley.dnum;
    dst->dlevel = 1;
    return dst;
}

// The sign of range picks the direction, and a range of 0 or less takes the negative branch. The
// sum is kept in an int and clamped to the dungeon before it is narrowed: from level 2, a draw of
// 4 upward gives -2, which becomes level 1.
level_id* random_level_near(level_id* dst, const level_id* src, int range)
{
    dst->dnum = src->dnum;
    int level = src->dlevel + (range > 0 ? rn_1_to(range) : -rn_1_to(-range));
    const int count = dungeon_level_count(*src);
    if (level > count)
        level = count;
    if (level < 1)
        level = 1;
    dst->dlevel = static_cast<std::int8_t>(level);
    return dst;
}

// Turns a depth into a level of the hero's dungeon, or of an ancestor when the depth lies above
// that dungeon's first level. Depths of 0 or less give the hero's own level.
level_id* get_level(level_id* dst, int depth)
{
    int d = hero.cur_level.dnum;
    if (depth <= 0) {
        dst->dnum = static_cast<std::int8_t>(d);
        dst->dlevel = hero.cur_level.dlevel;
        return dst;
    }
    const dungeon& here = dungeon_of(hero.cur_level);
    // Too deep a request stops at the bottom of the hero's dungeon: with depth_start 3 and 8
    // levels the last depth is 10, so 15 gives level 8.
    if (depth > here.depth_start + here.num_dunlevs - 1) {
        dst->dnum = static_cast<std::int8_t>(d);
        dst->dlevel = here.num_dunlevs;
        return dst;
    }
    // Each step climbs to a parent dungeon; more steps than dungeons means
    // the branches form a loop, which no layout has.
    for (int steps = 0; known_dungeon(d) && depth < dungeons[d].depth_start; ++steps) {
        const branch* b = branch_list;
        // The child dungeon is at end2 of its branch and the parent at end1, so the branch whose
        // end2 lies in d leads one dungeon up.
        while (b && b->end2.dnum != d)
            b = b->next;
        if (!b || !known_dungeon(b->end1.dnum) || steps > dungeon_count)
            panic("get_level: can't find parent dungeon");
        d = b->end1.dnum;
    }
    dst->dnum = static_cast<std::int8_t>(d);
    // Inverse of level_depth for the dungeon the climb ended in: depth 4 in a dungeon starting at
    // depth 1 is level 4, and in one starting at depth 3 it is level 2.
    dst->dlevel = static_cast<std::int8_t>(depth - dungeon_of({dst->dnum, 1}).depth_start + 1);
    return dst;
}

// Compares depths, not level numbers: level 2 of a dungeon starting at depth 10 counts as 11 and
// beats level 9 of one starting at depth 1. Dungeons with dunlev_ureached 0 are passed over, and
// with none reached the result is 0.
int deepest_level_reached(bool leave_out_quest)
{
    int deepest = 0;
    for (int i = 0; i < dungeon_count; ++i) {
        if (dungeons[i].dunlev_ureached == 0)
            continue;
        if (leave_out_quest && i == named_levels.quest_dnum)
            continue;
        const int depth = level_depth({static_cast<std::int8_t>(i), dungeons[i].dunlev_ureached});
        if (depth > deepest)
            deepest = depth;
    }
    return deepest;
}

std::int8_t level_difficulty()
{
    int result;
    if (hero.cur_level.dnum == endgame_dnum())
        result = level_depth(named_levels.sanctum) + hero.exp_level / 2;
    else if (hero.carrying & carry_amulet)
        result = deepest_level_reached(false);
    else {
        // For a dungeon of 4 levels starting at depth 6 and entered at level 4, the entry level
        // gives 9 + 2 * 1 = 11 and level 2 gives 7 + 2 * 3 = 13, so each level climbed adds one.
        result = level_depth(hero.cur_level);
        // Climbing a dungeon entered at its bottom is as hard as going down.
        if (dungeon_builds_up(hero.cur_level))
            result += 2 * (dungeon_of(hero.cur_level).entry_level - hero.cur_level.dlevel + 1);
    }
    return static_cast<std::int8_t>(result);
}

// Returns 0 when the text names nothing the hero may use. The player's own annotations are tried
// first, so one that matches wins over a special level's name; branch names come last. Debug mode
// lifts the need to remember the level but not the reachable_by_name test.
int depth_by_level_name(const char* text)
{
    const level_id* named = nullptr;
    if (const level_overview* r = find_overview_by_annotation(text))
        named = &r->level;
    else if (const special_level* s = find_special_level_by_name(text))
        named = &s->level;
    if (named) {
        if (!reachable_by_name(*named))
            return 0;
        if (!game_flags.debug_mode && !remembered(ledger_number(*named)))
            return 0;
        return level_depth(*named);
    }
    int ends = find_branch(text);
    if (ends < 0) {
        const char* to = find_substring_nocase(text, " to ");
        if (!to)
            return 0;
        // Skips the four characters of " to ", so for "x to y" the branch is looked up again by
        // "y" alone.
        ends = find_branch(to + 4);
        if (ends < 0)
            return 0;
    }
    // find_branch packs two ledger numbers into one int: 0x0105 means end1 is 1 and end2 is 5. The
    // casts bring back the signed byte that ledger_number returns.
    const int end1 = static_cast<std::int8_t>((ends >> 8) & 0xFF);
    const int end2 = static_cast<std::int8_t>(ends & 0xFF);
    if (!game_flags.debug_mode && (!remembered(end1) || !remembered(end2)))
        return 0;
    // Picks the end in the hero's own dungeon; when end1 is not there, end2 is taken without a
    // further test.
    const int ledger = ledger_to_dnum(end1) == hero.cur_level.dnum ? end1 : end2;
    return level_depth({ledger_to_dnum(ledger), ledger_to_dunlev(ledger)});
}

// The special level's alignment gets the first roll and the dungeon's the second, each with the
// given percent. At 100 a set alignment is certain to be used; at 0 both rolls fail and the result
// is random.
int level_alignment_mask(int percent)
{
    const special_level* s = find_special_level(hero.cur_level);
    if (s && (s->flags & dflag_align_mask) && rn2(100) < percent)
        return static_cast<int>((s->flags & dflag_align_mask) >> dflag_align_shift);
    const std::uint32_t dungeon_align = dungeon_of(hero.cur_level).flags & dflag_align_mask;
    if (dungeon_align && rn2(100) < percent)
        return static_cast<int>(dungeon_align >> dflag_align_shift);
    // Chaotic, neutral or lawful: masks 1, 2, 4.
    return 1 << rn2(3);
}

// Plane depths run downward from -1, so -depth - 1 indexes the table: -2 gives entry 1. The buffer
// is the caller's and must hold the longest of these texts.
char* endgame_plane_name(char* buffer, int depth)
{
    static const char* const elements[] = {"土", "風", "火", "水"};
    if (depth == -5)
        std::strcpy(buffer, "天上界");
    else if (depth >= -4 && depth <= -1)
        std::sprintf(buffer, "%sの精霊界", elements[-depth - 1]);
    else
        std::sprintf(buffer, "unknown plane #%d", depth);
    return buffer;
}

const char* dungeon_name_of(const level_id& id)
{
    return dungeon_of(id).name;
}

// ---------------------------------------------------------------------------
// Level predicates.

bool in_hellish_dungeon(const level_id& level)
{
    return (dungeon_of(level).flags & dflag_hellish) != 0;
}

bool in_mines(const level_id& level)
{
    return in_named_dungeon(level, named_levels.mines_dnum);
}

bool in_vlad_tower(const level_id& level)
{
    return in_named_dungeon(level, named_levels.tower_dnum);
}

bool is_bottom_level(const level_id& level)
{
    return level.dlevel == dungeon_level_count(level);
}

// The level directly above the bottom of a hellish dungeon: with 20 levels, that is level 19.
bool is_invocation_level(const level_id& level)
{
    return in_hellish_dungeon(level) && level.dlevel + 1 == dungeon_level_count(level);
}

bool is_wizard_tower_level(const level_id& level)
{
    return on_slot(level, named_levels.wizard1) || on_slot(level, named_levels.wizard2)
        || on_slot(level, named_levels.wizard3);
}

bool in_wizard_tower(int x, int y, const level_id& level)
{
    if (!is_wizard_tower_level(level))
        return false;
    // The tower's walls are kept as the excluded rectangle of the down arrival area, edges
    // included. An excl_lx below 1 means no rectangle was set.
    const arrival_area& tower = down_arrival;
    if (tower.excl_lx < 1) {
        impossible("No boundary for Wizard's Tower?");
        return false;
    }
    return x >= tower.excl_lx && x <= tower.excl_hx && y >= tower.excl_ly && y <= tower.excl_hy;
}

// The hard_floor trait comes from the loaded level, hence the ::level past the parameter of the
// same name, so the answer holds for the hero's current level.
bool can_dig_down(const level_id& level)
{
    return !::level.traits.hard_floor && !is_bottom_level(level) && !is_invocation_level(level);
}

// The castle is let through even where can_dig_down refuses it, as it does for a bottom level.
bool can_fall_through(const level_id& level)
{
    return can_dig_down(level) || on_slot(level, named_levels.castle);
}

bool can_rise_up(int x, int y, const level_id& level)
{
    if (level.dnum == endgame_dnum() || in_named_dungeon(level, named_levels.sokoban_dnum))
        return false;
    if (on_slot(level, named_levels.wizard1) && in_wizard_tower(x, y, level))
        return false;
    if (level.dlevel > 1)
        return true;
    // From a first level the way up is a branch staircase that leads up, and only if the dungeon
    // is entered at its top. Ledger 1 is excluded because nothing lies above it.
    return dungeon_of(level).entry_level == 1 && ledger_number(level) != 1 && branch_stairs.x != 0
        && branch_stairs.up;
}

bool level_has_ceiling(const level_id& level)
{
    return !on_slot(level, named_levels.air) && !on_slot(level, named_levels.water);
}

// A stair record with x 0 is unset; without that test, asking about (0, 0) would match every
// missing staircase.
bool stairs_at(int x, int y)
{
    for (const stair_record* s : {&upstair, &dnstair, &upladder, &dnladder, &branch_stairs})
        if (s->x != 0 && s->x == x && s->y == y)
            return true;
    return false;
}

branch* branch_at_level(const level_id& level)
{
    for (branch* b = branch_list; b; b = b->next)
        if (same_level(b->end1, level) || same_level(b->end2, level))
            return b;
    return nullptr;
}

bool on_dungeon_entrance_level(const char* name)
{
    return same_level(hero.cur_level, dgn_entrance(name)->end1);
}

bool in_quest_dungeon()
{
    // The quest is never the root: before the layout is read no level is
    // in it.
    return named_levels.quest_dnum != 0 && in_quest_dungeon(hero.cur_level);
}

bool in_endgame_dungeon()
{
    return hero.cur_level.dnum == endgame_dnum();
}

// ---------------------------------------------------------------------------
// Placing the hero and the one-level moves.

void u_on_newpos(int x, int y)
{
    // Coordinates outside 0..79 by 0..20 end in panic. Others that valid_map_xy refuses are only
    // reported, and the hero is still placed there.
    if (!valid_map_xy(x, y)) {
        if (x < 0 || y < 0 || x > 79 || y > 20)
            panic("u_on_newpos: trying to place hero off map <%d,%d>", x, y);
        impossible("u_on_newpos: trying to place hero off map <%d,%d>", x, y);
    }
    hero.x = static_cast<std::uint8_t>(x);
    hero.y = static_cast<std::uint8_t>(y);
    live_port.cliparound(x, y);
    // The steed shares the rider's square, so its position has to move together with the hero's.
    if (hero.usteed) {
        hero.usteed->x = static_cast<std::int8_t>(x);
        hero.usteed->y = static_cast<std::int8_t>(y);
    }
    // Arriving on a new level, the hero has no square he moved from.
    if (!same_level(hero.cur_level, hero.prev_level)) {
        hero.prev_x = hero.x;
        hero.prev_y = hero.y;
    }
}

// Reached by a hero coming down. Without up stairs he falls back to the branch stairs and then to
// the down arrival area, which is why false is passed.
void place_hero_at_up_stairs()
{
    if (upstair.x)
        u_on_newpos(upstair.x, upstair.y);
    else
        place_hero_at_branch_stairs(false);
}

void place_hero_at_down_stairs()
{
    if (dnstair.x)
        u_on_newpos(dnstair.x, dnstair.y);
    else
        place_hero_at_branch_stairs(true);
}

void place_hero_at_branch_stairs(bool coming_up)
{
    if (branch_stairs.x)
        u_on_newpos(branch_stairs.x, branch_stairs.y);
    else
        place_hero_in_arrival_area(coming_up ? 1 : 0);
}

// Bit 1 of flags means coming up and bit 2 asks for the Wizard's Tower. On a tower level bit 2
// wins over bit 1, and the rectangle normally excluded becomes the target, with nothing excluded
// from it.
void place_hero_in_arrival_area(int flags)
{
    // Region kinds of the arriving hero: 5 coming up, 6 coming down.
    if ((flags & 2) && is_wizard_tower_level(hero.cur_level)) {
        const arrival_area& a = down_arrival;
        place_level_region(a.excl_lx, a.excl_ly, a.excl_hx, a.excl_hy, 0, 0, 0, 0, 6, nullptr);
    } else if (flags & 1) {
        const arrival_area& a = up_arrival;
        place_level_region(a.lx, a.ly, a.hx, a.hy, a.excl_lx, a.excl_ly, a.excl_hx, a.excl_hy, 5, nullptr);
    } else {
        const arrival_area& a = down_arrival;
        place_level_region(a.lx, a.ly, a.hx, a.hy, a.excl_lx, a.excl_ly, a.excl_hx, a.excl_hy, 6, nullptr);
    }
    // The new square may hold the hero down, or let him fly again.
    update_flight_block();
}

bool using_ladder = false;

// Branch stairs are checked first because they lead to another dungeon, where adding 1 to dlevel
// would give the wrong level. An x of 0 means the level has none.
void go_down_one_level(bool at_stairs)
{
    if (at_stairs && branch_stairs.x && hero.x == branch_stairs.x && hero.y == branch_stairs.y) {
        goto_level(&branch_stairs.destination, at_stairs, false, false);
        return;
    }
    const level_id next = {hero.cur_level.dnum, static_cast<std::int8_t>(hero.cur_level.dlevel + 1)};
    goto_level(&next, at_stairs, !at_stairs, false);
}

void go_up_one_level(bool at_stairs)
{
    if (at_stairs && branch_stairs.x && hero.x == branch_stairs.x && hero.y == branch_stairs.y) {
        // Taking the branch stairs up from the first level of dungeon 0 without the Amulet ends
        // the game as an escape; with it, the hero goes on to their destination.
        if (hero.cur_level.dnum == 0 && hero.cur_level.dlevel == 1 && !(hero.carrying & carry_amulet))
            end_game(end_escaped);
        goto_level(&branch_stairs.destination, at_stairs, false, false);
        return;
    }
    const level_id next = {hero.cur_level.dnum, static_cast<std::int8_t>(hero.cur_level.dlevel - 1)};
    goto_level(&next, at_stairs, false, false);
}
