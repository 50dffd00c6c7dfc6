// The level record: written field by field in its stored order, read back
// with every count, size word, kind and position checked before use.
#include "core/end_game/level_file.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/display/glyphs.h"
#include "core/display/light_source.h"
#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/room_table.h"
#include "core/dungeon/timed_regions.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/stored_fields.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timer_queue.h"
#include "core/hero/trap_list.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_creation.h"
#include "core/monsters/monster_hiding.h"
#include "core/monsters/monster_store.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_store.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "platform/host_process.h"

namespace {

// Goes before each object record as its size word. Restobjchn refuses a record with another size,
// so a change to what save_object writes must change this too.
constexpr std::int32_t stored_object_size = 64;
// Stands where the next record's size word would be, so it must stay a value no record size can
// have.
constexpr std::int32_t chain_end = -1;
// The wornmask bit by which Restmonchn finds a monster's wielded weapon again among its inventory.
constexpr std::uint32_t weapon_slot = 0x100;
constexpr int worm_numbers = 31;
// The worm section is 31 * 4 + 128 = 252 bytes; save_worms and load_worms both build on these two
// constants.
constexpr int worm_grow_bytes = 128;
// Kinds whose age counts their burning time, not their age.
constexpr int burning_time_kinds[] = {199, 200, 201, 202, 237, 296};

// Turns since the record being read was written.
long read_elapsed = 0;

// Restobjchn leaves the age of these kinds alone, because shifting it by the elapsed turns would
// change how long they still burn.
bool counts_burning_time(int kind)
{
    for (int k : burning_time_kinds)
        if (k == kind)
            return true;
    return false;
}

// A mode can ask for writing and freeing together; the chain writers then write a record before
// they free it.
bool writing(int mode) { return (mode & (1 | level_save_write)) != 0; }
bool freeing(int mode) { return (mode & level_save_free) != 0; }

void put(int fd, const field_writer& w)
{
    save_write_bytes(fd, w.data().data(), static_cast<unsigned>(w.data().size()));
}

void put_i32(int fd, std::int32_t v)
{
    field_writer w;
    w.i32(v);
    put(fd, w);
}

// Takes fd by reference because the source keeps its address: the caller's variable must live as
// long as the source does.
stored_source source_of(int& fd) { return stored_source{restore_source_read, &fd}; }

// The result is true on every path, so callers look at the value alone.
bool get_i32(int fd, std::int32_t* v)
{
    unsigned char b[4];
    restore_read_bytes(fd, b, sizeof b);
    *v = field_reader(b, sizeof b).i32();
    return true;
}

// Reports the field a level file was refused for; the caller frees what it read.
bool refuse(const char* field)
{
    impossible("The level file holds a bad %s.", field);
    // The false lets a caller report and give up in one statement, as in return refuse("terrain").
    return false;
}

// A thing read from a bones file takes a fresh id; the map keeps the old one
// so that what refers to it can be pointed again.
std::uint32_t renumbered(std::uint32_t old_id)
{
    const std::uint32_t fresh = take_next_id();
    id_map_add(old_id, fresh);
    return fresh;
}

void write_stair(field_writer& w, const stair_record& s)
{
    w.i8(s.x);
    w.i8(s.y);
    w.i8(s.destination.dnum);
    w.i8(s.destination.dlevel);
    w.i8(s.up);
}

// Takes all five bytes before judging them, in the order write_stair put them. Destination 0,0
// passes as no destination; any other pair has to name an existing dungeon and a level above 0.
bool read_stair(field_reader& r, stair_record* s)
{
    s->x = r.i8();
    s->y = r.i8();
    s->destination.dnum = r.i8();
    s->destination.dlevel = r.i8();
    s->up = r.i8();
    // Only branch stairs name a destination; it must be a dungeon of the layout.
    const bool no_destination = s->destination.dnum == 0 && s->destination.dlevel == 0;
    const bool good_destination = s->destination.dnum >= 0 && s->destination.dnum < dungeon_count
                                  && s->destination.dlevel > 0;
    return s->x >= 0 && s->x < MAP_COLUMNS && s->y >= 0 && s->y < MAP_ROWS
           && (no_destination || good_destination);
}

void write_area(field_writer& w, const arrival_area& a)
{
    for (std::int8_t v : {a.lx, a.ly, a.hx, a.hy, a.excl_lx, a.excl_ly, a.excl_hx, a.excl_hy})
        w.i8(v);
}

bool read_area(field_reader& r, arrival_area* a)
{
    std::int8_t* parts[] = {&a->lx, &a->ly, &a->hx, &a->hy, &a->excl_lx, &a->excl_ly, &a->excl_hx, &a->excl_hy};
    bool good = true;
    // Even places are columns and odd ones rows, so lx (0) is held against MAP_COLUMNS and ly (1)
    // against MAP_ROWS. The loop runs on after a bad value, so the reader still moves past all
    // eight bytes.
    for (int i = 0; i < 8; ++i) {
        *parts[i] = r.i8();
        const int limit = (i % 2 == 0) ? MAP_COLUMNS : MAP_ROWS;
        good = good && *parts[i] >= 0 && *parts[i] < limit;
    }
    return good;
}

// A flag's place in the array is its bit number, and set_trait_bits must use the same numbers. A
// level with hard_floor (10) and maze_level (16) gives 0x400 | 0x10000 = 0x10400.
std::uint32_t trait_bits(const level_traits& t)
{
    const std::uint32_t bits[] = {t.has_shop, t.has_vault, t.has_zoo, t.has_court, t.has_morgue,
                                  t.has_beehive, t.has_barracks, t.has_temple, t.has_swamp,
                                  t.no_teleport, t.hard_floor, t.no_magic_map, t.hero_memory,
                                  t.short_sighted, t.graveyard, t.sokoban_rules, t.maze_level,
                                  t.cave_level, t.tree_level, t.debug_bones, t.corridor_maze};
    std::uint32_t v = 0;
    for (int i = 0; i < 21; ++i)
        v |= bits[i] << i;
    return v | (t.unused_bits << 21);
}

void set_trait_bits(level_traits* t, std::uint32_t v)
{
    auto bit = [v](int i) { return (v >> i) & 1u; };
    t->has_shop = bit(0);
    t->has_vault = bit(1);
    t->has_zoo = bit(2);
    t->has_court = bit(3);
    t->has_morgue = bit(4);
    t->has_beehive = bit(5);
    t->has_barracks = bit(6);
    t->has_temple = bit(7);
    t->has_swamp = bit(8);
    t->no_teleport = bit(9);
    t->hard_floor = bit(10);
    t->no_magic_map = bit(11);
    t->hero_memory = bit(12);
    t->short_sighted = bit(13);
    t->graveyard = bit(14);
    t->sokoban_rules = bit(15);
    t->maze_level = bit(16);
    t->cave_level = bit(17);
    t->tree_level = bit(18);
    t->debug_bones = bit(19);
    t->corridor_maze = bit(20);
    // The upper 11 bits are carried along, so the word is written back as it was read.
    t->unused_bits = v >> 21;
}

// Fields 6 to 11: last-seen terrain, turn counter, stairs, arrival areas,
// traits and doors.
void write_fixed_fields(int fd)
{
    field_writer w;
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y)
            w.u8(last_seen_terrain[x][y]);
    // read_level_body subtracts this from the counter at reading time to learn how many turns the
    // level lay stored.
    w.i32(monster_turn_counter);
    for (const stair_record* s : {&upstair, &dnstair, &upladder, &dnladder, &branch_stairs})
        write_stair(w, *s);
    write_area(w, up_arrival);
    write_area(w, down_arrival);
    w.u8(level.traits.fountain_count);
    w.u8(level.traits.sink_count);
    // Two filler bytes: with the two counts before them they make four, and the trait word makes
    // eight, the lone 8 in fixed_fields_size. The reader skips them with its own u16.
    w.u16(0);
    w.u32(trait_bits(level.traits));
    // The whole array goes out, not just the door_count entries in use. The block thus keeps a
    // fixed size, but unused entries must hold positions on the map too, since the reader checks
    // them all.
    for (const door_spot& d : doors) {
        w.i8(d.x);
        w.i8(d.y);
    }
    put(fd, w);
}

