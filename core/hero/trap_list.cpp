// The level's trap chain: the trap kinds, the maker that also changes a
// trap in place, deletion with the pit joins undone, the questions asked
// about traps, and the chain's stored form, whose records are checked field
// by field as they are read.
#include "core/hero/trap_list.h"

#include <cstdlib>
#include <new>

#include "core/display/default_symbols.h"
#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_traps.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

namespace {

// The groups are bits, so one kind can be in several: a web is floor and holding, 0x1 | 0x2 = 0x3.
// Pits and holes carry the floor bit as well.
enum trap_group : unsigned {
    group_floor = 0x1,
    group_holding = 0x2,
    group_pit = 0x4,
    group_hole = 0x8,
    group_permanent = 0x10,
};

// Indexed by kind 1..23.
constexpr unsigned trap_groups[trap_kind_count + 1] = {
    0,
    0, 0, 0,                                // arrow, dart, falling rock
    group_floor,                            // squeaky board
    group_floor | group_holding,            // bear trap
    group_floor,                            // land mine
    0, 0, 0,                                // rolling boulder, sleeping gas, rust
    group_floor,                            // fire
    group_floor | group_pit,                // pit
    group_floor | group_pit,                // spiked pit
    group_floor | group_hole,               // hole
    group_floor | group_hole,               // trap door
    group_floor, group_floor,               // teleportation, level teleporter
    group_permanent,                        // magic portal
    group_floor | group_holding,            // web
    0,                                      // statue trap
    group_floor, group_floor,               // magic trap, anti-magic field
    0,                                      // polymorph trap
    group_permanent,                        // vibrating square
};

constexpr int squeaky_notes = 12;
// 4 for the zero word, 6 single bytes, 2 of padding, 4 of kind and flags, 2 for kind_value and 2
// of padding make 20. put_trap, the closing zero record and load_trap_chain must all agree on it.
constexpr int stored_trap_size = 20;
// One trap a square at most.
constexpr int most_stored_traps = (MAP_COLUMNS - 1) * MAP_ROWS;

// The range test comes first, so kind 0 or 24 answers false instead of reading a wrong row or past
// the table.
bool in_group(int kind, unsigned group)
{
    return kind >= 1 && kind <= trap_kind_count && (trap_groups[kind] & group);
}

// The pit's joins with its neighbours are undone on both sides.
void choose_squeaky_note(trap* t)
{
    // Notes held by the other squeaky boards are struck out and one of the rest is drawn: with 0
    // to 4 taken, seven stay free and rn2(7) picks among them. With all twelve taken any note may
    // repeat. The trap itself is skipped because one changed in place is already in the chain, and
    // its reset note 0 would count as taken.
    bool used[squeaky_notes] = {};
    for (const trap* o = level_traps; o; o = o->next)
        if (o != t && o->kind == TRAP_SQUEAKY_BOARD && o->kind_value < squeaky_notes)
            used[o->kind_value] = true;
    int free_notes[squeaky_notes];
    int count = 0;
    for (int n = 0; n < squeaky_notes; ++n)
        if (!used[n])
            free_notes[count++] = n;
    t->kind_value = static_cast<std::uint16_t>(count ? free_notes[rn2(count)] : rn2(squeaky_notes));
}

// A pit, hole or trap door opens the floor: the square becomes passable
// terrain, and a shop charges for its damage.
void open_floor(int x, int y, int kind)
{
    map_cell& c = level.levl[x][y];
    // Must be read before the terrain is rewritten below, since afterwards a wall can no longer be
    // told from a floor.
    const bool door_or_wall = c.typ == DOOR || is_wall_type(c.typ);
    // A hole or trap door in a shop is recorded even on plain floor, at cost 0. The 200 applies
    // only to a door or wall broken while the monsters are not moving.
    if ((shop_room_at(x, y) && is_hole_kind(kind)) || door_or_wall)
        add_shop_damage(x, y, door_or_wall && !game_context.monsters_moving ? 200 : 0);
    c.feature = 0;
    // The first matching branch wins, and a type that matches none stays as it is. For a wall or
    // secret door the maze flag is asked before the cave flag, and an ordinary level gets a
    // doorway.
    if (c.typ >= ROOM)
        c.typ = ROOM;
    else if (c.typ == STONE || c.typ == SCORR)
        c.typ = CORR;
    else if (is_wall_type(c.typ) || c.typ == SDOOR)
        c.typ = level.traits.maze_level ? ROOM : level.traits.cave_level ? CORR : DOOR;
    unearth_objs(x, y);
}

// The statue of a statue trap, holding what its monster would carry.
void make_trap_statue(int x, int y)
{
    int index = -1;
    // A unicorn whose alignment has the same sign as the hero's is drawn again; values 3 and 10
    // both give sign 1 and so match. The tenth draw is kept whatever it is, which bounds the loop.
    for (int draws = 10; draws > 0; --draws) {
        index = random_statue_species();
        if (index < 0 || draws == 1)
            break;
        const species& sp = species_table[index];
        const bool unicorn = is_unicorn(&sp);
        const int sign_species = sp.sp_align > 0 ? 1 : sp.sp_align < 0 ? -1 : 0;
        const int sign_hero = hero.align_type > 0 ? 1 : hero.align_type < 0 ? -1 : 0;
        if (!(unicorn && sign_species == sign_hero))
            break;
    }
    obj* statue = make_statue_at(index, x, y, false);
    if (!statue)
        return;
    // The monster made only to be carved carries its inventory into the
    // statue; none is made yet, so the statue stays empty.
    if (monst* m = makemon(&species_table[statue->species], 0, 0, makemon_no_birth_count))
        remove_monster_from_play(m);
}

void put_trap(field_writer& out, const trap& t)
{
    out.u32(0);
    out.u8(static_cast<std::uint8_t>(t.x));
    out.u8(static_cast<std::uint8_t>(t.y));
    out.i8(t.dest_level.dnum);
    out.i8(t.dest_level.dlevel);
    out.u8(t.launch_x);
    out.u8(t.launch_y);
    out.u16(0);
    // Kind takes bits 0 to 4, enough for 23, and the three flags take bits 5 to 7. A seen pit made
    // by the hero is 11 + 32 + 128 = 171.
    out.u32(t.kind | (t.seen << 5) | (t.once << 6) | (t.made_by_hero << 7));
    out.u16(t.kind_value);
    out.u16(0);
}

void free_chain(trap* t)
{
    while (t) {
        trap* next = t->next;
        std::free(t);
        t = next;
    }
}

} // namespace

