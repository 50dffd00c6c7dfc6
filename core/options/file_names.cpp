// The prefix table, the joining of prefixes and file names, the names of the
// per-game files, and the start-up checks and report of the directories.
#include "core/options/file_names.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/hero/hero_actions.h"
#include "core/options/data_library.h"
#include "core/options/paniclog.h"
#include "core/options/system_options.h"
#include "jp/kanji.h"
#include "platform/host_files.h"
#include "platform/host_process.h"
#include "sys/windows/game_main.h"
#include "sys/windows/system_layer.h"
#include "sys/windows/user_folders.h"

char* prefix_dirs[PREFIX_COUNT] = {};
bool prefix_fixed[PREFIX_COUNT] = {};
const char* const prefix_report_names[PREFIX_COUNT] = {
    "vorndir", "leveldir", "savedir", "bonesdir", "datadir",
    "scoredir", "lockdir", "sysconfdir", "configdir", "troubledir",
};
char player_name[32] = "";
char lock_name[lock_name_size] = "";
char save_file_name[72] = "";
char bones_file_name[12] = "bonesnn.xxx";
char config_file_name[256] = "";

namespace {

// '.' is escaped in lock names: a dot in the player's name would otherwise
// be taken for the extension that the level-file rule replaces, and "x.y"
// and "x.z" (or "Hero" and "Hero.5") would share their level files.
constexpr const char* lock_name_set = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-";
constexpr const char* save_name_set = "*ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-.";
constexpr const char* save_suffix = ".Delvora-saved-game";
constexpr const char* hex_digits = "0123456789ABCDEF";

// The player part of a save name may take this many characters: the whole
// name with ".e" appended must still fit the stored 72-byte field.
constexpr std::size_t save_player_room = sizeof save_file_name - 1 - 2 - 19;
// '%' and eight hexadecimal digits.
constexpr std::size_t name_hash_length = 9;

std::uint32_t fnv1a(const char* text)
{
    std::uint32_t hash = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        hash ^= *p;
        hash *= 16777619u;
    }
    return hash;
}

// Bytes of the encoded unit starting at p: an escape, a two-byte character
// or a single byte.
std::size_t encoded_unit_length(const char* p)
{
    if (p[0] == '%' && p[1] && p[2])
        return 3;
    if (sjis_char_length(p) == 2)
        return 2;
    return 1;
}

// Where a name's extension begins: its last '.', else its end. ('.' is never
// the second byte of a two-byte character.)
char* extension_of(char* name)
{
    char* dot = std::strrchr(name, '.');
    return dot ? dot : name + std::strlen(name);
}

void print_quoted_path(const char* path)
{
    raw_print_fmt("    \"%s\"", path);
}

void directory_note(char* note, std::size_t size, int prefix)
{
    note[0] = '\0';
    if (std::strlen(prefix_report_names[prefix]) < 249)
        std::snprintf(note, size, " (in %s)", prefix_report_names[prefix]);
}

// Creates and deletes a file of a name nobody else uses: a player's own file
// in that directory is never opened.
bool directory_takes_files(int prefix, int* error)
{
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char probe[64];
        std::snprintf(probe, sizeof probe, "validate.%d.%u", host_process_id(), serial++);
        const char* full = fqname(probe, prefix, 3);
        int fd = host_open(full, host_open_mode::create_new);
        if (fd >= 0) {
            host_close(fd);
            host_remove(full);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    *error = errno;
    return false;
}

} // namespace

const char* fqname(const char* name, int prefix, int buffer)
{
    static char buffers[4][512];
    if (!name || prefix < 0 || prefix >= PREFIX_COUNT || !prefix_dirs[prefix])
        return name;
    if (buffer < 0 || buffer > 3) {
        impossible("Invalid fqn_filename_buffer specified: %d", buffer);
        buffer = 0;
    }
    const char* dir = prefix_dirs[prefix];
    char expanded[256];
    if (std::strchr(dir, '%') || std::strchr(dir, '~'))
        dir = expand_env_refs(dir, expanded);
    if (std::strlen(dir) + std::strlen(name) >= sizeof buffers[0]) {
        impossible("fqname too long: %s + %s", dir, name);
        return name;
    }
    std::strcpy(buffers[buffer], dir);
    std::strcat(buffers[buffer], name);
    return buffers[buffer];
}

std::FILE* open_data_file(const char* name, const char* mode, int prefix)
{
    const char* full = fqname(name, prefix, prefix == TROUBLEPREFIX ? 3 : 0);
    return full && mode ? std::fopen(full, mode) : nullptr;
}

