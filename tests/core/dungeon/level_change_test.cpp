// The level change: down and back up through the level files, the landing
// spot, the fall down the stairs, the branch noted on the level above, the
// familiar feeling on a forgotten level, a level file gone missing, and a
// monster waiting on the arrival square.
#include "core/dungeon/level_change.h"

#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/dungeon/level_overview.h"
#include "core/end_game/end_game.h"
#include "core/end_game/level_file.h"
#include "core/frame/message.h"
#include "core/frame/turn_loop.h"
#include "core/hero/capacity.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timer_queue.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/object_lists.h"
#include "core/options/file_names.h"
#include "core/options/level_files.h"
#include "platform/host_files.h"
#include "sys/windows/game_in_progress.h"
#include "tests/support/game_folder.h"
#include "tests/support/isolated_run.h"
#include "tests/support/first_level_fixture.h"

namespace {

// What a level holds that must come back from its file: every square's
// terrain and remembered glyph, and where each monster and floor object is.
struct level_contents {
    std::vector<std::pair<int, int>> cells;
    std::vector<std::tuple<std::uint32_t, int, int>> monsters, objects;
    bool operator==(const level_contents&) const = default;
};

level_contents contents()
{
    level_contents c;
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y)
            c.cells.emplace_back(level.levl[x][y].typ, level.levl[x][y].glyph);
    for (monst* m = level.fmon; m; m = m->nmon)
        c.monsters.emplace_back(m->mon_id, m->x, m->y);
    for (obj* o = level.fobj; o; o = o->nobj)
        c.objects.emplace_back(o->o_id, o->x, o->y);
    return c;
}

class LevelChange : public first_level_fixture {
protected:
    void TearDown() override
    {
        drop_inventory();
        first_level_fixture::TearDown();
    }

    // The stairs commands' part: the direction, then the change.
    static void take_stairs(int dz)
    {
        hero.dz = static_cast<std::int8_t>(dz);
        const level_id next = {hero.cur_level.dnum, static_cast<std::int8_t>(hero.cur_level.dlevel + dz)};
        goto_level(&next, true, false, false);
    }
    // An inventory of one object a little heavier than the hero can carry
    // unburdened.
    void burden_hero()
    {
        obj* load = mksobj(KIND_BOULDER, false, false);
        load->owt = static_cast<std::uint32_t>(carry_capacity() + 1);
        load->nobj = nullptr;
        invent = load;
    }
    // Lets go of what the hero carries, picked up where he arrived or given.
    static void drop_inventory()
    {
        save_object_chain(-1, invent, level_save_free);
        invent = nullptr;
    }
};

TEST_F(LevelChange, DownAndBackUpBringsTheLevelBackFromItsFile)
{
    // A remembered square far from where the hero looks; and what he sees
    // now as he remembers it once he stops seeing it, as he does on leaving.
    level.levl[78][20].glyph = cmap_to_glyph(1);
    recalc_vision(2);
    const level_contents first = contents();
    recalc_vision(0);
    const std::int8_t first_ledger = ledger_number(hero.cur_level);

    take_stairs(1);
    ASSERT_EQ(hero.cur_level.dlevel, 2);
    EXPECT_EQ(hero.prev_level.dlevel, 2);
    EXPECT_EQ(hero.sched_level.dlevel, 2);
    EXPECT_TRUE(level_info[first_ledger] & level_file_exists);
    EXPECT_TRUE(level_info[first_ledger] & ledger_visited);
    EXPECT_EQ(hero.x, upstair.x);
    EXPECT_EQ(hero.y, upstair.y);
    EXPECT_GE(dungeons[0].dunlev_ureached, 2);
    EXPECT_EQ(lines_containing("階段を降りた．"), 1);
    const level_contents second = contents();
    EXPECT_NE(second.cells, first.cells);

    take_stairs(-1);
    ASSERT_EQ(hero.cur_level.dlevel, 1);
    EXPECT_EQ(hero.x, dnstair.x);
    EXPECT_EQ(hero.y, dnstair.y);
    EXPECT_EQ(lines_containing("階段を上った．"), 1);
    // What the hero remembered is remembered again; around the down stairs
    // he now sees more.
    const level_contents back = contents();
    ASSERT_EQ(back.cells.size(), first.cells.size());
    int remembered = 0;
    for (std::size_t i = 0; i < back.cells.size(); ++i) {
        EXPECT_EQ(back.cells[i].first, first.cells[i].first) << i;
        if (first.cells[i].second != glyph_cmap_first) {
            ++remembered;
            EXPECT_EQ(back.cells[i].second, first.cells[i].second) << i;
        }
    }
    EXPECT_GT(remembered, 10);
    EXPECT_EQ(back.monsters, first.monsters);
    EXPECT_EQ(back.objects, first.objects);

    // The second level came from its file too, not built again.
    take_stairs(1);
    EXPECT_EQ(contents(), second);
}

