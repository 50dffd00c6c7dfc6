// Room entry: a special room greets the hero once and becomes ordinary, the
// level trait of its kind goes with the last room of that kind, and a level
// change leaves every room and shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/hero/hero_actions.h"
#include "core/hero/room_entry.h"
#include "tests/support/display_fixture.h"

namespace {

// Room 0 is the square 20..22 by 5..7; the hero starts outside it.
class RoomEntry : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        clear_rooms();
        room_count = 1;
        rooms[0] = {};
        rooms[0].lx = 20, rooms[0].hx = 22, rooms[0].ly = 5, rooms[0].hy = 7;
        // A negative hx marks the end of the rooms in use. With room_count at 1 the mark sits in
        // slot 1, and the case that adds a second room has to move it to slot 2.
        rooms[1].hx = -1;
        rooms[first_subroom_slot].hx = -1;
        for (int x = 20; x <= 22; ++x)
            for (int y = 5; y <= 7; ++y) {
                level.levl[x][y].typ = ROOM;
                // A square carries room_number_base plus the index of its room. Room 0 therefore
                // has the base itself as its number, which the shop cases expect as a
                // one-character string.
                level.levl[x][y].room_number = room_number_base;
            }
        hero.x = 10, hero.y = 10;
        // Run once with the hero at 10,10, so that the stored room lists say "outside" before a
        // case begins. The first walk_to into the square then counts as an entry.
        check_room_entry(false);
        recording_port.calls.clear();
    }
    void TearDown() override
    {
        clear_rooms();
        display_fixture::TearDown();
    }
    std::vector<std::string> walk_to(int x, int y)
    {
        hero.x = static_cast<std::uint8_t>(x);
        hero.y = static_cast<std::uint8_t>(y);
        check_room_entry(false);
        // The lines are copied out before the recording is cleared, so each walk returns only what
        // its own check showed.
        std::vector<std::string> shown = recording_port.lines_on(1);
        recording_port.calls.clear();
        return shown;
    }
};

TEST_F(RoomEntry, AThroneRoomGreetsOnceThenIsOrdinaryAndItsTraitIsGone)
{
    rooms[0].rtype = throne_room;
    level.traits.has_court = 1;
    EXPECT_EQ(walk_to(21, 6), std::vector<std::string>{"あなたは華やかな玉座の間に入った！"});
    EXPECT_EQ(rooms[0].rtype, ordinary_room);
    EXPECT_EQ(level.traits.has_court, 0u);
    EXPECT_TRUE(walk_to(22, 6).empty()) << "a step inside the room is no entry";
    // The hero has to step out in between, or the next walk would be another step inside the room
    // and would prove nothing about a second entry.
    walk_to(10, 10);
    EXPECT_TRUE(walk_to(21, 6).empty()) << "the second entry";
}

TEST_F(RoomEntry, AnotherRoomOfTheKindKeepsTheLevelTrait)
{
    rooms[0].rtype = zoo_room;
    rooms[1] = rooms[0];
    // Only the x range differs from room 0. No square gets this room's number, since it only has
    // to exist as a second zoo in the room table.
    rooms[1].lx = rooms[1].hx = 40;
    rooms[2].hx = -1;
    room_count = 2;
    level.traits.has_zoo = 1;
    EXPECT_EQ(walk_to(20, 5), std::vector<std::string>{"トワコ宝箱動物園にようこそ！"});
    EXPECT_EQ(level.traits.has_zoo, 1u);
}

struct greeting_case {
    int kind;
    const char* message;    // null: none
    // Equal to kind for the temple and the vault, which an entry leaves as they are.
    int kind_after;
};

class RoomGreetings : public RoomEntry, public ::testing::WithParamInterface<greeting_case> {};

TEST_P(RoomGreetings, TheFirstEntryGivesTheKindsMessage)
{
    const greeting_case& c = GetParam();
    rooms[0].rtype = static_cast<std::int8_t>(c.kind);
    std::vector<std::string> shown = walk_to(21, 6);
    if (c.message)
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
    else
        EXPECT_TRUE(shown.empty());
    EXPECT_EQ(rooms[0].rtype, c.kind_after);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoomGreetings, ::testing::Values(
    greeting_case{beehive_room, "あなたは巨大な蜂の巣に入った！", ordinary_room},
    // Nobody left to man it: the barracks is abandoned, and still ordinary after.
    greeting_case{barracks_room, "あなたは放置されたままの兵舍に入った．", ordinary_room},
    greeting_case{swamp_room, "かなりどろどろしている場所だ．", ordinary_room},
    // Without its oracle the room says nothing, yet it is spent like the others.
    greeting_case{oracle_centre, nullptr, ordinary_room},
    greeting_case{temple_room, nullptr, temple_room},
    greeting_case{vault_room, nullptr, vault_room}));

TEST_F(RoomEntry, ALevelChangeEmptiesTheRoomsAndLeavesTheShops)
{
    rooms[0].rtype = shop_base;
    walk_to(21, 6);
    ASSERT_EQ(std::string(hero.shops), std::string(1, room_number_base));
    // The hero still stands at 21,6 inside the shop, so the lists are emptied by the argument and
    // not by the position.
    check_room_entry(true);
    for (const char* s : {hero.rooms, hero.entered_rooms, hero.shops, hero.entered_shops})
        EXPECT_STREQ(s, "");
    EXPECT_EQ(std::string(hero.left_shops), std::string(1, room_number_base));
}

TEST_F(RoomEntry, LeavingAShopNamesItAsLeft)
{
    rooms[0].rtype = shop_base + 2;
    walk_to(21, 6);
    EXPECT_EQ(std::string(hero.entered_shops), std::string(1, room_number_base));
    // Here the shop is left by position alone, with the argument false, and it must end up in
    // left_shops just as on a level change.
    walk_to(10, 10);
    EXPECT_STREQ(hero.shops, "");
    EXPECT_EQ(std::string(hero.left_shops), std::string(1, room_number_base));
}

} // namespace
