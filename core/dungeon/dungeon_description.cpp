// The dungeon description and the dungeon layout: reads the member
// "dungeon" of the data library, draws the random parts of the layout and
// builds the dungeon table, the special-level chain, the branch list, the
// named levels and the castle tune. A malformed member is fatal; nothing is
// repaired.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/stored_fields.h"
#include "core/frame/text_compare.h"
#include "core/frame/version.h"
#include "core/hero/hero_actions.h"
#include "core/options/data_library.h"
#include "core/options/debug_trace.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/system_options.h"
#include "sys/windows/system_layer.h"

namespace {

constexpr char trace_tag[] = "core/dungeon/dungeon_description.cpp";

// Sizes in the member, not in memory. The fields of a dungeon record fill 73 of its 76 bytes and
// those of a special record 45 of 48; the bytes left over are consumed with the record and
// ignored. A branch record fills its 40 exactly.
constexpr int dungeon_record_size = 76;
constexpr int special_record_size = 48;
constexpr int branch_record_size = 40;
// In bytes. lay_out_dungeon cuts a prototype name at the same 14, so a name that passed the check
// is copied whole.
constexpr int max_name_chars = 14;

// The records as the member holds them.
struct dungeon_record {
    char name[24];
    char proto_name[24];
    std::int16_t base, random;
    std::int32_t flags, chance, special_count, branch_count, entry_level;
    char bones_id;
};
struct special_record {
    char name[24];
    std::int16_t base, random;
    std::int32_t chance, variants, chain, flags;
    char bones_id;
};
struct branch_record {
    char name[24];
    std::int16_t base, random;
    std::int32_t chain, type, up;
};

// What the reader keeps while it lays the dungeon out: the records of the
// kept dungeons and the special levels made from them, counted over the
// kept dungeons only.
struct reader_state {
    dungeon_record dungeons[max_dungeons];
    special_record levels[max_special_levels];
    branch_record branches[max_branches];
    // Runs parallel to levels. A null entry is a record that lost its chance roll. The array only
    // borrows the nodes: once linked they belong to special_level_chain.
    special_level* placed[max_special_levels];
    // Counts the records that lost their roll too, because chain values and placed share the index
    // of levels.
    int special_total;
    int branch_total;
};

// Ids follow the order in which make_branch creates the branches, not their order in branch_list.
std::int32_t next_branch_id = 0;

// Every read of the member: a short one is fatal.
void read_member(data_handle* handle, unsigned char* buffer, int size)
{
    // With an item size of 1 the return value is a number of bytes, so it compares directly with
    // size.
    const int got = dlb_read_data(buffer, 1, size, handle);
    if (got != size)
        panic("Premature EOF on dungeon description file!\r\nExpected %d bytes - got %d.", size, got);
}

// A 24-byte text field, always ended within the field.
void take_text(field_reader& in, char (&out)[24])
{
    in.bytes(out, sizeof out);
    out[sizeof out - 1] = '\0';
}

// The reader moves forward with each take, so the order of these statements is the layout of the
// member. Nothing is judged here; check_dungeon_record does that.
dungeon_record read_dungeon_record(data_handle* handle)
{
    unsigned char bytes[dungeon_record_size];
    read_member(handle, bytes, sizeof bytes);
    field_reader in(bytes, sizeof bytes);
    dungeon_record r{};
    take_text(in, r.name);
    take_text(in, r.proto_name);
    r.base = in.i16();
    r.random = in.i16();
    r.flags = in.i32();
    r.chance = in.i32();
    r.special_count = in.i32();
    r.branch_count = in.i32();
    r.entry_level = in.i32();
    r.bones_id = static_cast<char>(in.u8());
    return r;
}

// Also called just to move past the records of a dropped dungeon, with the result thrown away.
special_record read_special_record(data_handle* handle)
{
    unsigned char bytes[special_record_size];
    read_member(handle, bytes, sizeof bytes);
    field_reader in(bytes, sizeof bytes);
    special_record r{};
    take_text(in, r.name);
    r.base = in.i16();
    r.random = in.i16();
    r.chance = in.i32();
    r.variants = in.i32();
    r.chain = in.i32();
    r.flags = in.i32();
    r.bones_id = static_cast<char>(in.u8());
    return r;
}

branch_record read_branch_record(data_handle* handle)
{
    unsigned char bytes[branch_record_size];
    read_member(handle, bytes, sizeof bytes);
    field_reader in(bytes, sizeof bytes);
    branch_record r{};
    take_text(in, r.name);
    r.base = in.i16();
    r.random = in.i16();
    r.chain = in.i32();
    r.type = in.i32();
    r.up = in.i32();
    return r;
}

// Taken as raw memory and then assigned, because free_dungeon_layout gives the node back with
// std::free. The assignment clears next and sets dlevel to 0, which stands for "not placed yet".
special_level* new_special_level()
{
    auto* s = static_cast<special_level*>(alloc_or_panic(sizeof(special_level)));
    *s = special_level{};
    return s;
}

// Same ownership as a special level: raw memory, cleared here, released with std::free by whoever
// empties branch_list.
branch* new_branch()
{
    auto* b = static_cast<branch*>(alloc_or_panic(sizeof(branch)));
    *b = branch{};
    return b;
}

// The index of the first branch record of that name.
int find_branch_record(const char* name, const reader_state& state)
{
    // Only records of kept dungeons read so far are searched. The record leading into a dungeon
    // must therefore stand in the group of an earlier kept one; if that parent was dropped, its
    // child ends in this panic.
    for (int i = 0; i < state.branch_total; ++i)
        if (std::strcmp(state.branches[i].name, name) == 0)
            return i;
    panic("find_branch: can't find %s", name);
}

// The dungeon whose group holds the branch into the named dungeon.
int parent_dnum(const char* name, const reader_state& state)
{
    // Branch records lie in one array, grouped by dungeon, so taking off each group's size finds
    // the owner. With groups of 4, 0 and 2, record 4 goes 4, 0, 0, -2 and belongs to dungeon 2.
    // The walk stops at the named dungeon itself, as a parent has to come before it.
    int j = find_branch_record(name, state);
    for (int i = 0; i < dungeon_count && std::strcmp(state.dungeons[i].name, name) != 0; ++i) {
        j -= state.dungeons[i].branch_count;
        if (j < 0)
            return i;
    }
    panic("parent_dnum: couldn't resolve branch.");
}

// A run of count consecutive levels beginning at level first, both within one dungeon.
struct level_span {
    int count;
    int first;
};

// Turns a record's base, random and chain into real levels of dungeon dnum. num_dunlevs must
// already be set. The result holds at least one level and never reaches below the last one;
// whatever cannot give that is fatal.
level_span level_range(int dnum, int base, int random, int chain, const reader_state& state)
{
    const int levels = dungeons[dnum].num_dunlevs;
    if (chain >= 0) {
        // A chain past the records read so far names no placed level either.
        if (chain >= state.special_total || !state.placed[chain])
            panic("level_range: empty chain level!");
        // With a chain, base is an offset from the other level: base 1 after a level on 5 gives 6.
        // The chained record has to come earlier in its dungeon, since a level still waiting for
        // its place has dlevel 0.
        base += state.placed[chain]->level.dlevel;
    } else if (base < 0) {
        // A negative base counts from the bottom: in 10 levels -1 is level 10 and -3 is level 8.
        base = levels + base + 1;
    }
    // Also refuses a base of 0 without a chain, which names no level.
    if (base < 1 || base > levels)
        panic("level_range: base value out of range");
    // A random of -1 runs to the bottom, 0 means the base level alone, and a positive one is a
    // width cut off at the bottom. In 12 levels, base 10 with random 5 would reach 14, so the
    // count becomes 3: levels 10 to 12.
    level_span span{1, base};
    if (random == -1)
        span.count = levels - base + 1;
    else if (random == 0)
        span.count = 1;
    else if (base + random - 1 <= levels)
        span.count = random;
    else
        span.count = levels - base + 1;
    // A negative range other than -1 would leave nothing to pick from.
    if (span.count < 1)
        panic("level_range: base value out of range");
    return span;
}

// Looks at both ends, since a level may be the parent side of one branch and the arrival side of
// another.
bool branch_end_at(int dnum, int dlevel)
{
    const level_id here = {static_cast<std::int8_t>(dnum), static_cast<std::int8_t>(dlevel)};
    for (const branch* b = branch_list; b; b = b->next)
        if (same_level(b->end1, here) || same_level(b->end2, here))
            return true;
    return false;
}

// The first level after a random start, tried cyclically, free of branch
// ends; the start itself when every level holds one.
int choose_branch_level(const branch_record& record, int parent, const reader_state& state)
{
    // The loop steps before it tests, so the start is tried last. With 4 levels and start 2 the
    // offsets go 3, 0, 1, 2. With a single level the step wraps back to 0 and the loop ends at
    // once.
    const level_span span = level_range(parent, record.base, record.random, record.chain, state);
    const int start = rn2(span.count);
    int i = start;
    do {
        if (++i >= span.count)
            i = 0;
    } while (branch_end_at(parent, span.first + i) && i != start);
    return span.first + i;
}

// Joins dungeon dnum to its parent: end1 is the parent's level and end2 the entry level here.
// Needs the name of dnum in both dungeons and state.dungeons, and the parent's level count.
branch* make_branch(int dnum, int entry_level, const reader_state& state)
{
    const branch_record& record = state.branches[find_branch_record(dungeons[dnum].name, state)];
    const int parent = parent_dnum(dungeons[dnum].name, state);
    branch* b = new_branch();
    b->id = next_branch_id++;
    b->type = correct_branch_type(record.type, record.up);
    // The new branch is not in branch_list yet, so its own half-filled ends cannot disturb the
    // search for a free level.
    b->end1 = {static_cast<std::int8_t>(parent),
               static_cast<std::int8_t>(choose_branch_level(record, parent, state))};
    b->end2 = {static_cast<std::int8_t>(dnum), static_cast<std::int8_t>(entry_level)};
    b->end1_up = record.up != 0;
    // From here branch_list owns the node. Both ends must be final first, because they decide its
    // place in the list.
    insert_branch(b, false);
    return b;
}

// Decides whether record k exists in this game and builds its node without a level;
// place_special_levels gives it one later.
void make_special_level(int dnum, int k, reader_state& state)
{
    // Absence is shown by this null, which the placing, linking and chain code test for.
    state.placed[k] = nullptr;
    const special_record& record = state.levels[k];
    // A chance of 40 keeps the level on rolls 0 to 39; 100 always keeps it and 0 never does. In
    // debug mode no number is drawn and every record is kept.
    if (!game_flags.debug_mode && rn2(100) >= record.chance)
        return;
    special_level* s = new_special_level();
    // Level names were checked to fit and to be plain ASCII.
    std::snprintf(s->name, sizeof s->name, "%.*s", static_cast<int>(sizeof s->name - 1), record.name);
    s->bones_id = record.bones_id;
    s->level = {static_cast<std::int8_t>(dnum), 0};
    s->flags = static_cast<std::uint32_t>(record.flags) & (dflag_town | dflag_hellish | dflag_maze_like | dflag_rogue_like);
    // A level without an alignment of its own takes that of its dungeon.
    std::uint32_t align = static_cast<std::uint32_t>(record.flags) & dflag_align_mask;
    if (!align)
        align = static_cast<std::uint32_t>(state.dungeons[dnum].flags) & dflag_align_mask;
    s->flags |= align;
    // check_special_record has limited the count to 0 to 127, so it fits the signed byte.
    s->variants = static_cast<std::int8_t>(record.variants);
    state.placed[k] = s;
}

// The candidate levels of record k: its range less the levels earlier
// records of the dungeon took.
struct candidate_map {
    // Indexed by level number directly; entry 0 stays false because levels start at 1.
    bool marked[max_dungeon_levels + 1];
    int count;
};

// Worked out afresh at each call, since both the chained base and the levels taken depend on where
// the earlier records stand at that moment.
candidate_map candidate_levels(int dnum, int first_index, int k, const reader_state& state)
{
    candidate_map map{};
    const special_record& record = state.levels[k];
    const level_span span = level_range(dnum, record.base, record.random, record.chain, state);
    for (int level = span.first; level < span.first + span.count && level <= max_dungeon_levels; ++level) {
        map.marked[level] = true;
        ++map.count;
    }
    // Starts at the dungeon's own first record: equal level numbers in other dungeons do not
    // compete. The marked test keeps count in step when a taken level lies outside the range.
    for (int j = first_index; j < k; ++j) {
        const special_level* s = state.placed[j];
        if (s && s->level.dlevel >= 0 && s->level.dlevel <= max_dungeon_levels && map.marked[s->level.dlevel]) {
            map.marked[s->level.dlevel] = false;
            --map.count;
        }
    }
    return map;
}

// The nth marked level counting from level 1.
int pick_level(const candidate_map& map, int nth)
{
    // nth starts at 0 and drops only on marked levels: with 3, 5 and 6 marked, nth 1 passes 3 and
    // returns 5. It must be below map.count.
    for (int level = 1; level <= max_dungeon_levels; ++level)
        if (map.marked[level] && nth-- == 0)
            return level;
    panic("pick_level:  ran out of valid levels");
}

// Places record k and then, by recursion, the rest of the dungeon, backing up when a later record
// finds no room. If the first record may take 2 or 3 and the second only 2, a first draw of 2
// fails below and is retried as 3. The end is special_total, so this must run before the next
// dungeon's records are counted in.
bool place_special_levels(int dnum, int first_index, int k, reader_state& state)
{
    if (k == state.special_total)
        return true;
    // An absent level takes no room.
    if (!state.placed[k])
        return place_special_levels(dnum, first_index, k + 1, state);
    candidate_map map = candidate_levels(dnum, first_index, k, state);
    while (map.count > 0) {
        const int level = pick_level(map, rn2(map.count));
        // Set before the recursion, because the later records read it both as a taken level and as
        // a chain base.
        state.placed[k]->level.dlevel = static_cast<std::int8_t>(level);
        if (place_special_levels(dnum, first_index, k + 1, state))
            return true;
        // This level leaves the later records no solution, so it is struck out and another is
        // drawn. The loop ends because count falls each time.
        map.marked[level] = false;
        --map.count;
    }
    // The caller tries another level for its own record. The dlevel left behind does no harm:
    // candidates are taken only from records before k, and a retry overwrites it.
    return false;
}

// Keeps each dungeon's levels in rising order. The node goes before the first deeper level of its
// own dungeon, or to the end if there is none; as dungeons are laid out in turn, their groups
// follow the table.
void link_special_level(special_level* node)
{
    special_level** at = &special_level_chain;
    while (*at && !((*at)->level.dnum == node->level.dnum && (*at)->level.dlevel > node->level.dlevel))
        at = &(*at)->next;
    node->next = *at;
    *at = node;
}

// Dungeon i's number of levels, its ledger and depth numbers, flags, entry
// level and the branch into it.
void lay_out_dungeon(int i, const dungeon_record& record, const reader_state& state)
{
    dungeon& d = dungeons[i];
    // Clears what an earlier layout left in the slot.
    d = dungeon{};
    std::snprintf(d.name, sizeof d.name, "%s", record.name);
    std::snprintf(d.proto_name, sizeof d.proto_name, "%.14s", record.proto_name);
    d.bones_id = record.bones_id;
    // Base 25 with random 5 gives 25 to 29 levels; random 0 gives exactly the base and draws no
    // number.
    int levels = record.random ? record.base + rn2(record.random) : record.base;

    if (i == 0) {
        d.ledger_start = 0;
        d.depth_start = 1;
        d.dunlev_ureached = 1;
    } else {
        // Ledger numbers run through all dungeons without gaps: with 27 and 20 levels in the first
        // two, the starts are 0, 27 and 47. The previous dungeon must therefore be laid out
        // already.
        d.ledger_start = dungeons[i - 1].ledger_start + dungeons[i - 1].num_dunlevs;
        d.dunlev_ureached = 0;
    }
    d.flags = static_cast<std::uint32_t>(record.flags) & (dflag_hellish | dflag_maze_like | dflag_rogue_like | dflag_align_mask);

    // Negative counts from the bottom, 0 means the top, and both directions are held within the
    // dungeon: with 5 levels, -1 gives 5, -9 gives 1 and 8 gives 5.
    int entry = record.entry_level;
    if (entry < 0) {
        entry = levels + entry + 1;
        if (entry < 1)
            entry = 1;
    } else if (entry > 0) {
        if (entry > levels)
            entry = levels;
    } else {
        entry = 1;
    }
    // The branch into this dungeon is looked for among the levels of its
    // parent, which are already counted.
    d.num_dunlevs = static_cast<std::int8_t>(levels > max_dungeon_levels ? max_dungeon_levels : levels);
    d.entry_level = static_cast<std::int8_t>(entry > max_dungeon_levels ? max_dungeon_levels : entry);
    if (i > 0) {
        const branch* b = make_branch(i, entry, state);
        int depth;
        bool up;
        if (b->end1.dnum == i) {
            depth = level_depth(b->end2);
            up = !b->end1_up;
        } else {
            depth = level_depth(b->end1);
            up = b->end1_up;
        }
        // Stairs put the entry level one deeper or one higher than the parent's end, while a
        // portal keeps the depth. Taking off entry - 1 turns that into the depth of level 1: from
        // depth 6 going up to entry level 4, it is 6 - 1 - 3 = 2.
        const int step = b->type == branch_portal ? 0 : up ? -1 : 1;
        d.depth_start = depth + step - (entry - 1);
    }
    // An entry below the last level kept would leave the branch into the
    // dungeon ending on no level.
    if (entry > max_dungeon_levels)
        panic("init_dungeons: entry level beyond the last level");
}

// Runs before the dungeon's chance roll, so a bad record is fatal even when the dungeon would be
// dropped. The counts must not be negative, as they serve as loop limits and are added to the
// totals. An empty prototype name is accepted.
void check_dungeon_record(const dungeon_record& record)
{
    if (record.base < 1 || record.random < 0)
        panic("init_dungeons: bad level count");
    if (record.special_count < 0 || record.branch_count < 0)
        panic("init_dungeons: bad record count");
    if (!usable_level_file_name(record.proto_name))
        panic("init_dungeons: bad level or prototype name");
    if (!usable_bones_id(record.bones_id))
        panic("init_dungeons: bad bones id");
}

// Unlike a prototype name, a level name may not be empty. Called before make_special_level, which
// relies on these limits when it copies the name and narrows the variant count.
void check_special_record(const special_record& record)
{
    if (!record.name[0] || !usable_level_file_name(record.name))
        panic("init_dungeons: bad level or prototype name");
    if (!usable_bones_id(record.bones_id))
        panic("init_dungeons: bad bones id");
    if (record.variants < 0 || record.variants > 127)
        panic("init_dungeons: bad variant count");
}

void dump_layout()
{
    // A longer line is cut by snprintf, not written past the end.
    char line[256];
    for (int i = 0; i < dungeon_count; ++i) {
        const dungeon& d = dungeons[i];
        debug_trace(trace_tag, "%s", "");
        debug_trace(trace_tag, "#%d \"%s\" (%s):", i, d.name, d.proto_name);
        debug_trace(trace_tag, "    num_dunlevs %d, dunlev_ureached %d", d.num_dunlevs, d.dunlev_ureached);
        debug_trace(trace_tag, "    depth_start %d, ledger_start %d", static_cast<int>(d.depth_start),
                    static_cast<int>(d.ledger_start));
        debug_trace(trace_tag, "    flags:%s%s%s", (d.flags & dflag_rogue_like) ? " rogue_like" : "",
                    (d.flags & dflag_maze_like) ? " maze_like" : "", (d.flags & dflag_hellish) ? " hellish" : "");
    }
    debug_trace(trace_tag, "%s", "\nSpecial levels:");
    for (const special_level* s = special_level_chain; s; s = s->next) {
        std::snprintf(line, sizeof line, "%s (%d): on %d, %d; flags:%s%s%s%s", s->name, s->variants,
                      s->level.dnum, s->level.dlevel, (s->flags & dflag_rogue_like) ? " rogue_like" : "",
                      (s->flags & dflag_maze_like) ? " maze_like" : "", (s->flags & dflag_hellish) ? " hellish" : "",
                      (s->flags & dflag_town) ? " town" : "");
        debug_trace(trace_tag, "%s", line);
    }
    debug_trace(trace_tag, "%s", "\nBranches:");
    // Indexed by the branch type; the test below keeps a value outside 0 to 3 from reading past
    // the table.
    static const char* const type_names[] = {"stair", "no end1", "no end2", "portal"};
    for (const branch* b = branch_list; b; b = b->next)
        debug_trace(trace_tag, "%d: %s, end1 %d %d, end2 %d %d, %s", static_cast<int>(b->id),
                    b->type >= 0 && b->type <= 3 ? type_names[b->type] : "unknown", b->end1.dnum, b->end1.dlevel,
                    b->end2.dnum, b->end2.dlevel, b->end1_up ? "end1 up" : "end1 down");
    debug_trace(trace_tag, "%s", "\nDone");
}

// Ties a level's name in the data to the member of named_levels that receives its position.
struct level_name_row {
    const char* name;
    level_id named_levels_record::*slot;
};
// The names starting with "x-" stand for the quest levels of whatever role is played;
// fill_named_levels replaces the x once the slot is set.
constexpr level_name_row level_name_table[] = {
    {"air", &named_levels_record::air},
    {"asmodeus", &named_levels_record::asmodeus},
    {"astral", &named_levels_record::astral},
    {"baalz", &named_levels_record::baalz},
    {"bigrm", &named_levels_record::bigrm},
    {"castle", &named_levels_record::castle},
    {"earth", &named_levels_record::earth},
    {"fakewiz1", &named_levels_record::fakewiz1},
    {"fire", &named_levels_record::fire},
    {"juiblex", &named_levels_record::juiblex},
    {"knox", &named_levels_record::knox},
    {"medusa", &named_levels_record::medusa},
    {"oracle", &named_levels_record::oracle},
    {"orcus", &named_levels_record::orcus},
    {"rogue", &named_levels_record::rogue},
    {"sanctum", &named_levels_record::sanctum},
    {"valley", &named_levels_record::valley},
    {"water", &named_levels_record::water},
    {"wizard1", &named_levels_record::wizard1},
    {"wizard2", &named_levels_record::wizard2},
    {"wizard3", &named_levels_record::wizard3},
    {"minend", &named_levels_record::minend},
    {"soko1", &named_levels_record::soko1},
    {"x-strt", &named_levels_record::quest_start},
    {"x-loca", &named_levels_record::quest_locate},
    {"x-goal", &named_levels_record::quest_goal},
};

// The named-level slots, the quest levels' names in the role's own code and
// the floating branch into the fortress.
void fill_named_levels()
{
    for (const level_name_row& row : level_name_table) {
        special_level* s = find_special_level_by_name(row.name);
        // The level may have lost its chance roll; its slot is then not written.
        if (!s)
            continue;
        named_levels.*row.slot = s->level;
        if (row.name[0] == 'x' && row.name[1] == '-') {
            const char* code = current_role.file_code ? current_role.file_code : "";
            // Only the x is replaced: with code "Arc", "x-strt" becomes "Arc-strt". Later lookups
            // by name must use the new form.
            std::snprintf(s->name, sizeof s->name, "%.3s%s", code, row.name + 1);
        } else if (std::strcmp(row.name, "knox") == 0) {
            // Its parent end names no dungeon: the fortress's portal is put
            // somewhere else when that level is built.
            for (branch* b = branch_list; b; b = b->next)
                if (same_level(b->end2, s->level)) {
                    // dungeon_count is one past the last dungeon in use, so no real level can
                    // match this end.
                    b->end1.dnum = static_cast<std::int8_t>(dungeon_count);
                    // The changed end1 gives a new sort key, so the branch is taken out and put
                    // back in order. The loop must stop afterwards, as b->next now leads
                    // elsewhere.
                    insert_branch(b, true);
                    break;
                }
        }
    }
}

// The member holds a version record, a count, and then for each dungeon its record, its special
// levels and its branches. They are read strictly in that order, with no seeking.
void read_dungeon_member(data_handle* handle)
{
    unsigned char version_bytes[version_record_size];
    read_member(handle, version_bytes, sizeof version_bytes);
    if (windows_up)
        live_port.clear_dvwindow(map_window);
    if (!check_version(version_record_from_bytes(version_bytes), "dungeon", true))
        panic("Dungeon description not valid.");

    // Empties the special-level chain and the branch list, so the insertions below start from
    // nothing. Done only after the version was accepted.
    free_dungeon_layout();
    unsigned char count_bytes[4];
    read_member(handle, count_bytes, sizeof count_bytes);
    const std::int32_t records = field_reader(count_bytes, sizeof count_bytes).i32();
    // Equality is refused too: the index one past the last dungeon, used by the floating branch,
    // stays below max_dungeons.
    if (records >= max_dungeons)
        panic("init_dungeons: too many dungeons");
    if (records < 0)
        panic("init_dungeons: bad dungeon count");

    // Static storage keeps its contents between calls, including pointers to levels since freed,
    // hence the clearing.
    static reader_state state;
    state = reader_state{};
    dungeon_count = records;
    int total_levels = 0;
    // n counts the records read and i the dungeons kept; i moves on only at the end of a kept one,
    // so the table has no holes.
    for (int i = 0, n = 0; n < records; ++n) {
        dungeon_record record = read_dungeon_record(handle);
        check_dungeon_record(record);
        // Here a chance of 0 means the dungeon is always present, unlike the chance of a special
        // level. With 60, rolls of 60 to 99 drop it.
        if (!game_flags.debug_mode && record.chance && record.chance <= rn2(100)) {
            // The records of a dropped dungeon still lie in the member and must be read past, or
            // the next dungeon record would start in the wrong place.
            for (int k = 0; k < record.special_count; ++k)
                read_special_record(handle);
            for (int k = 0; k < record.branch_count; ++k)
                read_branch_record(handle);
            --dungeon_count;
            continue;
        }
        // Stored before the layout, because parent_dnum recognises the dungeon by its name in this
        // array.
        state.dungeons[i] = record;
        lay_out_dungeon(i, record, state);
        total_levels += dungeons[i].num_dunlevs;
        if (total_levels > max_total_levels)
            panic("init_dungeons: too many levels");

        const int first_index = state.special_total;
        // Compares with the room left instead of adding first, so a huge count cannot overflow the
        // sum.
        if (record.special_count > max_special_levels - state.special_total)
            panic("init_dungeon: too many special levels");
        state.special_total += record.special_count;
        // All records of the dungeon are read and rolled before any is placed, since placing may
        // have to go back over the whole group.
        for (int k = first_index; k < state.special_total; ++k) {
            state.levels[k] = read_special_record(handle);
            check_special_record(state.levels[k]);
            make_special_level(i, k, state);
        }
        if (!place_special_levels(i, first_index, first_index, state))
            panic("init_dungeon:  couldn't place levels");
        // Linking waits for the final levels, because the chain is ordered by dlevel.
        for (int k = first_index; k < state.special_total; ++k)
            if (state.placed[k])
                link_special_level(state.placed[k]);

        const int first_branch = state.branch_total;
        if (record.branch_count > max_branches - state.branch_total)
            panic("init_dungeon: too many branches");
        state.branch_total += record.branch_count;
        // These records serve the dungeons that follow: each later one looks here for the branch
        // leading into it.
        for (int k = first_branch; k < state.branch_total; ++k)
            state.branches[k] = read_branch_record(handle);
        ++i;
    }
}

} // namespace

