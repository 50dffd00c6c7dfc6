// Level scripts: the compiled special-level files of the data library, run
// to build a special or filler level.
#pragma once

// Loads the level-file member (name with ".lev") and runs its script on the
// current level; false when there is no such member or it would not load.
bool load_level_file(const char* member);
