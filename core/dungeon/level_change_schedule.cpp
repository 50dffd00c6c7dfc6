// The schedule of a level change due at the end of the turn: the destination
// and flags in the hero record, and the heap copies of the before- and
// after-messages, which this module owns.
#include "core/dungeon/level_change_schedule.h"

#include <cstdlib>

#include "core/dungeon/dungeon.h"
#include "core/frame/alloc.h"
#include "core/hero/hero.h"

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
    // No other level can be entered yet: the change is dropped, and with it
    // the messages that would have framed it.
    hero.dest_flags = 0;
    forget_messages();
}