void init_dungeons()
{
    data_handle* handle = dlb_open_data("dungeon", "rb");
    if (!handle) {
        std::string message = "Cannot open dungeon description - \"dungeon";
        message += "\" from ";
        message += "\n\"";
        if (prefix_dirs[DATAPREFIX])
            message += prefix_dirs[DATAPREFIX];
        message += archive_file_name();
        message += "\" file!";
        // Must come before the panic, which does not return.
        set_error_hint(1, true, prefix_dirs[DATAPREFIX]);
        panic("%s", message.c_str());
    }
    read_dungeon_member(handle);
    dlb_close_data(handle);

    // Five notes from A to G, as rn2(7) gives 0 to 6.
    for (int i = 0; i < 5; ++i)
        castle_tune[i] = static_cast<char>('A' + rn2(7));
    castle_tune[5] = '\0';

    // Needs the finished chain, branch list and dungeon_count, so it follows the reading of the
    // member.
    fill_named_levels();
    // These four lookups match the exact bytes of the names in the data and are fatal on a miss,
    // so the four dungeons must be present in every layout.
    named_levels.quest_dnum = static_cast<std::int8_t>(dungeon_number_by_name("クエスト"));
    named_levels.sokoban_dnum = static_cast<std::int8_t>(dungeon_number_by_name("倉庫番"));
    named_levels.mines_dnum = static_cast<std::int8_t>(dungeon_number_by_name("ノームの鉱山"));
    named_levels.tower_dnum = static_cast<std::int8_t>(dungeon_number_by_name("ヴラド侯の塔"));

    if (const special_level* dummy = find_special_level_by_name("dummy")) {
        dungeon& d = dungeons[dummy->level.dnum];
        // True while the dungeon's last level lies below depth 0. Six levels starting at depth -4
        // end at 1, so the start becomes -5 and the end 0; starting at -5 they are left alone.
        if (d.num_dunlevs > 1 - d.depth_start)
            --d.depth_start;
    }
    if (debug_file_enabled(trace_tag, true))
        dump_layout();
}

