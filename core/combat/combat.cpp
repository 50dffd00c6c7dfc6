// Combat: the least the rest of the game needs while no combat is built.
#include "core/combat/combat.h"

#include "core/commands/command_table.h"

// Commands of combat: none is built yet.

int enhance_skills_command()
{
    return command_not_built();
}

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
