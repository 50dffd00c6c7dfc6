// The stored room table. A room is written field by field with its subrooms
// after it; the reader bounds every count before it uses one, so a table no
// game wrote never reaches past the room slots, the subroom arrays or the
// door table.
#include "core/dungeon/room_table.h"

#include <vector>

#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/message.h"

namespace {

constexpr int stored_room_size = 116;
constexpr int most_rooms = 40;
constexpr int most_subrooms = 40;
// A cave's rooms run on into the subroom slots while their numbers still
// fit a map cell (63 - 3 + 1 rooms).
constexpr int most_cave_rooms = 61;

void put_room(field_writer& out, const room& r)
{
    for (std::int8_t v : {r.lx, r.hx, r.ly, r.hy, r.rtype, r.creation_rtype, r.lit, r.fill_request,
                          r.join_request, r.doorct, r.fdoor, r.subroom_count})
        out.i8(v);
    out.u8(r.irregular);
    out.bytes("\0\0\0", 3);
    for (int j = 0; j < max_subrooms; ++j)
        out.u32(j < r.subroom_count && r.subrooms[j] ? 1 : 0);
    out.u32(r.resident ? 1 : 0);
    for (int j = 0; j < r.subroom_count; ++j)
        if (r.subrooms[j])
            put_room(out, *r.subrooms[j]);
}

struct table_reader {
    stored_source& in;
    bool cave;
    int subrooms_read = 0;

    // One room into slot, then its subrooms into the next free subroom slots.
    const char* take_room(room& slot)
    {
        unsigned char bytes[stored_room_size];
        if (!in.read(in.context, bytes, sizeof bytes))
            return "room record";
        field_reader f(bytes, sizeof bytes);
        room r{};
        r.lx = f.i8();
        r.hx = f.i8();
        r.ly = f.i8();
        r.hy = f.i8();
        r.rtype = f.i8();
        r.creation_rtype = f.i8();
        r.lit = f.i8();
        r.fill_request = f.i8();
        r.join_request = f.i8();
        r.doorct = f.i8();
        r.fdoor = f.i8();
        r.subroom_count = f.i8();
        r.irregular = f.u8();
        const std::uint8_t pad[3] = {f.u8(), f.u8(), f.u8()};
        if (r.lx < 1 || r.hx < r.lx || r.hx > 78 || r.ly < 1 || r.hy < r.ly || r.hy > 19)
            return "room bounds";
        if (r.doorct < 0 || r.fdoor < 0 || r.fdoor + r.doorct > DOORMAX)
            return "room doors";
        if (r.subroom_count < 0 || r.subroom_count > max_subrooms || (cave && r.subroom_count))
            return "subroom count";
        if (r.lit < 0 || r.lit > 1 || r.irregular > 1 || r.fill_request < 0 || r.fill_request > 2
            || r.join_request < 0 || r.join_request > 1 || r.rtype < 0 || r.creation_rtype < 0)
            return "room flags";
        if (pad[0] || pad[1] || pad[2])
            return "room padding";
        slot = r;
        for (int j = 0; j < r.subroom_count; ++j) {
            if (subrooms_read >= most_subrooms)
                return "subroom count";
            room* sub = &rooms[first_subroom_slot + subrooms_read++];
            slot.subrooms[j] = sub;
            if (const char* refused = take_room(*sub))
                return refused;
            sub->resident = nullptr;
            subroom_total = subrooms_read;
        }
        slot.resident = nullptr;
        return nullptr;
    }
};

void empty_table()
{
    room_count = 0;
    subroom_total = 0;
    rooms[0].hx = -1;
    rooms[first_subroom_slot].hx = -1;
}

} // namespace

void write_room_table(field_writer& out)
{
    out.i32(room_count);
    for (int i = 0; i < room_count; ++i)
        put_room(out, rooms[i]);
}

const char* load_room_table(stored_source& in, bool cave)
{
    empty_table();
    unsigned char count_bytes[4];
    if (!in.read(in.context, count_bytes, sizeof count_bytes))
        return "room count";
    const std::int32_t count = field_reader(count_bytes, sizeof count_bytes).i32();
    if (count < 0 || count > (cave ? most_cave_rooms : most_rooms))
        return "room count";
    table_reader reader{in, cave};
    for (int i = 0; i < count; ++i)
        if (const char* refused = reader.take_room(rooms[i])) {
            empty_table();
            return refused;
        }
    room_count = count;
    subroom_total = reader.subrooms_read;
    rooms[room_count].hx = -1;
    // A cave's rooms may fill the subroom slots; its table has no subroom.
    if (first_subroom_slot + subroom_total < room_slots && !(cave && room_count > first_subroom_slot))
        rooms[first_subroom_slot + subroom_total].hx = -1;
    return nullptr;
}

void write_room_table(int fd)
{
    field_writer out;
    write_room_table(out);
    save_write_bytes(fd, out.data().data(), static_cast<unsigned>(out.data().size()));
}

void read_room_table(int fd)
{
    stored_source in{restore_source_read, &fd};
    if (const char* refused = load_room_table(in, level.traits.cave_level))
        level_file_refused(fd, refused);
}