// One byte a square, the turn counter, five stairs of five bytes, two areas of eight, eight bytes
// of counts and traits, and two bytes a door. It must match write_fixed_fields to the byte, or
// everything read after this block is shifted.
constexpr unsigned fixed_fields_size = MAP_COLUMNS * MAP_ROWS + 4 + 5 * 5 + 2 * 8 + 8 + DOORMAX * 2;

// Returns null when all is well, or the name of the bad field for refuse. Values go straight into
// the level's globals, so a refusal leaves the fields before the bad one already replaced.
const char* read_fixed_fields(int fd, std::int32_t* stored_turn)
{
    static unsigned char b[fixed_fields_size];
    restore_read_bytes(fd, b, sizeof b);
    field_reader r(b, sizeof b);
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            const std::uint8_t t = r.u8();
            if (t >= terrain_type_count)
                return "last-seen terrain";
            last_seen_terrain[x][y] = t;
        }
    *stored_turn = r.i32();
    for (stair_record* s : {&upstair, &dnstair, &upladder, &dnladder, &branch_stairs})
        if (!read_stair(r, s))
            return "stairs";
    if (!read_area(r, &up_arrival) || !read_area(r, &down_arrival))
        return "arrival area";
    level.traits.fountain_count = r.u8();
    level.traits.sink_count = r.u8();
    r.u16();
    set_trait_bits(&level.traits, r.u32());
    for (door_spot& d : doors) {
        d.x = r.i8();
        d.y = r.i8();
        if (d.x < 0 || d.x >= MAP_COLUMNS || d.y < 0 || d.y >= MAP_ROWS)
            return "door position";
    }
    return nullptr;
}

