// Where a monster may step: the squares offered around it and the marks on
// them, on a lit room (inside 30..50 by 5..15) with the hero at 40, 10.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/commands/input.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/monsters/move_choices.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/pickup.h"
#include "tests/support/monster_fixture.h"

namespace {

// One offered square with its marks. list_monster_moves fills two parallel arrays, and joining
// them here lets a test look a square up by position instead of by index.
struct offered {
    int x, y;
    std::uint32_t info;
};

// Tests set up terrain, objects or neighbours, call moves() with permission flags and use find()
// to ask about single squares. A flag passed in is a permission; the same bit in the returned info
// tells what stepping there would involve.
class MoveChoices : public monster_fixture {
protected:
    void SetUp() override
    {
        // Rebuilt before any monster takes a row from it. The displacing test edits a row, and a
        // failed assertion there would return before its own restore.
        species_table_init();
        monster_fixture::SetUp();
        look();
    }

    static std::vector<offered> moves(monst& m, std::uint32_t flags)
    {
        // Eight slots are enough, as a square has at most eight neighbours.
        map_spot squares[8];
        std::uint32_t info[8];
        const int count = list_monster_moves(&m, squares, info, flags);
        EXPECT_LE(count, 8);
        std::vector<offered> out;
        for (int i = 0; i < count; ++i)
            out.push_back({squares[i].x, squares[i].y, info[i]});
        return out;
    }

