// Weapon damage and the fighting bonuses.
#include "core/combat/weapon_damage.h"

int weapon_damage_roll(obj* /*o*/, monst* /*target*/) { return 0; }
int weapon_hit_value(obj* /*o*/, monst* /*target*/) { return 0; }
int worn_item_damage_bonus(monst*, monst*, std::uint32_t, std::uint32_t* out_mask)
{
    if (out_mask)
        *out_mask = 0;
    return 0;
}
void silver_ring_sear_message(monst*, monst*, std::uint32_t) {}
int attr_hit_bonus() { return 0; }
int attr_dam_bonus() { return 0; }
int weapon_hit_bonus(obj*) { return 0; }
int weapon_dam_bonus(obj*) { return 0; }
char* weapon_kind_word(obj*) { static char none[1]; return none; }
void towel_lose_wetness(obj*, int, bool) {}
void towel_gain_wetness(obj*, int, bool) {}
