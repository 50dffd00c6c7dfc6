// The dungeon description and the layout init_dungeons draws from it:
// entry levels, depths, branch order, the fatal texts of a bad member, the
// shipped member over many seeds, and a mutation fuzz of the reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/options/data_library.h"
#include "core/options/flags.h"
#include "tests/support/data_archive.h"
#include "tests/support/dungeon_member.h"
#include "tests/support/isolated_run.h"
#include "tests/support/reporting_fixture.h"

namespace {

// A regular expression matching text literally.
std::string literally(const std::string& text)
{
    // The death tests take a regular expression, while the fatal texts hold full stops and may
    // hold other special characters. Each such character is replaced by a backslash and itself, so
    // that it matches only itself. The pattern is built once and kept.
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

std::string shipped_member()
{
    return shipped_dungeon_member();
}

// Each test starts with no named levels, debug mode off and a fixed random stream, so a layout is
// repeatable until a test seeds the stream itself.
class DungeonLayout : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        // The death tests compare what the child writes to standard error, so the fatal texts have
        // to be echoed there.
        recording_port.echo_raw_to_stderr = true;
        game_flags.debug_mode = false;
        named_levels = {};
        seed_rng_stream_with(4242, rn2);
    }
    void TearDown() override
    {
        // Several tests have already freed their last layout when this runs, so
        // free_dungeon_layout has to bear a call with nothing laid out.
        free_dungeon_layout();
        dungeon_count = 0;
        named_levels = {};
        game_flags.debug_mode = false;
        ReportingFixture::TearDown();
    }
    // Lays the dungeon out from a member of those bytes.
    void lay_out(const std::string& member)
    {
        // The folder lives only as long as this call, so init_dungeons has to be finished with the
        // member when it returns. If the folder is not ready, the assertion leaves lay_out but not
        // the calling test.
        data_folder data(std::vector<archive_member>{{"dungeon", member}});
        ASSERT_TRUE(data.ready());
        init_dungeons();
    }
    int dnum(const char* name) { return dungeon_number_by_name(name); }
};

// The minimal game with one more dungeon "child" entered from the root.
std::vector<member_dungeon> with_child(int levels, int entry, member_branch way)
{
    std::vector<member_dungeon> all = minimal_game();
    // The name is filled in here, on the function's own copy, which is why callers pass a branch
    // with an empty name. The branch and the dungeon must agree on it, since it links one to the
    // other.
    way.name = "child";
    all[0].branches.push_back(way);
    member_dungeon child = dungeon_named("child", levels, 'C');
    child.entry = entry;
    all.push_back(child);
    return all;
}

TEST_F(DungeonLayout, EntryLevelsCountFromTheBottomAndAreCutToTheLevelCount)
{
    // With 5 levels, -1 is the last one, 5. Entry -7 would come to 5 - 7 + 1 = -1 and is raised to
    // 1, as 0 is; 9 is lowered to 5, and 2 stands as it is.
    const struct {
        int entry, expected;
    } cases[] = {{-1, 5}, {9, 5}, {0, 1}, {2, 2}, {-7, 1}};
    for (const auto& c : cases) {
        lay_out(dungeon_member(with_child(5, c.entry, branch_to("", 3))));
        EXPECT_EQ(dungeons[dnum("child")].entry_level, c.expected) << "entry " << c.entry;
        // The next case lays out anew, so the dungeons and branches of this one have to be gone
        // first.
        free_dungeon_layout();
    }
}

TEST_F(DungeonLayout, DepthOfAChildFollowsTheWayIntoIt)
{
    // Entered on its level 1 from root level 3: one deeper by stairs going
    // down, level with it through a portal, one higher by stairs going up.
    const struct {
        int type, up, depth_start;
    } cases[] = {{0, 0, 4}, {3, 0, 3}, {0, 1, 2}};
    for (const auto& c : cases) {
        member_branch way = branch_to("", 3);
        way.type = c.type;
        way.up = c.up;
        lay_out(dungeon_member(with_child(4, 1, way)));
        const dungeon& child = dungeons[dnum("child")];
        EXPECT_EQ(child.depth_start, c.depth_start) << "type " << c.type << " up " << c.up;
        const branch* b = dgn_entrance("child");
        // The first end is on the parent, here dungeon 0 at level 3, and the second on the child.
        // That orientation is the same for stairs up, stairs down and portals.
        EXPECT_EQ(b->end1.dnum, 0);
        EXPECT_EQ(b->end1.dlevel, 3);
        EXPECT_EQ(b->end2.dlevel, 1);
        free_dungeon_layout();
    }
}

