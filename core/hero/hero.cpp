// The one hero record of the running game. It starts all zero; the new-game
// set-up or the restore code fills it.
#include "core/hero/hero.h"

hero_record hero;