    // A copy, since the list is often a temporary.
    static std::optional<offered> find(const std::vector<offered>& list, int x, int y)
    {
        for (const offered& o : list)
            if (o.x == x && o.y == y)
                return o;
        // Empty means the square was not offered, which the tests read as a step the monster may
        // not take.
        return std::nullopt;
    }
};

TEST_F(MoveChoices, OpenFloorGivesEveryNeighbourInColumnOrderButAGridBugMovesOnlyStraight)
{
    monst& jackal = *add_monster("ジャッカル", 35, 8);
    const auto all = moves(jackal, 0);
    // Fatal on purpose, since the loop below indexes eight entries.
    ASSERT_EQ(all.size(), 8u);
    // Columns run left to right and rows top to bottom within each; the monster's own square, 35,
    // 8, is left out.
    const int expected[8][2] = {{34, 7}, {34, 8}, {34, 9}, {35, 7}, {35, 9}, {36, 7}, {36, 8}, {36, 9}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(all[i].x, expected[i][0]);
        EXPECT_EQ(all[i].y, expected[i][1]);
        EXPECT_EQ(all[i].info, 0u);
    }

    // Ten columns from the jackal, so neither stands in the other's way.
    monst& bug = *add_monster("グリッドバグ", 45, 8);
    const auto straight = moves(bug, 0);
    EXPECT_EQ(straight.size(), 4u);
    for (const offered& o : straight)
        EXPECT_TRUE(o.x == 45 || o.y == 8) << o.x << "," << o.y;
}

TEST_F(MoveChoices, TheMapEdgeLeavesThreeSquaresInACorner)
{
    // Both corners are made floor, so only the map's edge, columns 1 to 79 and rows 0 to 20, can
    // remove squares. From 1, 0 there remain 1, 1 and 2, 0 and 2, 1.
    fill(1, 0, 3, 2, ROOM, true);
    fill(77, 18, 79, 20, ROOM, true);
    struct corner {
        int x, y;
    };
    for (const corner c : {corner{1, 0}, corner{79, 20}}) {
        SCOPED_TRACE(c.x);
        monst& m = *add_monster("ジャッカル", c.x, c.y);
        EXPECT_EQ(moves(m, 0).size(), 3u);
    }
}

TEST_F(MoveChoices, NoDiagonalStepLeavesADoorwayWithADoorNorOneOnTheRogueLevel)
{
    struct row {
        std::uint8_t door;
        bool rogue_level;
        bool diagonal;
    };
    // A feature of 0 is a doorway with no door. It and a broken door allow diagonal steps, but the
    // last row shows the rogue level forbidding them even there.
    const row rows[] = {
        {door_open, false, false},
        {door_broken, false, true},
        {0, false, true},
        {door_broken, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(int(r.door) * 10 + r.rogue_level);
        // The current level becomes the rogue level just by being named so; the empty id takes
        // that back for the other rows.
        named_levels.rogue = r.rogue_level ? hero.cur_level : level_id{};
        cell(29, 8).typ = DOOR;
        cell(29, 8).feature = r.door;
        // Corridor on the far side gives the doorway squares to the west, so the rule is tried in
        // both directions while the straight steps stay open.
        fill(28, 7, 28, 9, CORR);
        monst& m = *add_monster("ジャッカル", 29, 8);
        const auto list = moves(m, 0);
        EXPECT_EQ(find(list, 30, 7).has_value(), r.diagonal);
        EXPECT_EQ(find(list, 28, 9).has_value(), r.diagonal);
        EXPECT_TRUE(find(list, 30, 8));
        EXPECT_TRUE(find(list, 28, 8));
        // Takes the old monster off the grid only, so that the next row can place one on the same
        // square.
        level.monster_grid[29][8] = nullptr;
    }
}

TEST_F(MoveChoices, ClosedAndLockedDoorsNeedTheirPermissions)
{
    struct row {
        std::uint8_t door;
        std::uint32_t flags;
        bool offered;
    };
    // Opening alone does not pass a locked door: it takes opening and unlocking together, or
    // breaking by itself.
    const row rows[] = {
        {door_closed, 0, false},
        {door_closed, open_doors, true},
        {door_locked, open_doors, false},
        {door_locked, open_doors | unlock_doors, true},
        {door_locked, break_doors, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.flags);
        cell(30, 4).typ = DOOR;
        cell(30, 4).feature = r.door;
        // Directly below the door, so the step is straight and the rule on diagonals cannot decide
        // the result.
        monst& m = *add_monster("ジャッカル", 30, 5);
        EXPECT_EQ(find(moves(m, r.flags), 30, 4).has_value(), r.offered);
        level.monster_grid[30][5] = nullptr;
    }
}

TEST_F(MoveChoices, TheHerosSquareIsOfferedOnlyWhenAllowedOrInConfusion)
{
    monst& m = *add_monster("ジャッカル", 41, 10);
    m.status2 |= ms2_peaceful;
    EXPECT_FALSE(find(moves(m, 0), 40, 10));

    std::optional<offered> attack;
    // The permission comes from the caller's flag: the monster is still peaceful, yet the square
    // is offered.
    auto allowed = moves(m, allow_hero);
    attack = find(allowed, 40, 10);
    ASSERT_TRUE(attack);
    EXPECT_TRUE(attack->info & allow_hero);

    // Confusion offers the hero's square with no flag passed, and marks it allow_hero so that the
    // step can be told from an ordinary move.
    m.status2 |= ms2_confused;
    auto confused = moves(m, 0);
    attack = find(confused, 40, 10);
    ASSERT_TRUE(attack);
    EXPECT_TRUE(attack->info & allow_hero);
    // Looking at the hero's true square corrects the monster's belief.
    EXPECT_EQ(m.believed_x, 40);
    EXPECT_EQ(m.believed_y, 10);
}

TEST_F(MoveChoices, AScaryFloorKeepsASeeingMonsterOffButOnlyMarksItForABlindOne)
{
    add_object(36, 8, KIND_SCARE_MONSTER);
    monst& m = *add_monster("ジャッカル", 35, 8);
    EXPECT_FALSE(find(moves(m, 0), 36, 8));
    // With the permission the square comes back, but marked, so the caller can still tell it from
    // plain floor.
    const auto allowed = find(moves(m, allow_scary), 36, 8);
    ASSERT_TRUE(allowed);
    EXPECT_TRUE(allowed->info & allow_scary);

    // The scare works by sight: the blind monster is offered the square without asking, though the
    // mark remains.
    m.status1 &= ~ms1_can_see;
    const auto blind = moves(m, 0);
    const auto marked = find(blind, 36, 8);
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->info & allow_scary);
}

TEST_F(MoveChoices, ASeaMonsterKeepsToTheWaterUntilItIsStranded)
{
    // The pool covers the eel's own square and all eight around it. Turning 36, 9 back to floor
    // must then remove just that square from the offer.
    fill(34, 7, 36, 9, POOL, true);
    monst& swimmer = *add_monster("巨大ウナギ", 35, 8);
    EXPECT_EQ(moves(swimmer, 0).size(), 8u);
    cell(36, 9).typ = ROOM;
    EXPECT_FALSE(find(moves(swimmer, 0), 36, 9));

    // With no water beside it, the eel is offered dry floor, all eight squares, or it could not
    // move at all.
    monst& stranded = *add_monster("巨大ウナギ", 45, 8);
    EXPECT_EQ(moves(stranded, 0).size(), 8u);
}

TEST_F(MoveChoices, OtherMonstersAreAttackedDisplacedOrAvoided)
{
    monst& worm = *add_monster("紫ワーム", 35, 8);
    add_monster("シュリーカー", 36, 8);
    monst& pet = *add_monster("ジャッカル", 34, 8);
    pet.tameness = 10;
    // No flags are passed, yet the worm may attack the shrieker, so this permission comes from the
    // pair of species. The tame jackal gets no such exception.
    const auto list = moves(worm, 0);
    const auto prey = find(list, 36, 8);
    ASSERT_TRUE(prey);
    EXPECT_EQ(prey->info & (allow_monsters | allow_tame), allow_monsters);
    EXPECT_FALSE(find(list, 34, 8));

    // A tame monster needs both permissions; allow_monsters alone, tried below, does not offer its
    // square.
    const auto tame = find(moves(worm, allow_monsters | allow_tame), 34, 8);
    ASSERT_TRUE(tame);
    EXPECT_EQ(tame->info & (allow_monsters | allow_tame), allow_monsters | allow_tame);
    EXPECT_FALSE(find(moves(worm, allow_monsters), 34, 8));

    // Displacing is a separate way in: the mark is allow_displace alone, so the step is a swap and
    // not an attack.
    const auto swap = find(moves(worm, allow_displace), 34, 8);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->info, allow_displace);
}