TEST_F(DungeonLayout, ALongDungeonIsCutTo32LevelsAfterItsEntryAndDepth)
{
    lay_out(dungeon_member(with_child(40, 1, branch_to("", 3))));
    const dungeon& child = dungeons[dnum("child")];
    EXPECT_EQ(child.num_dunlevs, 32);
    EXPECT_EQ(child.depth_start, 4);
    // The 40 levels asked for count as 32. The other 14 belong to the minimal game's own dungeons,
    // so the ledger numbers have no gap for the levels cut off.
    EXPECT_EQ(max_ledger_number(), 10 + 4 + 32);
}

TEST_F(DungeonLayout, ANewerBranchGoesBeforeAnOlderOfTheSameKey)
{
    // The list is sorted by the level of the first end: older and newer share level 3, and later
    // sits on level 4. Later is inserted first, so the final order cannot come from the order of
    // the calls alone.
    branch older{nullptr, 1, 0, {0, 3}, {1, 1}, false};
    branch newer{nullptr, 2, 0, {0, 3}, {1, 1}, false};
    branch later{nullptr, 3, 0, {0, 4}, {1, 1}, false};
    insert_branch(&later, false);
    insert_branch(&older, false);
    insert_branch(&newer, false);
    EXPECT_EQ(branch_list, &newer);
    EXPECT_EQ(newer.next, &older);
    EXPECT_EQ(older.next, &later);
    // Moved to its place again after a change of its ends.
    newer.end1.dlevel = 5;
    // True tells insert_branch that the branch is already in the list and has to be taken out
    // before it is placed. At level 5 it now belongs behind later, which is at 4.
    insert_branch(&newer, true);
    EXPECT_EQ(later.next, &newer);
    // The three branches are local variables. The list must let go of them before the test
    // returns, or the clean-up would find them in it.
    branch_list = nullptr;
}

TEST_F(DungeonLayout, SpecialLevelsTakeDistinctLevelsAndChainsFollowTheirLevel)
{
    std::vector<member_dungeon> all = minimal_game();
    // First and second may each fall on levels 2 to 4, from base 2 and a range of 3. Next is
    // chained to entry 0, so it lies one level below first, and never has a chance of 0.
    all[0].levels = {{"first", 2, 3, 100, 0, -1, 0, 'F'}, {"second", 2, 3, 100, 0, -1, 0, 'S'},
                     {"next", 1, 0, 100, 0, 0, 0, 'N'}, {"never", 1, 0, 0, 0, -1, 0, 'X'}};
    for (int seed = 0; seed < 50; ++seed) {
        seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
        lay_out(dungeon_member(all));
        // The capitals are deliberate: the lookup has to find the level entered as "first"
        // whatever the case of the letters.
        const special_level* first = find_special_level_by_name("FIRST");
        const special_level* second = find_special_level_by_name("second");
        ASSERT_TRUE(first && second);
        EXPECT_NE(first->level.dlevel, second->level.dlevel);
        EXPECT_GE(first->level.dlevel, 2);
        EXPECT_LE(first->level.dlevel, 4);
        EXPECT_EQ(find_special_level_by_name("next")->level.dlevel, first->level.dlevel + 1);
        EXPECT_EQ(find_special_level_by_name("never"), nullptr);
        // The chain holds the root's levels in ascending order.
        int previous = 0;
        for (const special_level* s = special_level_chain; s; s = s->next) {
            // Strictly greater means that no two levels in the chain share a place, next included.
            // With first on 2, next takes 3, and only 4 is left for second.
            EXPECT_GT(s->level.dlevel, previous);
            previous = s->level.dlevel;
        }
        free_dungeon_layout();
    }
}

