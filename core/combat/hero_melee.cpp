// The hero's blow.
#include "core/combat/hero_melee.h"

#include "core/combat/combat.h"
#include "core/display/show_monster.h"
#include "core/hero/hero.h"
#include "core/monsters/monst.h"
#include "core/options/flags.h"

hit_spot hit_position = {0, 0};
bool hit_off_head = false;
bool override_confirm = false;

bool hero_attacks_mon(monst* m)
{
    const bool muddled = hero.props[prop_confused].intrinsic != 0
        || hero.props[prop_stunned].intrinsic != 0 || hero_is_hallucinating();
    return !(m->tameness != 0 && game_flags.safe_pet && !muddled && spots_monster(m));
}
bool check_before_attack(monst*, obj*) { return false; }
void check_knightly_conduct(monst*) {}
int hero_to_hit(monst*, int, obj*, int* counter, int* armor_penalty)
{
    ++*counter;
    *armor_penalty = 0;
    return 0;
}
bool hero_weapon_attack(monst*, const species_attack*) { return true; }
bool hitum_cleave(monst*, const species_attack*) { return true; }
bool resolve_melee_roll(monst*, obj*, bool*, int, int, const species_attack*, int) { return true; }
void report_melee_miss(monst*, const species_attack*, bool) {}
