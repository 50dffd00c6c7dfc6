// Lock files over the host's advisory locks: a lock file held by another
// running game is a lock file that cannot be locked, however it was opened.
#include "core/options/lock_files.h"

#include <string>

#include "core/frame/message.h"
#include "core/options/file_names.h"
#include "platform/host_files.h"
#include "sys/windows/system_layer.h"

namespace {

struct lock_state {
    int fd = -1;        // the lock file held, or -1
    int nesting = 0;
};
lock_state held_lock;

std::string lock_file_path(const char* name)
{
    std::string lock = std::string(name) + "_lock";
    return fqname(lock.c_str(), LOCKPREFIX, 1);
}

// Opens the lock file without truncating what another holder has open, and
// locks it; -1 when another holder has it.
int try_lock(const std::string& path)
{
    int fd = host_open(path, host_open_mode::append);
    if (fd < 0)
        return -1;
    // A lock taken on a file its holder deleted on release (between our open
    // and our lock) guards nothing: the next attempt opens the new file.
    if (!host_lock_file(fd, false) || !host_file_exists(path)) {
        host_close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool acquire_file_lock(const char* name, int prefix, int retries)
{
    if (++held_lock.nesting >= 2) {
        impossible("%s", "TRIED TO NEST LOCKS");
        return true;
    }
    const std::string shown = fqname(name, prefix, 0);
    const std::string path = lock_file_path(name);
    for (int attempt = 1; attempt <= retries - 1; ++attempt) {
        held_lock.fd = try_lock(path);
        if (held_lock.fd >= 0)
            return true;
        raw_print_fmt("Waiting for access to %s.  (%d retries left).", shown.c_str(), retries - attempt);
        sleep_ms(50);
    }
    raw_print_fmt("%s", "I give up.  Sorry.");
    --held_lock.nesting;
    return false;
}

void release_file_lock(const char* name)
{
    if (held_lock.nesting == 1) {
        // Deleted while still locked: a game that locks it after us finds
        // the name gone and tries again on a fresh file.
        host_remove(lock_file_path(name));
        if (held_lock.fd >= 0)
            host_close(held_lock.fd);
        held_lock.fd = -1;
    }
    if (held_lock.nesting > 0)
        --held_lock.nesting;
}
