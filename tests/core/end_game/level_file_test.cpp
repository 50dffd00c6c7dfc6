// The level file: a stocked level written, read back and written again, the
// stored forms of its parts, the checks of a record that is read, and a
// mutation-fuzz run over damaged records.
#include "core/end_game/level_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/display/light_source.h"
#include "core/end_game/end_game.h"
#include "core/frame/turn_loop.h"
#include "core/hero/timer_queue.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/frame/alloc.h"
#include "core/frame/port.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "tests/support/isolated_run.h"
#include "tests/support/level_fixture.h"

namespace {

class LevelFileTest : public level_fixture {
protected:
    void TearDown() override
    {
        store_timers(-1, timer_save_free, timer_part_level);
        save_light_sources(-1, light_save_free, 0);
        level_fixture::TearDown();
    }

    // Writes through fn into a file of the test's own and returns its bytes.
    template <typename Fn>
    std::vector<unsigned char> written(const std::string& name, Fn&& fn)
    {
        const std::string path = trouble.file(name);
        const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_RDWR, 0600);
        EXPECT_GE(fd, 0);
        fn(fd);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
        ::lseek(fd, 0, SEEK_SET);
        EXPECT_EQ(::read(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
        return bytes;
    }
    std::vector<unsigned char> put_level(const std::string& name)
    {
        return written(name, [](int fd) { putlev(fd, 1, level_save_write | level_save_free); });
    }
    bool get_level(const std::vector<unsigned char>& bytes, int pid = 0, int ledger = 0, bool ghostly = false)
    {
        const std::string path = trouble.file("read");
        const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_RDWR, 0600);
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::lseek(fd, 0, SEEK_SET);
        const bool read = getlev(fd, pid, ledger, ghostly);
        ::close(fd);
        return read;
    }

    // A level built from a seed, with a named monster carrying things, a box
    // in a box, three traps, two timers of one turn and two lights, and a
    // region.
    void stock_level()
    {
        build(0, 1, 7);
        const struct room& r = rooms[0];
        const int x = r.lx, y = r.ly;
        monst* dwarf = makemon(&species_table[PM_DWARF], x, y, makemon_no_group);
        ASSERT_NE(dwarf, nullptr);
        set_mon_given_name(dwarf, "ゴロウ");
        obj* outer = mksobj(KIND_LARGE_BOX, false, false);
        obj* inner = mksobj(KIND_LARGE_BOX, false, false);
        add_to_container(inner, mksobj(KIND_OIL_LAMP, false, false));
        add_to_container(outer, inner);
        place_object(outer, x + 1, y);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(make_trap_at(r.hx, r.ly + i, 1 + i), nullptr);
        for (int i = 0; i < 2; ++i) {
            obj* lamp = mksobj(KIND_OIL_LAMP, false, false);
            place_object(lamp, x + 2 + i, y);
            new_light_source(x + 2 + i, y, 2 + i, light_object, owner_of(lamp));
            ASSERT_TRUE(start_timer(50, 0, BURN_OBJECT, owner_of(lamp)));
        }
        region_rect box{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y),
                        static_cast<std::int8_t>(x + 2), static_cast<std::int8_t>(y + 1)};
        region_add_to_level(region_create(&box, 1));
    }

    static std::vector<const void*> traps()
    {
        std::vector<const void*> found;
        for (trap* t = level_traps; t; t = t->next)
            found.push_back(t);
        return found;
    }
    static std::vector<std::pair<int, int>> trap_squares()
    {
        std::vector<std::pair<int, int>> found;
        for (trap* t = level_traps; t; t = t->next)
            found.emplace_back(t->x, t->y);
        return found;
    }
    static std::vector<std::uint32_t> monster_ids()
    {
        std::vector<std::uint32_t> found;
        for (monst* m = level.fmon; m; m = m->nmon)
            found.push_back(m->mon_id);
        return found;
    }
    static std::vector<std::uint32_t> object_ids()
    {
        std::vector<std::uint32_t> found;
        for (obj* o = level.fobj; o; o = o->nobj)
            found.push_back(o->o_id);
        return found;
    }
    static std::vector<int> light_ranges()
    {
        std::vector<int> found;
        for (light_source* l = light_source_list; l; l = l->next)
            found.push_back(l->range);
        return found;
    }
};

