// The effects on the hero of a monster's blow that landed, by damage type,
// and the shared steps of the hit message, magic cancellation and damage.
#include "core/combat/hit_effects.h"

#include "core/combat/monster_attacks.h"

int mon_hits_hero(monst* /*m*/, const species_attack* /*attack*/)
{
    return attack_hit;
}

void report_mon_hit(monst* /*m*/, const species_attack* /*attack*/)
{
}

int magic_cancellation(monst* /*wearer*/)
{
    return 0;
}

void hero_takes_mon_damage(monst* /*m*/, int /*n*/)
{
}

const char* poison_source_word(monst* /*attacker*/, const species_attack* /*attack*/)
{
    return "攻撃";
}

bool disease_touch(const species* /*sp*/)
{
    return false;
}

bool grab_slides_off(monst* /*m*/, const species_attack* /*attack*/)
{
    return false;
}

void hero_slows_down()
{
}

monst* clone_hero()
{
    return nullptr;
}