TEST_F(MoveChoices, TrapsAreAvoidedWhenKnownIgnoredWhenHarmlessAndBrokenKindsReported)
{
    add_trap(36, 7, TRAP_ARROW);
    add_trap(36, 8, TRAP_STATUE);
    // Type 0 is no valid trap; it must be reported in a message and its square left out.
    add_trap(36, 9, 0);
    monst& m = *add_monster("ジャッカル", 35, 8);
    // A trap type uses the bit one below its number, so type 1 would be bit 0.
    m.traps_seen = 1u << (TRAP_ARROW - 1);

    clear_calls();
    auto list = moves(m, 0);
    EXPECT_FALSE(find(list, 36, 7));
    const auto harmless = find(list, 36, 8);
    ASSERT_TRUE(harmless);
    // A harmless trap leaves no mark, while the arrow trap below is marked even when the monster
    // does not know it.
    EXPECT_EQ(harmless->info, 0u);
    EXPECT_FALSE(find(list, 36, 9));
    // Joined into one string, so the search does not depend on which line carries the report.
    std::string shown;
    for (const std::string& line : messages())
        shown += line;
    EXPECT_NE(shown.find("A monster looked at a very strange trap of type 0."), std::string::npos)
        << shown;

    const auto risked = find(moves(m, allow_traps), 36, 7);
    ASSERT_TRUE(risked);
    EXPECT_EQ(risked->info, allow_traps);
    // An unknown trap is stepped on unknowingly, but still marked.
    m.traps_seen = 0;
    const auto unknown = find(moves(m, 0), 36, 7);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->info, allow_traps);
}