TEST_F(LevelFileTest, TwoRoundTripsGiveTheFirstFileBackAndReverseOnlyTheHeadChains)
{
    stock_level();
    const auto monsters = monster_ids();
    const auto objects = object_ids();
    const auto squares = trap_squares();
    const auto lights = light_ranges();
    const std::int32_t rooms_before = room_count;

    const auto first = put_level("first");
    EXPECT_EQ(level.fmon, nullptr);
    EXPECT_EQ(level_traps, nullptr);
    ASSERT_TRUE(get_level(first));
    EXPECT_EQ(room_count, rooms_before);
    EXPECT_EQ(monster_ids(), monsters);
    EXPECT_EQ(object_ids(), objects);
    auto reversed = squares;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(trap_squares(), reversed);
    auto lights_reversed = lights;
    std::reverse(lights_reversed.begin(), lights_reversed.end());
    EXPECT_EQ(light_ranges(), lights_reversed);
    monst* dwarf = level.fmon;
    while (dwarf && !(dwarf->extra && dwarf->extra->given_name))
        dwarf = dwarf->nmon;
    ASSERT_NE(dwarf, nullptr);
    EXPECT_STREQ(dwarf->extra->given_name, "ゴロウ");

    const auto second = put_level("second");
    ASSERT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);
    ASSERT_TRUE(get_level(second));
    EXPECT_EQ(trap_squares(), squares);
    EXPECT_EQ(light_ranges(), lights);
    EXPECT_EQ(monster_ids(), monsters);
    const auto third = put_level("third");
    EXPECT_EQ(third, first);
}

TEST_F(LevelFileTest, StoredFormsOfTheEmptyPartsAndOfAPlainMonster)
{
    build(0, 1, 7);
    level_info[1] = 0;
    const auto bytes = put_level("plain");
    EXPECT_EQ(level_info[1] & ledger_visited, ledger_visited);
    // Field 3 follows the process id and the ledger byte.
    ASSERT_GT(bytes.size(), 9u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 5, bytes.begin() + 9),
              (std::vector<unsigned char>{0xff, 0xff, 0xff, 0xff}));

    monst* m = makemon(&species_table[PM_ROTHE], 10, 10, makemon_no_group);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->extra, nullptr);
    ASSERT_EQ(m->minvent, nullptr);
    monst* next = m->nmon;
    m->nmon = nullptr;
    const auto one = written("one", [m](int fd) { save_monster_chain(fd, m, level_save_write); });
    m->nmon = next;
    EXPECT_EQ(one.size(), 104u + 4u);
}