// Each bad member ends the program with its own text.
TEST_F(DungeonLayout, ABadMemberIsFatalWithItsText)
{
    std::vector<member_dungeon> sixteen = minimal_game();
    while (sixteen.size() < 16)
        sixteen.push_back(dungeon_named("extra" + std::to_string(sixteen.size()), 1));
    // The first entry has a chance of 0 and is left out; the second is chained to it and so has
    // nothing to count from.
    std::vector<member_dungeon> chained = minimal_game();
    chained[0].levels = {{"gone", 2, 0, 0, 0, -1, 0, 'G'}, {"after", 1, 0, 100, 0, 0, 0, 'A'}};
    std::vector<member_dungeon> escaping = minimal_game();
    escaping[0].levels = {{"../x", 2, 0, 100, 0, -1, 0, 'X'}};
    // Four dungeons of 24 levels add 96 to a minimal game built with 32, which gives 128. None of
    // them is over the limit of 32 for a single dungeon, so it is the total that is refused.
    std::vector<member_dungeon> wide = minimal_game(32);
    for (int i = 0; i < 4; ++i)
        wide.push_back(dungeon_named("wide" + std::to_string(i), 24, static_cast<char>('a' + i)));
    for (int i = 0; i < 4; ++i)
        wide[0].branches.push_back(branch_to("wide" + std::to_string(i), 6 + i));
    std::string old_version = dungeon_member(minimal_game());
    // Changing the first byte spoils the version at the head of the member while the rest stays
    // well formed.
    old_version[0] ^= 0x7F;
    // The truncated case keeps 124 bytes of this. The 40 byte record it breaks into starts at byte
    // 100, so 24 bytes of that record are left, the number the message reports.
    const std::string whole = dungeon_member(minimal_game());

    const struct {
        const char* what;
        std::string member;
        std::string text;
    } cases[] = {
        // Cut 24 bytes into the root's first branch record.
        {"truncated", whole.substr(0, 124), "Premature EOF on dungeon description file!\r\nExpected 40 bytes - got 24."},
        {"16 dungeons", dungeon_member(sixteen), "init_dungeons: too many dungeons"},
        {"old version", old_version, "Dungeon description not valid."},
        {"chain to a left-out level", dungeon_member(chained), "level_range: empty chain level!"},
        {"a name leaving the folder", dungeon_member(escaping), "init_dungeons: bad level or prototype name"},
        {"128 levels", dungeon_member(wide), "init_dungeons: too many levels"},
        {"no quest", dungeon_member({dungeon_named("root", 3)}), "Couldn't resolve dungeon number for name"},
    };
    for (const auto& c : cases) {
        // Each member is laid out in a child process, so the fatal exit ends the child and the
        // loop goes on with the next case. The status has to be the failure code as well.
        EXPECT_EXIT(lay_out(c.member), testing::ExitedWithCode(EXIT_FAILURE), literally(c.text)) << c.what;
    }
}

TEST_F(DungeonLayout, AMissingMemberNamesTheDataLibrary)
{
    const std::string expected = "Cannot open dungeon description - \"dungeon\" from \n\"";
    // The folder's path stands between the fixed text and the library's name and differs from run
    // to run. The tail is therefore left as a pattern, and only the fixed part goes through
    // literally.
    EXPECT_EXIT(
        {
            data_folder data(std::vector<archive_member>{{"other", "x"}});
            init_dungeons();
        },
        testing::ExitedWithCode(EXIT_FAILURE), literally(expected) + ".*dvdat366\" file!");
}

