// Level files, the held level-0 file, bones files and the block copy. A
// second open description with its own lock stands in for another game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/options/bones_files.h"
#include "core/options/level_files.h"
#include "platform/host_files.h"
#include "tests/support/game_folder.h"

namespace {

class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override { folder.name_player("Hero"); }
    // The record of level files is global and outlives the fixture, so it is dropped here to keep
    // one test's levels out of the next.
    void TearDown() override { forget_level_files(); }
    // Another game's attempt on a file: true when it could lock it.
    bool another_game_can_lock(const std::string& name)
    {
        // Opens the file anew, because a lock conflicts only between separate open descriptions. A
        // file that cannot be opened also gives false, so false alone does not prove that a lock
        // is held.
        int fd = host_open(folder.file(name), host_open_mode::read);
        if (fd < 0)
            return false;
        bool locked = host_lock_file(fd, false);
        // Also gives up the lock just taken, so the question itself does not keep the game from
        // its file.
        host_close(fd);
        return locked;
    }
    // Reads from the current position in blocks of 64 bytes until host_read returns 0 or less. A
    // read error thus looks like the end of the file, and the caller sees it only as missing
    // bytes.
    static std::string read_all(int fd)
    {
        std::string bytes;
        char block[64];
        for (long got; (got = host_read(fd, block, sizeof block)) > 0;)
            bytes.append(block, static_cast<std::size_t>(got));
        return bytes;
    }

    game_folder folder;
};

TEST_F(LevelFiles, ALevelFileIsNamedForItsLedgerAndMarkedWhileItExists)
{
    // Creating sets the level_file_exists bit for this ledger number, and the number becomes the
    // extension: 12 gives "Hero.12".
    int fd = level_file_create(12);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(host_write(fd, "level", 5), 5);
    level_file_close(fd);
    EXPECT_TRUE(std::filesystem::exists(folder.file("Hero.12")));
    EXPECT_TRUE(level_info[12] & level_file_exists);

    fd = level_file_open(12);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(read_all(fd), "level");
    level_file_close(fd);

    // Takes away both the file and its mark; the two must stay in step.
    level_file_remove(12);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Hero.12")));
    EXPECT_FALSE(level_info[12] & level_file_exists);
}

TEST_F(LevelFiles, RemovingALevelNotMarkedAsWrittenLeavesItsFile)
{
    // Written without level_file_create, so level_info[4] carries no mark. The mark decides what
    // may be removed, not the presence of a file with the right name.
    std::ofstream(folder.file("Hero.4")) << "not ours";
    level_file_remove(4);
    EXPECT_TRUE(std::filesystem::exists(folder.file("Hero.4")));
}

TEST_F(LevelFiles, FailuresSayWhichFileAndWhy)
{
    char error[256] = "";
    // Level 3 was never written, so the open fails with errno 2, no such file.
    EXPECT_LT(level_file_open(3, error, sizeof error), 0);
    EXPECT_STREQ(error, "地下3階のファイル\"Hero.3\"を開けない(errno 2)．");
    // Without its folder the file cannot be created either, again errno 2. The failed attempt must
    // not leave the level marked as existing.
    std::filesystem::remove_all(folder.file(""));
    EXPECT_LT(level_file_create(3, error, sizeof error), 0);
    EXPECT_STREQ(error, "Cannot create file \"Hero.3\" for level 3 (errno 2).");
    EXPECT_FALSE(level_info[3] & level_file_exists);
    std::filesystem::create_directories(folder.file(""));
}

