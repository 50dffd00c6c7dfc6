// A monster's attacks on the hero, slot by slot, and the misses he is told
// of. The effect of each blow that lands is the hit effects' business.
#include "core/combat/monster_attacks.h"

#include "core/combat/combat.h"
#include "core/monsters/monsters.h"

obj* mon_attack_weapon = nullptr;
int mon_attack_roll = 0;

int mon_attacks_hero(monst* /*m*/)
{
    return 0;
}

const species_attack* form_attack_at(monst* attacker, monst* /*defender*/, int i,
                                     const int* /*outcomes*/, species_attack* /*spare*/)
{
    return &attacker->data->sp_attacks[i];
}

void report_mon_miss(monst* /*m*/, bool /*near_miss*/, const species_attack* /*attack*/)
{
}

void report_wild_miss(monst* /*m*/, const species_attack* /*attack*/)
{
}

void announce_weapon_swing(monst* /*m*/, obj* /*weapon*/)
{
}