// No long worm is made yet: every worm has no segments.
void save_worms(int fd)
{
    field_writer w;
    for (int i = 0; i < worm_numbers; ++i)
        w.i32(0);
    for (int i = 0; i < worm_grow_bytes; ++i)
        w.u8(0);
    put(fd, w);
}

// A count other than 0 would mean segments this reader has no way to take in, so it is refused.
// The growth bytes are read along with the counts and ignored.
const char* load_worms(int fd)
{
    unsigned char b[worm_numbers * 4 + worm_grow_bytes];
    restore_read_bytes(fd, b, sizeof b);
    field_reader r(b, sizeof b);
    for (int i = 0; i < worm_numbers; ++i)
        if (r.i32() != 0)
            return "worm segment count";
    return nullptr;
}

// Nothing engraves yet: the stream is its end mark alone.
void save_engravings(int fd, int mode)
{
    if (writing(mode))
        put_i32(fd, 0);
}

const char* load_engravings(int fd)
{
    std::int32_t size = 0;
    get_i32(fd, &size);
    return size == 0 ? nullptr : "engraving size";
}

// The inventory must be gone already: save_monster_chain frees it first. The pointers are cleared
// here because they would lead to freed records.
void free_monster_record(monst* m)
{
    m->nmon = nullptr;
    m->minvent = nullptr;
    m->wielded = nullptr;
    dealloc_monst(m);
}

// The writers free without writing when given the free mode alone.
void free_read_objects(obj* chain) { save_object_chain(-1, chain, level_save_free); }
void free_read_monsters(monst* chain) { save_monster_chain(-1, chain, level_save_free); }

// Emptying the head as well keeps a second call from freeing the same chain again.
void free_object_chain_in(obj** head)
{
    free_read_objects(*head);
    *head = nullptr;
}

// Lets go of whatever a refused read had put on the level.
void drop_read_level()
{
    // This works after a refusal at any step because Restmonchn and Restobjchn free their own
    // partial chain and leave null in the head, so nothing is freed twice.
    free_read_monsters(level.fmon);
    level.fmon = nullptr;
    free_object_chain_in(&level.fobj);
    free_object_chain_in(&level.buried_objects);
    free_object_chain_in(&bill_objects);
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            // The grids point into the chains just freed, so they have to be emptied with them.
            level.object_grid[x][y] = nullptr;
            level.monster_grid[x][y] = nullptr;
        }
    free_level_traps();
    regions_clear_all();
    store_timers(-1, timer_save_free, timer_part_level);
    save_light_sources(-1, light_save_free, 0);
}

// The bones id map: blocks of 64 pairs, the newest at the head.
struct id_map_block {
    id_map_block* next;
    std::uint32_t old_ids[64];
    std::uint32_t new_ids[64];
};
id_map_block* id_map_head = nullptr;
// Pairs held over all blocks. The remainder by 64 is the fill of the head block, where 0 with a
// count above 0 means the head is full.
unsigned id_map_count = 0;

} // namespace