const char* trap_name(int kind)
{
    if (kind < 1 || kind > trap_kind_count)
        return nullptr;
    // Relies on the trap symbols standing in the same order as the kinds: kind 1 is S_arrow_trap
    // itself, kind 11 is ten rows further.
    return default_map_symbols[S_arrow_trap + kind - 1].explanation;
}

bool is_floor_trap_kind(int kind) { return in_group(kind, group_floor); }
bool is_holding_trap_kind(int kind) { return in_group(kind, group_holding); }
bool is_pit_kind(int kind) { return in_group(kind, group_pit); }
bool is_hole_kind(int kind) { return in_group(kind, group_hole); }
bool is_permanent_trap_kind(int kind) { return in_group(kind, group_permanent); }

// Returns the new or changed trap, or null when the square refuses it. A trap already there keeps
// its address and its place in the chain, so pointers to it stay valid while its kind changes.
trap* make_trap_at(int x, int y, int kind)
{
    trap* t = trap_at(x, y);
    const bool changed = t != nullptr;
    if (t) {
        if (is_permanent_trap_kind(t->kind))
            return nullptr;
        // The hold ends unless the new kind holds in the same way: a pit turned into a spiked pit
        // keeps the hero in, a bear trap turned into a web lets go. t->kind is still the old kind
        // here.
        if (hero.x == x && hero.y == y && hero.trap_turns) {
            if ((hero.trap_kind == hold_bear_trap && kind != TRAP_BEAR)
                || (hero.trap_kind == hold_web && kind != TRAP_WEB)
                || (hero.trap_kind == hold_pit && !is_pit_kind(kind)))
                hero.trap_turns = 0;
        }
    } else {
        const int typ = level.levl[x][y].typ;
        // Terrain from STAIRS to ALTAR takes no trap, except that a grave may be opened by a pit
        // or a hole; a spiked pit or trap door is refused there too.
        if (typ >= STAIRS && typ <= ALTAR && !(typ == GRAVE && (kind == TRAP_PIT || kind == TRAP_HOLE)))
            return nullptr;
        t = static_cast<trap*>(alloc_or_panic(sizeof(trap)));
        *t = trap{};
        t->x = static_cast<std::int8_t>(x);
        t->y = static_cast<std::int8_t>(y);
    }
    // Every field but the position and the link is set afresh, so a changed trap keeps nothing of
    // its old kind, not even having been seen. Only a hole starts out seen.
    t->kind_value = 0;
    t->dest_level = {-1, -1};
    t->launch_x = t->launch_y = 255;
    t->made_by_hero = 0;
    t->once = 0;
    t->seen = kind == TRAP_HOLE;
    t->kind = static_cast<unsigned>(kind);

    switch (kind) {
    case TRAP_SQUEAKY_BOARD:
        choose_squeaky_note(t);
        break;
    case TRAP_ROLLING_BOULDER:
        find_launch_spot(t, x, y, KIND_BOULDER, 1);
        break;
    case TRAP_PIT:
    case TRAP_SPIKED_PIT:
    case TRAP_HOLE:
    case TRAP_TRAP_DOOR:
        open_floor(x, y, kind);
        break;
    case TRAP_STATUE:
        make_trap_statue(x, y);
        break;
    default:
        break;
    }

    // A new trap is linked only now, after its kind's own setup. A changed one is linked already,
    // but it may have been the last pit or hole that kept the Sokoban rules in force.
    if (!changed) {
        t->next = level_traps;
        level_traps = t;
    } else if (level.traits.sokoban_rules) {
        check_sokoban_solved();
    }
    return t;
}

