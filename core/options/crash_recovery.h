// Rebuilding a crashed game: the level files a game left behind are joined
// into a save file that the next start restores.
#pragma once

// True when a save file was made from the level files of lock_name (player
// name and lock name already set). The level files are left as they were
// whenever it fails.
bool recover_crashed_game();