void id_map_add(std::uint32_t old_id, std::uint32_t new_id)
{
    // True at 0, 64, 128 and so on: the 65th pair finds a count of 64 and goes to slot 0 of a new
    // head block.
    if (id_map_count % 64 == 0) {
        auto* b = static_cast<id_map_block*>(std::calloc(1, sizeof(id_map_block)));
        b->next = id_map_head;
        id_map_head = b;
    }
    const unsigned i = id_map_count % 64;
    id_map_head->old_ids[i] = old_id;
    id_map_head->new_ids[i] = new_id;
    ++id_map_count;
}

bool id_map_lookup(std::uint32_t old_id, std::uint32_t* new_id)
{
    // With 70 pairs the head holds 6 and the block behind it 64. With 64 pairs the remainder is 0
    // although the head is full, which the next test puts right.
    unsigned used = id_map_count % 64;
    if (used == 0 && id_map_count > 0)
        used = 64;
    // Only the head can be partly filled, so used becomes 64 for the blocks after it. The search
    // runs from the newest pair to the oldest; if an old id was added twice, the later pair wins.
    for (id_map_block* b = id_map_head; b; b = b->next, used = 64)
        for (unsigned i = used; i-- > 0;)
            if (b->old_ids[i] == old_id) {
                *new_id = b->new_ids[i];
                return true;
            }
    // new_id is left untouched when nothing is found.
    return false;
}

void id_map_clear()
{
    while (id_map_block* b = id_map_head) {
        id_map_head = b->next;
        std::free(b);
    }
    // The count must fall to 0 together with the blocks: id_map_add makes a block only at a
    // multiple of 64 and would otherwise write through a null head.
    id_map_count = 0;
}

// ---------------------------------------------------------------------------
// Chains.

void save_object_chain(int fd, obj* chain, int mode)
{
    while (obj* o = chain) {
        // The next link is taken first, because o may be freed before the loop comes round.
        chain = o->nobj;
        if (writing(mode)) {
            put_i32(fd, stored_object_size);
            save_object(fd, o);
        }
        // Contents follow their container as a chain with an end mark of its own. A box holding
        // one ring is stored as 64, box, 64, ring, -1, -1. When freeing, this call also disposes
        // of the contents before their container goes.
        if (o->cobj)
            save_object_chain(fd, o->cobj, mode);
        if (freeing(mode)) {
            // The contents were freed by the call above, so cobj would point at freed memory. The
            // object is handed to dealloc_obj unlinked, marked free and with no timers counted.
            o->cobj = nullptr;
            o->nobj = nullptr;
            o->where = OBJ_FREE;
            o->timed = 0;
            dealloc_obj(o);
        }
    }
    // Written for an empty chain too, since the reader expects at least this one word.
    if (writing(mode))
        put_i32(fd, chain_end);
}

// Builds the chain in its stored order and calls itself for contents. On a refusal it frees what
// it had read and leaves *out null, so the caller has nothing of this chain to clean up.
bool Restobjchn(int fd, bool ghostly, bool frozen, obj** out)
{
    *out = nullptr;
    obj* tail = nullptr;
    stored_source in = source_of(fd);
    for (;;) {
        std::int32_t size = 0;
        get_i32(fd, &size);
        if (size == chain_end)
            return true;
        obj* o = nullptr;
        bool has_contents = false;
        // The size is judged before load_object runs; with a wrong size there is no telling where
        // the record ends.
        const char* refused = size == stored_object_size ? load_object(in, &o, &has_contents)
                                                         : "object record size";
        if (refused) {
            free_read_objects(*out);
            *out = nullptr;
            return refuse(refused);
        }
        // The chain must end properly after each object, because a later refusal frees it from the
        // head.
        o->nobj = nullptr;
        if (tail)
            tail->nobj = o;
        else
            *out = o;
        tail = o;
        if (ghostly) {
            o->o_id = renumbered(o->o_id);
            // Moving age by the elapsed turns keeps its distance from the turn counter. An object
            // of age 1000 stored on turn 1500 and read on turn 400 has elapsed -1100 and gets age
            // -100: it is 500 turns old both times. Frozen objects keep their stored age.
            if (!frozen && !counts_burning_time(o->otyp))
                o->age = static_cast<std::int32_t>(o->age + read_elapsed);
        }
        if (has_contents) {
            obj* contents = nullptr;
            // frozen is passed down, so a sack inside an ice box keeps its contents frozen as
            // well. A refusal inside was already reported there, so this level just frees its own
            // chain and returns.
            if (!Restobjchn(fd, ghostly, frozen || o->otyp == KIND_ICE_BOX, &contents)) {
                free_read_objects(*out);
                *out = nullptr;
                return false;
            }
            o->cobj = contents;
            // The inner call does not know whose contents it reads, so the links back to the
            // container are set here.
            for (obj* c = contents; c; c = c->nobj)
                c->container = o;
        }
    }
}

