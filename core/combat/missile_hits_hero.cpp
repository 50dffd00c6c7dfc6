// A missile reaching the hero: whether it hits his armour class, what he is
// told, and the hit points it takes.
#include "core/combat/missile_hits_hero.h"

int thitu(int /*to_hit*/, int /*damage*/, obj** /*missile*/, const char* /*name*/)
{
    return 0;
}
