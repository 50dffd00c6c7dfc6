// Read-only queries over the hero's inventory, the object lists and the piles
// on the map: each walk stops at the first match and changes nothing.
#include "core/dungeon/level.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"

// Walks the top level of the inventory only; what lies inside carried containers is not found.
// With several matches the first in list order wins, and null means none.
obj* find_carried_kind(int kind)
{
    for (obj* o = invent; o; o = o->nobj)
        if (o->otyp == kind)
            return o;
    return nullptr;
}

obj* carried_novel()
{
    return find_carried_kind(KIND_NOVEL);
}

bool carrying_lizard_corpse()
{
    for (const obj* o = invent; o; o = o->nobj)
        if (o->otyp == KIND_CORPSE && o->species == PM_LIZARD)
            return true;
    return false;
}

// The search begins after o, so o itself is never returned and passing each result back in visits
// every match once. o must not be null, and by_square must suit the chain it is on.
obj* next_obj_of_kind(obj* o, int kind, bool by_square)
{
    for (o = by_square ? o->nexthere : o->nobj; o; o = by_square ? o->nexthere : o->nobj)
        if (o->otyp == kind)
            return o;
    return nullptr;
}

obj* find_kind_at(int kind, int x, int y)
{
    for (obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if (o->otyp == kind)
            return o;
    return nullptr;
}

// Tests the class, not a kind number as find_kind_at does.
obj* gold_at_square(int x, int y)
{
    for (obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if (o->oclass == CLASS_COIN)
            return o;
    return nullptr;
}

// Compares addresses, so an identical but separate object does not count.
bool obj_in_pile_at(const obj* target, int x, int y)
{
    for (const obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if (o == target)
            return true;
    return false;
}

// Looks through an object's contents, at any depth, before its next neighbour: for a box holding a
// ring, followed by a sword, the order is box, ring, sword.
obj* find_id_in_list(std::uint32_t id, obj* list)
{
    for (obj* o = list; o; o = o->nobj) {
        if (o->o_id == id)
            return o;
        if (o->cobj)
            if (obj* inside = find_id_in_list(id, o->cobj))
                return inside;
    }
    return nullptr;
}
