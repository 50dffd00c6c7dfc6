// Save files: opening, checking, listing and reading the player names of
// saved games.
#include "core/options/save_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/stored_fields.h"
#include "core/frame/text_compare.h"
#include "core/options/file_names.h"
#include "core/options/level_files.h"
#include "platform/host_files.h"
#include "sys/windows/system_layer.h"
#include "sys/windows/user_folders.h"

namespace {

// Finds, opens, sets aside and lists save files, with paths built from the shared save_file_name.
// The usual path runs from player_name through build_save_name to save_file_name and then to
// save_path, so the name must be set before a file is created, opened or removed. Opening a saved
// game checks it and renames it aside if it is refused. Listing the games overwrites both
// player_name and save_file_name and does not restore them, so a caller must set them again before
// relying on them.
const char* save_path()
{
    return fqname(save_file_name, SAVEPREFIX, 0);
}

void set_player_name(const char* name)
{
    std::snprintf(player_name, sizeof player_name, "%s", name);
}

// Moves an unusable save file out of the way of the next game under its
// name, under the first free name of full + ".bad", ".bad1", ...; the name
// it is kept under.
std::string keep_bad_save_file(const std::string& full)
{
    for (int n = 0; n < 1000; ++n) {
        std::string aside = full + ".bad" + (n ? std::to_string(n) : std::string());
        if (file_present(aside.c_str()))
            continue;
        if (host_rename(full, aside))
            return aside;
        // A failed rename is not tried again under another number. The unchanged path is returned,
        // which tells the caller the file stayed where it was.
        break;
    }
    return full;
}

// Ordered by the first 16 characters, ignoring letter case.
bool name_before(const char* a, const char* b)
{
    return compare_nocase_n(a, b, 16) < 0;
}

} // namespace

int save_file_create()
{
    return host_open(save_path(), host_open_mode::create);
}

int save_file_open()
{
    return host_open(save_path(), host_open_mode::read);
}

int save_file_remove()
{
    host_remove(save_path());
    return 0;
}

bool write_save_file_name(int fd)
{
    // The whole array is written rather than just the text, so the record has a fixed size
    // whatever the name's length.
    field_writer out;
    out.bytes(save_file_name, sizeof save_file_name);
    return out.write_to(fd);
}

int open_saved_game()
{
    reset_restore_procs();
    build_save_name(true);
    const std::string full = save_path();
    // The file must be unpacked before it is opened for reading.
    decompress_file_hook(full.c_str());
    int fd = host_open(full, host_open_mode::read);
    if (fd < 0)
        return fd;
    if (check_save_features(fd, save_file_name) != 0) {
        // Deleting it would lose the game for good over what may be a newer
        // version's file or a passing read error.
        host_close(fd);
        // The descriptor is closed first because Windows can refuse to rename a file that is still
        // open.
        const std::string kept = keep_bad_save_file(full);
        raw_print_fmt("The save file could not be used; it is kept as \"%s\".", kept.c_str());
        return -1;
    }
    return fd;
}

std::string keep_save_file_aside()
{
    return keep_bad_save_file(save_path());
}

char* saved_game_player_name(const char* file_name)
{
    if (!file_name || std::strlen(file_name) >= sizeof save_file_name)
        return nullptr;
    // The length test above leaves room for the terminator. save_file_name keeps this value after
    // the return, and list_saved_games depends on that.
    std::strcpy(save_file_name, file_name);
    const std::string full = save_path();
    decompress_file_hook(full.c_str());
    int fd = host_open(full, host_open_mode::read);
    if (fd < 0)
        return nullptr;
    char* result = nullptr;
    char name[32];
    // The name is read only after the feature check has passed.
    if (check_save_features(fd, nullptr) == 0 && read_player_name(fd, name))
        result = dup_string(name);
    host_close(fd);
    // Once the file has been opened, it is packed again whether or not a name could be read.
    compress_file_hook(full.c_str());
    return result;
}

char** list_saved_games()
{
    // A "*" in place of the player name turns the built file name into a search pattern.
    set_player_name("*");
    build_save_name(false);
    const std::string pattern = save_path();

    std::size_t count = 0;
    for (bool found = find_first_file(pattern.c_str()); found; found = find_next_file())
        ++count;
    // The names are gathered completely before any file is opened or renamed, so those changes
    // cannot disturb the running search.
    std::vector<std::string> files;
    for (bool found = count > 0 && find_first_file(pattern.c_str()); found && files.size() < count;
         found = find_next_file())
        files.emplace_back(found_file_name());

    std::vector<char*> names;
    for (const std::string& file : files) {
        char* name = saved_game_player_name(file.c_str());
        if (!name)
            continue;
        // This path comes from the save_file_name left by saved_game_player_name and must be taken
        // before build_save_name replaces it.
        const std::string found_full = save_path();
        set_player_name(name);
        build_save_name(false);
        const std::string canonical = save_path();
        // An existing file is not overwritten. When the proper name is taken, the file keeps its
        // old name and its player is still listed.
        if (canonical != found_full && !file_present(canonical.c_str()))
            host_rename(found_full, canonical);
        names.push_back(name);
    }
    if (names.empty())
        return nullptr;
    std::stable_sort(names.begin(), names.end(), name_before);
    // One extra slot holds the closing null, so three names need four pointers. The strings now
    // belong to the list and are freed by release_saved_game_list.
    char** list = static_cast<char**>(alloc_or_panic(static_cast<std::uint32_t>((names.size() + 1) * sizeof(char*))));
    std::copy(names.begin(), names.end(), list);
    list[names.size()] = nullptr;
    return list;
}

void release_saved_game_list(char** list)
{
    if (!list)
        return;
    for (char** p = list; *p; ++p)
        std::free(*p);
    std::free(list);
}