TEST_F(LevelChange, DestinationPastTheBottomLandsOnTheLastLevel)
{
    const int last = dungeon_level_count(hero.cur_level);
    // A level teleport asked for far below the dungeon's end.
    const level_id far = {0, static_cast<std::int8_t>(last + 20)};
    goto_level(&far, false, false, false);
    EXPECT_EQ(hero.cur_level.dnum, 0);
    EXPECT_EQ(hero.cur_level.dlevel, last);
}

TEST_F(LevelChange, TheSameLevelOrARefusedMoveChangesNothing)
{
    const level_contents before = contents();
    goto_level(&hero.cur_level, true, false, false);
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(level_info[ledger_number(hero.cur_level)] & level_file_exists);

    // Into the endgame without the Amulet: nothing, not a word.
    const level_id plane = named_levels.earth;
    ASSERT_NE(plane.dlevel, 0);
    recording_port.calls.clear();
    goto_level(&plane, false, false, true);
    EXPECT_EQ(hero.cur_level.dlevel, 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(contents(), before);
}

TEST_F(LevelChange, FallingDownTheStairsCostsOneToThreeHitPoints)
{
    struct fall_case {
        const char* what;
        bool burdened;
        int dz;             // 0: the hero did not really go down
        int least, most;    // hit points lost
        int falls;          // "あなたは階段を転げ落ちた．" shown
    };
    const fall_case cases[] = {
        {"burdened", true, 1, 1, 3, 1},
        {"unburdened", false, 1, 0, 0, 0},
        {"no downward move", true, 0, 0, 0, 0},
    };
    for (const fall_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.burdened) {
            burden_hero();
            ASSERT_EQ(current_encumbrance(), BURDENED);
        }
        const int hp = hero.hp;
        recording_port.calls.clear();
        hero.dz = static_cast<std::int8_t>(c.dz);
        const level_id next = {0, static_cast<std::int8_t>(hero.cur_level.dlevel + 1)};
        goto_level(&next, true, false, false);
        EXPECT_GE(hp - hero.hp, c.least);
        EXPECT_LE(hp - hero.hp, c.most);
        EXPECT_EQ(lines_containing("あなたは階段を転げ落ちた．"), c.falls);
        drop_inventory();
        hero.hp = 20;
    }
}

TEST_F(LevelChange, GoingDownABranchRecordsItOnTheLevelAbove)
{
    // Down the main dungeon until a level holds branch stairs going down.
    while (!branch_stairs.x || branch_stairs.up) {
        ASSERT_LT(hero.cur_level.dlevel, 6);
        take_stairs(1);
    }
    const level_id upper = hero.cur_level;
    const level_id child = branch_stairs.destination;
    u_on_newpos(branch_stairs.x, branch_stairs.y);
    hero.dz = 1;
    go_down_one_level(true);

    ASSERT_TRUE(same_level(hero.cur_level, child));
    EXPECT_EQ(hero.x, branch_stairs.x);
    EXPECT_EQ(hero.y, branch_stairs.y);
    const level_overview* above = find_level_overview(upper);
    ASSERT_NE(above, nullptr);
    ASSERT_NE(above->branch_taken, nullptr);
    EXPECT_TRUE(same_level(above->branch_taken->end2, child));
    // Coming back up records nothing on the child's level.
    hero.dz = -1;
    go_up_one_level(true);
    ASSERT_TRUE(same_level(hero.cur_level, upper));
    EXPECT_EQ(find_level_overview(child)->branch_taken, nullptr);
}