std::int32_t stored_pid(const std::vector<unsigned char>& bytes)
{
    return static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

const std::vector<std::string> trickery_texts = {
    "妙だ，この地図は私が覚えていたものと違う．",
    "だれかがここでいかさまをしようとしたようだ．．．",
    "このゲームは無効となる．",
};

// In debug mode a record of another game or level is named, the panic log
// keeps why, and the record is read all the same.
TEST_F(LevelFileTest, InDebugModeARecordOfAnotherGameIsNamedAndReadAllTheSame)
{
    stock_level();
    auto bytes = put_level("checked");
    const std::int32_t pid = stored_pid(bytes);
    const std::string pid_text =
        "PID (" + std::to_string(pid) + ") doesn't match saved PID (" + std::to_string(pid + 1) + ")!";
    struct mismatch {
        int pid, ledger;
        std::string text;
    };
    // A wrong process id is the one named when the ledger is wrong too.
    const mismatch cases[] = {
        {pid + 1, 0, pid_text},
        {0, 2, "This is level 1, not 2!"},
        {pid + 1, 2, pid_text},
    };
    game_flags.debug_mode = true;
    for (const mismatch& c : cases) {
        recording_port.calls.clear();
        ASSERT_TRUE(get_level(bytes, c.pid, c.ledger)) << c.text;
        std::vector<std::string> expected{c.text};
        expected.insert(expected.end(), trickery_texts.begin(), trickery_texts.end());
        expected.push_back("あなたはとても扱いにくいwizardのようだ．");
        EXPECT_EQ(recording_port.lines_on(message_window), expected);
        EXPECT_NE(read_file_bytes(trouble.file("paniclog")).find(" trickery " + c.text + "\n"), std::string::npos)
            << c.text;
        EXPECT_NE(level.fmon, nullptr) << c.text;
        bytes = put_level("again");
    }
}

TEST_F(LevelFileTest, AMatchingOrUncheckedRecordIsReadQuietly)
{
    build(0, 1, 7);
    auto bytes = put_level("checked");
    ASSERT_TRUE(get_level(bytes, stored_pid(bytes), 1));
    bytes = put_level("again");
    EXPECT_TRUE(get_level(bytes, 0, 0));
    EXPECT_TRUE(recording_port.lines_on(message_window).empty());
}

// A dying child writes the messages it showed here; the end takes the
// message window down first.
std::string shown_path;
int shown_window = 0;
void write_shown()
{
    std::ofstream out(shown_path, std::ios::binary);
    for (const std::string& line : recording_port.lines_on(shown_window))
        out << line << '\n';
}

using LevelFileDeathTest = LevelFileTest;

TEST_F(LevelFileDeathTest, OutsideDebugModeARecordOfAnotherGameEndsTheGame)
{
    build(0, 1, 7);
    const auto bytes = put_level("other");
    shown_path = trouble.file("shown");
    shown_window = message_window;
    EXPECT_EXIT(
        {
            // A real end deletes the game's files and writes its scores:
            // here, in the scratch folder.
            for (int i = 0; i < PREFIX_COUNT; ++i)
                if (i != DATAPREFIX) {
                    std::free(prefix_dirs[i]);
                    prefix_dirs[i] = dup_string(trouble.prefix().c_str());
                }
            std::atexit(write_shown);
            get_level(bytes, stored_pid(bytes) + 1, 0);
        },
        testing::ExitedWithCode(0), "");
    std::vector<std::string> shown;
    std::ifstream in(shown_path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        shown.push_back(line);
    ASSERT_GE(shown.size(), trickery_texts.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), trickery_texts);
    EXPECT_NE(read_file_bytes(trouble.file("paniclog")).find(" trickery PID ("), std::string::npos);
}

TEST_F(LevelFileDeathTest, AShortRecordIsFatal)
{
    build(0, 1, 7);
    auto bytes = put_level("short");
    bytes.resize(bytes.size() / 2);
    recording_port.echo_raw_to_stderr = true;
    EXPECT_EXIT(get_level(bytes), testing::ExitedWithCode(EXIT_FAILURE), "Error reading level file\\.");
}

// Each damaged field is refused and nothing read stays on the level.
TEST_F(LevelFileTest, ARefusedFieldLeavesNothingRead)
{
    stock_level();
    const auto good = put_level("good");
    const std::size_t cells = 9;
    const std::size_t seen = cells + 80 * 21 * 12;
    struct damage {
        const char* what;
        std::size_t at;
        unsigned char value;
    };
    const damage cases[] = {
        {"a cemetery flag of 0 with no records", 5, 0},
        {"a terrain code past the last", cells + 4, 99},
        {"a last-seen terrain past the last", seen, 99},
        {"a door off the map", seen + 80 * 21 + 4 + 25 + 16 + 8, 90},
    };
    for (const damage& d : cases) {
        auto bytes = good;
        if (d.at == 5)
            std::memset(&bytes[5], 0, 4);
        else
            bytes[d.at] = d.value;
        EXPECT_FALSE(get_level(bytes)) << d.what;
        EXPECT_EQ(level.fmon, nullptr) << d.what;
        EXPECT_EQ(level.fobj, nullptr) << d.what;
        EXPECT_EQ(level_traps, nullptr) << d.what;
    }
    ASSERT_TRUE(get_level(good));
    EXPECT_NE(level.fmon, nullptr);
}

// A bones level's objects take fresh ids and age by the turns since it was
// written, except a lamp, whose age is its burning time.
TEST_F(LevelFileTest, AGhostLevelsObjectsTakeNewIdsAndAge)
{
    build(0, 1, 7);
    obj* box = mksobj(KIND_LARGE_BOX, false, false);
    obj* lamp = mksobj(KIND_OIL_LAMP, false, false);
    box->age = 10;
    lamp->age = 10;
    place_object(box, 10, 10);
    place_object(lamp, 11, 10);
    const std::uint32_t box_id = box->o_id;
    const auto bytes = put_level("ghost");
    monster_turn_counter += 300;
    const std::string path = trouble.file("read");
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_RDWR, 0600);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::lseek(fd, 0, SEEK_SET);
    ASSERT_TRUE(getlev(fd, 0, 0, true));
    ::close(fd);
    monster_turn_counter -= 300;
    obj* read_box = nullptr;
    obj* read_lamp = nullptr;
    for (obj* o = level.fobj; o; o = o->nobj) {
        if (o->otyp == KIND_LARGE_BOX && o->x == 10 && o->y == 10)
            read_box = o;
        if (o->otyp == KIND_OIL_LAMP && o->x == 11 && o->y == 10)
            read_lamp = o;
    }
    ASSERT_NE(read_box, nullptr);
    ASSERT_NE(read_lamp, nullptr);
    EXPECT_NE(read_box->o_id, box_id);
    EXPECT_EQ(read_box->age, 310);
    EXPECT_EQ(read_lamp->age, 10);
}

