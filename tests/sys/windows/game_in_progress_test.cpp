// The check for a game in progress: a fresh level-0 file when there is no
// old game, the refusal while another game holds one, the dialogue's
// answers, and that no answer short of destroying loses an old file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/end_game/end_game.h"
#include "core/options/file_names.h"
#include "core/options/level_files.h"
#include "platform/host_files.h"
#include "sys/windows/game_in_progress.h"
#include "tests/support/game_folder.h"
#include "tests/support/recording_port.h"

namespace {

namespace fs = std::filesystem;

class GameInProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(false);
        recording_port.echo_raw_to_stderr = true;
        folder.name_player("Yuki");
    }
    void TearDown() override
    {
        release_level0_file();
        level_info[0] = 0;
    }
    std::string level_file(int ledger) const { return folder.file("Yuki." + std::to_string(ledger)); }
    // An old game's files, left by a process that is gone.
    void leave_old_game() const
    {
        std::ofstream(level_file(0), std::ios::binary) << "old!";
        std::ofstream(level_file(1), std::ios::binary) << "level one";
    }
    void keys(std::initializer_list<int> list) { recording_port.keys.assign(list); }

    game_folder folder;
};

TEST_F(GameInProgress, WithoutAnOldGameTheLevelFileHoldsThisProcess)
{
    EXPECT_EQ(check_game_in_progress(), 1);
    const std::string bytes = read_file_bytes(level_file(0));
    ASSERT_EQ(bytes.size(), 4u);
    const unsigned pid = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8
                         | static_cast<unsigned char>(bytes[2]) << 16 | static_cast<unsigned>(static_cast<unsigned char>(bytes[3])) << 24;
    EXPECT_EQ(pid, static_cast<unsigned>(::getpid()));
    EXPECT_FALSE(fs::exists(folder.file("DVPERM_lock")));
    EXPECT_EQ(recording_port.count(port_call_kind::raw_print), 0);
}

TEST_F(GameInProgress, DestroyingTheOldGameStartsAnew)
{
    leave_old_game();
    // 'n' and Enter, the one-key question's own answer, then 'y' and Enter.
    keys({'n', '\r', 'x', 'y', '\n'});
    EXPECT_EQ(check_game_in_progress(), 1);
    EXPECT_FALSE(fs::exists(level_file(1)));
    EXPECT_EQ(fs::file_size(level_file(0)), 4u);
    EXPECT_EQ(recording_port.texts(port_call_kind::raw_print).back(),
              "You chose to destroy the old game and start a new one.");
}

TEST_F(GameInProgress, NotStartingKeepsEveryFile)
{
    leave_old_game();
    keys({'y', 'n', '\n', 'x', 'n', '\n'});
    EXPECT_EQ(check_game_in_progress(), 0);
    EXPECT_EQ(read_file_bytes(level_file(0)), "old!");
    EXPECT_TRUE(fs::exists(level_file(1)));
    EXPECT_FALSE(fs::exists(folder.file("DVPERM_lock")));
}

using GameInProgressDeathTest = GameInProgress;

TEST_F(GameInProgressDeathTest, FailedRecoveryEndsWithTheOldFilesKept)
{
    leave_old_game();
    keys({'y', '\n'});
    EXPECT_EXIT(check_game_in_progress(), ::testing::ExitedWithCode(1), "Couldn't recover the old game.");
    EXPECT_EQ(read_file_bytes(level_file(0)), "old!");
    EXPECT_EQ(read_file_bytes(level_file(1)), "level one");
}

TEST_F(GameInProgressDeathTest, FilesHeldByARunningGameAreNamedOnce)
{
    leave_old_game();
    const int holder = host_open(level_file(0), host_open_mode::read);
    ASSERT_TRUE(host_lock_file(holder, false));
    // The text ends with the one "Cannot open" line: it is not printed again.
    EXPECT_EXIT(check_game_in_progress(), ::testing::ExitedWithCode(1),
                "Is the other game still running\\?\nCannot open [^\n]*Yuki\\.0\n*$");
    host_close(holder);
    EXPECT_EQ(read_file_bytes(level_file(0)), "old!");
}

struct console_case {
    const char* typed;
    int result;
};

class ConsoleDialogue : public GameInProgress, public ::testing::WithParamInterface<console_case> {};

// The console dialogue reads the standard input itself; the end of input
// answers as Enter would, so every question ends.
TEST_P(ConsoleDialogue, AnswersFromTheKeysTyped)
{
    const std::string input = folder.file("typed");
    std::ofstream(input, std::ios::binary) << GetParam().typed;
    EXPECT_EXIT(
        {
            if (!std::freopen(input.c_str(), "r", stdin))
                std::_Exit(99);
            std::_Exit(ask_recover_in_console() + 10);
        },
        ::testing::ExitedWithCode(GetParam().result + 10), "");
}

INSTANTIATE_TEST_SUITE_P(Table, ConsoleDialogue,
                         ::testing::Values(console_case{"y\n", 1}, console_case{"n\ny\n", -1},
                                           console_case{"n\nn\n", 0},
                                           // Only the last letter typed counts.
                                           console_case{"yn\n", 0}, console_case{"", 0},
                                           console_case{"n\rY\r", -1}));

} // namespace
