// Level numbering, the level predicates and the hero's placement, on a
// small hand-made dungeon table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/hero/hero.h"
#include "core/options/flags.h"
#include "tests/support/reporting_fixture.h"

namespace {

// Three dungeons: a 10-level root, a 5-level child entered on its level 1
// from root level 3, and a 4-level tower climbed from its bottom.
class LevelNumbering : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        // The fatal-path tests match their patterns against what the dying child process prints to
        // stderr, so the recorded messages have to be echoed there.
        recording_port.echo_raw_to_stderr = true;
        named_levels = {};
        hero = hero_record{};
        dungeon_count = 3;
        // After the flags come the entry level, the level count, the deepest level reached, the
        // ledger numbers used by earlier dungeons and the depth of level 1. Child level 2
        // therefore has ledger number 10 + 2 = 12 and depth 4 + 2 - 1 = 5.
        dungeons[0] = dungeon{"root", "", 'D', 0, 1, 10, 1, 0, 1};
        dungeons[1] = dungeon{"child", "", 'C', 0, 1, 5, 0, 10, 4};
        // The entry level, 4, is also the level count, which makes this a dungeon that is climbed
        // from its bottom.
        dungeons[2] = dungeon{"tower", "", 'T', 0, 4, 4, 0, 15, 6};
        child_way = {nullptr, 0, branch_stair, {0, 3}, {1, 1}, false};
        tower_way = {nullptr, 1, branch_stair, {1, 2}, {2, 4}, true};
        // The chain links the fixture's own members, so TearDown has to drop branch_list before
        // they are destroyed.
        insert_branch(&child_way, false);
        insert_branch(&tower_way, false);
    }
    void TearDown() override
    {
        branch_list = nullptr;
        dungeon_count = 0;
        named_levels = {};
        hero = hero_record{};
        upstair = dnstair = branch_stairs = stair_record{};
        ReportingFixture::TearDown();
    }
    branch child_way, tower_way;
};