TEST_F(LevelChange, AForgottenLevelIsForgottenAgainAndMayFeelFamiliar)
{
    const std::set<std::string> familiar = {
        "既視感におそわれた．", "前にここに来たことがあるような気がした．", "この場所は懐かしい．．．"};
    const std::int8_t first_ledger = ledger_number(hero.cur_level);
    const int x = hero.x, y = hero.y;
    // Known traps: a hole and a dart trap.
    const struct room& r = rooms[0];
    const int tx = r.lx, ty = r.ly;
    trap* hole = make_trap_at(tx, ty, TRAP_HOLE);
    trap* darts = make_trap_at(tx + 1, ty, TRAP_DART);
    ASSERT_TRUE(hole && darts);
    hole->seen = darts->seen = 1;
    level.levl[78][20].glyph = cmap_to_glyph(1);

    std::set<std::string> heard;
    for (int round = 0; round < 8; ++round) {
        take_stairs(1);
        level_info[first_ledger] |= ledger_forgotten;
        recording_port.calls.clear();
        take_stairs(-1);
        ASSERT_EQ(hero.cur_level.dlevel, 1);
        EXPECT_FALSE(level_info[first_ledger] & ledger_forgotten);
        std::string said;
        for (const std::string& line : messages())
            if (familiar.count(line))
                said = line;
            else
                EXPECT_EQ(line, "階段を上った．");
        heard.insert(said);
        EXPECT_EQ(level.levl[78][20].glyph, glyph_cmap_first);
        EXPECT_EQ(last_seen_terrain[x][y], STONE);
    }
    // Most rounds feel familiar, one in four says nothing.
    EXPECT_GE(heard.size(), 2u);
    EXPECT_TRUE(trap_at(tx, ty)->seen);
    EXPECT_FALSE(trap_at(tx + 1, ty)->seen);
    // The trap the hero stands on stays known.
    trap_at(tx + 1, ty)->seen = 1;
    u_on_newpos(tx + 1, ty);
    forget_level_traps();
    EXPECT_TRUE(trap_at(tx + 1, ty)->seen);
    u_on_newpos(dnstair.x, dnstair.y);

    // A level not forgotten says nothing of the kind.
    take_stairs(1);
    recording_port.calls.clear();
    take_stairs(-1);
    EXPECT_EQ(messages(), std::vector<std::string>{"階段を上った．"});
}

TEST_F(LevelChange, ALevelFileGoneOrCutShortEndsTheGame)
{
    struct damage_case {
        const char* what;
        bool removed;           // else cut to its first bytes
        const char* last_word;
    };
    const damage_case cases[] = {
        {"cut short", false, "Error reading level file."},
        {"removed", true, "Probably someone removed it."},
    };
    const std::int8_t first_ledger = ledger_number(hero.cur_level);
    take_stairs(1);
    ASSERT_TRUE(level_info[first_ledger] & level_file_exists);
    build_level_name(lock_name, sizeof lock_name, first_ledger);
    const std::string path = fqname(lock_name, LEVELPREFIX, 0);
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.removed)
            ASSERT_TRUE(host_remove(path.c_str()));
        else
            ASSERT_EQ(::truncate(path.c_str(), 3), 0);
        const isolated_result r = run_isolated(folder.file("errors"), [] {
            // Whatever the ending shows reaches the parent through stderr.
            std::atexit([] {
                for (port_call_kind kind : {port_call_kind::putstr, port_call_kind::raw_print})
                    for (const std::string& line : recording_port.texts(kind))
                        std::fprintf(stderr, "%s\n", line.c_str());
            });
            take_stairs(-1);
            std::fprintf(stderr, "went on\n");
        });
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.errors.find("went on"), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(c.last_word), std::string::npos) << r.errors;
    }
}

// A root dungeon of ten levels that is hellish, where the Amulet pulls.
class AmuletPull : public LevelChange {
protected:
    void lay_out() override
    {
        free_dungeon_layout();
        named_levels = {};
        std::vector<member_dungeon> layout = minimal_game();
        layout[0].flags = dflag_hellish;
        data_folder data(std::vector<archive_member>{{"dungeon", dungeon_member(layout)}});
        ASSERT_TRUE(data.ready());
        init_dungeons();
        hero.cur_level = {0, 1};
        clear_level();
    }
};

