// The lock file: a game whose lock or level file went missing, and the
// rewrite of the lock at a level change with its check that the lock is
// still this process's.
#include "core/end_game/lock_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/end_game/end_game.h"
#include "core/end_game/killer_record.h"
#include "core/frame/port.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/level_files.h"
#include "platform/host_files.h"
#include "platform/host_process.h"
#include "tests/support/game_folder.h"
#include "tests/support/recording_port.h"

namespace {

// Last line shown in the debug-mode reports below, kept once so that the tests compare with the
// same bytes.
const char* const wizard_text = "あなたはとても扱いにくいwizardのようだ．";

// Spells an id as the four bytes that a lock starts with, lowest byte first: 0x1234 becomes 34 12
// 00 00. Going through an unsigned type keeps the sign bit out of the shifts.
std::string pid_bytes(std::int32_t pid)
{
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((static_cast<std::uint32_t>(pid) >> (8 * i)) & 0xFF);
    return b;
}

// Each test gets a folder of its own, the player name Hero, default flags and an empty killer
// record. The lock is level file 0, so the helpers reach it through the level-file functions.
class LockFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.name_player("Hero");
        game_flags = game_flags_record{};
        current_killer = killer_record{};
    }
    void TearDown() override
    {
        // The level-file bookkeeping, the flags and the killer record are globals that outlive the
        // fixture. They are put back while the folder still exists, since members are destroyed
        // only after TearDown.
        forget_level_files();
        game_flags = game_flags_record{};
        current_killer = killer_record{};
    }

    // Makes the lock hold exactly these bytes, held as a running game holds it.
    void write_lock(const std::string& bytes)
    {
        const int fd = level_file_create(0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(host_write(fd, bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
        level_file_close(fd);
    }
    std::string lock_bytes() const
    {
        // Fills in lock_name for level 0, so the path read here comes from the same naming
        // functions that the game uses.
        build_level_name(lock_name, sizeof lock_name, 0);
        return read_file_bytes(fqname(lock_name, LEVELPREFIX, 0));
    }
    std::string paniclog() const { return read_file_bytes(folder.file("paniclog")); }
    static std::vector<std::string> shown() { return recording_port.lines_on(message_window); }

    game_folder folder;
};
using LockFileDeathTest = LockFile;

TEST_F(LockFile, AFileThatOpenedIsNotMissing)
{
    // Descriptor 0 is a valid one, so a check for zero instead of for a negative value would fail
    // here. The null text shows that no reason is needed when the file opened.
    EXPECT_FALSE(lock_file_missing(0, "開けない"));
    EXPECT_FALSE(lock_file_missing(5, nullptr));
    EXPECT_TRUE(shown().empty());
}

TEST_F(LockFile, InDebugModeAMissingFileIsNamedLoggedAndPlayGoesOn)
{
    game_flags.debug_mode = true;
    EXPECT_TRUE(lock_file_missing(-1, "地下3階のファイルを開けない．"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"地下3階のファイルを開けない．", "Probably someone removed it.",
                                                 wizard_text}));
    // Only the tail of the line is matched, from the kind of entry to the newline; what stands
    // before it is not pinned.
    EXPECT_NE(paniclog().find(" trickery 地下3階のファイルを開けない．\n"), std::string::npos) << paniclog();
    // Play goes on, so no cause of death may be left behind.
    EXPECT_STREQ(current_killer.name, "");
}

TEST_F(LockFileDeathTest, OutsideDebugModeAMissingFileEndsTheGame)
{
    // The call ends the process, so it runs in a child. The child's file writes remain, which lets
    // the parent read the log afterwards. The status is 0, not a failure.
    EXPECT_EXIT(lock_file_missing(-1, "地下3階のファイルを開けない．"), testing::ExitedWithCode(0), "");
    EXPECT_NE(paniclog().find(" trickery 地下3階のファイルを開けない．\n"), std::string::npos) << paniclog();
}

TEST_F(LockFile, ALockOfThisProcessIsRewrittenWithItsIdAlone)
{
    // The extra bytes show that the rewrite shortens the file: the lock must end up four bytes
    // long, without the old tail.
    write_lock(pid_bytes(host_process_id()) + "old state");
    save_state_in_lock();
    EXPECT_EQ(lock_bytes(), pid_bytes(host_process_id()));
    EXPECT_TRUE(shown().empty());
}

TEST_F(LockFile, InDebugModeALockOfAnotherProcessIsTrickeryAndBecomesThisOnes)
{
    game_flags.debug_mode = true;
    const int own = host_process_id();
    // Any id other than ours will do.
    write_lock(pid_bytes(own + 1));
    save_state_in_lock();
    // The id found in the lock is named first, then our own.
    const std::string text =
        "Level #0 pid (" + std::to_string(own + 1) + ") doesn't match ours (" + std::to_string(own) + ")!";
    EXPECT_EQ(shown(), (std::vector<std::string>{text, wizard_text}));
    EXPECT_NE(paniclog().find(" trickery " + text + "\n"), std::string::npos) << paniclog();
    EXPECT_EQ(lock_bytes(), pid_bytes(own));
}

TEST_F(LockFile, InDebugModeALockGoneMissingIsNamed)
{
    game_flags.debug_mode = true;
    write_lock(pid_bytes(host_process_id()));
    // The lock is made and then taken away, so the rewrite fails when it tries to open level 0.
    level_file_remove(0);
    save_state_in_lock();
    const std::vector<std::string> lines = shown();
    ASSERT_EQ(lines.size(), 3u);
    // rfind from position 0 is a starts-with test; the rest of this line is left open.
    EXPECT_EQ(lines[0].rfind("地下0階のファイル", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Probably someone removed it.");
    EXPECT_EQ(lines[2], wizard_text);
}

// With checkpoint off the lock is rewritten once more, then left alone: a
// lock no longer this process's goes unnoticed.
TEST_F(LockFile, TurningCheckpointOffRewritesTheLockOnceMore)
{
    game_flags.debug_mode = true;
    const int own = host_process_id();
    write_lock(pid_bytes(own));
    save_state_in_lock();
    game_flags.checkpoint = false;
    // A foreign id planted after checkpoint went off: the two lines shown prove that this one
    // rewrite still checks the lock, and the bytes prove that it takes the lock back.
    write_lock(pid_bytes(own + 1));
    save_state_in_lock();
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(lock_bytes(), pid_bytes(own));

    // Drops the two lines from before, so that silence can be told apart from them. The foreign id
    // still in the lock then shows that nothing was rewritten either.
    recording_port.calls.clear();
    write_lock(pid_bytes(own + 1));
    save_state_in_lock();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(lock_bytes(), pid_bytes(own + 1));

    // Turned on again, the lock is checked at the next rewrite.
    game_flags.checkpoint = true;
    // The foreign id from the previous step is still in place, which is why this rewrite reports
    // again.
    save_state_in_lock();
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(lock_bytes(), pid_bytes(own));
}

} // namespace
