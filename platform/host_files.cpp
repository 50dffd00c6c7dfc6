// The host's files and folders on POSIX: descriptors opened close-on-exec,
// files the game creates readable by their owner only, and advisory locks
// through flock so that a lock follows the open file, not the process.
#include "platform/host_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t owner_only_file = 0600;

bool stat_path(const std::string& path, struct stat& st)
{
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Writes every byte, riding out interrupted and short writes.
bool write_all(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        ssize_t done = ::write(fd, p, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

bool copy_bytes(int from, int to)
{
    char buf[65536];
    for (;;) {
        ssize_t got = ::read(from, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (!write_all(to, buf, static_cast<std::size_t>(got)))
            return false;
    }
}

// The pattern language is '*' and '?' only: '[' and '\' in a name (a player
// may be called "a[1]") must match themselves, so they are escaped before
// fnmatch sees them.
std::string literal_brackets(const std::string& pattern)
{
    std::string out;
    out.reserve(pattern.size());
    for (char c : pattern) {
        if (c == '[' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

bool is_regular_entry(const std::string& folder, const dirent* entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return false;
    // Some file systems do not fill d_type, and a link counts by what it names.
    struct stat st;
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += entry->d_name;
    return stat_path(path, st) && S_ISREG(st.st_mode);
}

} // namespace

int host_open(const std::string& path, host_open_mode mode)
{
    if (path.empty())
        return -1;
    int flags = O_CLOEXEC;
    switch (mode) {
    case host_open_mode::read:       flags |= O_RDONLY; break;
    case host_open_mode::read_write: flags |= O_RDWR; break;
    case host_open_mode::create:     flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case host_open_mode::create_new: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
    case host_open_mode::append:     flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    default:                         return -1;
    }
    for (;;) {
        int fd = ::open(path.c_str(), flags, owner_only_file);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

long host_read(int fd, void* buf, std::size_t n)
{
    for (;;) {
        ssize_t got = ::read(fd, buf, n);
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

long host_write(int fd, const void* buf, std::size_t n)
{
    for (;;) {
        ssize_t done = ::write(fd, buf, n);
        if (done >= 0 || errno != EINTR)
            return static_cast<long>(done);
    }
}

long long host_seek(int fd, long long offset, int whence)
{
    int how;
    switch (whence) {
    case 0:  how = SEEK_SET; break;
    case 1:  how = SEEK_CUR; break;
    case 2:  how = SEEK_END; break;
    default: return -1;
    }
    return static_cast<long long>(::lseek(fd, static_cast<off_t>(offset), how));
}

void host_close(int fd)
{
    // Not retried on EINTR: on Linux the descriptor is gone either way, and a
    // second close could hit a descriptor another open has just reused.
    if (fd >= 0)
        ::close(fd);
}

bool host_lock_file(int fd, bool wait)
{
    int op = LOCK_EX | (wait ? 0 : LOCK_NB);
    for (;;) {
        if (::flock(fd, op) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

void host_unlock_file(int fd)
{
    ::flock(fd, LOCK_UN);
}

bool host_rename(const std::string& from, const std::string& to)
{
    return !from.empty() && !to.empty() && ::rename(from.c_str(), to.c_str()) == 0;
}

bool host_remove(const std::string& path)
{
    return !path.empty() && ::remove(path.c_str()) == 0;
}

bool host_file_exists(const std::string& path)
{
    struct stat st;
    return stat_path(path, st);
}

bool host_is_directory(const std::string& path)
{
    struct stat st;
    return stat_path(path, st) && S_ISDIR(st.st_mode);
}

long long host_file_mtime(const std::string& path)
{
    struct stat st;
    if (!stat_path(path, st))
        return -1;
    return static_cast<long long>(st.st_mtime);
}

long long host_file_size(const std::string& path)
{
    struct stat st;
    if (!stat_path(path, st))
        return -1;
    return static_cast<long long>(st.st_size);
}

bool host_make_dir(const std::string& path, bool private_folder)
{
    if (path.empty())
        return false;
    if (::mkdir(path.c_str(), private_folder ? 0700 : 0755) == 0)
        return true;
    return errno == EEXIST && host_is_directory(path);
}

bool host_make_dirs(const std::string& path, bool private_folder)
{
    if (path.empty())
        return false;
    if (host_is_directory(path))
        return true;
    // Each prefix ending before a '/' is a parent; the root and repeated
    // slashes give empty or existing prefixes, which are skipped.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        std::string parent = path.substr(0, at);
        if (parent.back() == '/' || host_is_directory(parent))
            continue;
        if (!host_make_dir(parent, private_folder))
            return false;
    }
    return host_make_dir(path, private_folder);
}

bool host_copy_file(const std::string& from, const std::string& to, bool overwrite, bool keep_time)
{
    if (from.empty() || to.empty())
        return false;
    int in = host_open(from, host_open_mode::read);
    if (in < 0)
        return false;
    struct stat source = {};
    if (keep_time && ::fstat(in, &source) != 0) {
        host_close(in);
        return false;
    }
    // Set before the close, on the descriptor written: no other name can
    // stand in between.
    auto stamp = [&](int out) {
        if (!keep_time)
            return true;
        const struct timespec times[2] = {source.st_atim, source.st_mtim};
        return ::futimens(out, times) == 0;
    };

    bool ok;
    if (overwrite) {
        // Copied beside the destination and renamed over it, so a failed copy
        // leaves the old file whole and a copy onto itself reads intact bytes.
        std::string temp = to + ".XXXXXX";
        int out = ::mkostemp(temp.data(), O_CLOEXEC);
        if (out < 0) {
            host_close(in);
            return false;
        }
        ok = copy_bytes(in, out) && stamp(out);
        ok = (::close(out) == 0) && ok;
        ok = ok && ::rename(temp.c_str(), to.c_str()) == 0;
        if (!ok)
            ::unlink(temp.c_str());
    } else {
        int out = host_open(to, host_open_mode::create_new);
        if (out < 0) {
            host_close(in);
            return false;
        }
        ok = copy_bytes(in, out) && stamp(out);
        ok = (::close(out) == 0) && ok;
        // The file is ours (O_EXCL made it), so a half copy may go.
        if (!ok)
            ::unlink(to.c_str());
    }
    host_close(in);
    return ok;
}

std::vector<std::string> host_list_files(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    std::string glob = literal_brackets(pattern);
    while (const dirent* entry = ::readdir(dir)) {
        if (::fnmatch(glob.c_str(), entry->d_name, 0) != 0)
            continue;
        if (is_regular_entry(folder.empty() ? "." : folder, entry))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool host_can_write_dir(const std::string& path)
{
    // Effective ids: a program installed setgid games may write where its
    // user may not.
    return host_is_directory(path) &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}
