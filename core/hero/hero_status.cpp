// The hero's awareness.
#include "core/hero/hero_status.h"

#include "core/frame/turn_loop.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"

// Helplessness is tested first; without it neither other test is called.
bool hero_unaware()
{
    return multi_count < 0 && (hero_is_unconscious() || hero_fainted());
}
