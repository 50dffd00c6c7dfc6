// The schedule of a level change: the flags each argument sets, the copies
// of the two messages, a second scheduling that keeps a message it was not
// given, a run that goes nowhere, and runs that change level or are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level_change_schedule.h"
#include "core/dungeon/level_overview.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/trap_list.h"
#include "core/options/level_files.h"
#include "sys/windows/game_in_progress.h"
#include "tests/support/display_fixture.h"
#include "tests/support/game_folder.h"
#include "tests/support/first_level_fixture.h"

namespace {

// Covers a level change that is asked for first and carried out later. schedule_level_change()
// records the destination and flag bits in the hero and keeps copies of two messages;
// run_scheduled_level_change() acts on them, then clears the flags and the messages. The first
// tests look at that recorded state on a bare hero, while those on the display and first-level
// fixtures make runs that stay, move or are refused. Each teardown makes one more run aimed at the
// hero's own level, so no message is left over for the next test.
class LevelChangeSchedule : public ::testing::Test {
protected:
    void SetUp() override { hero = hero_record{}; }
    void TearDown() override
    {
        // Pointed at the hero's own level, the run only lets go of the messages.
        hero.sched_level = hero.cur_level;
        run_scheduled_level_change();
        hero = hero_record{};
    }
};

struct flag_case {
    bool at_stairs;
    bool falling;
    // The sign matters: 0 is no portal, 1 arrives by portal, and -1 also asks for the trap to be
    // removed.
    int portal;
    std::uint8_t flags;
};

class ScheduleFlags : public LevelChangeSchedule,
                      public ::testing::WithParamInterface<flag_case> {};

TEST_P(ScheduleFlags, SetTheBitsOfEachArgumentAndAlwaysThePendingOne)
{
    const flag_case& c = GetParam();
    const level_id below{0, 2};
    schedule_level_change(&below, c.at_stairs, c.falling, c.portal, nullptr, nullptr);
    EXPECT_EQ(hero.dest_flags, c.flags);
    EXPECT_EQ(hero.sched_level.dnum, 0);
    EXPECT_EQ(hero.sched_level.dlevel, 2);
}

// The first row passes no argument that sets a bit and still expects dest_pending, so a schedule
// without options can be told from none at all, where the flags are 0.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ScheduleFlags,
    ::testing::Values(flag_case{false, false, 0, dest_pending},
                      flag_case{false, true, 0, dest_pending | dest_falling},
                      flag_case{true, false, 0, dest_pending | dest_at_stairs},
                      flag_case{false, false, 1, dest_pending | dest_portal},
                      flag_case{false, false, -1, dest_pending | dest_portal | dest_remove_trap}));

TEST_F(LevelChangeSchedule, KeepsCopiesAndAMessageNotGivenAgain)
{
    // A writable array, not a literal, so that the text can be changed after scheduling to prove
    // that a copy was taken.
    char before[] = "あなたは落ちた．";
    const level_id first{0, 2}, second{0, 5};
    schedule_level_change(&first, false, true, 0, before, "着いた．");
    before[0] = 'x';
    EXPECT_STREQ(scheduled_before_message(), "あなたは落ちた．");

    schedule_level_change(&second, false, false, 0, nullptr, "別の場所だ．");
    EXPECT_EQ(hero.sched_level.dlevel, 5);
    // Flags are replaced, not added to: the falling bit of the first schedule is gone, although
    // its message was kept.
    EXPECT_EQ(hero.dest_flags, dest_pending);
    EXPECT_STREQ(scheduled_before_message(), "あなたは落ちた．");
    EXPECT_STREQ(scheduled_after_message(), "別の場所だ．");
}

TEST_F(LevelChangeSchedule, ARunEndsTheScheduleAndItsMessages)
{
    hero.cur_level = {0, 3};
    const level_id here{0, 3};
    // The destination is the hero's own level, so the run needs no real map and can work on this
    // bare hero.
    schedule_level_change(&here, false, true, 0, "a", "b");
    run_scheduled_level_change();
    EXPECT_EQ(hero.dest_flags, 0);
    EXPECT_EQ(scheduled_before_message(), nullptr);
    EXPECT_EQ(scheduled_after_message(), nullptr);
}

class ScheduledRun : public display_fixture {
protected:
    void TearDown() override
    {
        // This has to come before the base teardown, while the hero and his level are still set
        // up.
        hero.sched_level = hero.cur_level;
        run_scheduled_level_change();
        free_level_traps();
        display_fixture::TearDown();
    }
};

TEST_F(ScheduledRun, AChangeToTheCurrentLevelShowsNeitherMessageAndKeepsThePortal)
{
    trap* portal = make_trap_at(hero.x, hero.y, TRAP_MAGIC_PORTAL);
    ASSERT_NE(portal, nullptr);
    const level_id here = hero.cur_level;
    // The -1 asks for the trap underfoot to be removed, which must not happen when the run goes
    // nowhere.
    schedule_level_change(&here, false, false, -1, "あなたは追放された．", "着いた．");
    clear_calls();

    run_scheduled_level_change();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(hero.dest_flags, 0);
    EXPECT_EQ(scheduled_before_message(), nullptr);
    EXPECT_EQ(scheduled_after_message(), nullptr);
    // Comparing pointers shows that it is the same trap, not another one made in its place.
    EXPECT_EQ(trap_at(hero.x, hero.y), portal);
    EXPECT_TRUE(same_level(hero.cur_level, here));
}

