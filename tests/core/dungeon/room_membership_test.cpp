// Which rooms a square belongs to: a room's own squares, walls and doors
// shared between rooms (found two squares apart, or all around), the kind
// asked for with any shop standing for every shop kind, and shared squares
// on the map's edges.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/dungeon/level.h"
#include "core/dungeon/room_membership.h"
#include "core/dungeon/rooms.h"
#include "tests/support/display_fixture.h"

namespace {

constexpr int kSharedPlus = 2;

class RoomMembership : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        clear_rooms();
    }
    void TearDown() override
    {
        clear_rooms();
        display_fixture::TearDown();
    }
    // Room index i of the kind; its squares carry i + 3.
    static void room_kind(int index, int kind) { rooms[index].rtype = static_cast<std::int8_t>(kind); }
    static void mark(int x, int y, int number) { cell(x, y).room_number = static_cast<unsigned>(number); }
    static std::string at(int x, int y, int kind) { return rooms_at(x, y, kind); }
    static std::string numbers(std::initializer_list<int> list)
    {
        std::string s;
        for (int n : list)
            s += static_cast<char>(n);
        return s;
    }
};

TEST_F(RoomMembership, ARoomsOwnSquareNamesItWhenItsKindMatches)
{
    room_kind(0, throne_room);
    mark(20, 8, 3);
    EXPECT_EQ(at(20, 8, ordinary_room), numbers({3}));
    EXPECT_EQ(at(20, 8, throne_room), numbers({3}));
    EXPECT_EQ(at(20, 8, zoo_room), "");
    EXPECT_EQ(at(21, 8, ordinary_room), "");
}

TEST_F(RoomMembership, ADoorBetweenTwoRoomsBelongsToBothTheLaterFoundFirst)
{
    // A door in the wall between room 0 on the left and room 1 on the right.
    mark(10, 5, shared_room);
    for (int y : {4, 6}) {
        mark(9, y, 3);
        mark(11, y, 4);
    }
    EXPECT_EQ(at(10, 5, ordinary_room), numbers({4, 3}));
}

TEST_F(RoomMembership, AnyShopMatchesEveryShopKindButAShopKindOnlyItself)
{
    room_kind(0, shop_base + 1);
    room_kind(1, shop_base);
    mark(30, 5, 3);
    mark(40, 5, 4);
    EXPECT_EQ(at(30, 5, shop_base), numbers({3}));
    EXPECT_EQ(at(30, 5, any_shop_room), numbers({3}));
    EXPECT_EQ(at(40, 5, shop_base + 1), "");
    EXPECT_EQ(at(40, 5, shop_base), numbers({4}));
}

TEST_F(RoomMembership, ASharedPlusSquareLooksAtAllEightNeighbours)
{
    // Rooms touching the square diagonally and beside it; the same room seen
    // twice counts once, and rooms that are not wanted are passed over.
    room_kind(2, temple_room);
    mark(50, 10, kSharedPlus);
    mark(49, 9, 3);
    mark(49, 11, 3);
    mark(50, 11, 4);
    mark(51, 10, 5);
    EXPECT_EQ(at(50, 10, ordinary_room), numbers({5, 4, 3}));
    EXPECT_EQ(at(50, 10, temple_room), numbers({5}));
}

struct edge_case {
    int x, y;
    int neighbour_x, neighbour_y;
};

TEST_F(RoomMembership, SharedSquaresOnTheMapsEdgesLookOnlyInsideTheMap)
{
    const edge_case cases[] = {
        {0, 0, 1, 1},               // top left: the first row and column move in
        {79, 20, 78, 19},           // bottom right: nothing past the last row or column
        {79, 10, 78, 11},
        {40, 0, 41, 1},
    };
    for (const edge_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        level = level_record{};
        mark(c.x, c.y, kSharedPlus);
        mark(c.neighbour_x, c.neighbour_y, 6);
        EXPECT_EQ(at(c.x, c.y, ordinary_room), numbers({6}));
    }
}

}  // namespace