// Hiders left alone on the hero's level for a while may have hidden again
// when he comes back; on a level just left, or while no level is the hero's
// (as when the save file is written), none has.
TEST_F(LevelFileTest, HidersLeftAloneForAWhileMayHaveHidden)
{
    ASSERT_NE(species_table[PM_TRAPPER].sp_flags1 & m1_hides, 0u);
    ASSERT_EQ(species_table[PM_DWARF].sp_flags1 & m1_hides, 0u);
    struct hiding_case {
        const char* what;
        int turns_away;
        std::int8_t hero_dlevel;
        bool some_hide;
    };
    const hiding_case cases[] = {
        {"away 300 turns", 300, 1, true},
        {"just left", 0, 1, false},
        {"no level is the hero's", 300, 0, false},
    };
    for (const hiding_case& c : cases) {
        build(0, 1, 7);
        const struct room& r = rooms[0];
        int made = 0;
        for (int x = r.lx; x <= r.hx; ++x)
            for (int y = r.ly; y <= r.hy; ++y)
                if (!level.monster_grid[x][y] && level.levl[x][y].typ == ROOM
                    && makemon(&species_table[(x + y) % 2 ? PM_TRAPPER : PM_DWARF], x, y, makemon_no_group))
                    ++made;
        ASSERT_GE(made, 12) << c.what;
        const auto bytes = put_level("hiders");
        monster_turn_counter += c.turns_away;
        hero.cur_level.dlevel = c.hero_dlevel;
        ASSERT_TRUE(get_level(bytes)) << c.what;
        monster_turn_counter -= c.turns_away;
        hero.cur_level.dlevel = 1;
        int hidden_trappers = 0;
        for (const monst* m = level.fmon; m; m = m->nmon) {
            EXPECT_FALSE(m->data == &species_table[PM_DWARF] && mon_hidden(m)) << c.what;
            hidden_trappers += m->data == &species_table[PM_TRAPPER] && mon_hidden(m);
        }
        EXPECT_EQ(hidden_trappers > 0, c.some_hide) << c.what;
        putlev(-1, 1, level_save_free);
    }
}

