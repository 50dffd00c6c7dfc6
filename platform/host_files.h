// The host's files and folders, in the game's own terms. Every path is a byte
// string in the host's file-name encoding; the game hands over ASCII or UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class host_open_mode {
    read,            // existing file, read only
    read_write,      // existing file, read and write
    create,          // create or truncate, write only, owner-only permission
    create_new,      // create, failing when it exists, write only, owner-only permission
    append,          // create when missing, write at the end, owner-only permission
};

// A file descriptor, or -1.
int host_open(const std::string& path, host_open_mode mode);
// Bytes read or written, or -1 on failure. A short count is not an error.
long host_read(int fd, void* buf, std::size_t n);
long host_write(int fd, const void* buf, std::size_t n);
// whence: 0 from the start, 1 from here, 2 from the end. The new offset, or -1.
long long host_seek(int fd, long long offset, int whence);
void host_close(int fd);

// Exclusive advisory lock (flock) on an open file. With wait false it fails at
// once when another open file description holds the lock. The lock belongs to
// the open file description: a forked child sharing the descriptor shares it,
// and closing the last descriptor releases it.
bool host_lock_file(int fd, bool wait);
void host_unlock_file(int fd);

bool host_rename(const std::string& from, const std::string& to);
bool host_remove(const std::string& path);
bool host_file_exists(const std::string& path);
bool host_is_directory(const std::string& path);
// Modification time in seconds since the epoch, or -1 when there is no file.
long long host_file_mtime(const std::string& path);
// Size in bytes, or -1 when there is no file.
long long host_file_size(const std::string& path);
// Creates one folder (owner-only when private_folder); true when it exists afterwards.
bool host_make_dir(const std::string& path, bool private_folder);
// Creates the folder and every missing parent, each with the same permission.
bool host_make_dirs(const std::string& path, bool private_folder);
// Copies a file's bytes; a new destination is owner-only. With overwrite false
// it fails when the destination exists; with overwrite true the old file is
// replaced only once the whole copy is made. With keep_time the copy takes the
// source's modification time, so that a later comparison of the two times
// tells an untouched copy from one changed since.
bool host_copy_file(const std::string& from, const std::string& to, bool overwrite, bool keep_time = false);
// Names (without folder) of the regular files in folder matching a shell
// wildcard pattern, sorted bytewise. Only '*' and '?' are wild: '[' and '\\'
// match themselves. Names starting with '.' match like any other.
std::vector<std::string> host_list_files(const std::string& folder, const std::string& pattern);
// True when path is a folder the program (by its effective ids) may create
// files in.
bool host_can_write_dir(const std::string& path);
