// Magic: the least the rest of the game needs while no magic is built.
#include "core/magic.h"

#include "core/command_table.h"

// Commands of magic: none is built yet.

int cast_command()
{
    return command_not_built();
}

int list_spells_command()
{
    return command_not_built();
}

int search_command()
{
    return command_not_built();
}

int teleport_command()
{
    return command_not_built();
}

int zap_command()
{
    return command_not_built();
}

// ---------------------------------------------------------------------------
// Teleportation, searching and clairvoyance: without a map there is nowhere
// to go and nothing to find; no spell is known.

void teleport_hero()
{
}

void search_adjacent(int /*automatic*/)
{
}

void reveal_warned_monsters()
{
}

void age_spell_memory()
{
}

void show_vicinity_map(obj* /*source*/)
{
}
