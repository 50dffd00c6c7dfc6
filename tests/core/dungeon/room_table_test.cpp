// The stored room table: a table read back keeps its rooms and subrooms with
// no resident and both arrays ended, and every count out of bounds is
// refused by name, on an ordinary level and on a cave level.
#include <gtest/gtest.h>

#include "core/dungeon/room_table.h"
#include "core/dungeon/rooms.h"
#include "tests/support/level_fixture.h"
#include "tests/support/memory_source.h"

namespace {

using RoomTable = level_fixture;

constexpr int room_bytes = 116;

std::vector<unsigned char> stored_table()
{
    field_writer out;
    write_room_table(out);
    return out.data();
}

const char* read_back(const std::vector<unsigned char>& bytes, bool cave = false)
{
    memory_source m{&bytes};
    stored_source in{memory_source::read, &m};
    return load_room_table(in, cave);
}

// A table of rooms small rooms, the first with subs subrooms, written as the
// writer writes it.
std::vector<unsigned char> table_of(int count, int subs)
{
    clear_level();
    for (int i = 0; i < count; ++i)
        append_room(2 + (i % 10) * 7, 2 + (i / 10 % 4) * 4, 4 + (i % 10) * 7, 3 + (i / 10 % 4) * 4, false,
                    ordinary_room, false);
    // The writer follows the parent's pointers; the slots beyond the real
    // ones are enough to write an oversized table.
    for (int j = 0; j < subs; ++j) {
        ::room& parent = rooms[0];
        ::room& sub = rooms[first_subroom_slot + (j % (room_slots - first_subroom_slot - 1))];
        sub = rooms[0];
        sub.subroom_count = 0;
        if (j < max_subrooms)
            parent.subrooms[parent.subroom_count++] = &sub;
    }
    std::vector<unsigned char> bytes = stored_table();
    if (subs > max_subrooms)
        bytes[4 + 11] = static_cast<unsigned char>(subs);     // the first room's subroom count
    return bytes;
}

TEST_F(RoomTable, ARoomTableReadBackHasNoResidentsAndBothArraysEnded)
{
    append_room(10, 5, 25, 15, true, ordinary_room, false);
    append_room(40, 5, 45, 8, false, zoo_room, false);
    ASSERT_TRUE(append_subroom(&rooms[0], 12, 7, 15, 9, false, ordinary_room, false));
    monst keeper{};
    rooms[0].resident = &keeper;
    rooms[first_subroom_slot].resident = &keeper;
    const std::vector<unsigned char> bytes = stored_table();
    EXPECT_EQ(bytes.size(), 4u + 3 * room_bytes);

    clear_level();
    ASSERT_EQ(read_back(bytes), nullptr);
    EXPECT_EQ(room_count, 2);
    EXPECT_EQ(subroom_total, 1);
    EXPECT_EQ(rooms[2].hx, -1);
    EXPECT_EQ(rooms[first_subroom_slot + 1].hx, -1);
    EXPECT_EQ(rooms[0].lx, 10);
    EXPECT_EQ(rooms[0].lit, 1);
    EXPECT_EQ(rooms[1].rtype, zoo_room);
    EXPECT_EQ(rooms[0].subrooms[0], &rooms[first_subroom_slot]);
    EXPECT_EQ(rooms[first_subroom_slot].lx, 12);
    for (const ::room* r : {&rooms[0], &rooms[1], &rooms[first_subroom_slot]})
        EXPECT_EQ(r->resident, nullptr);
}

TEST_F(RoomTable, CountsBeyondTheSlotsAreRefusedByName)
{
    const struct {
        const char* what;
        int rooms;
        int subs;
        bool cave;
        const char* refused;
    } cases[] = {
        {"40 rooms", 40, 0, false, nullptr},
        {"41 rooms", 41, 0, false, "room count"},
        {"24 in a room", 1, 24, false, nullptr},
        {"25 in a room", 1, 25, false, "subroom count"},
        {"61 cave rooms", 61, 0, true, nullptr},
        {"62 cave rooms", 62, 0, true, "room count"},
        {"a subroom in a cave", 3, 1, true, "subroom count"},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = table_of(c.rooms > 40 ? 40 : c.rooms, c.subs);
        if (c.rooms > 40) {
            // Further copies of the last room make the longer tables.
            const std::vector<unsigned char> last(bytes.end() - room_bytes, bytes.end());
            for (int i = 40; i < c.rooms; ++i)
                bytes.insert(bytes.end(), last.begin(), last.end());
            bytes[0] = static_cast<unsigned char>(c.rooms);
        }
        const char* got = read_back(bytes, c.cave);
        if (c.refused) {
            EXPECT_STREQ(got, c.refused) << c.what;
            EXPECT_EQ(room_count, 0) << c.what;
        } else {
            EXPECT_EQ(got, nullptr) << c.what;
            EXPECT_EQ(room_count, c.rooms) << c.what;
        }
    }
}

TEST_F(RoomTable, FortyOneSubroomsInAllAreRefused)
{
    // Two rooms of 24 and 17 subrooms.
    clear_level();
    append_room(10, 5, 25, 15, false, ordinary_room, false);
    append_room(40, 5, 55, 15, false, ordinary_room, false);
    for (int j = 0; j < 41; ++j) {
        ::room& parent = rooms[j < 24 ? 0 : 1];
        ::room& sub = rooms[first_subroom_slot + (j % 40)];
        sub = rooms[0];
        sub.subroom_count = 0;
        parent.subrooms[parent.subroom_count++] = &sub;
    }
    EXPECT_STREQ(read_back(stored_table()), "subroom count");
}

TEST_F(RoomTable, ARoomWhoseDoorsRunPastTheDoorTableIsRefused)
{
    append_room(10, 5, 25, 15, false, ordinary_room, false);
    rooms[0].fdoor = 110;
    rooms[0].doorct = 11;
    EXPECT_STREQ(read_back(stored_table()), "room doors");
    rooms[0].doorct = 10;
    EXPECT_EQ(read_back(stored_table()), nullptr);
}

} // namespace
