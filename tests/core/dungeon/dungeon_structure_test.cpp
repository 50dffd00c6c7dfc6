// The dungeon layout's saved form: a round trip byte for byte, the checked
// ledger count, a short read while a game is restored, and a mutation fuzz
// of the reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/options/file_names.h"
#include "platform/host_files.h"
#include "tests/support/game_folder.h"
#include "sys/windows/user_folders.h"
#include "tests/support/isolated_run.h"

namespace {

// Checks that the dungeon layout can be written out and read back unchanged, and that damaged
// input is refused. The fixture fills the global layout by hand with two dungeons and one branch;
// saved() turns those globals into bytes through a file, and read_back() loads bytes into the same
// globals. The tests alter the bytes between the two calls. A refusal ends the process, so those
// reads run in a child, whose changes to the globals are lost while its changes to files remain.
class DungeonStructure : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The death tests match their patterns against stderr, so raw prints have to be echoed
        // there.
        recording_port.echo_raw_to_stderr = true;
        dungeon_count = 2;
        dungeons[0] = dungeon{"root", "", 'D', 0, 1, 10, 4, 0, 1};
        dungeons[1] = dungeon{"child", "proto", 'C', dflag_maze_like, 1, 5, 2, 10, 4};
        named_levels = {};
        named_levels.oracle = {0, 5};
        named_levels.soko1 = {1, 5};
        named_levels.quest_dnum = 1;
        std::strcpy(castle_tune, "ABCDE");
        auto* b = static_cast<branch*>(std::malloc(sizeof(branch)));
        *b = branch{nullptr, 7, branch_portal, {0, 3}, {1, 1}, true};
        branch_list = b;
        std::memset(level_info, 0, sizeof level_info);
        level_info[1] = ledger_visited;
        // Index 14 is the last of the 15 entries that are saved, so a table cut one short would
        // show up in the round trip.
        level_info[14] = ledger_visited | level_file_exists;
        invocation_spot = {12, 7};
    }
    void TearDown() override
    {
        // There is no file here: with writing off and freeing on, the call only lets go of the
        // layout, including the branch allocated in SetUp.
        write_dungeon_structure(-1, false, true);
        dungeon_count = 0;
        named_levels = {};
        program_state.restoring = false;
    }
    // The saved form as the writer makes it.
    std::string saved()
    {
        const std::string path = folder.file("structure");
        int fd = host_open(path, host_open_mode::create);
        write_dungeon_structure(fd, true, false);
        host_close(fd);
        return read_file_bytes(path);
    }
    // Reads the structure back from bytes.
    void read_back(const std::string& bytes)
    {
        const std::string path = folder.file("back");
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before host_open reads them.
        std::ofstream(path, std::ios::binary) << bytes;
        int fd = host_open(path, host_open_mode::read);
        read_dungeon_structure(fd);
        host_close(fd);
    }
    // The offset of the stored highest ledger number.
    static constexpr std::size_t ledger_count_at = 4 + 2 * 56 + 56 + 6 + 4 + 20;
    game_folder folder;
};

TEST_F(DungeonStructure, TheSavedFormComesBackByteForByte)
{
    const std::string first = saved();
    // The count sits at 4 + 112 + 56 + 6 + 4 + 20 = 202, and the whole form is 202 + 4 + 15 + 2 +
    // 4 = 227 bytes.
    ASSERT_EQ(first.size(), ledger_count_at + 4 + 15 + 2 + 4);
    // The branch's next word is stored as 0, never as an address.
    EXPECT_EQ(first.substr(ledger_count_at - 20, 4), std::string(4, '\0'));
    // Ten levels in the root and five in the child give 15, which fits in the low byte, stored
    // first.
    EXPECT_EQ(first[ledger_count_at], 15);
    // The globals are emptied before the read, so what is checked below can only have come from
    // the bytes.
    write_dungeon_structure(-1, false, true);
    dungeon_count = 0;
    named_levels = {};
    std::memset(level_info, 0, sizeof level_info);

    read_back(first);
    EXPECT_EQ(dungeon_count, 2);
    EXPECT_STREQ(dungeons[1].proto_name, "proto");
    EXPECT_EQ(named_levels.soko1.dlevel, 5);
    EXPECT_STREQ(castle_tune, "ABCDE");
    ASSERT_NE(branch_list, nullptr);
    EXPECT_EQ(branch_list->next, nullptr);
    EXPECT_EQ(level_info[14], ledger_visited | level_file_exists);
    // Saving again also covers the fields not checked one by one above.
    EXPECT_EQ(saved(), first);
}

