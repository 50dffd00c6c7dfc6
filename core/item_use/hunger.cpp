// The hero's hunger: the nutrition counter and the hunger state the status
// line shows.
#include "core/frame/game_context.h"
#include "core/hero/hero.h"
#include "core/item_use/item_use.h"
#include "core/objects/objects.h"

void reset_hunger()
{
    const bool weakened = hero.attr_temp[attr_str] < 0;
    if (hero.hunger_state != hunger_not_hungry || weakened)
        game_context.status_refresh_wanted = true;
    hero.nutrition = 900;
    hero.hunger_state = hunger_not_hungry;
    // Weakness from hunger is the only negative strength change that a
    // full stomach takes away.
    if (weakened) {
        hero.attr_temp[attr_str] = 0;
        report_load_change();
    }
}
