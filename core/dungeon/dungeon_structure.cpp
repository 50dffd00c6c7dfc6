// The dungeon layout inside the save file: the dungeon table, the named
// levels, the castle tune, the branch list, the ledger flags, the
// invocation spot and the level overview records, written and read field by
// field. A stored form that
// cannot be a layout is refused the way a short read is.
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level_overview.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/program_state.h"
#include "core/frame/stored_fields.h"

namespace {

constexpr int stored_dungeon_size = 56;
constexpr int stored_named_levels_size = 56;
constexpr int stored_branch_size = 20;

void put_level(field_writer& out, const level_id& id)
{
    out.i8(id.dnum);
    out.i8(id.dlevel);
}

level_id take_level(field_reader& in)
{
    level_id id;
    id.dnum = in.i8();
    id.dlevel = in.i8();
    return id;
}

// The named-level slots in their stored order: twenty levels, the four
// dungeon numbers, six levels.
void put_named_levels(field_writer& out, const named_levels_record& n)
{
    for (const level_id* id : {&n.oracle, &n.bigrm, &n.rogue, &n.medusa, &n.castle, &n.valley, &n.wizard1,
                               &n.wizard2, &n.wizard3, &n.juiblex, &n.orcus, &n.baalz, &n.asmodeus,
                               &n.fakewiz1, &n.sanctum, &n.earth, &n.water, &n.fire, &n.air, &n.astral})
        put_level(out, *id);
    out.i8(n.tower_dnum);
    out.i8(n.sokoban_dnum);
    out.i8(n.mines_dnum);
    out.i8(n.quest_dnum);
    for (const level_id* id : {&n.quest_start, &n.quest_locate, &n.quest_goal, &n.knox, &n.minend, &n.soko1})
        put_level(out, *id);
}

named_levels_record take_named_levels(field_reader& in)
{
    named_levels_record n{};
    for (level_id* id : {&n.oracle, &n.bigrm, &n.rogue, &n.medusa, &n.castle, &n.valley, &n.wizard1, &n.wizard2,
                         &n.wizard3, &n.juiblex, &n.orcus, &n.baalz, &n.asmodeus, &n.fakewiz1, &n.sanctum,
                         &n.earth, &n.water, &n.fire, &n.air, &n.astral})
        *id = take_level(in);
    n.tower_dnum = in.i8();
    n.sokoban_dnum = in.i8();
    n.mines_dnum = in.i8();
    n.quest_dnum = in.i8();
    for (level_id* id : {&n.quest_start, &n.quest_locate, &n.quest_goal, &n.knox, &n.minend, &n.soko1})
        *id = take_level(in);
    return n;
}

// Reads n bytes through the restore reader into a buffer of their own.
std::vector<unsigned char> take_block(int fd, std::size_t n)
{
    std::vector<unsigned char> bytes(n);
    restore_read_bytes(fd, bytes.data(), static_cast<unsigned>(n));
    return bytes;
}

std::int32_t take_count(int fd)
{
    const std::vector<unsigned char> bytes = take_block(fd, 4);
    return field_reader(bytes.data(), bytes.size()).i32();
}

// A stored layout no game could have made: the save file is kept aside
// while a game is restored, as after a short read.
[[noreturn]] void refuse(int fd)
{
    if (program_state.restoring)
        restore_failed(fd);
    panic("Error reading level file.");
}

bool valid_dungeon(const dungeon& d, int ledger_start)
{
    return d.num_dunlevs >= 1 && d.num_dunlevs <= max_dungeon_levels && d.entry_level >= 1
        && d.entry_level <= d.num_dunlevs && d.dunlev_ureached >= 0 && d.dunlev_ureached <= d.num_dunlevs
        && d.ledger_start == ledger_start;
}

// A branch end names a dungeon of the table, or one past it: the parent end
// of the floating branch into the fortress.
bool valid_branch(const branch& b, int count)
{
    return b.end1.dnum >= 0 && b.end1.dnum <= count && b.end2.dnum >= 0 && b.end2.dnum < count
        && b.end1.dlevel >= 1 && b.end1.dlevel <= max_dungeon_levels && b.end2.dlevel >= 1
        && b.end2.dlevel <= max_dungeon_levels && b.type >= branch_stair && b.type <= branch_portal;
}

// The ledger number of a level by the table being read.
int ledger_of(const dungeon* table, const level_id& id)
{
    return table[id.dnum].ledger_start + id.dlevel;
}

} // namespace