void set_prefix_from_config(const char* value, int prefix)
{
    if (prefix < 0 || prefix >= PREFIX_COUNT || prefix_fixed[prefix] || !value)
        return;
    // ';' is never the second byte of a two-byte character.
    const char* semicolon = std::strchr(value, ';');
    std::size_t length = semicolon ? static_cast<std::size_t>(semicolon - value) : std::strlen(value);
    if (length == 0)
        return;
    char* copy = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 2)));
    std::memcpy(copy, value, length);
    copy[length] = '\0';
    append_separator(copy);
    prefix_dirs[prefix] = copy;
}

char* encode_file_name(const char* allowed, char quote, const char* source, char* result,
                       std::size_t size)
{
    if (size == 0)
        return result;
    std::size_t written = 0;
    result[0] = '\0';
    for (const char* p = source; *p && size - written >= 5; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c != static_cast<unsigned char>(quote) && (std::strchr(allowed, c) || std::strchr(hex_digits, c))) {
            result[written++] = static_cast<char>(c);
        } else if (c != static_cast<unsigned char>(quote) && sjis_char_length(p) == 2) {
            result[written++] = *p++;
            result[written++] = *p;
        } else {
            result[written++] = quote;
            result[written++] = hex_digits[c >> 4];
            result[written++] = hex_digits[c & 0xF];
        }
        result[written] = '\0';
    }
    return result;
}

void build_lock_name()
{
    // Wide enough that no player name is cut: the longest encoding, with
    // every byte escaped, ends long before fewer than five bytes remain.
    encode_file_name(lock_name_set, '%', player_name, lock_name, sizeof lock_name);
}

void build_save_name(bool wildcard_free)
{
    char work[256];
    encode_file_name(wildcard_free ? save_name_set + 1 : save_name_set, '%', player_name, work, sizeof work);
    if (std::strlen(work) > save_player_room) {
        // Too long for the stored field: a whole-unit cut, made unique again
        // by a hash of the whole name.
        std::size_t keep = 0;
        while (work[keep]) {
            std::size_t unit = encoded_unit_length(work + keep);
            if (keep + unit > save_player_room - name_hash_length)
                break;
            keep += unit;
        }
        std::snprintf(work + keep, sizeof work - keep, "%%%08X", static_cast<unsigned>(fnv1a(player_name)));
    }
    // At most save_player_room characters are left, so the suffix and ".e" fit.
    // The whole field is stored: no byte of an earlier, longer name may stay
    // behind the terminator.
    const std::size_t length = std::strlen(work);
    std::memset(save_file_name, 0, sizeof save_file_name);
    std::memcpy(save_file_name, work, length);
    std::strcpy(save_file_name + length, save_suffix);
}

void build_error_save_name()
{
    std::size_t length = std::strlen(save_file_name);
    if (length + 2 < sizeof save_file_name)
        std::strcpy(save_file_name + length, ".e");
}

void build_level_name(char* name, std::size_t size, int ledger)
{
    char* extension = extension_of(name);
    std::size_t used = static_cast<std::size_t>(extension - name);
    if (used < size)
        std::snprintf(extension, size - used, ".%d", ledger);
}

const char* build_bones_name(char* name, const level_id& level)
{
    char pool[2] = "";
    if (system_options.bones_pools > 1) {
        int pools = system_options.bones_pools > 10 ? 10 : system_options.bones_pools;
        std::uint32_t seconds = static_cast<std::uint32_t>(game_start_time);
        pool[0] = static_cast<char>('0' + seconds % static_cast<std::uint32_t>(pools));
    }
    char dungeon_char = '0';
    if (level.dnum >= 0 && level.dnum < dungeon_count)
        dungeon_char = dungeons[level.dnum].bones_id;
    const char* role = "0";
    if (in_quest_dungeon(level))
        role = current_role.file_code ? current_role.file_code : "";
    char tail[8];
    if (const special_level* special = find_special_level(level))
        std::snprintf(tail, sizeof tail, ".%c", special->bones_id);
    else
        std::snprintf(tail, sizeof tail, ".%d", level.dlevel);
    // Twelve bytes hold every name of a level of the dungeon: a pool digit,
    // a three-letter role code and a level number of two digits.
    char full[64];
    std::snprintf(full, sizeof full, "bon%s%c%s%s", pool, dungeon_char, role, tail);
    if (std::strlen(full) >= sizeof bones_file_name) {
        impossible("bones file name too long: %s", full);
        full[sizeof bones_file_name - 1] = '\0';
    }
    std::strcpy(name, full);
    return name + 3 + std::strlen(pool);
}

const char* build_bones_temp_name()
{
    char* extension = extension_of(lock_name);
    std::size_t used = static_cast<std::size_t>(extension - lock_name);
    std::snprintf(extension, sizeof lock_name - used, ".bn");
    return lock_name;
}