// Unlinks and frees the trap, so the caller's pointer is dead afterwards. A trap that is not in
// the chain is fatal.
void deltrap(trap* t)
{
    unjoin_adjacent_pits(t);
    if (level_traps == t) {
        level_traps = t->next;
    } else {
        trap* before = level_traps;
        while (before && before->next != t)
            before = before->next;
        if (!before)
            panic("deltrap: no preceding trap!");
        before->next = t->next;
    }
    // Copied out because the trap is freed before the Sokoban check, which has to walk a chain
    // that no longer holds it.
    const int kind = t->kind;
    std::free(t);
    if (level.traits.sokoban_rules && (kind == TRAP_PIT || kind == TRAP_HOLE))
        check_sokoban_solved();
}

bool delete_floor_trap(trap* t)
{
    if (!t || !is_floor_trap_kind(t->kind))
        return false;
    if (t->x == hero.x && t->y == hero.y) {
        // Whoever the trap held is let go before it is freed. A hero held by the buried ball is
        // not held by this trap and stays bound.
        if (hero.trap_kind != hold_buried_ball)
            release_hero_from_trap(true);
    } else if (monst* m = level.monster_grid[t->x][t->y]) {
        m->status2 &= ~ms2_trapped;
    }
    deltrap(t);
    return true;
}

void reveal_trap(trap* t)
{
    if (t->seen)
        return;
    t->seen = 1;
    display_location(t->x, t->y);
}

// Unlike reveal_trap, this does its work again even when the trap was already seen.
void remember_trap_glyph(trap* t)
{
    t->seen = 1;
    show_remembered_trap(t, true);
    display_location(t->x, t->y);
}