void write_dungeon_structure(int fd, bool write, bool release)
{
    if (write) {
        field_writer out;
        out.i32(dungeon_count);
        for (int i = 0; i < dungeon_count; ++i) {
            const dungeon& d = dungeons[i];
            out.bytes(d.name, sizeof d.name);
            out.bytes(d.proto_name, sizeof d.proto_name);
            out.u8(static_cast<std::uint8_t>(d.bones_id));
            out.u32(d.flags);
            out.i8(d.entry_level);
            out.i8(d.num_dunlevs);
            out.i8(d.dunlev_ureached);
            out.u8(0);
            out.i32(d.ledger_start);
            out.i32(d.depth_start);
        }
        put_named_levels(out, named_levels);
        out.bytes(castle_tune, sizeof castle_tune);
        std::int32_t branches = 0;
        for (const branch* b = branch_list; b; b = b->next)
            ++branches;
        out.i32(branches);
        for (const branch* b = branch_list; b; b = b->next) {
            // The next word is a pointer in memory; the reader relinks.
            out.u32(0);
            out.i32(b->id);
            out.i32(b->type);
            put_level(out, b->end1);
            put_level(out, b->end2);
            out.u8(b->end1_up ? 1 : 0);
            out.u8(0);
            out.u8(0);
            out.u8(0);
        }
        const int highest = max_ledger_number();
        out.i32(highest);
        out.bytes(level_info, static_cast<std::size_t>(highest));
        out.i8(invocation_spot.x);
        out.i8(invocation_spot.y);
        std::int32_t overviews = 0;
        for (const level_overview* r = overview_chain; r; r = r->next)
            ++overviews;
        out.i32(overviews);
        for (const level_overview* r = overview_chain; r; r = r->next)
            write_level_overview(out, *r);
        save_write_bytes(fd, out.data().data(), static_cast<unsigned>(out.data().size()));
    }
    if (release) {
        free_level_overviews();
        while (branch* b = branch_list) {
            branch_list = b->next;
            std::free(b);
        }
    }
}

void read_dungeon_structure(int fd)
{
    const std::int32_t count = take_count(fd);
    if (count < 1 || count >= max_dungeons)
        refuse(fd);
    dungeon table[max_dungeons] = {};
    int ledger = 0;
    for (int i = 0; i < count; ++i) {
        const std::vector<unsigned char> bytes = take_block(fd, stored_dungeon_size);
        field_reader in(bytes.data(), bytes.size());
        dungeon& d = table[i];
        in.bytes(d.name, sizeof d.name);
        d.name[sizeof d.name - 1] = '\0';
        in.bytes(d.proto_name, sizeof d.proto_name);
        d.proto_name[sizeof d.proto_name - 1] = '\0';
        d.bones_id = static_cast<char>(in.u8());
        d.flags = in.u32();
        d.entry_level = in.i8();
        d.num_dunlevs = in.i8();
        d.dunlev_ureached = in.i8();
        in.u8();
        d.ledger_start = in.i32();
        d.depth_start = in.i32();
        if (!valid_dungeon(d, ledger))
            refuse(fd);
        ledger += d.num_dunlevs;
    }
    if (ledger > max_total_levels)
        refuse(fd);

    std::vector<unsigned char> bytes = take_block(fd, stored_named_levels_size + sizeof castle_tune);
    field_reader in(bytes.data(), bytes.size());
    const named_levels_record named = take_named_levels(in);
    char tune[sizeof castle_tune];
    in.bytes(tune, sizeof tune);
    tune[sizeof tune - 1] = '\0';

    const std::int32_t branches = take_count(fd);
    if (branches < 0 || branches > max_branches)
        refuse(fd);
    branch* list = nullptr;
    branch** tail = &list;
    bool bad = false;
    for (std::int32_t k = 0; k < branches; ++k) {
        bytes = take_block(fd, stored_branch_size);
        field_reader b_in(bytes.data(), bytes.size());
        auto* b = static_cast<branch*>(alloc_or_panic(sizeof(branch)));
        *b = branch{};
        b_in.u32();
        b->id = b_in.i32();
        b->type = b_in.i32();
        b->end1 = take_level(b_in);
        b->end2 = take_level(b_in);
        b->end1_up = b_in.u8() != 0;
        *tail = b;
        tail = &b->next;
        bad = bad || !valid_branch(*b, count);
    }
    const std::int32_t highest = bad ? 0 : take_count(fd);
    if (!bad && highest >= level_info_size) {
        while (branch* b = list) {
            list = b->next;
            std::free(b);
        }
        panic("level information count larger (%d) than allocated size", static_cast<int>(highest));
    }
    // The count is a ledger number: the table just read fixes it.
    if (bad || highest != ledger) {
        while (branch* b = list) {
            list = b->next;
            std::free(b);
        }
        refuse(fd);
    }
    std::uint8_t flags[level_info_size] = {};
    restore_read_bytes(fd, flags, static_cast<unsigned>(highest));
    bytes = take_block(fd, 2);
    const invocation_position spot = {static_cast<std::int8_t>(bytes[0]), static_cast<std::int8_t>(bytes[1])};
    const std::int32_t overviews = take_count(fd);
    level_overview* records = nullptr;
    level_overview** record_tail = &records;
    const level_overview* last = nullptr;
    bad = overviews < 0 || overviews > ledger;
    for (std::int32_t k = 0; !bad && k < overviews; ++k) {
        level_overview* r = read_level_overview(fd, list);
        if (!r) {
            bad = true;
            break;
        }
        *record_tail = r;
        record_tail = &r->next;
        // One record per level of the table, in the order of the levels.
        bad = r->level.dnum >= count || r->level.dlevel > table[r->level.dnum].num_dunlevs
            || (last && ledger_of(table, last->level) >= ledger_of(table, r->level));
        last = r;
    }
    if (bad) {
        free_overview_list(records);
        while (branch* b = list) {
            list = b->next;
            std::free(b);
        }
        refuse(fd);
    }

    // Nothing of the game in memory changes until the whole form was read
    // and found sound.
    write_dungeon_structure(-1, false, true);
    dungeon_count = count;
    std::memcpy(dungeons, table, sizeof table);
    named_levels = named;
    std::memcpy(castle_tune, tune, sizeof tune);
    branch_list = list;
    overview_chain = records;
    std::memcpy(level_info, flags, static_cast<std::size_t>(highest));
    invocation_spot = spot;
}
