// The data library: the archive's directory reader, the member reads over
// the one shared stream, and the top-level operations that send a handle to
// its plain file or to the selected archive procedures.
#include "core/options/data_library.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/frame/alloc.h"
#include "core/frame/text_compare.h"
#include "core/options/file_names.h"

namespace {

constexpr int library_slots = 4;
library_record libraries[library_slots];

const library_procs* selected_procs = nullptr;
bool initialised = false;

// ---------------------------------------------------------------------------
// The directory is text read as formatted input would read it, but every
// field is bounded: a number must fit 32 bits, a name the name space that is
// left, and nothing is read past the stream's end.

bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

struct directory_scanner {
    std::FILE* file;
    long long consumed = 0;     // bytes taken from the stream so far

    int next()
    {
        int c = std::getc(file);
        if (c != EOF)
            ++consumed;
        return c;
    }
    void put_back(int c)
    {
        if (c != EOF && std::ungetc(c, file) != EOF)
            --consumed;
    }
    void skip_space()
    {
        int c;
        while ((c = next()) != EOF && is_space(c)) {
        }
        put_back(c);
    }
    // A signed decimal number, as "%ld" reads it, that fits 32 bits.
    bool number(std::int32_t* out)
    {
        skip_space();
        int c = next();
        bool negative = false;
        if (c == '-' || c == '+') {
            negative = c == '-';
            c = next();
        }
        if (c < '0' || c > '9') {
            put_back(c);
            return false;
        }
        long long value = 0;
        while (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > 2147483648LL)
                return false;
            c = next();
        }
        put_back(c);
        if (negative)
            value = -value;
        if (value > 2147483647LL)
            return false;
        *out = static_cast<std::int32_t>(value);
        return true;
    }
    // The first character after blanks, as "%c" after a "\n" reads it.
    bool character(char* out)
    {
        skip_space();
        int c = next();
        if (c == EOF)
            return false;
        *out = static_cast<char>(c);
        return true;
    }
    // A run of non-blank bytes, as "%s" reads it, with its NUL in room bytes.
    // (No blank byte is ever the second byte of a two-byte character.)
    bool token(char* out, std::int32_t room)
    {
        skip_space();
        std::int32_t length = 0;
        int c;
        while ((c = next()) != EOF && !is_space(c)) {
            if (length + 1 >= room)
                return false;
            out[length++] = static_cast<char>(c);
        }
        put_back(c);
        if (length == 0)
            return false;
        out[length] = '\0';
        return true;
    }
};

void clear_record(library_record* record)
{
    std::free(record->members);
    std::free(record->name_space);
    *record = library_record{};
}

void refuse_record(library_record* record)
{
    if (record->file)
        std::fclose(record->file);
    clear_record(record);
}

bool read_directory(std::FILE* file, long long file_size, library_record* record)
{
    *record = library_record{};
    record->file = file;
    directory_scanner in{file};

    std::int32_t count, name_space_size, ignored, end_offset;
    if (!in.number(&record->revision) || !in.number(&count) || !in.number(&name_space_size)
        || !in.number(&ignored) || !in.number(&end_offset))
        return false;
    if (record->revision != 1)
        return false;
    // Every name is at least one byte and its NUL, and lies in the file; the
    // members end inside it. Nothing is allocated for a header that lies.
    if (count < 0 || name_space_size < 0 || name_space_size > file_size
        || count > name_space_size / 2 || end_offset < 0 || end_offset > file_size)
        return false;

    record->member_count = count;
    record->name_space_size = name_space_size;
    record->members = static_cast<library_member*>(
        alloc_or_panic(static_cast<std::uint32_t>((count > 0 ? count : 1) * sizeof(library_member))));
    record->name_space = static_cast<char*>(
        alloc_or_panic(static_cast<std::uint32_t>(name_space_size > 0 ? name_space_size : 1)));

    std::int32_t used = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        library_member& m = record->members[i];
        char* name = record->name_space + used;
        if (!in.character(&m.handling) || !in.token(name, name_space_size - used) || !in.number(&m.start))
            return false;
        m.name = name;
        used += static_cast<std::int32_t>(std::strlen(name)) + 1;
    }
    // Members lie after the directory text, in the order listed, before the
    // end offset; sizes are the gaps between them.
    if (in.consumed > end_offset && count > 0)
        return false;
    std::int32_t previous = static_cast<std::int32_t>(in.consumed > end_offset ? end_offset : in.consumed);
    for (std::int32_t i = 0; i < count; ++i) {
        if (record->members[i].start < previous)
            return false;
        previous = record->members[i].start;
    }
    if (previous > end_offset)
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t next = i + 1 < count ? record->members[i + 1].start : end_offset;
        record->members[i].size = next - record->members[i].start;
    }

    if (std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    record->file_mark = 0;
    return true;
}