// The member the build ships, over many seeds, with and without debug
// mode: the facts the rest of the game relies on.
TEST_F(DungeonLayout, TheShippedMemberHoldsWhatTheGameLooksFor)
{
    const std::string member = shipped_member();
    ASSERT_FALSE(member.empty()) << "the build's data/dungeon";
    // Declared outside the loops, so that one archive serves every seed in both modes.
    data_folder data(std::vector<archive_member>{{"dungeon", member}});
    ASSERT_TRUE(data.ready());
    for (int debug = 0; debug < 2; ++debug) {
        for (int seed = 0; seed < 200; ++seed) {
            game_flags.debug_mode = debug != 0;
            seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
            init_dungeons();
            SCOPED_TRACE("seed " + std::to_string(seed) + (debug ? " debug" : ""));

            ASSERT_EQ(std::strlen(castle_tune), 5u);
            for (int i = 0; i < 5; ++i)
                EXPECT_TRUE(castle_tune[i] >= 'A' && castle_tune[i] <= 'G');

            const level_id* planes[] = {&named_levels.earth, &named_levels.air, &named_levels.fire,
                                        &named_levels.water, &named_levels.astral};
            // The planes are listed in order of height, so the depths run from -1 for earth to -5
            // for astral.
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(level_depth(*planes[i]), -1 - i);

            int hellish = 0;
            for (int i = 0; i < dungeon_count; ++i)
                hellish += (dungeons[i].flags & dflag_hellish) ? 1 : 0;
            EXPECT_EQ(hellish, 1);
            EXPECT_EQ(named_levels.valley.dlevel, 1);
            EXPECT_TRUE(in_hellish_dungeon(named_levels.valley));
            EXPECT_TRUE(is_bottom_level(named_levels.sanctum));
            // The level directly above the sanctum must hold no special level of its own.
            EXPECT_EQ(find_special_level({named_levels.sanctum.dnum,
                                          static_cast<std::int8_t>(named_levels.sanctum.dlevel - 1)}),
                      nullptr);

            // The fortress: a floating portal branch ending on knox.
            const branch* knox = nullptr;
            for (const branch* b = branch_list; b; b = b->next)
                if (same_level(b->end2, named_levels.knox))
                    knox = b;
            ASSERT_NE(knox, nullptr);
            EXPECT_EQ(knox->type, branch_portal);
            // A first end in dungeon number dungeon_count, one past the last real dungeon, marks
            // the branch as not yet tied to any place.
            EXPECT_EQ(knox->end1.dnum, dungeon_count);

            // Room for the fortress portal: a level deeper than 10 above
            // medusa, in the oracle's dungeon.
            EXPECT_EQ(named_levels.medusa.dnum, named_levels.oracle.dnum);
            // With medusa on 12 or deeper, level 11 is still above it, so at least one level
            // deeper than 10 is there to take the portal.
            EXPECT_GT(named_levels.medusa.dlevel, 11);

            // The way out: up branch stairs on the root's first level.
            const branch* out = branch_at_level({0, 1});
            ASSERT_NE(out, nullptr);
            EXPECT_TRUE(same_level(out->end1, {0, 1}));
            EXPECT_TRUE(out->end1_up);
            EXPECT_LE(max_ledger_number(), 127);

            // Ledger numbers run from 1 through every dungeon without gaps.
            for (int ledger = 1; ledger <= max_ledger_number(); ++ledger) {
                // Takes each number apart into dungeon and level and puts it together again; a gap
                // or an overlap between two dungeons would come back as a different number.
                const level_id id = {ledger_to_dnum(ledger), ledger_to_dunlev(ledger)};
                EXPECT_EQ(ledger_number(id), ledger);
            }

            // The dungeon count and the full set of named levels are demanded only with debug mode
            // on. The slots are cleared after each layout, so a value other than zero comes from
            // the present one.
            if (debug) {
                EXPECT_EQ(dungeon_count, 8);
                const level_id* slots[] = {&named_levels.oracle, &named_levels.bigrm, &named_levels.rogue,
                                           &named_levels.medusa, &named_levels.castle, &named_levels.valley,
                                           &named_levels.wizard1, &named_levels.wizard2, &named_levels.wizard3,
                                           &named_levels.juiblex, &named_levels.orcus, &named_levels.baalz,
                                           &named_levels.asmodeus, &named_levels.fakewiz1, &named_levels.sanctum,
                                           &named_levels.earth, &named_levels.water, &named_levels.fire,
                                           &named_levels.air, &named_levels.astral, &named_levels.quest_start,
                                           &named_levels.quest_locate, &named_levels.quest_goal,
                                           &named_levels.knox, &named_levels.minend, &named_levels.soko1};
                for (const level_id* slot : slots)
                    EXPECT_NE(slot->dlevel, 0);
            }
            free_dungeon_layout();
            named_levels = {};
        }
    }
}

// Damaged copies of the shipped member: every one ends in a layout or in a
// fatal text, never in a sanitizer's report or a signal.
TEST_F(DungeonLayout, DamagedMembersEndInALayoutOrARefusal)
{
    const std::string member = shipped_member();
    ASSERT_FALSE(member.empty());
    std::uint32_t state = 20240601;
    auto next = [&state]() {
        // A small generator with a fixed start keeps the damage the same in each run, so a failing
        // case number can be repeated. Unsigned arithmetic wraps by rule, and the low eight bits
        // are dropped because they repeat after short cycles.
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    const std::string errors = scratch.file("child-errors");
    for (int n = 0; n < 150; ++n) {
        std::string damaged = member;
        const int changes = 1 + static_cast<int>(next() % 4);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at = 20 + next() % (damaged.size() - 20);
            switch (next() % 3) {
            case 0: damaged[at] = static_cast<char>(next()); break;
            case 1: damaged[at] = static_cast<char>(damaged[at] ^ (1 << (next() % 8))); break;
            default: damaged.resize(at); break;
            }
        }
        // A fatal text ends the process, so each case runs in a child, and what the child writes
        // to standard error is examined afterwards. The layout is seeded with the case number,
        // which makes the case repeatable on its own.
        const isolated_result r = run_isolated(errors, [&] {
            data_folder data(std::vector<archive_member>{{"dungeon", damaged}});
            seed_rng_stream_with(static_cast<std::uint32_t>(n), rn2);
            init_dungeons();
            free_dungeon_layout();
        });
        // Any exit status will do, since a refusal is as good as a layout here; only an end by
        // other means, such as a signal, fails.
        EXPECT_TRUE(r.exited) << "case " << n;
        EXPECT_FALSE(sanitizer_report(r.errors)) << "case " << n << ": " << r.errors;
    }
}

} // namespace
