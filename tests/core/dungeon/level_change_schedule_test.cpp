// The schedule of a level change: the flags each argument sets, the copies
// of the two messages, a second scheduling that keeps a message it was not
// given, and a run that goes nowhere.
#include <gtest/gtest.h>

#include <cstring>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level_change_schedule.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/trap_list.h"
#include "tests/support/display_fixture.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(
    Arguments, ScheduleFlags,
    ::testing::Values(flag_case{false, false, 0, dest_pending},
                      flag_case{false, true, 0, dest_pending | dest_falling},
                      flag_case{true, false, 0, dest_pending | dest_at_stairs},
                      flag_case{false, false, 1, dest_pending | dest_portal},
                      flag_case{false, false, -1, dest_pending | dest_portal | dest_remove_trap}));

TEST_F(LevelChangeSchedule, KeepsCopiesAndAMessageNotGivenAgain)
{
    char before[] = "あなたは落ちた．";
    const level_id first{0, 2}, second{0, 5};
    schedule_level_change(&first, false, true, 0, before, "着いた．");
    before[0] = 'x';
    EXPECT_STREQ(scheduled_before_message(), "あなたは落ちた．");

    schedule_level_change(&second, false, false, 0, nullptr, "別の場所だ．");
    EXPECT_EQ(hero.sched_level.dlevel, 5);
    EXPECT_EQ(hero.dest_flags, dest_pending);
    EXPECT_STREQ(scheduled_before_message(), "あなたは落ちた．");
    EXPECT_STREQ(scheduled_after_message(), "別の場所だ．");
}

TEST_F(LevelChangeSchedule, ARunEndsTheScheduleAndItsMessages)
{
    hero.cur_level = {0, 3};
    const level_id here{0, 3};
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
    schedule_level_change(&here, false, false, -1, "あなたは追放された．", "着いた．");
    clear_calls();

    run_scheduled_level_change();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(hero.dest_flags, 0);
    EXPECT_EQ(scheduled_before_message(), nullptr);
    EXPECT_EQ(scheduled_after_message(), nullptr);
    EXPECT_EQ(trap_at(hero.x, hero.y), portal);
    EXPECT_TRUE(same_level(hero.cur_level, here));
}

} // namespace