// ---------------------------------------------------------------------------
// The archive procedures.

bool lib_init()
{
    for (library_record& r : libraries)
        r = library_record{};
    std::FILE* file = open_data_file(archive_file_name(), "rb", DATAPREFIX);
    if (!file)
        return false;
    long long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    if (!read_directory(file, size, &libraries[0])) {
        refuse_record(&libraries[0]);
        return false;
    }
    return true;
}

void lib_cleanup()
{
    for (library_record& r : libraries) {
        if (!r.file)
            break;
        std::fclose(r.file);
        clear_record(&r);
    }
}

bool lib_open(data_handle* handle, const char* name, const char* /*mode*/)
{
    library_record* library;
    std::int32_t start, size;
    if (!archive_find_member(name, &library, &start, &size))
        return false;
    handle->library = library;
    handle->start = start;
    handle->size = size;
    handle->position = 0;
    return true;
}

int lib_close(data_handle* /*handle*/)
{
    return 0;
}

// Puts the shared stream where this handle reads next; false when it cannot.
bool position_stream(data_handle* handle)
{
    library_record* library = handle->library;
    std::int32_t wanted = handle->start + handle->position;
    if (wanted == library->file_mark)
        return true;
    if (std::fseek(library->file, wanted, SEEK_SET) != 0) {
        library->file_mark = -1;
        return false;
    }
    library->file_mark = wanted;
    return true;
}

int lib_read(void* buffer, int item_size, int item_count, data_handle* handle)
{
    std::int32_t left = handle->size - handle->position;
    if (static_cast<long long>(item_size) * item_count > left)
        item_count = left / item_size;
    if (item_count <= 0)
        return 0;
    if (!position_stream(handle))
        return 0;
    std::size_t got = std::fread(buffer, static_cast<std::size_t>(item_size),
                                 static_cast<std::size_t>(item_count), handle->library->file);
    std::int32_t moved = static_cast<std::int32_t>(got) * item_size;
    handle->position += moved;
    // After a short read the stream may stand inside an item: the next read
    // seeks afresh.
    if (static_cast<int>(got) < item_count)
        handle->library->file_mark = -1;
    else
        handle->library->file_mark += moved;
    return static_cast<int>(got);
}

int lib_seek(data_handle* handle, long offset, int origin)
{
    long long target = offset;
    if (origin == 1)
        target += handle->position;
    else if (origin == 2)
        target = static_cast<long long>(handle->size) - offset;
    if (target < 0)
        target = 0;
    if (target > handle->size)
        target = handle->size;
    handle->position = static_cast<std::int32_t>(target);
    return 0;
}

// Byte by byte from the shared stream, as single reads would go, but with
// one seek for the line rather than a call per byte.
char* lib_get_line(char* buffer, int size, data_handle* handle)
{
    if (size <= 0)
        return buffer;
    if (handle->position >= handle->size)
        return nullptr;
    int stored = 0;
    if (position_stream(handle)) {
        std::FILE* file = handle->library->file;
        while (stored < size - 1 && handle->position < handle->size) {
            int c = std::getc(file);
            if (c == EOF) {
                handle->library->file_mark = -1;
                break;
            }
            ++handle->position;
            ++handle->library->file_mark;
            buffer[stored++] = static_cast<char>(c);
            if (c == '\n')
                break;
        }
    }
    buffer[stored] = '\0';
    // Lines that end in CR LF come back ending in LF. Neither byte is ever
    // the second byte of a two-byte character.
    if (char* cr = std::strchr(buffer, '\r')) {
        cr[0] = '\n';
        cr[1] = '\0';
    }
    return buffer;
}