// Accepts an empty name; callers that need one test for that themselves. The ranges are spelled
// out, so the result does not depend on the locale, and dots and path separators are refused.
bool usable_level_file_name(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length > static_cast<std::size_t>(max_name_chars))
        return false;
    for (const char* p = name; *p; ++p) {
        const char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}

// Takes one printable ASCII character other than a space, a dot or a path character. Bytes from
// 0x80 up fail whether char is signed or not: they are either negative or above the limit.
bool usable_bones_id(char id)
{
    return id > ' ' && id < 0x7F && id != '/' && id != '\\' && id != ':' && id != '.';
}

// Ignores case and returns the first match in chain order, or null when the level is not in this
// game, which callers have to expect.
special_level* find_special_level_by_name(const char* name)
{
    for (special_level* s = special_level_chain; s; s = s->next)
        if (compare_nocase(s->name, name) == 0)
            return s;
    return nullptr;
}

// Compares exactly, unlike the level lookup, and does not return on a miss. Use it only for
// dungeons that must exist.
int dungeon_number_by_name(const char* name)
{
    for (int i = 0; i < dungeon_count; ++i)
        if (std::strcmp(dungeons[i].name, name) == 0)
            return i;
    panic("Couldn't resolve dungeon number for name \"%s\".", name);
}

