// Lock files: taken, waited for, given up on, and never nested. A second
// open description of the lock file stands in for another running game:
// the host's locks conflict between descriptions exactly as between
// processes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/options/lock_files.h"
#include "platform/host_files.h"
#include "tests/support/game_folder.h"

namespace {

class LockFiles : public ::testing::Test {
protected:
    // Holds name's lock file as another game would; -1 when it cannot.
    int hold_as_another_game(const std::string& name)
    {
        int fd = host_open(folder.file(name + "_lock"), host_open_mode::append);
        if (fd >= 0 && !host_lock_file(fd, false)) {
            host_close(fd);
            return -1;
        }
        return fd;
    }
    std::vector<std::string> raw_lines() const { return recording_port.texts(port_call_kind::raw_print); }

    game_folder folder;
};

TEST_F(LockFiles, AFreeLockIsTakenAndItsFileGoesOnRelease)
{
    ASSERT_TRUE(acquire_file_lock("record", SCOREPREFIX, 60));
    EXPECT_TRUE(std::filesystem::exists(folder.file("record_lock")));
    EXPECT_EQ(hold_as_another_game("record"), -1);
    EXPECT_TRUE(raw_lines().empty());
    release_file_lock("record");
    EXPECT_FALSE(std::filesystem::exists(folder.file("record_lock")));
}

TEST_F(LockFiles, ABusyLockIsWaitedForAndThenGivenUp)
{
    int other = hold_as_another_game("DVPERM");
    ASSERT_GE(other, 0);
    EXPECT_FALSE(acquire_file_lock("DVPERM", LOCKPREFIX, 10));
    std::vector<std::string> expected;
    for (int left = 9; left >= 1; --left)
        expected.push_back("Waiting for access to " + folder.file("DVPERM") + ".  (" + std::to_string(left)
                           + " retries left).");
    expected.push_back("I give up.  Sorry.");
    EXPECT_EQ(raw_lines(), expected);
    host_close(other);

    // The failure took nothing: the next attempt is no nested one.
    EXPECT_TRUE(acquire_file_lock("DVPERM", LOCKPREFIX, 10));
    release_file_lock("DVPERM");
}

TEST_F(LockFiles, ANestedLockIsReportedAndTakesNothing)
{
    ASSERT_TRUE(acquire_file_lock("record", SCOREPREFIX, 10));
    EXPECT_TRUE(acquire_file_lock("logfile", SCOREPREFIX, 10));
    bool reported = false;
    for (const std::string& line : recording_port.texts(port_call_kind::putstr))
        reported = reported || line == "TRIED TO NEST LOCKS";
    EXPECT_TRUE(reported);
    EXPECT_FALSE(std::filesystem::exists(folder.file("logfile_lock")));

    // Its release only undoes the count: the first lock stays held.
    release_file_lock("logfile");
    EXPECT_EQ(hold_as_another_game("record"), -1);
    release_file_lock("record");
    int other = hold_as_another_game("record");
    EXPECT_GE(other, 0);
    host_close(other);
}

} // namespace