// A scheduled change from a first level really changes level.
class ScheduledChange : public first_level_fixture {
protected:
    void TearDown() override
    {
        hero.sched_level = hero.cur_level;
        run_scheduled_level_change();
        first_level_fixture::TearDown();
    }
    // The position of the first message line holding the text, -1 when none.
    static int line_of(const std::string& text)
    {
        const std::vector<std::string> lines = messages();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(ScheduledChange, TheHeroChangesLevelBetweenTheTwoMessages)
{
    const level_id below{hero.cur_level.dnum, 2};
    schedule_level_change(&below, false, true, 0, "床が抜けた！", "着地した．");
    clear_calls();

    run_scheduled_level_change();
    EXPECT_TRUE(same_level(hero.cur_level, below));
    EXPECT_EQ(hero.dest_flags, 0);
    const int before = line_of("床が抜けた！"), after = line_of("着地した．");
    // Without this check a missing first message, at -1, would pass the order test below with the
    // second at 0.
    EXPECT_GE(before, 0);
    EXPECT_GT(after, before);
}

// The quest sends a hero away through its portal and closes it behind him;
// any other change through a portal leaves it open.
TEST_F(ScheduledChange, ArrivingThroughAPortalClosesItOnlyWhenAsked)
{
    const level_id first = hero.cur_level;
    const level_id second{first.dnum, 2};
    // A first visit creates the second level, so that there is a map to put a portal on.
    schedule_level_change(&second, false, true, 0, nullptr, nullptr);
    run_scheduled_level_change();
    ASSERT_TRUE(same_level(hero.cur_level, second));
    trap* portal = nullptr;
    // Both loops stop at the first plain floor square that has neither trap nor stairs.
    for (int x = 1; x < MAP_COLUMNS && !portal; ++x)
        for (int y = 0; y < MAP_ROWS && !portal; ++y)
            if (level.levl[x][y].typ == ROOM && !trap_at(x, y) && !stairs_at(x, y))
                portal = make_trap_at(x, y, TRAP_MAGIC_PORTAL);
    ASSERT_NE(portal, nullptr);
    portal->dest_level = first;
    // The position is copied because the level goes out to its file between visits, after which
    // the portal pointer can no longer be used.
    const int px = portal->x, py = portal->y;

    // The order matters: the -1 round takes the portal away, so running it first would leave the
    // other round nothing to arrive on.
    for (const int way : {1, -1}) {
        SCOPED_TRACE(way);
        // The way back uses no portal flag, so it leaves the portal on the second level alone.
        schedule_level_change(&first, false, false, 0, nullptr, nullptr);
        run_scheduled_level_change();
        ASSERT_TRUE(same_level(hero.cur_level, first));
        schedule_level_change(&second, false, false, way, nullptr, nullptr);
        run_scheduled_level_change();
        ASSERT_TRUE(same_level(hero.cur_level, second));
        EXPECT_EQ(hero.x, px);
        EXPECT_EQ(hero.y, py);
        const trap* under = trap_at(px, py);
        // After way 1 the portal must still be there, and after -1 it must be gone; the null test
        // comes first because the square may hold no trap at all.
        EXPECT_EQ(under != nullptr && under->kind == TRAP_MAGIC_PORTAL, way > 0);
    }
}

TEST_F(ScheduledChange, AChangeThatIsRefusedLeavesTheTrapUnderTheHero)
{
    // Off the stairs, onto a floor square of the room that can take a trap.
    trap* t = nullptr;
    for (int x = 1; x < MAP_COLUMNS && !t; ++x)
        for (int y = 0; y < MAP_ROWS && !t; ++y)
            if (level.levl[x][y].typ == ROOM && !trap_at(x, y) && !level.monster_grid[x][y]
                && !stairs_at(x, y)) {
                // The hero is put on the square first and the trap made under him, so it is the
                // one that a removal would hit.
                u_on_newpos(x, y);
                t = make_trap_at(x, y, TRAP_SQUEAKY_BOARD);
            }
    ASSERT_NE(t, nullptr);
    // The endgame turns away a hero without the Amulet.
    const level_id plane = named_levels.earth;
    // Level 0 would mean that this layout has no such plane, and the refusal below would prove
    // nothing.
    ASSERT_NE(plane.dlevel, 0);
    const level_id here = hero.cur_level;
    // The -1 asks for the trap to go, so its staying shows that a refused change skips the removal
    // too.
    schedule_level_change(&plane, false, false, -1, nullptr, nullptr);

    run_scheduled_level_change();
    EXPECT_TRUE(same_level(hero.cur_level, here));
    EXPECT_EQ(trap_at(hero.x, hero.y), t);
    // A refusal still uses up the schedule; nothing stays pending to be tried again.
    EXPECT_EQ(hero.dest_flags, 0);
}

} // namespace
