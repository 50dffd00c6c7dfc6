// Files and folders: locks seen across processes, listing by wildcard,
// copying with and without overwrite, permissions of what the game creates.
#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/scratch.h"

namespace {

// Keeps the permission bits and drops the file type that st_mode also holds. A file that cannot be
// examined gives 0, which matches none of the modes expected below.
mode_t permission_bits(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// Forks a child that opens path itself (its own open file description, as a
// second copy of the game would) and tries a non-waiting lock. True when the
// child found the lock held.
bool other_process_sees_lock_held(const std::string& path)
{
    pid_t child = ::fork();
    if (child == 0) {
        // The exit status carries the answer back: 0 when the child got the lock, 1 when it was
        // held, 2 when the file would not open. _exit skips destructors and exit handlers, so the
        // child does not remove the parent's scratch folder or flush its buffered test output a
        // second time.
        int fd = host_open(path, host_open_mode::read_write);
        if (fd < 0)
            ::_exit(2);
        ::_exit(host_lock_file(fd, false) ? 0 : 1);
    }
    // Waiting until the child has ended also means that a lock it did get is gone again, so asking
    // does not disturb the steps that follow.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    // Without this check, a file that could not be opened would pass for one that is not locked.
    EXPECT_NE(WEXITSTATUS(status), 2) << "child could not open " << path;
    return WEXITSTATUS(status) == 1;
}

TEST(HostFiles, LockHeldByOneProcessIsSeenByAnother)
{
    scratch_folder dir;
    std::string path = dir / "DVPERM";
    int fd = host_open(path, host_open_mode::create);
    ASSERT_GE(fd, 0);

    // Asked before any lock is taken, which shows that merely having the file open does not count
    // as holding it.
    EXPECT_FALSE(other_process_sees_lock_held(path));
    ASSERT_TRUE(host_lock_file(fd, false));
    EXPECT_TRUE(other_process_sees_lock_held(path));
    host_unlock_file(fd);
    EXPECT_FALSE(other_process_sees_lock_held(path));

    // This time the call may wait, but nobody holds the lock, so it returns at once.
    ASSERT_TRUE(host_lock_file(fd, true));
    host_close(fd);
    // Closing the only descriptor releases the lock.
    EXPECT_FALSE(other_process_sees_lock_held(path));
}

TEST(HostFiles, LockIsPerOpenFileWithinOneProcess)
{
    scratch_folder dir;
    std::string path = dir / "lock";
    // The same path is opened twice, and the second descriptor is refused although both belong to
    // one process. Classic POSIX record locks would fail here: they belong to the process, so the
    // second request would succeed.
    int first = host_open(path, host_open_mode::create);
    int second = host_open(path, host_open_mode::read_write);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(host_lock_file(first, false));
    EXPECT_FALSE(host_lock_file(second, false));
    host_close(first);
    EXPECT_TRUE(host_lock_file(second, false));
    host_close(second);
}

TEST(HostFiles, OpenModes)
{
    scratch_folder dir;
    std::string path = dir / "save";
    // The steps build on one file. Reading does not create it, create_new makes it with 3 bytes
    // and refuses a second time, append brings it to 5, read_write keeps those, and create cuts it
    // back to 0.
    EXPECT_LT(host_open(path, host_open_mode::read), 0);

    int fd = host_open(path, host_open_mode::create_new);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(host_write(fd, "abc", 3), 3);
    host_close(fd);
    EXPECT_EQ(permission_bits(path), 0600u);
    EXPECT_LT(host_open(path, host_open_mode::create_new), 0);

    fd = host_open(path, host_open_mode::append);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(host_write(fd, "de", 2), 2);
    host_close(fd);
    EXPECT_EQ(read_text_file(path), "abcde");

    fd = host_open(path, host_open_mode::read_write);
    ASSERT_GE(fd, 0);
    // Moves two bytes back from the end: 5 - 2 = 3. The read asks for 8 bytes and gets the 2 that
    // are left. 7 is no valid origin, so that seek fails with -1.
    EXPECT_EQ(host_seek(fd, -2, 2), 3);
    char buf[8] = {};
    EXPECT_EQ(host_read(fd, buf, sizeof buf), 2);
    EXPECT_EQ(std::string(buf, 2), "de");
    EXPECT_EQ(host_seek(fd, 0, 7), -1);
    host_close(fd);
    EXPECT_EQ(host_file_size(path), 5);

    fd = host_open(path, host_open_mode::create);
    ASSERT_GE(fd, 0);
    host_close(fd);
    EXPECT_EQ(host_file_size(path), 0);
    // A missing file gives -1 and not 0, which keeps it apart from the empty file just measured.
    EXPECT_EQ(host_file_size(dir / "missing"), -1);
    EXPECT_EQ(host_file_mtime(dir / "missing"), -1);
    EXPECT_GT(host_file_mtime(path), 0);
}

TEST(HostFiles, DescriptorsDoNotLeakIntoPrograms)
{
    scratch_folder dir;
    int fd = host_open(dir / "f", host_open_mode::create);
    ASSERT_GE(fd, 0);
    // Without this flag, a program started by the game would inherit the descriptor, and with it
    // an open file whose lock could outlive the game's own close.
    int flags = ::fcntl(fd, F_GETFD);
    EXPECT_TRUE(flags & FD_CLOEXEC);
    host_close(fd);
}

TEST(HostFiles, ListFilesByPatternSorted)
{
    scratch_folder dir;
    // Written in unsorted order, so that sorted results cannot come from the order of creation.
    for (const char* name : {"bonD0.le", "bonA2.le", "bonA1.le", "record", ".bonhidden", "a[1].sav", "ab1.sav"})
        write_text_file(dir / name, "x");
    ASSERT_TRUE(host_make_dir(dir / "bonfolder", false));

    // '*' also matches names that begin with a dot, unlike in a shell, and '?' stands for exactly
    // one character.
    struct list_case {
        const char* pattern;
        std::vector<std::string> names;
    };
    const list_case cases[] = {
        {"bon*", {"bonA1.le", "bonA2.le", "bonD0.le"}},  // sorted; the folder is no file
        {"bonA?.le", {"bonA1.le", "bonA2.le"}},
        {"*", {".bonhidden", "a[1].sav", "ab1.sav", "bonA1.le", "bonA2.le", "bonD0.le", "record"}},
        {"a[1].sav", {"a[1].sav"}},                      // '[' is no set: "ab1.sav" must not match
        {"nothing*", {}},
    };
    for (const list_case& c : cases)
        EXPECT_EQ(host_list_files(dir.path(), c.pattern), c.names) << c.pattern;

    EXPECT_TRUE(host_list_files(dir / "missing", "*").empty());
}

TEST(HostFiles, CopyWithoutOverwriteKeepsExistingDestination)
{
    scratch_folder dir;
    write_text_file(dir / "from", "new bytes");
    write_text_file(dir / "to", "old");

    // The refusal must come before the destination is touched, so its old bytes are checked as
    // well as the result.
    EXPECT_FALSE(host_copy_file(dir / "from", dir / "to", false));
    EXPECT_EQ(read_text_file(dir / "to"), "old");

    ASSERT_TRUE(host_copy_file(dir / "from", dir / "fresh", false));
    EXPECT_EQ(read_text_file(dir / "fresh"), "new bytes");
    EXPECT_EQ(permission_bits(dir / "fresh"), 0600u);

    ASSERT_TRUE(host_copy_file(dir / "from", dir / "to", true));
    EXPECT_EQ(read_text_file(dir / "to"), "new bytes");

    // Overwriting is allowed here, but with no source to read, no empty destination may be left
    // either.
    EXPECT_FALSE(host_copy_file(dir / "missing", dir / "other", true));
    EXPECT_FALSE(host_file_exists(dir / "other"));
    // Nothing left behind by the copies.
    EXPECT_EQ(host_list_files(dir.path(), "*"), (std::vector<std::string>{"fresh", "from", "to"}));
}

TEST(HostFiles, CopyOntoItselfKeepsTheBytes)
{
    scratch_folder dir;
    // Large enough not to fit in a small copy buffer. Emptying the destination before reading the
    // source would destroy the file, as both are the same one.
    std::string big(200000, 'q');
    write_text_file(dir / "f", big);
    EXPECT_TRUE(host_copy_file(dir / "f", dir / "f", true));
    EXPECT_EQ(read_text_file(dir / "f"), big);
}

TEST(HostFiles, MakeDirs)
{
    scratch_folder dir;
    // The doubled slash and the one at the end must not count as folders with empty names. With
    // true as the second argument, the folders made on the way are as private as the last.
    std::string deep = dir / "a/b//c/";
    ASSERT_TRUE(host_make_dirs(deep, true));
    EXPECT_TRUE(host_is_directory(dir / "a/b/c"));
    EXPECT_EQ(permission_bits(dir / "a"), 0700u);
    EXPECT_EQ(permission_bits(dir / "a/b/c"), 0700u);
    EXPECT_TRUE(host_make_dirs(deep, true));     // already there
    EXPECT_TRUE(host_make_dir(dir / "a", false)); // existing folder is success

    // The mask is set so that the result does not depend on who runs the test: 0777 without 022 is
    // 0755. It applies to the whole process, so it is put back right after the call.
    mode_t old_mask = ::umask(022);
    EXPECT_TRUE(host_make_dir(dir / "open", false));
    ::umask(old_mask);
    EXPECT_EQ(permission_bits(dir / "open"), 0755u);

    write_text_file(dir / "plain", "x");
    // A name already in use counts as success only if it is a folder; a plain file fails, both as
    // the folder itself and as a parent.
    EXPECT_FALSE(host_make_dir(dir / "plain", false));
    EXPECT_FALSE(host_make_dirs(dir / "plain/sub", false));
    EXPECT_TRUE(host_can_write_dir(dir.path()));
    EXPECT_FALSE(host_can_write_dir(dir / "plain"));
    EXPECT_FALSE(host_can_write_dir(dir / "missing"));
}

TEST(HostFiles, RenameAndRemove)
{
    scratch_folder dir;
    write_text_file(dir / "a", "1");
    EXPECT_TRUE(host_rename(dir / "a", dir / "b"));
    EXPECT_FALSE(host_file_exists(dir / "a"));
    EXPECT_EQ(read_text_file(dir / "b"), "1");
    // Once the file is gone, removing or renaming it again reports failure.
    EXPECT_TRUE(host_remove(dir / "b"));
    EXPECT_FALSE(host_file_exists(dir / "b"));
    EXPECT_FALSE(host_remove(dir / "b"));
    EXPECT_FALSE(host_rename(dir / "b", dir / "c"));
}

} // namespace
