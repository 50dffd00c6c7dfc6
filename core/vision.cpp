// Vision recalculation.
#include "core/vision.h"

bool sight_update_due = false;
bool vision_ready = false;

void recalc_vision(int /*control*/)
{
    sight_update_due = false;
    // TODO: the sight matrices; until a level's sight grid exists
    // (vision_ready) there is nothing to recalculate.
    if (!vision_ready)
        return;
}

void reset_vision()
{
    // No level terrain blocks sight yet; the grid is ready at once.
    vision_ready = true;
    sight_update_due = true;
}

// No sight matrix is kept yet: nothing is in view and no square's sight can
// change.

bool could_see(int /*x*/, int /*y*/)
{
    return false;
}

bool in_sight(int /*x*/, int /*y*/)
{
    return false;
}

void block_sight_at(int /*x*/, int /*y*/)
{
}

void unblock_sight_at(int /*x*/, int /*y*/)
{
}

void init_vision()
{
    sight_update_due = false;
}
