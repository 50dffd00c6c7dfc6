// A monster's turn: the order of one action from waking to speech, the
// per-turn recovery, and breaking off the hero's long action.
#include "core/monsters/monster_turn.h"

#include "core/monsters/monsters.h"

int monster_turn_with_alert(monst* m)
{
    return monster_takes_turn(m);
}

int monster_takes_turn(monst* /*m*/)
{
    return 0;
}

int sleeper_notices_hero(monst* /*m*/)
{
    return 0;
}

void check_monster_fear(monst* /*m*/, bool* in_range, bool* nearby, bool* scared)
{
    *in_range = *nearby = *scared = false;
}

void monster_recovers(monst* /*m*/, bool /*hero_nearby*/)
{
}

int clear_arrival_flag(monst* m)
{
    m->strategy &= ~strat_just_arrived;
    return -1;
}

void holder_lets_go(monst* /*m*/)
{
}

void psychic_blast(monst* /*flayer*/)
{
}