// Gives 0 when there is no trap, no boulder lies on the pit, or the boulder stays; gives 1 when
// the trap is no pit or flooreffects took the boulder.
int boulder_fills_pit(int x, int y)
{
    trap* t = trap_at(x, y);
    if (!t)
        return 0;
    if (!is_pit_kind(t->kind))
        return 1;
    for (obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if (o->otyp == KIND_BOULDER) {
            // The boulder leaves the floor chain before flooreffects gets it. Both paths return
            // afterwards, so the loop never steps on from an object that has been moved.
            remove_object(o);
            if (flooreffects(o, x, y, "はまる"))
                return 1;
            // Nothing took it: it stays where it lay.
            place_object(o, x, y);
            return 0;
        }
    return 0;
}

void check_sokoban_solved()
{
    // While the level is being built its pits may not all be placed yet, and a check then could
    // end the rules too early.
    if (!level.traits.sokoban_rules || level_building)
        return;
    // One pit or hole not made by the hero keeps the rules on. Spiked pits and trap doors do not
    // count, and an empty chain ends the rules.
    for (const trap* t = level_traps; t; t = t->next)
        if (!t->made_by_hero && (t->kind == TRAP_PIT || t->kind == TRAP_HOLE))
            return;
    level.traits.sokoban_rules = 0;
}

bool hero_over_seen_hole(const trap* t)
{
    return t && is_hole_kind(t->kind) && t->seen && t->x == hero.x && t->y == hero.y;
}

bool hero_at_pit_edge(const trap* t)
{
    if (!t || !is_pit_kind(t->kind) || !t->seen || t->x != hero.x || t->y != hero.y)
        return false;
    // A hero standing on the pit's square is at its edge unless a pit holds them with turns still
    // to run.
    return !(hero.trap_turns && hero.trap_kind == hold_pit);
}

void sokoban_luck_penalty()
{
    if (level.traits.sokoban_rules)
        adjust_luck(-1);
}

void free_level_traps()
{
    free_chain(level_traps);
    level_traps = nullptr;
}

void write_trap_chain(field_writer& out, bool release)
{
    for (trap* t = level_traps; t;) {
        // Read before the trap can be freed below.
        trap* next = t->next;
        put_trap(out, *t);
        if (release)
            std::free(t);
        t = next;
    }
    if (release)
        level_traps = nullptr;
    // A record of zeros closes the chain, its x of 0 being a column no stored trap may have. Three
    // traps take 80 bytes, and an empty chain still takes 20.
    for (int i = 0; i < stored_trap_size; ++i)
        out.u8(0);
}

// Returns null on success, else the name of the refused field. Records gather in a private chain,
// so a refusal frees them and leaves level_traps untouched.
const char* load_trap_chain(stored_source& in)
{
    trap* chain = nullptr;
    const char* refused = nullptr;
    for (int count = 0;; ++count) {
        unsigned char bytes[stored_trap_size];
        if (!in.read(in.context, bytes, sizeof bytes)) {
            refused = "trap record";
            break;
        }
        field_reader r(bytes, sizeof bytes);
        r.u32();    // the next word means nothing once stored
        trap t{};
        t.x = static_cast<std::int8_t>(r.u8());
        if (t.x == 0)
            break;
        // Tested after the end mark, so a chain of exactly the greatest length still loads when
        // its closing record follows.
        if (count >= most_stored_traps) {
            refused = "trap count";
            break;
        }
        t.y = static_cast<std::int8_t>(r.u8());
        t.dest_level.dnum = r.i8();
        t.dest_level.dlevel = r.i8();
        t.launch_x = r.u8();
        t.launch_y = r.u8();
        const std::uint16_t pad1 = r.u16();
        const std::uint32_t bits = r.u32();
        t.kind_value = r.u16();
        const std::uint16_t pad2 = r.u16();
        // The coordinates are signed bytes, so a stored 200 reads as -56 and is refused by the
        // lower bound.
        if (t.x < 1 || t.x > 79 || t.y < 0 || t.y > 20) {
            refused = "trap position";
            break;
        }
        // Five bits can hold 0 to 31, so 0 and 24 to 31 must be turned away before the kind is
        // used as a table index.
        const unsigned kind = bits & 0x1f;
        if (kind < 1 || kind > trap_kind_count) {
            refused = "trap kind";
            break;
        }
        if ((bits >> 8) || pad1 || pad2) {
            refused = "trap padding";
            break;
        }
        t.kind = kind;
        t.seen = (bits >> 5) & 1;
        t.once = (bits >> 6) & 1;
        t.made_by_hero = (bits >> 7) & 1;
        trap* record = static_cast<trap*>(alloc_or_panic(sizeof(trap)));
        *record = t;
        record->next = chain;
        chain = record;
    }
    if (refused) {
        free_chain(chain);
        return refused;
    }
    // Each was pushed at the head as it was read: the chain comes back
    // reversed, in front of any traps already there.
    if (chain) {
        trap* tail = chain;
        while (tail->next)
            tail = tail->next;
        tail->next = level_traps;
        level_traps = chain;
    }
    return nullptr;
}

void save_trap_chain(int fd, bool release)
{
    field_writer out;
    // With release set the traps are already freed when the bytes go out, as the writer holds its
    // own copy of them.
    write_trap_chain(out, release);
    save_write_bytes(fd, out.data().data(), static_cast<unsigned>(out.data().size()));
}

void restore_trap_chain(int fd)
{
    // The source keeps the address of this call's fd, so it must not outlive the call.
    stored_source in{restore_source_read, &fd};
    if (const char* refused = load_trap_chain(in))
        level_file_refused(fd, refused);
}