TEST_F(AmuletPull, GoingUpWithTheAmuletMayGoDeeperOrNowhere)
{
    struct pull_case {
        const char* what;
        int alignment;
        int deepest;    // the deepest level a pull sends him to
    };
    const pull_case cases[] = {
        {"lawful", 1, 6},
        {"chaotic", -1, 4},
    };
    // Level 3 of ten: far enough above the bottom for the pull.
    const level_id third = {0, 3};
    goto_level(&third, false, false, false);
    ASSERT_EQ(hero.cur_level.dlevel, 3);
    hero.carrying = carry_amulet;
    for (const pull_case& c : cases) {
        SCOPED_TRACE(c.what);
        hero.align_type = static_cast<std::int8_t>(c.alignment);
        std::set<int> landed;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            seed_rng_stream_with(seed, rn2);
            recording_port.calls.clear();
            const level_id above = {0, 2};
            goto_level(&above, false, false, false);
            const int where = hero.cur_level.dlevel;
            landed.insert(where);
            EXPECT_EQ(lines_containing("一瞬奇妙な力があなたを包んだ．．．"), where == 2 ? 0 : 1) << seed;
            EXPECT_GE(where, 2);
            EXPECT_LE(where, c.deepest);
            // Back without the Amulet, which would pull again.
            hero.carrying = 0;
            goto_level(&third, false, false, false);
            hero.carrying = carry_amulet;
            ASSERT_EQ(hero.cur_level.dlevel, 3);
        }
        // Most moves go up; some stay, and some go deeper.
        EXPECT_TRUE(landed.count(2));
        EXPECT_TRUE(landed.count(3));
        EXPECT_GT(*landed.rbegin(), 3);
    }
    // Without the Amulet the move is never turned.
    hero.carrying = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        seed_rng_stream_with(seed, rn2);
        const level_id above = {0, 2};
        goto_level(&above, false, false, false);
        EXPECT_EQ(hero.cur_level.dlevel, 2);
        goto_level(&third, false, false, false);
    }
}

TEST_F(LevelChange, AMonsterOnTheArrivalSquareMakesRoom)
{
    take_stairs(1);
    // Back up where a monster waits on the down stairs.
    const level_id upper = {0, 1};
    const std::int8_t ledger = ledger_number(upper);
    ASSERT_TRUE(level_info[ledger] & level_file_exists);
    take_stairs(-1);
    monst* waiting = makemon(&species_table[PM_LICHEN], dnstair.x + 1, dnstair.y, makemon_no_group);
    ASSERT_NE(waiting, nullptr);
    std::set<std::string> outcomes;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        level.monster_grid[waiting->x][waiting->y] = nullptr;
        waiting->x = static_cast<std::int8_t>(hero.x);
        waiting->y = static_cast<std::int8_t>(hero.y);
        level.monster_grid[hero.x][hero.y] = waiting;
        seed_rng_stream_with(seed, rn2);
        const int hx = hero.x, hy = hero.y;
        resolve_arrival_collision(waiting);
        EXPECT_NE(level.monster_grid[hero.x][hero.y], waiting);
        const bool hero_moved = hero.x != hx || hero.y != hy;
        if (hero_moved) {
            EXPECT_LE((hero.x - hx) * (hero.x - hx) + (hero.y - hy) * (hero.y - hy), 2);
            EXPECT_EQ(level.monster_grid[hx][hy], waiting);
            u_on_newpos(hx, hy);
        } else {
            EXPECT_EQ(level.monster_grid[waiting->x][waiting->y], waiting);
        }
        outcomes.insert(hero_moved ? "hero stepped aside" : "monster moved");
    }
    EXPECT_EQ(outcomes.size(), 2u);

    // A call that does not fit the case is only reported.
    recording_port.calls.clear();
    resolve_arrival_collision(nullptr);
    resolve_arrival_collision(waiting);
    EXPECT_EQ(lines_containing("level arrival collision: no monster?"), 1);
    EXPECT_EQ(lines_containing("level arrival collision: monster not co-located?"), 1);
}

} // namespace
