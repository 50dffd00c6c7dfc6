// The hero's awareness.
#include "core/hero/hero_status.h"

namespace {

// TODO: derive this from the helplessness counter and the asleep and fainted
// states once the turn loop and the hunger code keep them.
bool hero_unaware = false;

} // namespace

bool hero_is_unaware()
{
    return hero_unaware;
}

void set_hero_unaware(bool unaware)
{
    hero_unaware = unaware;
}
