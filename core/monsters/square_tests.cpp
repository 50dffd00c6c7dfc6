// Tests about squares and doors shared by the movement of the hero and of the
// monsters: walkable squares, shut doors, and oozing or turning to fog to pass
// a door.
#include "core/monsters/species_numbers.h"
#include "core/monsters/square_tests.h"

#include <cstring>

#include "core/display/display.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/hero/hero.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"

namespace {

// The kinds a creature may carry under a door, by name: looked up once,
// since the kind table's order is the data's, not the code's.
constexpr const char* passable_kind_names[] = {
    "占いクッキー", "キャンディ", "パンケーキ", "レンバス", "ロイヤルゼリー",
    "袋", "軽量化の鞄", "トリックの鞄", "獣脂のろうそく", "蜜蝋のろうそく",
    "防水袋", "紐", "聴診器", "目隠し", "タオル", "ブリキの笛", "魔法の笛",
    "魔法のマーカ", "缶切り", "万能鍵", "鍵開け器具",
};
constexpr int passable_name_count = sizeof passable_kind_names / sizeof passable_kind_names[0];

bool kind_has_name(int kind, const char* name)
{
    const char* own = object_kind_name(kind);
    return own && std::strcmp(own, name) == 0;
}

// Tells whether the kind is one of the listed names. The names are turned into kind numbers in a
// static array, which later calls only scan, and the lookup repeats on every call until kind 1 has
// a name.
bool kind_passes_by_name(int kind)
{
    static int kinds[passable_name_count];
    static bool found = false;
    if (!found) {
        for (int i = 0; i < passable_name_count; ++i) {
            // A name absent from the kind table stays at -1, which matches no valid kind number.
            kinds[i] = -1;
            for (int k = 0; k < object_kind_count; ++k)
                if (kind_has_name(k, passable_kind_names[i])) {
                    kinds[i] = k;
                    break;
                }
        }
        // Only a built table gives names; before that, look again next time.
        found = object_kind_name(1) != nullptr;
    }
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

bool object_prevents_passage(const obj* o)
{
    // These classes pass whatever the kind. The tests below go by kind number, armour category,
    // corpse size and contents, and what none of them settles is left to the name list.
    if (o->oclass == CLASS_GEM || o->oclass == CLASS_AMULET || o->oclass == CLASS_RING
        || o->oclass == CLASS_VENOM)
        return false;
    const int k = o->otyp;
    if ((k >= 1 && k <= 9) || (k >= 17 && k <= 26) || k == KIND_SLING || k == KIND_FEDORA
        || k == KIND_LEATHER_JACKET || k == KIND_CREDIT_CARD)
        return false;
    if (o->oclass == CLASS_ARMOR) {
        const int category = object_kinds[k].skill;
        if (category == ARM_CLOAK || category == ARM_GLOVES || category == ARM_SHIRT)
            return false;
    }
    // The species range is checked before the table is indexed, since a species may be -1. Only
    // corpses of size 0 pass here.
    if (k == KIND_CORPSE && o->species >= 0 && o->species < species_count
        && species_table[o->species].sp_size == 0)
        return false;
    // This must precede the name list: a listed bag passes when empty but blocks as soon as it
    // holds one object.
    if (k >= KIND_FIRST_CONTAINER && k <= KIND_LAST_CONTAINER && o->cobj)
        return true;
    return !kind_passes_by_name(k);
}

int fog_cloud_species()
{
    static int index = -2;
    // -2 means not looked up yet and -1 means looked up and absent, so the species table is
    // searched once.
    if (index == -2) {
        index = -1;
        for (int i = 0; i < species_count; ++i)
            if (species_table[i].sp_name && std::strcmp(species_table[i].sp_name, "霧の雲") == 0) {
                index = i;
                break;
            }
    }
    return index;
}

} // namespace

bool shut_door_at(int x, int y)
{
    const map_cell& c = level.levl[x][y];
    // The type is tested first because the feature bits mean other things on other terrain, such
    // as what lies under a drawbridge.
    return c.typ == DOOR && (c.feature & (door_closed | door_locked)) != 0;
}

bool walkable_spot(int x, int y)
{
    int typ = level.levl[x][y].typ;
    if (typ == DRAWBRIDGE_UP) {
        const int under = level.levl[x][y].feature & drawbridge_under_mask;
        typ = under == drawbridge_under_moat   ? MOAT
            : under == drawbridge_under_lava ? LAVAPOOL
            : under == drawbridge_under_ice  ? ICE
                                             : ROOM;
    }
    // Relies on the terrain numbering, where types below DOOR are not walkable. shut_door_at reads
    // the stored type, so a raised drawbridge is never taken for a shut door.
    return typ >= DOOR && !shut_door_at(x, y);
}

bool stuff_prevents_passage(const monst* m)
{
    const obj* chain = m == &hero_monst ? invent : m->minvent;
    for (const obj* o = chain; o; o = o->nobj) {
        if (o->oclass == CLASS_COIN) {
            // Coins are judged by stack size alone: 100 pass, 101 block.
            if (o->quan > 100)
                return true;
            continue;
        }
        if (object_prevents_passage(o))
            return true;
    }
    return false;
}

bool can_ooze_under_door(const monst* m)
{
    // The hero's body record follows his form only once one is applied.
    const species& form = m == &hero_monst ? species_table[hero.cur_form] : *m->data;
    return (form.sp_flags1 & m1_amorphous) != 0 && !stuff_prevents_passage(m);
}

bool can_turn_to_fog(const monst* m)
{
    const int fog = fog_cloud_species();
    // The index is checked before the vitals are read, as a missing species gives -1.
    if (fog < 0 || (species_vitals[fog].vital_flags & vital_genocided) != 0)
        return false;
    // The base form is tested, not the current one, so a vampire already in another shape still
    // qualifies.
    if (m->base_form != PM_VAMPIRE && m->base_form != PM_VAMPIRE_LORD && m->base_form != PM_VLAD)
        return false;
    return !prop_held(prop_protection_from_shape_changers) && !stuff_prevents_passage(m);
}

void melt_iron_bars(int x, int y)
{
    map_cell& c = level.levl[x][y];
    const bool in_room = c.room_number >= room_number_base;
    // The condition groups as (special level or in a room), then picks ROOM or CORR.
    c.typ = find_special_level(hero.cur_level) || in_room ? ROOM : CORR;
    // The old bits would be misread under the new terrain type, so they are cleared before the
    // redraw.
    c.feature = 0;
    display_location(x, y);
}
