// Opening and closing doors: a trapped door blows up and leaves an empty
// doorway, something in the doorway keeps a door open, and a direction
// prompt answered with no direction leaves everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/command_table.h"
#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/item_use/doors.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "tests/support/display_fixture.h"

namespace {

constexpr int kDoorX = 41, kDoorY = 10;    // east of the hero

// Puts a strong wizard with 500 hit points beside a door whose state each test sets. Door tries
// depend on random numbers, so the tests that need a success loop up to 20 times.
class DoorCommands : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        // A fixed seed makes the sequence of failed and successful tries the same on each run.
        init_isaac64(20261227, rn2);
        reset_key_layout(true);
        reset_key_layout(false);
        hero.base_form = hero.cur_form = PM_WIZARD;
        for (int i = 0; i < attr_count; ++i)
            hero.attr_base[i] = hero.attr_max[i] = 18;
        hero.hp = hero.hp_max = 500;
        for (int x = 39; x <= 42; ++x)
            level.levl[x][kDoorY].typ = ROOM;
        level.levl[kDoorX][kDoorY].typ = DOOR;
    }
    void TearDown() override
    {
        // The object test puts the address of a local in this grid. It has to go before the base
        // class tears down, since the object no longer exists by then.
        level.object_grid[kDoorX][kDoorY] = nullptr;
        reset_key_layout(true);
        display_fixture::TearDown();
    }
    static std::uint8_t door() { return level.levl[kDoorX][kDoorY].feature; }
    static void set_door(std::uint8_t state) { level.levl[kDoorX][kDoorY].feature = state; }
    // Reading also empties the recording, so each call returns only what was shown since the one
    // before.
    std::vector<std::string> messages()
    {
        std::vector<std::string> shown = recording_port.lines_on(1);
        recording_port.calls.clear();
        return shown;
    }
};

// Repeats the try until the door's state drops to 0, which is an empty doorway. The terrain must
// remain DOOR, because only the feature changes when the door is destroyed.
TEST_F(DoorCommands, ATrappedDoorExplodesWhenItOpensAndLeavesAnEmptyDoorway)
{
    set_door(door_closed | door_trapped);
    std::vector<std::string> shown;
    for (int tries = 0; tries < 20 && door() != 0; ++tries) {
        EXPECT_EQ(open_door_at(kDoorX, kDoorY), 1) << "a try always takes the turn";
        for (const std::string& s : messages())
            shown.push_back(s);
    }
    ASSERT_EQ(door(), 0) << "no opening in 20 tries";
    EXPECT_EQ(level.levl[kDoorX][kDoorY].typ, DOOR);
    // This has to be an ASSERT: with fewer than three messages the index size() - 3 below would
    // wrap round and read out of bounds.
    ASSERT_GE(shown.size(), 3u);
    // Failed tries may have left messages earlier in the list, so the opening, the blast and the
    // stun are looked up from the end.
    EXPECT_EQ(shown[shown.size() - 3], "扉は開いた．");
    EXPECT_EQ(shown[shown.size() - 2], "ちゅどーん！！扉にブービートラップが仕掛けられていた！");
    EXPECT_EQ(shown.back(), "あなたはくらくらした．．．") << "the blast stuns the hero";
    EXPECT_LT(hero.hp, 500);
}

TEST_F(DoorCommands, AnUntrappedDoorOpens)
{
    set_door(door_closed);
    // A failed try leaves the state at door_closed and the loop goes on. The first change ends it,
    // so the check below sees the result of that one try.
    for (int tries = 0; tries < 20 && door() == door_closed; ++tries)
        open_door_at(kDoorX, kDoorY);
    EXPECT_EQ(door(), door_open);
}

// A locked door is refused at once, with a message and a result of 0, where a try at a closed door
// returns 1.
TEST_F(DoorCommands, ALockedDoorStaysLockedAndTakesNoTime)
{
    set_door(door_locked);
    EXPECT_EQ(open_door_at(kDoorX, kDoorY), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"扉には鍵が掛かっている．"});
    EXPECT_EQ(door(), door_locked);
}

TEST_F(DoorCommands, AnObjectInTheDoorwayKeepsTheDoorOpen)
{
    set_door(door_open);
    obj stone{};
    // A blank object placed straight into the grid is enough, as the refusal message names no
    // particular thing.
    level.object_grid[kDoorX][kDoorY] = &stone;
    // Answers the direction prompt with east, where the door is.
    recording_port.keys = {'l'};
    EXPECT_EQ(close_command(), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"何かが出入口にある．"});
    EXPECT_EQ(door(), door_open);
}

struct doorway_case {
    std::uint8_t disguise_kind;
    bool blocked;
    const char* message;    // null: none
};

class DoorwayMonsters : public DoorCommands, public ::testing::WithParamInterface<doorway_case> {};

// Asks doorway_blocked directly instead of going through a command. A monster posing as an object
// blocks the doorway under the object's message, while one posing as furniture does not block it
// and is not mentioned.
TEST_P(DoorwayMonsters, AMonsterBlocksTheDoorwayAsWhatItSeemsToBe)
{
    const doorway_case& c = GetParam();
    monst m{};
    m.data = &species_table[PM_GRID_BUG];
    m.mnum = PM_GRID_BUG;
    m.x = kDoorX, m.y = kDoorY;
    m.hit_points = 1;
    m.m_ap_type = c.disguise_kind;
    level.monster_grid[kDoorX][kDoorY] = &m;
    EXPECT_EQ(doorway_blocked(kDoorX, kDoorY, false), c.blocked);
    // The monster is a local of this test, so it is taken off the level before it goes out of
    // scope.
    level.monster_grid[kDoorX][kDoorY] = nullptr;
    std::vector<std::string> shown = messages();
    if (c.message)
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
    else
        EXPECT_TRUE(shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Disguises, DoorwayMonsters, ::testing::Values(
    // Unseen: the hero is only told that someone is there.
    doorway_case{disguise_none, true, "何者かが立ちふさがっている！"},
    doorway_case{disguise_object, true, "何かが出入口にある．"},
    doorway_case{disguise_furniture, false, nullptr}));

// Closing can fail just as opening can, and a failed try still returns 1, so each round costs a
// turn whether or not the door moves.
TEST_F(DoorCommands, AnOpenDoorCloses)
{
    set_door(door_open);
    for (int tries = 0; tries < 20 && door() == door_open; ++tries) {
        // One key is queued for each round, since each close_command asks for a direction again.
        recording_port.keys = {'l'};
        EXPECT_EQ(close_command(), 1);
    }
    EXPECT_EQ(door(), door_closed);
}

// Escape, or a key that is no direction, answers the prompt with nothing.
class NoDirection : public DoorCommands, public ::testing::WithParamInterface<int> {};

// Each command meets a door it could otherwise act on, closed for opening and open for closing.
// The result of 0 and the unchanged state therefore come from the answer to the prompt.
TEST_P(NoDirection, OpenAndCloseDoNothingAndTakeNoTime)
{
    set_door(door_closed);
    recording_port.keys = {GetParam()};
    EXPECT_EQ(open_command(), 0);
    EXPECT_EQ(door(), door_closed);
    set_door(door_open);
    // The first command had its own prompt to answer, so the key is queued afresh for the second.
    recording_port.keys = {GetParam()};
    EXPECT_EQ(close_command(), 0);
    EXPECT_EQ(door(), door_open);
}

INSTANTIATE_TEST_SUITE_P(Keys, NoDirection, ::testing::Values('\033', 'z', ' '));

} // namespace