void store_config_name(const char* text)
{
    std::strncpy(config_file_name, text, sizeof config_file_name - 1);
    config_file_name[sizeof config_file_name - 1] = '\0';
}

bool validate_prefixes(char* result, std::size_t size)
{
    constexpr int tested[] = {LEVELPREFIX, SAVEPREFIX, BONESPREFIX, SCOREPREFIX, LOCKPREFIX, TROUBLEPREFIX};
    bool all_valid = true;
    if (result && size > 0)
        result[0] = '\0';
    for (int prefix : tested) {
        int error = 0;
        if (directory_takes_files(prefix, &error))
            continue;
        if (result && size > 0) {
            std::size_t used = std::strlen(result);
            std::snprintf(result + used, size - used, "%s%s", all_valid ? "" : ", ",
                          prefix_report_names[prefix]);
        }
        all_valid = false;
        char type[64];
        char reason[600];
        std::snprintf(type, sizeof type, "Invalid %s", prefix_report_names[prefix]);
        const char* system_text = error ? std::strerror(error) : "";
        std::snprintf(reason, sizeof reason, "\"%s\", (%d) %s",
                      prefix_dirs[prefix] ? prefix_dirs[prefix] : "", error, system_text ? system_text : "");
        write_paniclog(type, reason);
    }
    return all_valid;
}

void report_paths()
{
    char note[300];
    raw_print_fmt("%s", "Variable playground locations:");
    for (int i = 0; i < PREFIX_COUNT; ++i)
        raw_print_fmt("    [%-10s]=\"%s\"", prefix_report_names[i], prefix_dirs[i] ? prefix_dirs[i] : "not set");

    char name[64];
    std::snprintf(name, sizeof name, "%s", program_name ? program_name : "");
    if (name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    directory_note(note, sizeof note, SYSCONFPREFIX);
    raw_print_fmt("%s system configuration file%s:", name, note);
    print_quoted_path(fqname("sysconf", SYSCONFPREFIX, 0));
    raw_print_fmt("The loadable symbols file%s:", note);
    print_quoted_path(fqname("symbols", SYSCONFPREFIX, 0));

    directory_note(note, sizeof note, DATAPREFIX);
    raw_print_fmt("Basic data files%s are collected inside:", note);
    print_quoted_path(fqname(archive_file_name(), DATAPREFIX, 0));

    if (system_options.dump_log_file) {
        char dump[256];
        expand_dump_file_name(system_options.dump_log_file, dump, false);
        // Cut at 249 bytes, never inside a two-byte character.
        int cut = 249;
        if (static_cast<int>(std::strlen(dump)) > cut) {
            if (splits_sjis_pair(dump, cut))
                --cut;
            dump[cut] = '\0';
        }
        raw_print_fmt("%s", "Your end-of-game disclosure file:");
        print_quoted_path(dump);
    } else {
        raw_print_fmt("No end-of-game disclosure file (%s).", "disabled");
    }

    if (system_options.portable_device_paths == 1) {
        raw_print_fmt("%s", "portable_device_paths (set in sysconf):");
        print_quoted_path(program_folder());
    }

    directory_note(note, sizeof note, CONFIGPREFIX);
    raw_print_fmt("Your personal configuration file%s:", note);
    print_quoted_path(fqname(".ydelvorarc", CONFIGPREFIX, 0));
    raw_print_fmt("%s", "");
}

void check_score_file()
{
    const char* full = fqname("record", SCOREPREFIX, 0);
    int fd = host_open(full, host_open_mode::read_write);
    if (fd >= 0) {
        host_close(fd);
        return;
    }
    char reason[600];
    if (errno != ENOENT) {
        std::snprintf(reason, sizeof reason, "error   \"%s\", (errno %d).", full, errno);
        write_paniclog("scorefile", reason);
        return;
    }
    std::snprintf(reason, sizeof reason, "missing \"%s\", creating new scorefile.", full);
    write_paniclog("scorefile", reason);
    fd = host_open(full, host_open_mode::read_write);
    // Created only when still missing: a record another game made in the
    // meantime is never truncated.
    if (fd < 0) {
        fd = host_open(full, host_open_mode::create_new);
        if (fd < 0 && errno == EEXIST)
            return;
    }
    if (fd < 0) {
        raw_print_fmt("Warning: cannot write record '%s'", "record");
        live_port.wait_synch();
        return;
    }
    host_close(fd);
}

bool can_read_file(const char* full_name)
{
    if (!full_name)
        return false;
    int fd = host_open(full_name, host_open_mode::read);
    if (fd < 0)
        return false;
    host_close(fd);
    return true;
}