void save_monster_chain(int fd, monst* chain, int mode)
{
    while (monst* m = chain) {
        chain = m->nmon;
        // No size word is put here: the one Restmonchn reads first has to come from save_monster
        // itself.
        if (writing(mode))
            save_monster(fd, m);
        // The inventory comes right after its owner, where Restmonchn looks for it, and is freed
        // before the owner when the mode asks for freeing.
        if (m->minvent)
            save_object_chain(fd, m->minvent, mode);
        if (freeing(mode))
            free_monster_record(m);
    }
    if (writing(mode))
        put_i32(fd, chain_end);
}

bool Restmonchn(int fd, bool ghostly, monst** out)
{
    *out = nullptr;
    monst* tail = nullptr;
    stored_source in = source_of(fd);
    for (;;) {
        std::int32_t size = 0;
        get_i32(fd, &size);
        if (size == chain_end)
            return true;
        monst* m = nullptr;
        stored_monster_links links{};
        // The size word has been consumed by the loop, so it is passed on instead of being read
        // again.
        const char* refused = size == stored_monster_size
                                  ? load_monster_after_size(in, size, &m, &links)
                                  : "monster record size";
        if (refused) {
            free_read_monsters(*out);
            *out = nullptr;
            return refuse(refused);
        }
        // The monster joins the chain before its inventory is read, so that a refusal there frees
        // it with the rest.
        if (tail)
            tail->nmon = m;
        else
            *out = m;
        tail = m;
        if (ghostly) {
            m->mon_id = renumbered(m->mon_id);
        }
        if (links.inventory) {
            obj* inventory = nullptr;
            if (!Restobjchn(fd, ghostly, false, &inventory)) {
                free_read_monsters(*out);
                *out = nullptr;
                return false;
            }
            // As with container contents, Restobjchn cannot know the owner, so carrier is set once
            // the whole inventory is in.
            m->minvent = inventory;
            for (obj* o = inventory; o; o = o->nobj)
                o->carrier = m;
        }
        // The record holds just a flag for the weapon. The pointer is found again as the first
        // inventory object with the weapon bit, which is why the inventory must be read first. If
        // none has it, the mismatch is reported and reading goes on with no weapon wielded.
        if (links.weapon) {
            for (obj* o = m->minvent; o && !m->wielded; o = o->nobj)
                if (o->wornmask & weapon_slot)
                    m->wielded = o;
            if (!m->wielded)
                impossible("bad monster weapon restore");
        }
    }
}

// ---------------------------------------------------------------------------
// The record's own parts.

// No cemetery is kept yet, so the flag says none follows.
void save_cemetery(int fd, int mode)
{
    if (writing(mode))
        put_i32(fd, -1);
    if (freeing(mode))
        level.cemetery = nullptr;
}

bool read_cemetery(int fd)
{
    std::int32_t flag = 0;
    get_i32(fd, &flag);
    level.cemetery = nullptr;
    // The flag reads the other way round from a count: anything but 0 means that nothing follows.
    if (flag != 0)
        return true;
    // Records this build never writes cannot be read into anything.
    return refuse("cemetery");
}

void save_map_cells(int fd)
{
    field_writer w;
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            const map_cell& c = level.levl[x][y];
            // A cell takes 4 + 1 + 1 + 2 + 4 = 12 bytes, the 12 in the buffer size of
            // read_map_cells.
            w.i32(c.glyph);
            w.i8(c.typ);
            w.u8(c.seenv);
            w.u16(0);
            // Feature fills bits 0 to 4, the three flags 5 to 7, the room number 8 to 13, and the
            // last two flags 14 and 15. Feature 3 in a lit square of room number 5 gives 3 | 0x40
            // | 0x500 = 0x543.
            w.u32(c.feature | (c.horizontal << 5) | (c.lit << 6) | (c.was_lit << 7)
                  | (c.room_number << 8) | (c.room_edge << 14) | (c.dig_exception << 15));
        }
    put(fd, w);
}