int lib_get_char(data_handle* handle)
{
    unsigned char c;
    return dlb_read_data(&c, 1, 1, handle) == 1 ? c : -1;
}

long lib_tell(data_handle* handle)
{
    return handle->position;
}

constexpr library_procs archive_procs = {
    lib_init, lib_cleanup, lib_open, lib_close, lib_read,
    lib_seek, lib_get_line, lib_get_char, lib_tell,
};

// A data file is named by the game, never by a path. ('/' is never the
// second byte of a two-byte character.)
bool plain_name(const char* name)
{
    return name && *name && !std::strchr(name, '/') && std::strcmp(name, ".") != 0
        && std::strcmp(name, "..") != 0;
}

} // namespace

const char* archive_file_name(const char* base)
{
    static char name[64];
    std::snprintf(name, sizeof name, "%s%d%d%d", base ? base : "dvdat", 3, 6, 6);
    return name;
}

bool archive_find_member(const char* name, library_record** library, std::int32_t* start,
                         std::int32_t* size)
{
    *library = nullptr;
    *start = *size = 0;
    for (library_record& r : libraries) {
        if (!r.file)
            break;
        for (std::int32_t i = 0; i < r.member_count; ++i) {
            if (equal_nocase(r.members[i].name, name)) {
                *library = &r;
                *start = r.members[i].start;
                *size = r.members[i].size;
                return true;
            }
        }
    }
    return false;
}

bool dlb_init()
{
    if (!initialised) {
        selected_procs = &archive_procs;
        initialised = selected_procs->archive_init();
    }
    return initialised;
}

void dlb_shutdown()
{
    if (initialised) {
        selected_procs->archive_cleanup();
        initialised = false;
    }
}

data_handle* dlb_open_data(const char* name, const char* mode)
{
    if (!initialised || !mode || mode[0] != 'r' || !plain_name(name)) {
        errno = ENOENT;
        return nullptr;
    }
    data_handle* h = static_cast<data_handle*>(alloc_or_panic(sizeof(data_handle)));
    *h = data_handle{};
    if (selected_procs->archive_open(h, name, mode))
        return h;
    h->plain_file = open_data_file(name, mode, DATAPREFIX);
    if (h->plain_file)
        return h;
    std::free(h);
    return nullptr;
}

int dlb_close_data(data_handle* handle)
{
    if (!handle)
        return 0;
    // A handle left open over a shutdown is still released: its plain file
    // is its own, and a member's handle touches no archive when it closes.
    int result = 0;
    if (handle->plain_file)
        result = std::fclose(handle->plain_file);
    else if (initialised)
        result = selected_procs->archive_close(handle);
    std::free(handle);
    return result;
}

int dlb_read_data(void* buffer, int item_size, int item_count, data_handle* handle)
{
    if (!initialised || !handle || !buffer || item_size < 1 || item_count < 1)
        return 0;
    if (handle->plain_file)
        return static_cast<int>(std::fread(buffer, static_cast<std::size_t>(item_size),
                                           static_cast<std::size_t>(item_count), handle->plain_file));
    return selected_procs->archive_read(buffer, item_size, item_count, handle);
}

int dlb_seek_data(data_handle* handle, long offset, int origin)
{
    if (!initialised || !handle)
        return -1;
    if (handle->plain_file) {
        if (origin < 0 || origin > 2)
            return -1;
        constexpr int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
        return std::fseek(handle->plain_file, offset, whence[origin]);
    }
    return selected_procs->archive_seek(handle, offset, origin);
}

long dlb_tell_data(data_handle* handle)
{
    if (!initialised || !handle)
        return 0;
    if (handle->plain_file)
        return std::ftell(handle->plain_file);
    return selected_procs->archive_tell(handle);
}

char* dlb_get_line(char* buffer, int size, data_handle* handle)
{
    if (!initialised || !handle || !buffer)
        return nullptr;
    if (handle->plain_file)
        return size > 0 ? std::fgets(buffer, size, handle->plain_file) : nullptr;
    return selected_procs->archive_get_line(buffer, size, handle);
}

int dlb_get_char(data_handle* handle)
{
    if (!initialised || !handle)
        return -1;
    if (handle->plain_file)
        return std::fgetc(handle->plain_file);
    return selected_procs->archive_get_char(handle);
}
