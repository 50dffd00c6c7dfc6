// The check for a game in progress under the player's name: every running
// game holds its level-0 file in the level directory; when one is found the
// player may recover the old game, destroy it, or stop.
#pragma once

// 1 when start-up may go on (this process's level-0 file exists, or making
// it failed and a message said so); 0 when the player chose not to start or
// the old game could not be destroyed (start-up then ends with 0). A file
// held by a running game, or a recovery that failed, ends the program with 1.
int check_game_in_progress();
// Writes this process's id into a fresh level-0 file; false when not all of it went.
bool write_own_process_id(int fd);
// The console dialogue (also usable before the windows exist), and the one
// of every other port: 1 recover, -1 destroy, 0 neither.
int ask_recover_in_console();
int ask_recover();
// Deletes the level files 1..513 of lock_name, then gives up and deletes the
// level-0 file; true when that last deletion succeeded.
bool erase_old_game_files();