bool read_map_cells(int fd)
{
    static unsigned char b[MAP_COLUMNS * MAP_ROWS * 12];
    restore_read_bytes(fd, b, sizeof b);
    field_reader r(b, sizeof b);
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            map_cell c{};
            c.glyph = r.i32();
            c.typ = r.i8();
            c.seenv = r.u8();
            r.u16();
            const std::uint32_t bits = r.u32();
            if (c.glyph < 0 || c.glyph >= glyph_count)
                return refuse("map glyph");
            if (c.typ < 0 || c.typ >= terrain_type_count)
                return refuse("terrain");
            // save_map_cells packs its fields into the low 16 bits, so a higher bit shows that the
            // word is not one of its own.
            if (bits >> 16)
                return refuse("map cell bits");
            c.feature = bits & 0x1f;
            c.horizontal = (bits >> 5) & 1;
            c.lit = (bits >> 6) & 1;
            c.was_lit = (bits >> 7) & 1;
            c.room_number = (bits >> 8) & 0x3f;
            c.room_edge = (bits >> 14) & 1;
            c.dig_exception = (bits >> 15) & 1;
            level.levl[x][y] = c;
        }
    return true;
}

// No shop is damaged yet: the list is always empty.
void save_damage(int fd, int mode)
{
    if (writing(mode))
        put_i32(fd, 0);
    if (freeing(mode))
        level.shop_damage_list = nullptr;
}

bool read_damage(int fd, bool /*ghostly*/)
{
    std::int32_t count = 0;
    get_i32(fd, &count);
    level.shop_damage_list = nullptr;
    return count == 0 || refuse("shop damage count");
}

void rebuild_floor_object_grid()
{
    for (auto& column : level.object_grid)
        for (obj*& top : column)
            top = nullptr;
    // place_object puts each object at the head of the floor chain, so the
    // chain is placed from its last object back to keep its stored order.
    std::vector<obj*> stored;
    for (obj* o = level.fobj; o; o = o->nobj)
        stored.push_back(o);
    // place_object adds to this chain, so it has to start out empty; the vector holds the objects
    // meanwhile. Stored as A, B, C they are placed C, B, A and come out as A, B, C.
    level.fobj = nullptr;
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        obj* o = *it;
        // Each object is made loose before it is placed, since its old link belongs to the chain
        // being taken apart.
        o->nobj = nullptr;
        o->where = OBJ_FREE;
        place_object(o, o->x, o->y);
    }
}

void remap_ghost_fruit(obj* /*o*/) {}

