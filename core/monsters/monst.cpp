// The hero's own monster record: the body that stands for the hero wherever
// a monster is expected, and the disguise the hero shows.
#include "core/monsters/monst.h"

monst hero_monst;