TEST_F(LevelFiles, LevelZeroStaysHeldThroughItsClosesUntilReleased)
{
    // Level 0 is locked from its creation on. Its file marks the game as running, so a plain close
    // must not let go of it.
    int fd = level_file_create(0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(host_write(fd, "1234", 4), 4);
    EXPECT_FALSE(another_game_can_lock("Hero.0"));

    // Closing gives back a descriptor for reading, still held.
    EXPECT_EQ(level_file_close(fd), 0);
    EXPECT_FALSE(another_game_can_lock("Hero.0"));
    int again = level_file_open(0);
    ASSERT_GE(again, 0);
    EXPECT_EQ(read_all(again), "1234");
    // The same mode gives the same descriptor, back at the start.
    EXPECT_EQ(level_file_open(0), again);
    EXPECT_EQ(read_all(again), "1234");

    // Only this call ends the hold. It returns 0 when there was something to release and -1 when
    // nothing is held, as the second call shows.
    EXPECT_EQ(release_level0_file(), 0);
    EXPECT_TRUE(another_game_can_lock("Hero.0"));
    EXPECT_EQ(release_level0_file(), -1);
}

TEST_F(LevelFiles, AnotherGamesLevelZeroIsRefusedWithoutLosingAByte)
{
    std::ofstream(folder.file("Hero.0")) << "pid of the other game";
    // This descriptor must stay open until the checks are done, since closing it gives up the
    // other game's lock.
    int other = host_open(folder.file("Hero.0"), host_open_mode::read);
    ASSERT_TRUE(host_lock_file(other, false));
    char error[256] = "";
    // The lock has to be won before the file is emptied. Emptying it on opening would destroy the
    // other game's bytes even though the call then failed.
    EXPECT_LT(level_file_create(0, error, sizeof error), 0);
    EXPECT_LT(level_file_open(0), 0);
    EXPECT_EQ(read_file_bytes(folder.file("Hero.0")), "pid of the other game");
    EXPECT_NE(std::string(error).find("Cannot create file \"Hero.0\" for level 0"), std::string::npos);
    host_close(other);
}

TEST_F(LevelFiles, DeletingAllLevelFilesGoesDownToLevelZero)
{
    // The dungeon table tells the deletion how far the ledger numbers go: a start of 0 and three
    // levels make 3 the last.
    dungeon_count = 1;
    dungeons[0].ledger_start = 0;
    dungeons[0].num_dunlevs = 3;
    // Level 2 is left out on purpose: a gap must not stop the deletion before it reaches levels 1
    // and 0.
    for (int ledger : {0, 1, 3}) {
        int fd = level_file_create(ledger);
        ASSERT_GE(fd, 0);
        level_file_close(fd);
    }
    delete_all_level_files();
    for (const char* name : {"Hero.0", "Hero.1", "Hero.3"})
        EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
    // Level 0 was still held after its close, so -1 here shows that the deletion released it as
    // well as removing the file.
    EXPECT_EQ(release_level0_file(), -1);
}

TEST_F(LevelFiles, CopiesRunToTheEndAndFailOnAFailedReadOrWrite)
{
    // Size 0 must succeed: a source that ends at once is a complete copy, not a failed read.
    for (std::size_t size : {std::size_t{0}, std::size_t{1000}, std::size_t{1024}}) {
        std::string bytes(size, 'b');
        // Multiples of 7 run through all 256 byte values before they repeat, so zero bytes and
        // line ends are copied too, and a shifted or lost byte shows.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7);
        std::ofstream(folder.file("source"), std::ios::binary | std::ios::trunc) << bytes;
        int from = host_open(folder.file("source"), host_open_mode::read);
        int to = host_open(folder.file("target"), host_open_mode::create);
        EXPECT_TRUE(copy_file_bytes(from, to)) << size;
        host_close(from);
        host_close(to);
        EXPECT_EQ(read_file_bytes(folder.file("target")), bytes) << size;
    }
    // A source that cannot be read is no empty file.
    int unreadable = host_open(folder.file("source"), host_open_mode::append);
    int to = host_open(folder.file("target"), host_open_mode::create);
    EXPECT_FALSE(copy_file_bytes(unreadable, to));
    host_close(to);
    // The source still has the 1024 bytes of the last round, so a write is really tried. With an
    // empty source the read-only target would go unnoticed.
    int from = host_open(folder.file("source"), host_open_mode::read);
    int unwritable = host_open(folder.file("target"), host_open_mode::read);
    EXPECT_FALSE(copy_file_bytes(from, unwritable));
    host_close(from);
    host_close(unwritable);
    host_close(unreadable);
}

class BonesFiles : public LevelFiles {
protected:
    void SetUp() override
    {
        LevelFiles::SetUp();
        dungeon_count = 1;
        dungeons[0].bones_id = 'D';
        // Keeps dungeon 0 from counting as the quest. With 0 here, the bones names would carry the
        // role's file code in place of the 0 in "D0.3".
        named_levels.quest_dnum = 5;
    }
    void TearDown() override
    {
        named_levels.quest_dnum = 0;
        LevelFiles::TearDown();
    }
};

TEST_F(BonesFiles, ABonesLevelIsWrittenAsideThenMovedToItsName)
{
    const level_id level{0, 3};
    const char* id = nullptr;
    // Opens the temporary "Hero.bn", not the final name, while the id already belongs to the final
    // file. A half-written level is therefore never found under "bonD0.3".
    int fd = bones_file_create(level, &id);
    ASSERT_GE(fd, 0);
    EXPECT_STREQ(id, "D0.3");
    EXPECT_EQ(host_write(fd, "bones", 5), 5);
    // A bones descriptor is closed directly, not through level_file_close, and before the file is
    // moved.
    host_close(fd);
    EXPECT_TRUE(std::filesystem::exists(folder.file("Hero.bn")));
    bones_file_commit(level);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Hero.bn")));
    EXPECT_EQ(read_file_bytes(folder.file("bonD0.3")), "bones");

    fd = bones_file_open(level, &id);
    ASSERT_GE(fd, 0);
    host_close(fd);
    // Gives the full path of the bones file, folder included, where the id is only "D0.3".
    EXPECT_EQ(std::string(bones_file_compress()), folder.file("bonD0.3"));
    // True only when a file was removed, so the second call returns false.
    EXPECT_TRUE(bones_file_remove(level));
    EXPECT_FALSE(bones_file_remove(level));
    EXPECT_LT(bones_file_open(level, &id), 0);
}

TEST_F(BonesFiles, AFailedCreationNamesTheTemporaryFileAndTheId)
{
    std::filesystem::remove_all(folder.file(""));
    char error[256] = "";
    // The id pointer may be null; the error text names the id all the same.
    EXPECT_LT(bones_file_create({0, 3}, nullptr, error, sizeof error), 0);
    EXPECT_STREQ(error, "Cannot create bones \"Hero.bn\", id D0.3 (errno 2).");
    std::filesystem::create_directories(folder.file(""));
}

} // namespace
