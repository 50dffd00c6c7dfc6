// Doors: the door table's slices kept contiguous, the DOORMAX limit, the
// door-spot search, and the kinds and states of new doors.
#include <gtest/gtest.h>

#include "core/dungeon/doors.h"
#include "core/dungeon/rooms.h"
#include "tests/support/level_fixture.h"

namespace {

using Doors = level_fixture;

TEST_F(Doors, ADoorAddedToAnEarlierRoomMovesTheLaterSlicesUp)
{
    append_room(10, 5, 14, 8, false, ordinary_room, false);
    append_room(30, 5, 34, 8, false, ordinary_room, false);
    register_door(9, 6, &rooms[0]);
    register_door(29, 6, &rooms[1]);
    register_door(29, 7, &rooms[1]);
    register_door(15, 6, &rooms[0]);
    EXPECT_EQ(door_count, 4);
    EXPECT_EQ(rooms[0].fdoor, 0);
    EXPECT_EQ(rooms[0].doorct, 2);
    EXPECT_EQ(rooms[1].fdoor, 2);
    EXPECT_EQ(rooms[1].doorct, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(doors[rooms[0].fdoor + i].x, 20);
        EXPECT_GT(doors[rooms[1].fdoor + i].x, 20);
    }
}

TEST_F(Doors, AtDoormaxNoRandomDoorIsMade)
{
    append_room(10, 5, 14, 8, false, ordinary_room, false);
    door_count = DOORMAX;
    make_random_door(12, 4, &rooms[0]);
    EXPECT_EQ(door_count, DOORMAX);
    EXPECT_EQ(cell(12, 4).typ, HWALL);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().front(), "DOORMAX exceeded?");
}

TEST_F(Doors, TheDoorSpotSearchFallsBackToAnOldDoorThenToTheSegmentsCorner)
{
    // A segment of stone: no square may take a door, none is a door.
    map_spot s;
    find_door_spot(&s, 40, 3, 44, 3);
    EXPECT_EQ(s.x, 40);
    EXPECT_EQ(s.y, 3);
    fill(40, 3, 44, 3, HWALL);
    cell(42, 3).typ = DOOR;
    cell(41, 3).typ = DOOR;
    cell(43, 3).typ = DOOR;
    find_door_spot(&s, 40, 3, 44, 3);
    // 40 and 44 stand beside doors; the first door in the scan is taken.
    EXPECT_EQ(s.x, 41);
    EXPECT_EQ(door_allowed_at(44, 3), false);
}

TEST_F(Doors, ADoorInAnythingButAWallIsAPlainDoor)
{
    append_room(10, 5, 14, 8, false, ordinary_room, false);
    cell(20, 6).typ = CORR;
    make_door(20, 6, &rooms[0], SDOOR);
    EXPECT_EQ(cell(20, 6).typ, DOOR);
}

TEST_F(Doors, ShopDoorsAreNeverTrappedAndTheirSecretDoorsAlwaysLocked)
{
    hero.cur_level = {0, 20};       // deep enough for trapped doors
    append_room(10, 5, 14, 8, false, shop_base, false);
    append_room(40, 5, 44, 8, false, ordinary_room, false);
    int trapped_elsewhere = 0;
    for (int seed = 0; seed < 400; ++seed) {
        seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
        door_count = 0;
        rooms[0].doorct = rooms[1].doorct = 0;
        cell(12, 4).typ = HWALL;
        make_door(12, 4, &rooms[0], seed % 2 ? SDOOR : DOOR);
        const unsigned shop_state = cell(12, 4).feature;
        EXPECT_FALSE(shop_state & door_trapped);
        if (cell(12, 4).typ == SDOOR)
            EXPECT_EQ(shop_state, door_locked);
        else
            EXPECT_NE(shop_state, 0u);    // a shop's plain door is never a bare doorway
        cell(42, 4).typ = HWALL;
        make_door(42, 4, &rooms[1], DOOR);
        trapped_elsewhere += (cell(42, 4).feature & door_trapped) != 0;
    }
    EXPECT_GT(trapped_elsewhere, 0);
}

} // namespace