// Searches by end2, the side make_branch gives to the child dungeon. The first dungeon has no such
// branch, so asking for it is fatal.
branch* dgn_entrance(const char* name)
{
    const int dnum = dungeon_number_by_name(name);
    for (branch* b = branch_list; b; b = b->next)
        if (b->end2.dnum == dnum)
            return b;
    panic("dgn_entrance: can't find entrance to %s", name);
}

// Returns both ledger numbers packed into one int, the parent's in the high byte: 3 and 28 give 3
// * 256 + 28 = 796. -1 means no match. The name may be given without a leading "The ".
int find_branch(const char* name)
{
    for (const branch* b = branch_list; b; b = b->next) {
        // The end must index the dungeon table before its name is read.
        if (b->end2.dnum < 0 || b->end2.dnum >= dungeon_count)
            continue;
        const char* child = dungeons[b->end2.dnum].name;
        if (compare_nocase(child, name) == 0
            || (compare_nocase_n(child, "The ", 4) == 0 && compare_nocase(child + 4, name) == 0))
            return (ledger_number(b->end1) & 0xFF) << 8 | (ledger_number(b->end2) & 0xFF);
    }
    return -1;
}

// Types 1 and 2 of the data swap their meaning with the direction: type 1 lacks end1 when up is
// set and end2 otherwise. An unknown type is reported and treated as stairs, so play goes on.
std::int32_t correct_branch_type(std::int32_t type, std::int32_t up)
{
    switch (type) {
    case 0: return branch_stair;
    case 1: return up ? branch_no_end1 : branch_no_end2;
    case 2: return up ? branch_no_end2 : branch_no_end1;
    case 3: return branch_portal;
    default:
        impossible("correct_branch_type: unknown branch type");
        return branch_stair;
    }
}