TEST_F(LevelNumbering, LedgerNumbersRunThroughEveryDungeon)
{
    // The cases sit on both sides of a dungeon's edge: 10 is the root's last level and 11 the
    // child's first. Each is converted both ways.
    const struct {
        level_id id;
        int ledger;
    } cases[] = {{{0, 1}, 1}, {{0, 10}, 10}, {{1, 1}, 11}, {{1, 5}, 15}, {{2, 4}, 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(ledger_number(c.id), c.ledger);
        EXPECT_EQ(ledger_to_dnum(c.ledger), c.id.dnum);
        EXPECT_EQ(ledger_to_dunlev(c.ledger), c.id.dlevel);
    }
    EXPECT_EQ(max_ledger_number(), 19);
}

// The valid numbers are 1 to 19, so 0 and 20 are the nearest ones outside.
TEST_F(LevelNumbering, ALedgerNumberNoDungeonCoversIsFatal)
{
    EXPECT_EXIT(ledger_to_dnum(0), testing::ExitedWithCode(EXIT_FAILURE),
                "level number out of range \\[ledger_to_dnum\\(0\\)\\]");
    EXPECT_EXIT(ledger_to_dnum(20), testing::ExitedWithCode(EXIT_FAILURE), "ledger_to_dnum\\(20\\)");
}

TEST_F(LevelNumbering, ADungeonBuiltUpwardIsHarderTheHigherTheHeroClimbs)
{
    hero.cur_level = {2, 2};
    EXPECT_TRUE(dungeon_builds_up(hero.cur_level));
    EXPECT_EQ(level_depth(hero.cur_level), 7);
    // Depth alone is 6 + 2 - 1 = 7. The climb from entry level 4 to level 2 covers three levels
    // counting both ends, and each adds 2: 7 + 2 * 3 = 13.
    EXPECT_EQ(level_difficulty(), 13);
    hero.cur_level = {1, 2};
    EXPECT_FALSE(dungeon_builds_up(hero.cur_level));
    EXPECT_EQ(level_difficulty(), 5);
    // With the Amulet, the deepest level reached anywhere.
    dungeons[1].dunlev_ureached = 5;
    // The hero stands at depth 1, but child level 5 has been reached, and its depth of 4 + 5 - 1 =
    // 8 is the answer.
    hero.carrying |= carry_amulet;
    hero.cur_level = {0, 1};
    EXPECT_EQ(level_difficulty(), 8);
}

TEST_F(LevelNumbering, GetLevelClimbsToTheParentThatReachesTheDepth)
{
    // The starting dungeon is the tower, whose depths run from 6 to 9. A shallower depth is looked
    // for in the parent, then in the parent's parent: depth 5 is child level 5 - 4 + 1 = 2, while
    // depth 2 lies above the child's first depth of 4 and falls to the root.
    level_id found;
    hero.cur_level = {2, 3};
    const struct {
        int depth;
        level_id expected;
    } cases[] = {
        {7, {2, 2}},    // inside the tower
        {40, {2, 4}},   // below it: its last level, never a child's
        {5, {1, 2}},    // above the tower: its parent
        {2, {0, 2}},    // above the child too: the root
        {0, {2, 3}},    // no depth: where the hero is
    };
    for (const auto& c : cases) {
        get_level(&found, c.depth);
        EXPECT_TRUE(same_level(found, c.expected)) << "depth " << c.depth << " gave " << int(found.dnum) << ","
                                                   << int(found.dlevel);
    }
}

TEST_F(LevelNumbering, PlaneNames)
{
    char buffer[64];
    const struct {
        int depth;
        const char* name;
    } cases[] = {{-1, "土の精霊界"}, {-2, "風の精霊界"}, {-3, "火の精霊界"}, {-4, "水の精霊界"},
                 {-5, "天上界"},     {0, "unknown plane #0"}, {-6, "unknown plane #-6"}};
    for (const auto& c : cases)
        EXPECT_STREQ(endgame_plane_name(buffer, c.depth), c.name);
}

TEST_F(LevelNumbering, UnsetNamedLevelsMakeNoPredicateTrue)
{
    // This equals the zeroed named levels, so a predicate that compared ids without checking for
    // an unset one would wrongly match here.
    const level_id nowhere = {0, 0};
    EXPECT_FALSE(is_wizard_tower_level(nowhere));
    EXPECT_TRUE(level_has_ceiling(nowhere));
    EXPECT_FALSE(can_fall_through({0, 10}));
    // The bottom level has nothing below it in its own dungeon. Being the castle lets the hero
    // fall through it, yet its floor still can't be dug.
    named_levels.castle = {0, 10};
    EXPECT_TRUE(can_fall_through({0, 10}));
    EXPECT_FALSE(can_dig_down({0, 10}));
    EXPECT_TRUE(can_dig_down({0, 9}));
}

TEST_F(LevelNumbering, TheInvocationLevelLiesJustAboveAHellishBottom)
{
    // The child has 5 levels, so level 4 qualifies once the dungeon is hellish. Root level 9 is
    // also next to last, but its dungeon lacks the flag.
    dungeons[1].flags = dflag_hellish;
    EXPECT_TRUE(is_invocation_level({1, 4}));
    EXPECT_FALSE(is_invocation_level({1, 5}));
    EXPECT_FALSE(is_invocation_level({0, 9}));
    EXPECT_FALSE(can_dig_down({1, 4}));
}

TEST_F(LevelNumbering, RisingFromAFirstLevelNeedsUpBranchStairs)
{
    EXPECT_FALSE(can_rise_up(5, 5, {0, 1}));    // ledger 1: nothing above
    EXPECT_TRUE(can_rise_up(5, 5, {0, 2}));
    EXPECT_FALSE(can_rise_up(5, 5, {1, 1}));
    // The stairs are at 7,7 and the question is asked for 5,5: their presence on the level is
    // enough, the hero need not stand on them.
    branch_stairs = {7, 7, {0, 3}, 1};
    EXPECT_TRUE(can_rise_up(5, 5, {1, 1}));
}

TEST_F(LevelNumbering, OffMapPlacementIsReportedOrFatal)
{
    hero.cur_level = {0, 2};
    hero.prev_level = {0, 1};
    // Column 0 is reported but the hero is still put there, whereas column 80 ends the program.
    u_on_newpos(0, 5);
    EXPECT_EQ(hero.x, 0);
    EXPECT_EQ(hero.y, 5);
    // A new level: the square moved from is the one arrived on.
    EXPECT_EQ(hero.prev_x, 0);
    bool reported = false;
    for (const port_call& call : recording_port.calls)
        reported = reported || call.text.find("u_on_newpos: trying to place hero off map <0,5>") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EXIT(u_on_newpos(80, 5), testing::ExitedWithCode(EXIT_FAILURE),
                "u_on_newpos: trying to place hero off map <80,5>");
}

TEST_F(LevelNumbering, WithoutStairsTheHeroArrivesOnTheFirstFloorSquare)
{
    for (auto& column : level.levl)
        for (map_cell& cell : column)
            cell = map_cell{};
    // The fountain comes first in the scan but is not plain floor. The scan goes column by column,
    // so 10,5 wins over 12,3 although the latter has the smaller row.
    level.levl[10][4].typ = FOUNTAIN;
    level.levl[10][5].typ = ROOM;
    level.levl[12][3].typ = ROOM;
    place_hero_at_up_stairs();
    EXPECT_EQ(hero.x, 10);
    EXPECT_EQ(hero.y, 5);
    upstair = {20, 8, {0, 0}, 0};
    place_hero_at_up_stairs();
    EXPECT_EQ(hero.x, 20);
    EXPECT_EQ(hero.y, 8);
    level.levl[10][5].typ = STONE;
    level.levl[12][3].typ = STONE;
}

TEST_F(LevelNumbering, ArrivingOnOpenFloorFreesFlightTheLastSquareBlocked)
{
    for (auto& column : level.levl)
        for (map_cell& cell : column)
            cell = map_cell{};
    // With a single floor square on the map, the arrival square does not depend on the random
    // numbers.
    level.levl[10][5].typ = ROOM;
    hero.props[prop_flying].intrinsic = intrinsic_permanent;
    // Flight is held back here by the terrain flag alone. Arrival has to clear that flag and
    // announce that the hero has begun to fly.
    hero.props[prop_flying].blocked = from_outside;
    place_hero_in_arrival_area(0);
    EXPECT_EQ(hero.x, 10);
    EXPECT_EQ(hero.props[prop_flying].blocked, 0u);
    EXPECT_NE(reports().find("飛びはじめた．"), std::string::npos) << reports();
    level.levl[10][5].typ = STONE;
}

} // namespace