// Needs the id map filled by the monster and object chains, so getlev runs it before clearing the
// map.
void remap_attached_ids(bool ghostly)
{
    if (!ghostly)
        return;
    for (obj* o = level.fobj; o; o = o->nobj) {
        obj_extra* x = o->extra;
        if (!x)
            continue;
        if (x->saved_monster) {
            // The monster saved with the object loses its ties to the other game: no id, not tame,
            // not peaceful.
            x->saved_monster->mon_id = 0;
            x->saved_monster->tameness = 0;
            x->saved_monster->status2 &= ~ms2_peaceful;
        }
        if (x->monster_id) {
            std::uint32_t fresh = 0;
            if (id_map_lookup(*x->monster_id, &fresh)) {
                *x->monster_id = fresh;
            } else {
                // No pair for the old id means that its monster was not read with this level, so
                // the link is dropped instead of pointing at a stranger.
                std::free(x->monster_id);
                x->monster_id = nullptr;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The record.

void putlev(int fd, int ledger, int mode)
{
    // The sections below must keep the order in which read_level_body takes them. There are no
    // section marks, so a swap would make the reader misread everything after it.
    if (writing(mode)) {
        dmonsfree();
        if (fd < 0)
            panic("Save on bad file!");
        if (ledger >= 0 && ledger < level_info_size)
            level_info[ledger] |= ledger_visited;
        // Four bytes of process id and one of ledger number: the five-byte head that getlev
        // checks.
        field_writer w;
        w.i32(host_process_id());
        w.i8(static_cast<std::int8_t>(ledger));
        put(fd, w);
    }
    save_cemetery(fd, mode);
    if (writing(mode)) {
        save_map_cells(fd);
        write_fixed_fields(fd);
        write_room_table(fd);
    }
    store_timers(fd, mode, timer_part_level);
    save_light_sources(fd, mode, 0);
    save_monster_chain(fd, level.fmon, mode);
    if (writing(mode))
        save_worms(fd);
    // When writing, save_trap_chain is told whether to free as well; without writing, the traps
    // are freed directly. Either way they are freed once.
    if (writing(mode))
        save_trap_chain(fd, freeing(mode));
    else if (freeing(mode))
        free_level_traps();
    save_object_chain(fd, level.fobj, mode);
    save_object_chain(fd, level.buried_objects, mode);
    save_object_chain(fd, bill_objects, mode);
    // The chain writers get their heads by value and cannot reset them, so heads and grids still
    // point at freed records until they are cleared here.
    if (freeing(mode)) {
        for (auto& column : level.monster_grid)
            for (monst*& m : column)
                m = nullptr;
        for (auto& column : level.object_grid)
            for (obj*& o : column)
                o = nullptr;
        level.fmon = nullptr;
        level.fobj = nullptr;
        level.buried_objects = nullptr;
        bill_objects = nullptr;
    }
    save_engravings(fd, mode);
    save_damage(fd, mode);
    regions_save(fd, mode);
    if (writing(mode))
        save_flush(fd);
}

namespace {

// Must pass before rebuild_floor_object_grid, which hands these positions to place_object.
bool objects_on_map(const obj* chain)
{
    for (const obj* o = chain; o; o = o->nobj)
        if (o->x < 0 || o->x >= MAP_COLUMNS || o->y < 0 || o->y >= MAP_ROWS)
            return false;
    return true;
}

// Puts the monsters read on the grid. On the hero's level those of a ghost
// level take up their peace with him afresh, the others make up for the
// turns it lay in its file, and a hider left alone for a while may have
// hidden again; while the save file is written no level is the hero's.
void settle_read_monsters(bool ghostly, long elapsed)
{
    for (auto& column : level.monster_grid)
        for (monst*& m : column)
            m = nullptr;
    for (monst* m = level.fmon; m; m = m->nmon) {
        // A monster in column 0 stays in the chain but gets no place on the grid.
        if (m->x > 0)
            level.monster_grid[m->x][m->y] = m;
        if (mon_worm_number(m))
            put_worm_tail_on_grid(m, nullptr);
        if (hero.cur_level.dlevel == 0)
            continue;
        if (ghostly) {
            // A level left in another game meets this hero afresh.
            if (!(m->status2 & ms2_is_shopkeeper)) {
                const species* sp = m->data;
                const bool unicorn = is_unicorn(sp);
                // A unicorn's peace depends only on the signs of the two alignments agreeing; for
                // other species decide_peaceful settles it.
                const bool peaceful = unicorn ? sign_of(sp->sp_align) == sign_of(hero.align_type)
                                              : decide_peaceful(sp);
                if (peaceful)
                    m->status2 |= ms2_peaceful;
                else
                    m->status2 &= ~ms2_peaceful;
            }
            // Done once the peaceful bit is settled, and for shopkeepers too, whose bit was left
            // as stored.
            set_mon_kill_alignment(m);
        } else if (elapsed > 0) {
            catch_up_elapsed_turns(m, elapsed);
        }
        // The roll is made only for a level of this game with turns elapsed. The longer the
        // absence, the likelier the hiding: after 4 turns a roll of 1 to 3 allows it.
        const bool may_hide = ghostly || (elapsed > 0 && elapsed > rn_1_to(10));
        if (may_hide && (m->data->sp_flags1 & m1_hides))
            rehide_monster(m);
    }
}

// A bones level was left in another game, whose branches lay elsewhere: its
// branch stairs or portal now lead to this game's other end of the branch,
// and a portal on a level that is no branch level here leads nowhere.
bool fix_bones_branch()
{
    const branch* b = branch_at_level(hero.cur_level);
    if (!b) {
        for (trap* t = level_traps; t;) {
            // deltrap removes t, so its successor is fetched beforehand.
            trap* next = t->next;
            if (t->kind == TRAP_MAGIC_PORTAL)
                deltrap(t);
            t = next;
        }
        return true;
    }
    // Only on the first level of a dungeon is the branch pointed elsewhere; on other branch levels
    // the stored destination stands.
    if (hero.cur_level.dlevel != 1)
        return true;
    // The hero's level is one end of the branch, so the destination is whichever end it is not.
    const level_id other = same_level(hero.cur_level, b->end1) ? b->end2 : b->end1;
    if (b->type == branch_portal) {
        trap* portal = level_traps;
        while (portal && portal->kind != TRAP_MAGIC_PORTAL)
            portal = portal->next;
        // What was read is freed before the caller ends the game over it.
        if (!portal) {
            impossible("getlev: need portal but none found");
            return false;
        }
        portal->dest_level = other;
    } else if (b->type == branch_stair || b->type == branch_no_end1 || b->type == branch_no_end2) {
        branch_stairs.destination = other;
    }
    return true;
}

// Steps 3 to 10 of reading a record; the caller frees what was read when
// this refuses.
bool read_level_body(int fd, bool ghostly)
{
    // Takes the sections in the order putlev wrote them and stops at the first refusal.
    if (!read_cemetery(fd) || !read_map_cells(fd))
        return false;
    std::int32_t stored_turn = 0;
    if (const char* refused = read_fixed_fields(fd, &stored_turn))
        return refuse(refused);
    // Known only after the fixed fields, yet needed by the timers, the objects and the monsters,
    // which are all read later. read_elapsed carries it to Restobjchn. It is negative when the
    // counter now stands lower than when the level was stored.
    const long elapsed = static_cast<long>(monster_turn_counter) - stored_turn;
    read_elapsed = elapsed;
    stored_source in = source_of(fd);
    // Has to follow the fixed fields, because it needs the cave_level trait they bring.
    if (const char* refused = load_room_table(in, level.traits.cave_level != 0))
        return refuse(refused);
    // The count is not stored but derived from the last room, taken to own the highest doors:
    // fdoor 7 and doorct 2 give 9. Without rooms it is 0.
    door_count = room_count > 0 ? rooms[room_count - 1].fdoor + rooms[room_count - 1].doorct : 0;
    if (door_count < 0 || door_count > DOORMAX)
        return refuse("door count");
    if (!load_timers(fd, timer_part_level, ghostly, elapsed))
        return false;
    if (!load_light_sources(fd))
        return false;
    if (!Restmonchn(fd, ghostly, &level.fmon))
        return false;
    if (const char* refused = load_worms(fd))
        return refuse(refused);
    if (const char* refused = load_trap_chain(in))
        return refuse(refused);
    if (!Restobjchn(fd, ghostly, false, &level.fobj))
        return false;
    if (!objects_on_map(level.fobj))
        return refuse("object position");
    rebuild_floor_object_grid();
    if (!Restobjchn(fd, ghostly, false, &level.buried_objects)
        || !Restobjchn(fd, ghostly, false, &bill_objects))
        return false;
    if (const char* refused = load_engravings(fd))
        return refuse(refused);
    settle_read_monsters(ghostly, elapsed);
    if (!read_damage(fd, ghostly))
        return false;
    if (const char* refused = load_regions(in, ghostly))
        return refuse(refused);
    // A bones level still needs its branch mended, which searches the traps and so has to wait
    // until they are read.
    return !ghostly || fix_bones_branch();
}

} // namespace

// Checks the head, reads the body, then ties timers, lights and attached ids to the new records. A
// process_id or ledger of 0 skips that check. When it returns false, what was read has been let
// go.
bool getlev(int fd, int process_id, int ledger, bool ghostly)
{
    // Pairs left from an earlier bones level would match old ids wrongly.
    if (ghostly)
        id_map_clear();
    unsigned char head[5];
    restore_read_bytes(fd, head, sizeof head);
    field_reader r(head, sizeof head);
    const std::int32_t stored_pid = r.i32();
    const int stored_ledger = r.i8();
    if ((process_id != 0 && stored_pid != process_id) || (ledger != 0 && stored_ledger != ledger)) {
        char reason[80];
        if (process_id != 0 && stored_pid != process_id)
            std::snprintf(reason, sizeof reason, "PID (%d) doesn't match saved PID (%d)!",
                          static_cast<int>(stored_pid), process_id);
        else
            std::snprintf(reason, sizeof reason, "This is level %d, not %d!", stored_ledger, ledger);
        if (game_flags.debug_mode)
            msg_plain("%s", reason);
        // Returns only in debug mode, where the level is read as it was
        // stored and play goes on.
        report_trickery(reason);
    }
    if (!read_level_body(fd, ghostly)) {
        drop_read_level();
        if (ghostly)
            id_map_clear();
        return false;
    }
    // Relinking waits until all chains are in, and the id map is kept until all three steps are
    // done because attached ids are looked up in it.
    relink_timers(ghostly);
    relink_light_sources(ghostly);
    remap_attached_ids(ghostly);
    if (ghostly)
        id_map_clear();
    return true;
}
