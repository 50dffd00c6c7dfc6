// The game's lock file (level 0): it names the process that owns the game
// and, with the checkpoint option, carries a copy of the game state from the
// last level change, so that a game whose program died can be recovered.
#pragma once

// Rewrites the lock file after checking that it is still this process's:
// a lock gone missing, one of another process or one that cannot be made
// again ends the game as trickery. With checkpoint off it is rewritten once
// more after checkpoint was last on, then left alone. Only the process id is
// stored yet.
void save_state_in_lock();

// True when fd is negative: the reason and "Probably someone removed it."
// are shown and the game ends as trickery (in debug mode play goes on and
// the caller still sees true). False otherwise.
bool lock_file_missing(int fd, const char* reason);
