// The data library. The packed archive is not read yet: a data file is the
// plain file of that name in the data directory.
#include "core/options/data_library.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/frame/alloc.h"
#include "core/options/file_names.h"
#include "platform/host_files.h"

struct data_handle {
    int fd;
    char buffer[512];
    int filled;     // bytes in buffer
    int next;       // the next of them to hand out
    bool at_end;
};

namespace {

// The next byte of the file, or -1 at its end.
int next_byte(data_handle* h)
{
    if (h->next >= h->filled) {
        if (h->at_end)
            return -1;
        long n = host_read(h->fd, h->buffer, sizeof h->buffer);
        if (n <= 0) {
            h->at_end = true;
            return -1;
        }
        h->filled = static_cast<int>(n);
        h->next = 0;
    }
    return static_cast<unsigned char>(h->buffer[h->next++]);
}

// A data file is named by the game, never by a path. ('/' is never the
// second byte of a two-byte character.)
bool plain_name(const char* name)
{
    return name && *name && !std::strchr(name, '/') && std::strcmp(name, ".") != 0
        && std::strcmp(name, "..") != 0;
}

} // namespace

data_handle* dlb_open_data(const char* name, const char* mode)
{
    // A name that is no plain file name, or no data directory to look in,
    // finds no file.
    if (!mode || mode[0] != 'r' || !plain_name(name) || !prefix_dirs[DATAPREFIX]) {
        errno = ENOENT;
        return nullptr;
    }
    int fd = host_open(fqname(name, DATAPREFIX, 0), host_open_mode::read);
    if (fd < 0)
        return nullptr;
    data_handle* h = static_cast<data_handle*>(alloc_or_panic(sizeof(data_handle)));
    h->fd = fd;
    h->filled = h->next = 0;
    h->at_end = false;
    return h;
}

char* dlb_get_line(char* buffer, int size, data_handle* handle)
{
    if (!handle || !buffer || size <= 0)
        return nullptr;
    int n = 0;
    while (n < size - 1) {
        int c = next_byte(handle);
        if (c < 0)
            break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    if (n == 0 && size > 1)
        return nullptr;
    buffer[n] = '\0';
    return buffer;
}

int dlb_close_data(data_handle* handle)
{
    if (!handle)
        return 0;
    host_close(handle->fd);
    std::free(handle);
    return 0;
}
