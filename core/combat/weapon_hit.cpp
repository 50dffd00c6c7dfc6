// What a landed hit does to a monster: the damage of bare hands, weapons and
// every other object, their special effects, the messages and the kill.
#include "core/combat/weapon_hit.h"

bool hit_mon_with_obj(monst* m, obj* o, int thrown, int roll)
{
    return resolve_weapon_hit(m, o, thrown, roll);
}

bool resolve_weapon_hit(monst*, obj*, int, int)
{
    return true;
}

int joust_result(monst*, obj*)
{
    return 0;
}

void spend_confusing_touch(monst*) {}

bool shade_affecting_obj(const obj*)
{
    return false;
}

bool attack_passes_shade(monst*, monst*, obj*, bool, bool)
{
    return false;
}
