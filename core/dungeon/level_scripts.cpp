// Level scripts: the data library holds no compiled level files yet, so
// every special, filler and prototype level is made as a random maze.
#include "core/dungeon/level_scripts.h"

bool load_level_file(const char* /*member*/)
{
    return false;
}
