// The data library: the one way game data files are read. A file is looked
// for in the packed archive "dvdat366" of the data directory first and else
// read as a plain file of that directory; callers hold one kind of handle
// either way. Until dlb_init has succeeded nothing opens, not even a plain
// file.
#pragma once
#include <cstdint>
#include <cstdio>

// One entry of an archive's directory.
struct library_member {
    const char* name;       // in the record's name space
    std::int32_t start;     // offset of the first byte from the start of the archive
    std::int32_t size;
    char handling;          // kept as read; nothing acts on it
};

// One open archive. file_mark is where the layer last left the shared
// stream, so a read seeks only when another handle moved it (-1: unknown).
struct library_record {
    std::FILE* file;
    std::int32_t file_mark;
    library_member* members;
    char* name_space;
    std::int32_t member_count;
    std::int32_t revision;
    std::int32_t name_space_size;
};

// What callers hold. A plain file uses only the first field.
struct data_handle {
    std::FILE* plain_file;
    library_record* library;
    std::int32_t start;
    std::int32_t size;
    std::int32_t position;  // 0..size, relative to the member's start
};

// The archive procedure set; the top-level operations reach an archive only
// through the selected table.
struct library_procs {
    bool (*archive_init)();
    void (*archive_cleanup)();
    bool (*archive_open)(data_handle* handle, const char* name, const char* mode);
    int (*archive_close)(data_handle* handle);
    int (*archive_read)(void* buffer, int item_size, int item_count, data_handle* handle);
    int (*archive_seek)(data_handle* handle, long offset, int origin);
    char* (*archive_get_line)(char* buffer, int size, data_handle* handle);
    int (*archive_get_char)(data_handle* handle);
    long (*archive_tell)(data_handle* handle);
};

// Opens the archive once; true when the layer is ready. A refused archive
// leaves the layer uninitialised, and a later call tries again.
bool dlb_init();
void dlb_shutdown();

// A new handle on the named data file, or null (errno ENOENT when nothing
// was looked at). The mode must begin with 'r'.
data_handle* dlb_open_data(const char* name, const char* mode);
// Closes and frees the handle: fclose's result for a plain file, else 0.
int dlb_close_data(data_handle* handle);
// Whole items read, as fread counts them.
int dlb_read_data(void* buffer, int item_size, int item_count, data_handle* handle);
// origin 0 start, 1 current, 2 end; 0 on success, -1 when not initialised.
int dlb_seek_data(data_handle* handle, long offset, int origin);
long dlb_tell_data(data_handle* handle);
// One line with its newline, at most size - 1 bytes, as fgets reads; a
// member's CR LF comes back as LF. Null at the end.
char* dlb_get_line(char* buffer, int size, data_handle* handle);
// The next byte as 0..255, or -1 at the end.
int dlb_get_char(data_handle* handle);

// "dvdat366", or base followed by the version digits, in a static buffer.
const char* archive_file_name(const char* base = nullptr);
// The member of that name, case of ASCII letters ignored; false (library
// null, start and size 0) when no open archive holds one.
bool archive_find_member(const char* name, library_record** library, std::int32_t* start,
                         std::int32_t* size);

