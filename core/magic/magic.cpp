// Magic: the least the rest of the game needs while no magic is built.
#include "core/magic/magic.h"

#include "core/commands/command_table.h"
#include "core/display/show_monster.h"
#include "core/dungeon/dungeon.h"
#include "core/monsters/monster_names.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/monst.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"

// Commands of magic: none is built yet.

int cast_command()
{
    return command_not_built();
}

int list_spells_command()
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
// Teleportation and clairvoyance: without a map there is nowhere to go; no
// spell is known.

void teleport_hero()
{
}

// Filled in by the owner's module: the plain placement, with nothing yet
// of what a landing sets off.
void land_hero_at(int x, int y, bool /*allow_drag*/)
{
    u_on_newpos(x, y);
}

void age_spell_memory()
{
}

// The spell list; reading and casting come with the spells themselves.
spell_slot spell_list[spell_list_size];

void grant_starting_spell(obj* book)
{
    // The last entry stays empty, so the list always ends.
    const int kind = book->otyp;
    for (int i = 0; i < spell_list_size - 1; ++i) {
        spell_slot& s = spell_list[i];
        if (s.kind == kind) {
            impossible("Spell %s already known.", kind_name_known(kind));
            return;
        }
        if (s.kind == 0) {
            s.kind = static_cast<std::int16_t>(kind);
            s.level = object_kinds[kind].bonus2;
            s.retention = 20000;
            return;
        }
    }
    impossible("Too many spells memorized!");
}

int spellbook_skill(int kind)
{
    return object_kinds[kind].skill;
}

void show_vicinity_map(obj* /*source*/)
{
}

// ---------------------------------------------------------------------------
// Beams, locating things, and detection's area callbacks. No beam is fired
// and no detection is built yet; the locating is the real one.

map_spot beam_pos;

bool locate_object(const obj* o, int* x, int* y, int flags)
{
    *x = 0;
    *y = 0;
    for (; o; o = o->container) {
        switch (o->where) {
        case OBJ_FLOOR:
            *x = o->x;
            *y = o->y;
            return true;
        case OBJ_INVENT:
            *x = hero.x;
            *y = hero.y;
            return true;
        case OBJ_MINVENT:
            if (o->carrier->x < 1)
                return false;
            *x = o->carrier->x;
            *y = o->carrier->y;
            return true;
        case OBJ_BURIED:
            if (!(flags & locate_buried))
                return false;
            *x = o->x;
            *y = o->y;
            return true;
        case OBJ_CONTAINED:
            if (!(flags & locate_in_containers))
                return false;
            continue;
        default:
            return false;
        }
    }
    return false;
}

bool locate_monster(const monst* m, int* x, int* y, bool force)
{
    if (m == &hero_monst) {
        *x = hero.x;
        *y = hero.y;
        return true;
    }
    if (m->x >= 1 && (force || !(m->status1 & ms1_temp_lit))) {
        *x = m->x;
        *y = m->y;
        return true;
    }
    *x = 0;
    *y = 0;
    return false;
}

// No monster or hero teleport is built yet: nothing is moved.
bool rloc(monst* /*m*/, bool /*suppress_display*/)
{
    return false;
}

void teleport_object(obj* o)
{
    // Until teleportation judges spots, any room or corridor square will do;
    // a level without one keeps the object at the hero's feet.
    for (int tries = 0; tries < 400; ++tries) {
        const int x = rn_1_to(MAP_COLUMNS - 1), y = rn2(MAP_ROWS);
        const int typ = level.levl[x][y].typ;
        if (typ >= ROOM || typ == CORR) {
            place_object(o, x, y);
            return;
        }
    }
    place_object(o, hero.x, hero.y);
}

bool hero_to_random_safe_spot(bool /*allow_drag*/)
{
    return false;
}

void melt_ice_away(light_owner* /*arg*/, long /*timeout*/)
{
    // No ice melts yet: the square stays frozen.
}

// Filled in by the owner's module: no monster resists magic yet, and every
// level allows teleporting.

bool mon_resists_magic(monst* /*m*/, int /*object_class*/, int /*damage*/, bool /*tell*/)
{
    return false;
}

bool teleport_blocked_here(monst* /*m*/)
{
    return false;
}

// Filled in by the owner's module: nothing withstands destruction yet, and a
// hit is told plainly.
bool object_withstands(obj* /*o*/, int /*chance*/, int /*artifact_chance*/)
{
    return false;
}

const char* damage_punct(int damage)
{
    return damage < 0 ? "？" : damage > 4 ? "！" : "．";
}

void report_hit(const char* what, monst* m, const char* punct)
{
    msg_plain("%sは%sに命中した%s", what, sees_monster(m) ? mname_def(m) : "何か", punct);
}

// Filled in by the owner's module: nothing is destroyed or drained.
int destroy_hero_items(int /*obj_class*/, int /*damage_type*/)
{
    return 0;
}

bool drain_enchantment(obj* /*o*/, bool /*with_message*/)
{
    return false;
}

// Filled in by the owner's module: no ray travels yet.
void fire_ray(int /*type*/, int /*count*/, int /*x*/, int /*y*/, int /*dx*/, int /*dy*/)
{
}

// Filled in by the owner's module: no trap moves the hero yet.
void hero_on_teleport_trap(trap* /*t*/)
{
}

void hero_on_level_teleporter(trap* /*t*/, int /*flags*/)
{
}

void hero_on_magic_portal(trap* /*t*/)
{
}