TEST_F(MoveChoices, BouldersAndGarlicNeedTheirPermissions)
{
    add_object(36, 7, KIND_BOULDER);
    add_object(36, 9, 259);
    monst& m = *add_monster("ジャッカル", 35, 8);
    auto plain = moves(m, 0);
    EXPECT_FALSE(find(plain, 36, 7));
    ASSERT_TRUE(find(plain, 36, 9));
    EXPECT_EQ(find(plain, 36, 9)->info, no_garlic);
    // The two flags work in opposite ways. allow_boulder adds the boulder's square, while
    // no_garlic, which only marked the garlic's square above, removes it when passed in.
    auto careful = moves(m, allow_boulder | no_garlic);
    ASSERT_TRUE(find(careful, 36, 7));
    EXPECT_EQ(find(careful, 36, 7)->info, allow_boulder);
    EXPECT_FALSE(find(careful, 36, 9));
}

TEST_F(MoveChoices, RockIsPassedOnlyByPhasingThroughWhatAllowsIt)
{
    // Column 30 is the room's first, so 29, 8 lies outside the floor and needs pass_walls.
    monst& m = *add_monster("ジャッカル", 30, 8);
    EXPECT_FALSE(find(moves(m, 0), 29, 8));
    EXPECT_TRUE(find(moves(m, pass_walls), 29, 8));
    // The mark on the square outranks the permission: the same flag no longer helps.
    cell(29, 8).feature = wall_nonpassable;
    EXPECT_FALSE(find(moves(m, pass_walls), 29, 8));
}

TEST_F(MoveChoices, IronBarsNeedTheirPermissionAndUndiggableOnesStopAMetalEater)
{
    struct row {
        const char* species;
        bool undiggable;
        std::uint32_t flags;
        bool offered;
    };
    // The third and fifth rows differ only in species: undiggable bars still let the jackal
    // through but stop the rust monster, even with pass_bars.
    const row rows[] = {
        {"ジャッカル", false, 0, false},
        {"ジャッカル", false, pass_bars, true},
        {"ジャッカル", true, pass_bars, true},
        {"錆の怪物", false, pass_bars, true},
        {"錆の怪物", true, pass_bars, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.species) + (r.undiggable ? " undiggable" : "") + " "
                     + std::to_string(r.flags));
        cell(36, 8).typ = IRONBARS;
        // Written for every row, since the cell keeps the feature the previous row gave it.
        cell(36, 8).feature = r.undiggable ? wall_nondiggable : 0;
        monst& m = *add_monster(r.species, 35, 8);
        EXPECT_EQ(find(moves(m, r.flags), 36, 8).has_value(), r.offered);
        level.monster_grid[35][8] = nullptr;
    }
}

TEST_F(MoveChoices, DisplacingAsksSizeKindAndState)
{
    // The table has no displacing kind of its own to rely on here, so the
    // flag is lent to a row for the test.
    const int index = species_by_name("ジャッカル");
    // A failed lookup would index outside the table below, so the test stops here.
    ASSERT_GE(index, 0);
    monst& m = *add_monster("ジャッカル", 35, 8);
    monst& small = *add_monster("ジャッカル", 36, 8);
    monst& big = *add_monster("紫ワーム", 35, 9);
    EXPECT_EQ(mon_can_displace(&m, &small), 0u);
    // Both jackals share this row, so the lent flag makes displacers of both, and one displacer
    // cannot move another.
    species_table[index].sp_flags3 |= m3_displaces;
    EXPECT_EQ(mon_can_displace(&m, &small), 0u);     // both displace
    // Pointing small at another row takes the trait from it alone; m keeps the lent flag and may
    // now displace it.
    small.data = &species_table[species_by_name("ドブネズミ")];
    EXPECT_EQ(mon_can_displace(&m, &small), allow_displace);
    EXPECT_EQ(mon_can_displace(&m, &big), 0u);       // too big
    // The same pair was allowed just above, so the trap alone makes the difference.
    small.status2 |= ms2_trapped;
    EXPECT_EQ(mon_can_displace(&m, &small), 0u);
    // Takes back the lent flag, since the table is global and outlives this test.
    species_table_init();
}

} // namespace
