// Level files and the held level-0 file. Exclusive sharing is an advisory
// lock held by a guard descriptor of its own for as long as the game holds
// level 0, so the descriptors handed out can be reopened with other modes
// without ever letting the lock go.
#include "core/options/level_files.h"

#include <cerrno>
#include <cstdio>

#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/options/file_names.h"

namespace {

struct level0_state {
    bool set_up = false;
    int guard = -1;     // holds the lock; never handed out
    int held = -1;      // the descriptor callers work with
    host_open_mode mode = host_open_mode::read;
    bool in_use = false;
};
level0_state level0;

const char* level_file_path(int ledger)
{
    build_level_name(lock_name, sizeof lock_name, ledger);
    return fqname(lock_name, LEVELPREFIX, 0);
}

void mark_file_exists(int ledger, bool exists)
{
    if (ledger < 0 || ledger >= level_info_size)
        return;
    if (exists)
        level_info[ledger] |= level_file_exists;
    else
        level_info[ledger] &= static_cast<std::uint8_t>(~level_file_exists);
}

// Takes the lock before anything opens the file with its own mode: opening
// for writing truncates, and another game's level 0 must not lose a byte
// to the attempt.
bool take_level0_guard(const char* full_name, host_open_mode mode)
{
    if (level0.guard >= 0)
        return true;
    int fd = host_open(full_name, mode == host_open_mode::read ? host_open_mode::read : host_open_mode::append);
    if (fd < 0)
        return false;
    if (!host_lock_file(fd, false)) {
        host_close(fd);
        errno = EWOULDBLOCK;
        return false;
    }
    level0.guard = fd;
    return true;
}

} // namespace

int open_levelfile_exclusively(const char* full_name, int /*ledger*/, host_open_mode mode)
{
    if (!level0.set_up) {
        level0.set_up = true;
        level0.held = -1;
    }
    if (level0.held >= 0 && level0.mode != mode) {
        host_close(level0.held);
        level0.held = -1;
    }
    if (level0.held < 0) {
        if (!take_level0_guard(full_name, mode))
            return -1;
        int fd = host_open(full_name, mode);
        if (fd < 0)
            return fd;
        level0.held = fd;
        level0.mode = mode;
    } else if (host_seek(level0.held, 0, 0) < 0) {
        impossible("open_levelfile_exclusively: lseek failed %d", errno);
    }
    level0.in_use = true;
    return level0.held;
}

int level_file_close(int fd)
{
    if (level0.set_up && fd >= 0 && fd == level0.held) {
        host_close(level0.held);
        level0.held = -1;
        level_file_open(0);
        level0.in_use = false;
        return 0;
    }
    host_close(fd);
    return 0;
}

int release_level0_file()
{
    if (!level0.set_up)
        return -1;
    level0.in_use = false;
    int result = level0.held >= 0 ? 0 : -1;
    host_close(level0.held);
    host_close(level0.guard);
    level0.held = level0.guard = -1;
    return result;
}

int level_file_create(int ledger, char* error, std::size_t error_size)
{
    const char* full = level_file_path(ledger);
    int fd = ledger == 0 ? open_levelfile_exclusively(full, 0, host_open_mode::create)
                         : host_open(full, host_open_mode::create);
    if (fd >= 0)
        mark_file_exists(ledger, true);
    else if (error && error_size > 0)
        std::snprintf(error, error_size, "Cannot create file \"%s\" for level %d (errno %d).", lock_name, ledger,
                      errno);
    return fd;
}

int level_file_open(int ledger, char* error, std::size_t error_size)
{
    const char* full = level_file_path(ledger);
    int fd = ledger == 0 ? open_levelfile_exclusively(full, 0, host_open_mode::read)
                         : host_open(full, host_open_mode::read);
    if (fd < 0 && error && error_size > 0)
        std::snprintf(error, error_size, "地下%d階のファイル\"%s\"を開けない(errno %d)．", ledger, lock_name, errno);
    return fd;
}

void level_file_remove(int ledger)
{
    if (ledger != 0 && (ledger < 0 || ledger >= level_info_size || !(level_info[ledger] & level_file_exists)))
        return;
    const char* full = level_file_path(ledger);
    if (ledger == 0)
        release_level0_file();
    host_remove(full);
    mark_file_exists(ledger, false);
}

void compress_file_hook(const char* /*full_name*/) {}
void decompress_file_hook(const char* /*full_name*/) {}

bool copy_file_bytes(int from, int to)
{
    char block[512];
    for (;;) {
        long got = host_read(from, block, sizeof block);
        // A failed read is no end of the file: the copy is incomplete.
        if (got < 0)
            return false;
        if (got > 0 && host_write(to, block, static_cast<std::size_t>(got)) != got)
            return false;
        if (got < static_cast<long>(sizeof block))
            return true;
    }
}
