// The lock file and the files the game expects to find again.
#include "core/end_game/lock_file.h"

void save_state_in_lock()
{
    // The game state is not stored yet: the lock file keeps the process id
    // written at start-up.
}

bool lock_file_missing(int fd, const char* /*reason*/)
{
    return fd < 0;
}
