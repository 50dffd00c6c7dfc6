// The schedule of a level change due at the end of the turn: the destination
// and flags in the hero record, and the heap copies of the before- and
// after-messages, which this module owns.
#include "core/dungeon/level_change_schedule.h"

#include <cstdlib>

#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/trap_list.h"

namespace {

char* before_message = nullptr;
char* after_message = nullptr;

void keep_copy(char** slot, const char* text)
{
    if (!text)
        return;
    std::free(*slot);
    *slot = dup_string(text);
}

void forget_messages()
{
    std::free(before_message);
    std::free(after_message);
    before_message = after_message = nullptr;
}

} // namespace

void schedule_level_change(const level_id* dest, bool at_stairs, bool falling, int portal,
                           const char* before, const char* after)
{
    std::uint8_t flags = dest_pending;
    if (at_stairs)
        flags |= dest_at_stairs;
    if (falling)
        flags |= dest_falling;
    if (portal != 0)
        flags |= dest_portal;
    if (portal < 0)
        flags |= dest_remove_trap;
    hero.dest_flags = flags;
    hero.sched_level = *dest;
    keep_copy(&before_message, before);
    keep_copy(&after_message, after);
}

const char* scheduled_before_message()
{
    return before_message;
}

const char* scheduled_after_message()
{
    return after_message;
}

void run_scheduled_level_change()
{
    if (!same_level(hero.sched_level, hero.cur_level)) {
        const std::uint8_t flags = hero.dest_flags;
        if (before_message)
            msg_plain("%s", before_message);
        level_id dest = hero.sched_level;
        goto_level(&dest, (flags & dest_at_stairs) != 0, (flags & dest_falling) != 0,
                   (flags & dest_portal) != 0);
        // Only a hero who arrived closes the portal behind him: a refused
        // change leaves him on the level he came from, whose trap must stay.
        if ((flags & dest_remove_trap) && same_level(hero.cur_level, dest)) {
            if (trap* t = trap_at(hero.x, hero.y)) {
                deltrap(t);
                display_location(hero.x, hero.y);
            }
        }
        if (after_message)
            msg_plain("%s", after_message);
    }
    // A change to the level the hero is on ends here too, its messages unshown.
    hero.dest_flags = 0;
    forget_messages();
}
