// Doors: opening and closing them by command or by walking into one.
#include "core/item_use/doors.h"

int open_door_at(int /*x*/, int /*y*/)
{
    return 0;
}

bool doorway_blocked(int /*x*/, int /*y*/, bool /*quiet*/)
{
    return false;
}

bool door_is_mimic(int /*x*/, int /*y*/)
{
    return false;
}

void booby_trap_explodes(const char* /*what*/, int /*body_part*/)
{
}
