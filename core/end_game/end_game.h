// The end of the program: the fatal-error report, the final exit, and the
// entries of the save and death code that the frame calls.
#pragma once
#include <cstdint>

#include "core/end_game/killer_record.h"
#include "core/frame/program_state.h"

// Reports a fatal internal error, takes the windows down, tries to save, and
// ends the program. Never returns.
[[noreturn]] void panic(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline bool panic_in_progress() { return program_state.panic_depth > 0; }

// The program's final exit once a game has been set up.
[[noreturn]] void terminate_game(int status);

// Writes the game into its save file; true when it was saved.
bool write_save_file();

// The core's tombstone: a picture of text lines written into a window.
void text_tombstone(int window, int how, std::int64_t when);

// The end of a game, for the given end reason.
enum end_reason : int {
    end_died = 0, end_choked, end_poisoned, end_starving, end_drowning, end_burning,
    end_dissolved, end_crushed, end_stoned, end_turned_slime, end_genocided, end_panic,
    end_trickery, end_quit, end_escaped, end_ascended,
};
// Returns only when the end was undone; a real end never returns.
void end_game(int how);
// The ending text of an end reason ("死んだ"); empty for no reason.
const char* end_reason_text(int how);

// The closing sequence of a real end; never returns.
[[noreturn]] void end_game_final(int how);
// Releases the game's dynamic data at the program's exit.
void free_game_data();
// The blank-separated words of text as one list: "x", "x or y", "x, y, or z".
// The caller frees the result.
char* english_word_list(const char* text);
// Makes a name safe to show, in place: control characters and the halves of
// broken two-byte characters become '.'; on the console port with
// eight_bit_tty off, other single bytes with the high bit set become '_'.
// Whole Shift_JIS characters are always kept.
void clean_name_chars(char* name);

// Commands that end or look back on the game. Each returns non-zero when
// game time passed; saving and quitting end the process when they succeed.
int quit_command();
int save_command();
// The score entries the arguments of -s match, listed.
void prscore(int argc, char** argv);
// Restores the game from the open save file; false when it failed (the
// caller then starts a new game).
bool restore_saved_game(int fd);
int vanquished_command();

// Deletes the level files (and the lock) of the game: every ledger number of
// the dungeon, from the highest down to level 0.
void delete_all_level_files();

// One byte of flags per ledger number; the level-file code keeps the
// file-exists bit.
constexpr int level_info_size = 512;
constexpr std::uint8_t level_file_exists = 4;
extern std::uint8_t level_info[level_info_size];
// When the game began, in seconds since the epoch.
extern std::int64_t game_start_time;

// Reads a save file's version and feature records: 0 when it may be read,
// 1 when the version record was refused, -1 when the feature record is
// missing, 2 when it asks for a compression this build cannot read. The
// file is left after the feature record. A null name means no messages.
int check_save_features(int fd, const char* name);
// Reads the stored int32 length and that many bytes of player name into
// buffer (32 bytes). False, with the buffer empty, for a length outside
// 0..32 or 32 bytes without a NUL: such a name fits no name buffer.
bool read_player_name(int fd, char* buffer);
// Sets the restore reader back to its defaults before a save file is opened.
void reset_restore_procs();
// Offers the saved games (after the banner in banner_window, or -1): 1 when
// one was chosen and its name is now the player's, 0 for a new character,
// -1 to quit.
int choose_saved_game(int banner_window);

// The write and read layers every stored byte of the game passes through.
// The writer does not buffer: buffering on and off and flushing change
// nothing that is written, and a short write is fatal.
struct save_procs_record {
    const char* name;
};
// read_flags: 0 normal; 1 while the stored levels of a save file are read
// one by one, when a short read ends the list (the reader then sets it to
// -1) instead of failing.
struct restore_procs_record {
    const char* name;
    int read_flags;
};
extern save_procs_record save_procs;
extern restore_procs_record restore_procs;
void save_write_bytes(int fd, const void* buffer, unsigned n);
void save_buffer_on(int fd);
void save_buffer_off(int fd);
void save_flush(int fd);
// Flushes and closes a descriptor opened for saving.
void save_close(int fd);
void restore_read_init();
// A short read outside the end-of-data probe is fatal: while a saved game
// is restored the save file is kept aside first (restore_failed).
void restore_read_bytes(int fd, void* buffer, unsigned n);
// Ends a restore that cannot go on: closes the descriptor, keeps the save
// file under a ".bad" name for the player to recover, never deleting it, and
// stops with "Error restoring old game.".
[[noreturn]] void restore_failed(int fd);
// The restore layer as a source for the checked readers of stored parts;
// the context is the descriptor (an int).
bool restore_source_read(void* context, void* buffer, unsigned n);
// A stored part of a level file that no game wrote: reported by the name of
// the field refused, the save file kept aside while a game is restored,
// else "Error reading level file.".
[[noreturn]] void level_file_refused(int fd, const char* field);
// Loads a bones level for the hero's level, when one is offered and chosen;
// false when the level is to be built. No bones level is loaded yet.
bool load_bones();
// The id-remapping table of the bones level being loaded: true and the new
// id when it holds old_id.
bool id_map_lookup(std::uint32_t old_id, std::uint32_t* new_id);
void id_map_add(std::uint32_t old_id, std::uint32_t new_id);
void id_map_clear();
// Ends the game over a stored file that is not the one this game wrote;
// reason is the text kept in the panic log. Returns only in debug mode,
// where play goes on.
void report_trickery(const char* reason);
