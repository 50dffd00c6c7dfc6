// Rooms: the record and walls a new room gets, the marks it leaves in the
// map, the questions about rooms, and the placer's checks of the stone
// around a proposed room.
#include <gtest/gtest.h>

#include "core/dungeon/free_rects.h"
#include "core/dungeon/rooms.h"
#include "tests/support/level_fixture.h"

namespace {

using Rooms = level_fixture;

TEST_F(Rooms, ARequestAtTheMapsEdgeIsClampedInside)
{
    // The inside is pulled in to leave room for walls on the map: ly 0 becomes 1 and hy 20 becomes
    // 19, which puts the walls on rows 0 and 20.
    append_room(0, 0, 5, 20, false, ordinary_room, false);
    const ::room& r = rooms[0];
    EXPECT_EQ(r.lx, 1);
    EXPECT_EQ(r.ly, 1);
    EXPECT_EQ(r.hy, 19);
    EXPECT_EQ(cell(0, 0).typ, TLCORNER);
    EXPECT_EQ(cell(0, 20).typ, BLCORNER);
    // An hx of -1 in the slot after the last room ends the array.
    EXPECT_EQ(rooms[1].hx, -1);
    EXPECT_EQ(room_count, 1);
}

TEST_F(Rooms, ALitRoomLightsItsWallsAndNothingBeyond)
{
    // The inside is 10..14 by 5..8, so the walls stand at columns 9 and 15 and rows 4 and 9.
    // Columns 8 and 16 are the first squares beyond.
    append_room(10, 5, 14, 8, true, ordinary_room, false);
    EXPECT_TRUE(cell(9, 4).lit);        // the corner
    EXPECT_TRUE(cell(15, 9).lit);
    EXPECT_FALSE(cell(8, 4).lit);
    EXPECT_FALSE(cell(16, 9).lit);
    EXPECT_EQ(rooms[0].lit, 1);
    // A room against the top edge lights row 0 and no row above it.
    append_room(30, 1, 32, 2, true, ordinary_room, false);
    EXPECT_TRUE(cell(29, 0).lit);
}

TEST_F(Rooms, AWallBetweenTwoRoomsIsSharedAndAnEdge)
{
    // Two insides with one wall column between them, at x 20.
    append_room(15, 5, 19, 8, false, ordinary_room, false);
    append_room(21, 5, 25, 8, false, ordinary_room, false);
    // Column 20 is the right wall of room 0 and the left wall of room 1, so both rooms must be
    // marked before it can read as shared. Unshared squares carry the room index plus 3.
    mark_room_squares(&rooms[0]);
    mark_room_squares(&rooms[1]);
    EXPECT_EQ(cell(20, 6).room_number, shared_room);
    EXPECT_TRUE(cell(20, 6).room_edge);
    EXPECT_EQ(cell(14, 6).room_number, 3u);
    EXPECT_EQ(cell(26, 6).room_number, 4u);
    EXPECT_EQ(cell(17, 6).room_number, 3u);
    EXPECT_FALSE(cell(17, 6).room_edge);
    EXPECT_EQ(cell(23, 6).room_number, 4u);
}

TEST_F(Rooms, ASubroomJoinsItsParentsWallsAndKeepsItsOwnNumber)
{
    append_room(10, 5, 25, 15, false, ordinary_room, false);
    ASSERT_TRUE(append_subroom(&rooms[0], 12, 7, 15, 9, false, ordinary_room, false));
    EXPECT_EQ(rooms[0].subroom_count, 1);
    EXPECT_EQ(rooms[0].subrooms[0], &rooms[first_subroom_slot]);
    EXPECT_EQ(rooms[first_subroom_slot + 1].hx, -1);
    // Only the parent is passed in, yet the subroom's squares must end up with the subroom's
    // number and not the parent's 3.
    mark_room_squares(&rooms[0]);
    EXPECT_EQ(cell(13, 8).room_number, static_cast<unsigned>(first_subroom_slot + room_number_base));
    EXPECT_EQ(cell(20, 12).room_number, 3u);

    // Random spots of the parent never fall inside the subroom or its walls.
    for (int seed = 0; seed < 50; ++seed) {
        seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
        map_spot s;
        // The pick can fail, and then s holds no usable spot, so that seed is skipped.
        if (!random_spot_in_room(&rooms[0], &s))
            continue;
        EXPECT_FALSE(in_room_bounds(&rooms[first_subroom_slot], s.x, s.y));
    }
}

TEST_F(Rooms, FindRoomOfTypeMatchesKindsAnySpecialAndAnyShop)
{
    // Rooms fill the slots in the order they are appended, so the ordinary room is slot 0, the zoo
    // 1 and the shop 2. The slots in the table below rely on that, with -1 for a kind that must
    // give a null pointer.
    append_room(5, 5, 7, 7, false, ordinary_room, false);
    append_room(20, 5, 22, 7, false, zoo_room, false);
    append_room(40, 5, 42, 7, false, shop_base + 3, false);
    const struct {
        int kind;
        int slot;
    } cases[] = {{zoo_room, 1}, {any_special_room, 1}, {any_shop_room, 2}, {morgue_room, -1}, {ordinary_room, 0}};
    for (const auto& c : cases) {
        ::room* found = find_room_of_type(c.kind);
        EXPECT_EQ(found, c.slot < 0 ? nullptr : &rooms[c.slot]) << c.kind;
    }
    // A room's walls count as part of it: the shop's inside starts at 40 and ends at row 7, so
    // 39,8 is its bottom-left corner and 38,8 is outside.
    EXPECT_EQ(shop_room_at(39, 8), &rooms[2]);
    EXPECT_EQ(shop_room_at(38, 8), nullptr);
    EXPECT_EQ(room_at_spot(23, 8), &rooms[1]);
}

TEST_F(Rooms, TheCentreOfAnEvenRoomIsExactAndOfAnOddOneOfTwo)
{
    append_room(10, 4, 14, 6, false, ordinary_room, false);     // 5 by 3
    append_room(30, 4, 33, 7, false, ordinary_room, false);     // 4 by 4
    for (int seed = 0; seed < 20; ++seed) {
        seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
        // The argument is a room number, not an index, so the base is added. For the first room
        // the middle is (10 + 14) / 2 = 12 and (4 + 6) / 2 = 5; for the second, 30..33 has its
        // middle at 31.5, so either 31 or 32 is right.
        const map_spot* c = room_center_spot(room_number_base);
        EXPECT_EQ(c->x, 12);
        EXPECT_EQ(c->y, 5);
        c = room_center_spot(room_number_base + 1);
        EXPECT_TRUE(c->x == 31 || c->x == 32);
        EXPECT_TRUE(c->y == 5 || c->y == 6);
    }
}

TEST_F(Rooms, CheckRoomAcceptsClearStoneAndShrinksOrRefusesNextToAnything)
{
    int lx = 20, dx = 6, ly = 6, dy = 3;
    ASSERT_TRUE(check_room(&lx, &dx, &ly, &dy, false));
    EXPECT_EQ(lx, 20);
    EXPECT_EQ(dx, 6);
    cell(29, 11).typ = CORR;        // within the margin, below and to the right
    int refused = 0, shrunk = 0;
    for (int seed = 0; seed < 60; ++seed) {
        seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
        // check_room changes the proposal through its pointers, so the full size must be restored
        // before each seed.
        lx = 20, dx = 6, ly = 6, dy = 3;
        if (!check_room(&lx, &dx, &ly, &dy, false)) {
            ++refused;
            continue;
        }
        ++shrunk;
        // What is left keeps its margin clear of the corridor.
        EXPECT_EQ(lx + dx, 24);
        EXPECT_EQ(ly + dy, 7);
    }
    // Both outcomes must turn up among the 60 seeds, or one branch of the loop would have gone
    // untested.
    EXPECT_GT(refused, 0);
    EXPECT_GT(shrunk, 0);
}

TEST_F(Rooms, RandomRoomsNeverTouchAndKeepToTheMap)
{
    hero.cur_level = {0, 3};
    for (int seed = 0; seed < 100; ++seed) {
        clear_level();
        seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
        // The body is empty because the condition does the work: rooms are placed until one fails
        // or the table holds 40.
        while (room_count < 40 && place_room(-1, -1, -1, -1, -1, -1, ordinary_room, -1)) {
        }
        ASSERT_GT(room_count, 2);
        for (int i = 0; i < room_count; ++i) {
            const ::room& a = rooms[i];
            // These limits are for the inside, so the walls reach at most columns 2 and 78 and
            // rows 1 and 19.
            EXPECT_TRUE(a.lx >= 3 && a.hx <= 77 && a.ly >= 2 && a.hy <= 18) << "seed " << seed;
            for (int k = i + 1; k < room_count; ++k) {
                // Being apart along one axis is enough. If a.hx is 10, its wall is at 11 and the
                // stone at 12, so b's left wall must be at 13 or beyond, which means b.lx is at
                // least 14.
                const ::room& b = rooms[k];
                // Walls included, with a column or row of stone between.
                const bool apart = b.lx - 1 > a.hx + 2 || a.lx - 1 > b.hx + 2 || b.ly - 1 > a.hy + 2
                    || a.ly - 1 > b.hy + 2;
                EXPECT_TRUE(apart) << "seed " << seed << " rooms " << i << ", " << k;
            }
        }
    }
}

} // namespace
