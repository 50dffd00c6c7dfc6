// Combat: the least the rest of the game needs while no combat is built.
#include "core/combat/combat.h"

#include "core/combat/hero_melee.h"
#include "core/commands/command_table.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_weight.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

// Firing and throwing are not built yet; the enhance command lives with the
// weapon skills.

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

// Filled in by the owner's module.
int gaze_at_hero(monst* /*m*/, const species_attack* /*attack*/)
{
    return 0;
}

// Filled in by the owner's module: until blasts come nothing is hurt.

void (*explosion_watch)(int x, int y, int type, int damage, int source_class, int kind) = nullptr;

void explode(int x, int y, int type, int damage, int source_class, int kind)
{
    if (explosion_watch)
        explosion_watch(x, y, type, damage, source_class, kind);
}

// Filled in by the owner's module: the monsters' weapons and spells.
// Until they come a monster fires, wields and casts nothing.

int mon_equip_weapon(monst* /*m*/)
{
    return 0;
}

int mon_casts_spell(monst* /*m*/, int /*attack_slot*/, bool /*thinks_found_hero*/,
                    bool /*found_hero*/)
{
    return 0;
}

obj* mon_ranged_weapon(monst* /*m*/)
{
    return nullptr;
}

bool mon_lined_up_with_hero(monst* /*m*/)
{
    return false;
}

void eject_swallowed_hero(monst* /*engulfer*/, species* /*sp*/, bool /*with_message*/)
{
}

// Filled in by the owner's module: the simple form, with no worn effects.
void mon_consume_one(monst* m, obj* o)
{
    if (o->quan > 1) {
        --o->quan;
        o->owt = static_cast<std::uint32_t>(object_weight(o));
        return;
    }
    if (o == m->wielded)
        m->wielded = nullptr;
    m->worn_mask &= ~o->wornmask;
    o->wornmask = 0;
    obj_extract_self(o);
    obfree(o, nullptr);
}

// Filled in by the owner's module: fights between monsters. Until they come
// no blow lands and no monster swaps places with another.

bool attack_not_on_head = false;

int mon_attacks_mon(monst* /*attacker*/, monst* /*defender*/)
{
    return 0;
}

int mon_displaces_mon(monst* /*m*/, monst* /*other*/, bool /*quiet*/)
{
    return 0;
}

// Filled in by the owner's module: no defender answers a blow, and no form
// seduces. Until a form's own attacks come, the hero strikes in one as he
// does in his own.
int passive_response(monst* /*m*/, obj* /*weapon*/, bool hit, bool alive, int /*attack_type*/,
                     bool /*weapon_destroyed*/)
{
    return (alive ? 1 : 0) | (hit ? 2 : 0);
}

bool hero_form_attacks(monst* m)
{
    return hero_weapon_attack(m, &hero_monst.data->sp_attacks[0]);
}

int seduction_test(monst* /*attacker*/, monst* /*defender*/, const species_attack* /*attack*/)
{
    return 0;
}

// Filled in by the owner's module: until they come a monster neither
// engulfs, bursts, spits, breathes, throws nor casts a ray at the hero.
int engulf_hero(monst* /*m*/, const species_attack* /*attack*/)
{
    return 0;
}

int mon_explodes_at_hero(monst* /*m*/, const species_attack* /*attack*/, bool /*found_hero*/)
{
    return 0;
}

int spitmu(monst* /*m*/, const species_attack* /*attack*/)
{
    return 0;
}

int breath_at_hero(monst* /*m*/, const species_attack* /*attack*/)
{
    return 0;
}

int throw_at_hero(monst* /*m*/)
{
    return 0;
}

int monster_spell_ray(monst* /*m*/, const species_attack* /*attack*/)
{
    return 0;
}

// Filled in by the owner's module: no demon is kept in a camera yet, and
// no monster is thrown across the floor.
void release_camera_demon(obj* /*camera*/, int /*x*/, int /*y*/)
{
}

void hurtle_monster(monst* /*m*/, int /*dx*/, int /*dy*/, int /*range*/)
{
}

void mon_unwield_obj(monst* m, obj* o)
{
    if (m->wielded == o)
        m->wielded = nullptr;
    o->wornmask &= ~mask_weapon;
}

void mon_consume_all(monst* m, obj* o)
{
    if (m->wielded == o)
        m->wielded = nullptr;
    obj_extract_self(o);
    if (o->wornmask) {
        apply_mon_worn_props(m, o, false, true);
        m->worn_mask &= ~o->wornmask;
        o->wornmask = 0;
    }
    dealloc_obj(o);
}

// Filled in by the owner's module: nothing erodes, the hero's form does not
// strike back and no monster seduces.
void erode_weapon_on_hit(monst* /*victim*/, obj* /*weapon*/)
{
}

void erode_mon_armor(monst* /*victim*/, int /*erosion*/)
{
}

int hero_passive_defense(const species* /*form*/, monst* /*m*/, const species_attack* /*attack*/)
{
    return 1;  // a plain hit
}

bool seduce_hero(monst* /*m*/)
{
    return false;
}

// Filled in by the owner's module: nothing scatters yet.
int scatter_objects(int /*x*/, int /*y*/, int /*strength*/, unsigned /*flags*/, obj* /*only*/)
{
    return 0;
}

// Filled in by the owner's module: no engulfer blinds the hero yet.
bool reblind_inside_engulfer()
{
    return false;
}
