// The game's lock file (level 0): it names the process that owns the game
// and, with the checkpoint option, carries a copy of the game state from the
// last level change, so that a game whose program died can be recovered.
#pragma once

// Rewrites the lock file: the process id, and with checkpoint on the whole
// game state.
void save_state_in_lock();

// True when fd is negative: the reason and "Probably someone removed it."
// are shown and the game ends as trickery. False otherwise.
bool lock_file_missing(int fd, const char* reason);