std::string with_ledger_count(std::string bytes, std::int32_t count, std::size_t at)
{
    // The low byte goes first: 512 becomes 00 02 00 00. The unsigned cast makes -1 four bytes of
    // FF.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xFF);
    return bytes;
}

TEST_F(DungeonStructure, AStoredLedgerCountBeyondTheTableIsFatal)
{
    const std::string form = saved();
    EXPECT_EXIT(read_back(with_ledger_count(form, 512, ledger_count_at)), testing::ExitedWithCode(EXIT_FAILURE),
                "level information count larger \\(512\\) than allocated size");
    // These counts miss the size message that 512 gets and end in the general read error instead;
    // 14 is just one below the true 15.
    for (std::int32_t count : {-1, 200, 14})
        EXPECT_EXIT(read_back(with_ledger_count(form, count, ledger_count_at)),
                    testing::ExitedWithCode(EXIT_FAILURE), "Error reading level file\\.")
            << count;
}

TEST_F(DungeonStructure, AShortReadWhileRestoringKeepsTheSaveFileAside)
{
    folder.name_player("hero");
    build_save_name(false);
    const std::string save = fqname(save_file_name, SAVEPREFIX, 0);
    const std::string form = saved();
    std::ofstream(save, std::ios::binary) << form.substr(0, 100);
    // The first 100 bytes hold the 4-byte count, one whole 56-byte dungeon and 40 bytes of the
    // second, hence 40 instead of 56. The child's renaming of the save file is still there for the
    // parent to check.
    EXPECT_EXIT(
        {
            program_state.restoring = true;
            windows_up = false;
            int fd = host_open(save, host_open_mode::read);
            read_dungeon_structure(fd);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "Read 40 instead of 56 bytes\\.(.|\n)*Error restoring old game\\.");
    EXPECT_FALSE(file_present(save.c_str()));
    EXPECT_EQ(read_file_bytes(save + ".bad"), form.substr(0, 100));
}

TEST_F(DungeonStructure, DamagedSavedFormsAreReadOrRefused)
{
    const std::string form = saved();
    // A fixed seed gives the same 150 cases on each run, so a reported case number can be
    // reproduced.
    std::uint32_t state = 77;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly; unshifted, next() % 4 would cycle every
        // four draws.
        return state >> 8;
    };
    const std::string errors = folder.file("child-errors");
    for (int n = 0; n < 150; ++n) {
        std::string damaged = form;
        for (int k = 0, changes = 1 + static_cast<int>(next() % 3); k < changes; ++k) {
            const std::size_t at = next() % damaged.size();
            // One change in four cuts the form off at this offset; the others overwrite a single
            // byte.
            if (next() % 4 == 0)
                damaged.resize(at);
            else
                damaged[at] = static_cast<char>(next());
        }
        const isolated_result r = run_isolated(errors, [&] { read_back(damaged); });
        // Either exit status will do, as long as the child ended by exiting and not by a signal.
        EXPECT_TRUE(r.exited) << "case " << n;
        EXPECT_FALSE(sanitizer_report(r.errors)) << "case " << n << ": " << r.errors;
        // A form that was read is a layout the numbering can walk.
        if (r.exited && r.status == 0) {
            // The child's layout went away with it, so the parent reads the same bytes again to
            // inspect the result.
            read_back(damaged);
            // Ledger numbers are held in signed 8-bit values, so 127 is the highest that can be
            // represented.
            EXPECT_LE(max_ledger_number(), 127);
            for (int ledger = 1; ledger <= max_ledger_number(); ++ledger)
                EXPECT_EQ(ledger_number({ledger_to_dnum(ledger), ledger_to_dunlev(ledger)}), ledger);
        }
    }
}

} // namespace
