// Save files: the saved game of a player in the save directory, named by
// save_file_name; opening the current player's game, the list of every
// saved game and the player name stored in one.
#pragma once
#include <string>

// Descriptors, or a negative value.
int save_file_create();
int save_file_open();
int save_file_remove();
// Writes the 72-byte save_file_name field (the level-0 file's record of
// where the game is saved); false when it did not all go.
bool write_save_file_name(int fd);

// The current player's saved game, checked and open for reading; negative
// when there is none or it cannot be used. An unusable file is kept aside
// under its name with ".bad" appended, never deleted.
int open_saved_game();
// Moves the current player's save file aside under the first free name of
// its own name + ".bad", ".bad1", ...: the name it is kept under (its own
// when it could not be moved).
std::string keep_save_file_aside();
// The player names of every saved game, sorted, ended by null; null when
// there are none. Files found under another name than their player's are
// given the player's name when it is free.
char** list_saved_games();
void release_saved_game_list(char** list);
// The player name stored in the save file of that name (without folder),
// allocated; null when the file cannot be read or its name is unusable.
char* saved_game_player_name(const char* file_name);
