// What a trap does to the hero who meets it, kind by kind, with the land
// mine's blast, the floor giving way, the pits and their joins and the hold
// a trap keeps on the hero.
#include "core/hero/hero_traps.h"

#include "core/hero/hero.h"

int force_mintrap = 0;

void dotrap(trap* /*t*/, int /*flags*/)
{
}

void blow_up_land_mine(trap* /*t*/)
{
}

void drop_through_floor(bool /*from_trap*/, int /*flags*/)
{
}

void climb_from_pit()
{
}

bool snap_holding_trap(monst* /*victim*/, bool* /*noticed*/)
{
    return false;
}

bool adjacent_pits_joined(const trap* /*a*/, const trap* /*b*/, bool /*entering*/)
{
    return false;
}

bool pit_to_adjacent_pit(const trap* /*t*/)
{
    return false;
}

void unjoin_adjacent_pits(trap* /*t*/)
{
}

obj* make_trap_missile(int /*object_kind*/, const trap* /*t*/)
{
    return nullptr;
}

const char* squeak_note_text(const trap* /*t*/)
{
    return "";
}

bool web_gives_way(monst* /*creature*/, bool /*announce*/, trap* /*t*/)
{
    return false;
}

void set_hero_trap_state(int turns, int kind)
{
    hero.trap_turns = turns;
    hero.trap_kind = turns ? kind : 0;
}

void release_hero_from_trap(bool /*announce*/)
{
    set_hero_trap_state(0, 0);
}
