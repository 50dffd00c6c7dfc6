// Combat: the least the rest of the game needs while no combat is built.
#include "core/combat/combat.h"

#include "core/commands/command_table.h"

// Firing and throwing are not built yet; the enhance command lives with the
// weapon skills.

int fire_command()
{
    return command_not_built();
}

int throw_command()
{
    return command_not_built();
}

// No missile is fired yet.
volley_record current_volley = {0, 0, 0};