// A level left in another game is read as its monsters meet this hero for
// the first time: each takes up peace or war with him afresh, a unicorn by
// its side alone, and its kill value is set again. A level of this game
// keeps what was stored.
TEST_F(LevelFileTest, AGhostLevelsMonstersTakeUpPeaceWithThisHeroAfresh)
{
    auto first_species = [](auto&& fits) {
        for (int i = 0; i < species_count; ++i)
            if (fits(species_table[i]))
                return i;
        return -1;
    };
    const int always_peaceful = first_species([](const species& s) {
        return (s.sp_flags2 & m2_always_peaceful) && s.sp_class != S_unicorn;
    });
    const int always_hostile = first_species([](const species& s) {
        return (s.sp_flags2 & m2_always_hostile) && s.sp_class != S_unicorn;
    });
    ASSERT_GE(always_peaceful, 0);
    ASSERT_GE(always_hostile, 0);
    struct meeting {
        const char* what;
        int species_index;
        bool stored_peaceful;
        bool peaceful_on_ghost_level;
    };
    // The hero is lawful with the worst record, so that no kind but a
    // unicorn could be at peace with him by chance.
    const meeting cases[] = {
        {"always peaceful kind stored hostile", always_peaceful, false, true},
        {"always hostile kind stored peaceful", always_hostile, true, false},
        {"unicorn of his side stored hostile", PM_WHITE_UNICORN, false, true},
        {"unicorn of the other side stored peaceful", PM_BLACK_UNICORN, true, false},
    };
    const level_id home = hero.cur_level;
    level_id elsewhere{0, 2};
    while (branch_at_level(elsewhere))
        ++elsewhere.dlevel;
    hero.align_type = 1;
    hero.align_record = -15;
    for (const bool ghostly : {false, true}) {
        build(0, 1, 7);
        const struct room& r = rooms[0];
        int x = r.lx;
        for (const meeting& c : cases) {
            monst* m = makemon(&species_table[c.species_index], x++, r.ly, makemon_no_group);
            ASSERT_NE(m, nullptr) << c.what;
            if (c.stored_peaceful)
                m->status2 |= ms2_peaceful;
            else
                m->status2 &= ~ms2_peaceful;
            m->kill_align = 99;
        }
        const auto bytes = put_level("meetings");
        hero.cur_level = elsewhere;
        ASSERT_TRUE(get_level(bytes, 0, 0, ghostly));
        hero.cur_level = home;
        x = r.lx;
        for (const meeting& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (ghostly ? ", ghost level" : ""));
            const monst* m = level.monster_grid[x++][r.ly];
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(mon_peaceful(m), ghostly ? c.peaceful_on_ghost_level : c.stored_peaceful);
            EXPECT_EQ(m->kill_align == 99, !ghostly);
        }
        putlev(-1, 1, level_save_free);
    }
}

const branch* first_branch_of_type(int type)
{
    for (const branch* b = branch_list; b; b = b->next)
        if (b->type == type && b->end2.dlevel == 1)
            return b;
    return nullptr;
}

