// The ten prefix directories and the names of every file the program keeps
// outside the data library: per-game names formed from the player's name,
// the start-up checks of the directories and the score file, and the paths
// report.
#pragma once
#include <cstddef>
#include <cstdio>

#include "core/dungeon/level_id.h"

enum prefix_index : int {
    VORNPREFIX = 0, LEVELPREFIX, SAVEPREFIX, BONESPREFIX, DATAPREFIX,
    SCOREPREFIX, LOCKPREFIX, SYSCONFPREFIX, CONFIGPREFIX, TROUBLEPREFIX,
    PREFIX_COUNT
};

// Each a folder ending in a separator, or null when unset.
extern char* prefix_dirs[PREFIX_COUNT];
// A fixed entry is no longer changed by configuration statements.
extern bool prefix_fixed[PREFIX_COUNT];
// "vorndir" ... "troubledir", as reports show them.
extern const char* const prefix_report_names[PREFIX_COUNT];

extern char player_name[32];
// The encoded player name, whose extension the level-file and bones names
// rewrite in place. It lives in memory only, so it is wide enough for a
// 31-byte name whose every byte is escaped (93 characters) and any
// extension ".%d" of a ledger number.
constexpr std::size_t lock_name_size = 93 + 12 + 1;
extern char lock_name[lock_name_size];
// Stored as a 72-byte field of the level-0 file, NUL included.
extern char save_file_name[72];
extern char bones_file_name[12];
extern char config_file_name[256];

// The prefix text followed by the name, in one of four 512-byte buffers; the
// name itself when nothing is to be added or it would not fit.
const char* fqname(const char* name, int prefix, int buffer);
// fopen of the name in that prefix directory (buffer 3 for the trouble
// directory, else 0); null when it does not open.
std::FILE* open_data_file(const char* name, const char* mode, int prefix);
// A directory statement of a configuration file: the value up to its first
// ';', with '/' appended. A fixed entry and an empty value change nothing.
void set_prefix_from_config(const char* value, int prefix);

// Copies source into result (size bytes), every byte outside allowed (and
// outside "0123456789ABCDEF") as quote and two upper-case hexadecimal
// digits; two-byte characters stay whole. Stops when fewer than five bytes
// of result remain.
char* encode_file_name(const char* allowed, char quote, const char* source, char* result,
                       std::size_t size);
// lock_name from player_name.
void build_lock_name();
// save_file_name from player_name; without wildcard_free a player named
// "*" gives the pattern of every save file.
void build_save_name(bool wildcard_free);
// Appends ".e" to the save file's name, for the save made after a fatal error.
void build_error_save_name();
// Replaces the name's extension (from its last '.', else its end) by "."
// and the ledger number; name holds size bytes.
void build_level_name(char* name, std::size_t size, int ledger);
// The bones file name of a level into name (12 bytes); returns its bones
// id, the part after "bon" and the pool digit.
const char* build_bones_name(char* name, const level_id& level);
// lock_name with the extension ".bn".
const char* build_bones_temp_name();
// Copies at most 255 bytes of text into config_file_name.
void store_config_name(const char* text);

// True when every writable directory (level, save, bones, score, lock and
// trouble) takes a new file; the report names of those that do not go into
// result (size bytes), separated by ", ", each with a panic-log entry.
bool validate_prefixes(char* result, std::size_t size);
// The "-showpaths" report, through the port's raw printing.
void report_paths();
// Makes sure "record" exists in the score directory.
void check_score_file();
// The file exists and may be read.
bool can_read_file(const char* full_name);