// Packs both ends into one number, end1 weighing most, so comparing keys compares dungeon, level,
// dungeon, level in turn. This holds while levels stay below 33 and dungeon numbers below 17. Ends
// 0,3 and 2,1 give (3 * 17 + 2) * 33 + 1 = 1750.
int branch_key(const branch& b)
{
    return ((b.end1.dnum * 33 + b.end1.dlevel) * 17 + b.end2.dnum) * 33 + b.end2.dlevel;
}

// Keeps branch_list in rising key order. Pass unlink for a branch already in the list whose ends
// have changed; a new one must come with false, or the search for it is fatal.
void insert_branch(branch* b, bool unlink)
{
    if (unlink) {
        branch** at = &branch_list;
        // Found by address, not by key, since the key has already changed.
        while (*at && *at != b)
            at = &(*at)->next;
        if (!*at)
            panic("insert_branch: not found");
        *at = b->next;
        b->next = nullptr;
    }
    const int key = branch_key(*b);
    // Below any key of a valid branch, so the first node can also be the insertion point.
    int previous_key = -1;
    branch** at = &branch_list;
    while (*at) {
        const int here = branch_key(**at);
        if (here >= key && previous_key < key)
            break;
        previous_key = here;
        at = &(*at)->next;
    }
    b->next = *at;
    *at = b;
}

// Leaves both heads null, so a second call does nothing. Each head moves on before its node is
// freed, as next lies inside the node.
void free_dungeon_layout()
{
    while (special_level* s = special_level_chain) {
        special_level_chain = s->next;
        std::free(s);
    }
    while (branch* b = branch_list) {
        branch_list = b->next;
        std::free(b);
    }
}