// A bones level left in another game is read where this game's branches
// lie: its branch stairs or portal lead to this game's other end, and a
// portal on a level that is no branch level here is gone.
TEST_F(LevelFileTest, ABonesLevelsBranchLeadsToThisGamesOtherEnd)
{
    const branch* stairs = first_branch_of_type(branch_stair);
    const branch* portal = first_branch_of_type(branch_portal);
    ASSERT_NE(stairs, nullptr);
    ASSERT_NE(portal, nullptr);

    build(0, 1, 7);
    auto bytes = put_level("stairs");
    hero.cur_level = stairs->end2;
    ASSERT_TRUE(get_level(bytes, 0, 0, true));
    EXPECT_TRUE(same_level(branch_stairs.destination, stairs->end1));

    auto portal_squares = [] {
        std::vector<std::pair<int, int>> found;
        for (const trap* t = level_traps; t; t = t->next)
            if (t->kind == TRAP_MAGIC_PORTAL)
                found.emplace_back(t->x, t->y);
        return found;
    };
    bytes = put_level("no portal");
    hero.cur_level = portal->end2;
    EXPECT_FALSE(get_level(bytes, 0, 0, true));
    EXPECT_EQ(level.fmon, nullptr);

    build(0, 1, 7);
    const struct room& r = rooms[0];
    trap* made = make_trap_at(r.lx, r.ly, TRAP_MAGIC_PORTAL);
    ASSERT_NE(made, nullptr);
    made->dest_level = {0, 0};
    bytes = put_level("portal");
    hero.cur_level = portal->end2;
    ASSERT_TRUE(get_level(bytes, 0, 0, true));
    ASSERT_EQ(portal_squares().size(), 1u);
    trap* read_portal = trap_at(r.lx, r.ly);
    ASSERT_NE(read_portal, nullptr);
    EXPECT_TRUE(same_level(read_portal->dest_level, portal->end1));

    bytes = put_level("stray portal");
    hero.cur_level = {0, 2};
    while (branch_at_level(hero.cur_level))
        ++hero.cur_level.dlevel;
    ASSERT_TRUE(get_level(bytes, 0, 0, true));
    EXPECT_TRUE(portal_squares().empty());
    hero.cur_level = {0, 1};
}

TEST_F(LevelFileTest, TheIdMapFindsTheNewestPairAcrossBlocks)
{
    for (std::uint32_t i = 1; i <= 130; ++i)
        id_map_add(i, i + 1000);
    id_map_add(5, 9);
    std::uint32_t found = 0;
    EXPECT_TRUE(id_map_lookup(5, &found));
    EXPECT_EQ(found, 9u);
    EXPECT_TRUE(id_map_lookup(64, &found));
    EXPECT_EQ(found, 1064u);
    EXPECT_FALSE(id_map_lookup(131, &found));
    id_map_clear();
    EXPECT_FALSE(id_map_lookup(5, &found));
}

// Damaged records, padded with zero bytes so that no read runs short: each
// is read or refused in a child of its own, and one that a child read or
// refused is read again here, so that what it leaves is freed in view of the
// leak check.
TEST_F(LevelFileTest, DamagedRecordsAreReadOrRefused)
{
    stock_level();
    const auto good = put_level("fuzz");
    // The chains begin after the fixed fields.
    const std::size_t chains = 9 + 80 * 21 * 12 + 80 * 21 + 4 + 25 + 16 + 8 + 240;
    ASSERT_GT(good.size(), chains);
    std::uint32_t state = 2826;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const std::string errors = trouble.file("child-errors");
    for (int n = 0; n < 120; ++n) {
        auto damaged = good;
        for (int k = 0, changes = 1 + static_cast<int>(next() % 4); k < changes; ++k) {
            const std::size_t at = next() % 2 == 0 ? chains + next() % (good.size() - chains)
                                                   : next() % good.size();
            damaged[at] = static_cast<unsigned char>(next());
        }
        damaged.resize(damaged.size() + 65536, 0);
        // Every third is read as a bones level, with its fresh ids and
        // its branch put right.
        const bool ghostly = n % 3 == 0;
        const isolated_result r = run_isolated(errors, [&] {
            if (get_level(damaged, 0, 0, ghostly))
                putlev(-1, 1, level_save_free);
        });
        EXPECT_TRUE(r.exited) << "case " << n;
        EXPECT_FALSE(sanitizer_report(r.errors)) << "case " << n << ": " << r.errors;
        if (r.exited && r.status == 0 && get_level(damaged, 0, 0, ghostly))
            putlev(-1, 1, level_save_free);
    }
}

} // namespace
