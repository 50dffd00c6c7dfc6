// The hand slots: the wielded weapon, the alternate weapon and the quiver.
// The commands that fill them call these, and so does every loss of an
// object the hero held.
#include "core/objects/worn_slots.h"

#include "core/combat/weapon_skills.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"

namespace {

constexpr int ARTIFACT_OGRESMASHER = 16;

void put_out_light(obj* o)
{
    if (!o || !arti_emits_light(o) || !(o->state & os_lit))
        return;
    end_burn(o, false);
    if (!hero_is_blind())
        msg_plain("%sは輝きを止めた．", obj_base_name(o));
}

// Launchers and what they shoot, thrown missiles, and a polearm or lance
// off a steed are no melee weapons in the hands.
bool unfit_for_melee(const obj* o)
{
    int skill = object_kinds[o->otyp].skill;
    if ((skill >= SKILL_BOW && skill <= SKILL_CROSSBOW)
        || (skill <= -SKILL_BOW && skill >= -SKILL_BOOMERANG))
        return true;
    return (skill == SKILL_POLEARMS || skill == SKILL_LANCE) && !hero.usteed;
}

}  // namespace

void set_wield_slot(obj* o)
{
    obj* old = wielded_weapon;
    if (o == old)
        return;
    Setworn(o, mask_weapon);
    if (wielded_weapon == o)
        put_out_light(old);
    if ((o && o->artifact == ARTIFACT_OGRESMASHER) || (old && old->artifact == ARTIFACT_OGRESMASHER))
        game_context.status_refresh_wanted = true;
    if (!o)
        not_weapon_wielded = true;
    else if (o->oclass == CLASS_WEAPON)
        not_weapon_wielded = unfit_for_melee(o);
    else
        not_weapon_wielded = !((o->oclass == CLASS_TOOL && object_kinds[o->otyp].skill != 0)
                               || (o->otyp == KIND_TOWEL && o->enchant > 0));
}

void set_swap_slot(obj* o)
{
    Setworn(o, mask_swap_weapon);
}

void set_quiver_slot(obj* o)
{
    Setworn(o, mask_quiver);
}

void clear_wield_slot()
{
    if (!wielded_weapon)
        return;
    put_out_light(wielded_weapon);
    Setworn(nullptr, mask_weapon);
    not_weapon_wielded = true;
    refresh_inventory_window();
}

void clear_swap_slot()
{
    if (!swap_weapon)
        return;
    Setworn(nullptr, mask_swap_weapon);
    refresh_inventory_window();
}

void clear_quiver_slot()
{
    if (!quivered)
        return;
    Setworn(nullptr, mask_quiver);
    refresh_inventory_window();
}

void end_two_weapon()
{
    if (!hero.two_weapon)
        return;
    msg_you("もう２つの武器を同時に使用することはできない．");
    hero.two_weapon = 0;
    refresh_inventory_window();
}
