// Object lists and location moves: the list heads that are not the level's,
// the movers between places, freeing a record, and the parts of the extra
// record. Every object is on exactly the list its where code names.
#include "core/objects/object_lists.h"

#include <cstdlib>
#include <cstring>

#include "core/commands/input.h"
#include "core/display/light_source.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/hero/timer_queue.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/objects/corpse_timers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_names.h"
#include "core/objects/object_weight.h"
#include "core/religion/religion.h"

obj* migrating_objects = nullptr;
obj* bill_objects = nullptr;
obj* thrownobj = nullptr;
obj* kickedobj = nullptr;

namespace {

bool is_boulder(const obj* o)
{
    return o && o->otyp == KIND_BOULDER;
}

// Links at the head, so the newest object comes first. The caller has to set where and the owner
// itself.
void push_on(obj* o, obj** head)
{
    o->nobj = *head;
    *head = o;
}

// Offers o to every stack already on the list, in list order: the stack that
// took it in, or null.
obj* merge_into_list(obj* list, obj** o)
{
    for (obj* stack = list; stack; stack = stack->nobj)
        if (merge_stacks(&stack, o))
            return stack;
    return nullptr;
}

} // namespace

// Puts a free object on the square's pile and on level.fobj. The where check comes before any link
// is written, because an object still on another list would have its nobj overwritten and cut that
// list short.
void place_object(obj* o, int x, int y)
{
    if (!valid_map_xy(x, y)) {
        // A position outside the array stops the game, since indexing object_grid with it would
        // touch foreign memory. One inside the array that valid_map_xy refuses is only reported,
        // and the placement goes on.
        const bool outside_grid = x < 0 || x >= MAP_COLUMNS || y < 0 || y >= MAP_ROWS;
        if (outside_grid)
            panic("place_object: \"%s\" [%d] off map <%d,%d>", kind_name_known(o->otyp), o->where,
                  x, y);
        impossible("place_object: \"%s\" [%d] off map <%d,%d>", kind_name_known(o->otyp), o->where,
                   x, y);
    }
    if (o->where != OBJ_FREE)
        panic("place_object: obj \"%s\" [%d] not free", kind_name_known(o->otyp), o->where);

    revert_crysknives(o);
    obj** pile = &level.object_grid[x][y];
    // Has to be worked out before o is linked, because afterwards the top of the pile may be o
    // itself. Boulders come first in a pile, so looking at the top one tells whether any was
    // there.
    const bool first_boulder = is_boulder(o) && !is_boulder(*pile);
    // Boulders stay on top, where they are seen and pushed: anything else
    // goes directly below the run of boulders.
    obj** link = pile;
    // With a pile of boulder, boulder, dagger, a scroll moves link past both boulders and lands
    // just above the dagger. A new boulder skips the loop and becomes the top.
    if (!is_boulder(o))
        while (is_boulder(*link))
            link = &(*link)->nexthere;
    o->nexthere = *link;
    *link = o;
    if (first_boulder)
        block_sight_at(x, y);

    o->x = static_cast<std::int8_t>(x);
    o->y = static_cast<std::int8_t>(y);
    o->where = OBJ_FLOOR;
    push_on(o, &level.fobj);
    // Done last, when where, x and y already describe the new square.
    if (o->timed)
        adjust_corpse_ice(o, x, y, 0);
}

// Undoes place_object. The coordinates are copied first and used throughout; extract_nobj is the
// step that turns where into OBJ_FREE, while o->x and o->y keep their old values.
void remove_object(obj* o)
{
    const int x = o->x, y = o->y;
    if (o->where != OBJ_FLOOR)
        panic("remove_object: obj not on floor");
    extract_nexthere(o, &level.object_grid[x][y]);
    extract_nobj(o, &level.fobj);
    // Runs after the unlinking, so the search cannot find o itself. Sight opens only when the last
    // boulder has left: with two on the square, taking one changes nothing.
    if (is_boulder(o) && !find_kind_at(KIND_BOULDER, x, y))
        unblock_sight_at(x, y);
    if (o->timed)
        adjust_corpse_ice(o, x, y, 0);
}

// Tries to merge o into a stack first and links it only when no stack takes it. Use the returned
// pointer afterwards, not o. Linking leaves container->owt as it was, so the caller has to bring
// it up to date with update_container_weight.
obj* add_to_container(obj* container, obj* o)
{
    if (o->where != OBJ_FREE)
        panic("add_to_container: obj not free");
    // Only a crysknife that leaves a hand may turn back, not one packed away
    // while still carried.
    if (container->where != OBJ_INVENT && container->where != OBJ_MINVENT)
        revert_crysknives(o);
    if (obj* stack = merge_into_list(container->cobj, &o))
        return stack;
    o->where = OBJ_CONTAINED;
    o->container = container;
    push_on(o, &container->cobj);
    return o;
}

// A return of 0 means o itself now hangs on the monster's list, with carrier pointing back;
// obj_extract_self needs that pointer to find the list head again.
int add_to_minv(monst* m, obj* o)
{
    if (o->where != OBJ_FREE)
        panic("add_to_minv: obj not free");
    if (merge_into_list(m->minvent, &o))
        return 1;
    o->where = OBJ_MINVENT;
    o->carrier = m;
    push_on(o, &m->minvent);
    return 0;
}

void add_to_migration(obj* o)
{
    if (o->where != OBJ_FREE)
        panic("add_to_migration: obj not free");
    // The kind range includes both of its ends, and the call is made while o is still free.
    if (o->otyp >= KIND_FIRST_CONTAINER && o->otyp <= KIND_LAST_CONTAINER)
        clear_pick_if_stale(o);
    o->where = OBJ_MIGRATING;
    push_on(o, &migrating_objects);
}

// No merging is tried here, so the object returned is the one passed in.
obj* add_to_buried(obj* o)
{
    if (o->where != OBJ_FREE)
        panic("add_to_buried: obj not free");
    o->where = OBJ_BURIED;
    push_on(o, &level.buried_objects);
    return o;
}

// Picks the list head from the where code. An object that is already free passes through
// unchanged, so callers need not test for it. The extract functions leave the owner pointers
// alone, which is why container and carrier are cleared here, after their last use.
void obj_extract_self(obj* o)
{
    switch (o->where) {
    case OBJ_FREE:
        break;
    case OBJ_FLOOR:
        remove_object(o);
        break;
    case OBJ_CONTAINED: {
        obj* container = o->container;
        extract_nobj(o, &container->cobj);
        // Weighed only after the unlinking, so that o no longer counts. The walk also corrects the
        // containers around this one.
        update_container_weight(container);
        o->container = nullptr;
        break;
    }
    case OBJ_INVENT:
        remove_from_invent(o);
        break;
    case OBJ_MINVENT:
        extract_nobj(o, &o->carrier->minvent);
        o->carrier = nullptr;
        break;
    case OBJ_MIGRATING:
        extract_nobj(o, &migrating_objects);
        break;
    case OBJ_BURIED:
        extract_nobj(o, &level.buried_objects);
        break;
    case OBJ_ONBILL:
        extract_nobj(o, &bill_objects);
        break;
    default:
        panic("obj_extract_self");
    }
}

namespace {

// The link word that points at o in a list linked through next; a list
// without o is fatal, with the message of the list's mover.
obj** link_to(obj* o, obj** head, obj* obj::*next, const char* lost)
{
    // Walks by the address of each link and not by object, so the head needs no special case. In a
    // list A, B, C, looking for C gives the address of B's link, and looking for A gives head
    // itself; writing through the result unlinks or replaces the object.
    obj** link = head;
    while (*link && *link != o)
        link = &((*link)->*next);
    if (!*link)
        panic("%s", lost);
    return link;
}

constexpr const char* nobj_lost = "extract_nobj: object lost";
constexpr const char* nexthere_lost = "extract_nexthere: object lost";

// Puts new_obj where old_obj stands in a list linked through next.
void swap_in_list(obj* old_obj, obj* new_obj, obj** head, obj* obj::*next, const char* lost)
{
    obj** link = link_to(old_obj, head, next, lost);
    // The new object takes over the tail before the list points at it, and the old link is cleared
    // last because its value is needed until then.
    new_obj->*next = old_obj->*next;
    *link = new_obj;
    old_obj->*next = nullptr;
}

} // namespace

// Also makes the object free, so a floor object has to leave its pile as well; remove_object does
// both.
void extract_nobj(obj* o, obj** head)
{
    obj** link = link_to(o, head, &obj::nobj, nobj_lost);
    *link = o->nobj;
    o->where = OBJ_FREE;
    o->nobj = nullptr;
}

void extract_nexthere(obj* o, obj** head)
{
    obj** link = link_to(o, head, &obj::nexthere, nexthere_lost);
    *link = o->nexthere;
    o->nexthere = nullptr;
}

// Swaps in place, so the order of list and pile is kept. new_obj should be on no list, since its
// links are overwritten without a check. Migrating, buried and billed objects are not supported
// and end in the panic.
void replace_object(obj* old_obj, obj* new_obj)
{
    new_obj->where = old_obj->where;
    switch (old_obj->where) {
    case OBJ_FREE:
        break;
    case OBJ_FLOOR:
        // The square is copied to the new object, then both floor lists are patched: the pile
        // through nexthere and the level list through nobj.
        new_obj->x = old_obj->x;
        new_obj->y = old_obj->y;
        swap_in_list(old_obj, new_obj, &level.object_grid[old_obj->x][old_obj->y], &obj::nexthere,
                     nexthere_lost);
        swap_in_list(old_obj, new_obj, &level.fobj, &obj::nobj, nobj_lost);
        break;
    case OBJ_CONTAINED:
        new_obj->container = old_obj->container;
        swap_in_list(old_obj, new_obj, &old_obj->container->cobj, &obj::nobj, nobj_lost);
        old_obj->container = nullptr;
        break;
    case OBJ_INVENT:
        swap_in_list(old_obj, new_obj, &invent, &obj::nobj, nobj_lost);
        break;
    case OBJ_MINVENT:
        new_obj->carrier = old_obj->carrier;
        swap_in_list(old_obj, new_obj, &old_obj->carrier->minvent, &obj::nobj, nobj_lost);
        old_obj->carrier = nullptr;
        break;
    default:
        panic("replace_object: obj position");
    }
    old_obj->where = OBJ_FREE;
}

// Works from the inside out. For a sack inside a chest it weighs the sack, then the chest, and
// stops there because the chest is not contained. A plain object outside a container is weighed
// once.
void update_container_weight(obj* o)
{
    for (;;) {
        o->owt = static_cast<std::uint32_t>(object_weight(o));
        if (o->where != OBJ_CONTAINED)
            return;
        o = o->container;
    }
}

void update_object_weight(obj* o)
{
    update_container_weight(o);
}

// Takes the head until the list is empty, which stays valid although each round unlinks and frees
// an object.
void free_mon_inventory(monst* m)
{
    while (obj* o = m->minvent) {
        obj_extract_self(o);
        // A living monster must not be left wielding or wearing what is gone;
        // a dead one's worn state goes with it.
        if (m->hit_points > 0 && (o->wornmask || o == m->wielded)) {
            if (o == m->wielded)
                clear_mon_weapon(m);
            // The object's bits leave the monster's mask before the worn properties are redone,
            // and o->wornmask is cleared only after both steps have had it.
            m->worn_mask &= ~o->wornmask;
            apply_mon_worn_props(m, o, false, true);
        }
        o->wornmask = 0;
        obfree(o, nullptr);
    }
}

obj* outer_unexamined_container(obj* o)
{
    // Each unexamined container overwrites the one before, so the last found wins. For a gem in an
    // unknown bag in a known box in an unknown chest the result is the chest; were the chest
    // known, it would be the bag.
    obj* outer = nullptr;
    while (o->where == OBJ_CONTAINED) {
        o = o->container;
        if (!obj_has(o, os_contents_known))
            outer = o;
    }
    return outer;
}

// Final release of one object. Timers, light source and the two global pointers are dealt with
// before the memory goes, so that none of them still refers to it.
void dealloc_obj(obj* o)
{
    if (o->where != OBJ_FREE)
        panic("dealloc_obj: obj not free");
    if (o->nobj)
        panic("dealloc_obj with nobj");
    if (o->cobj)
        panic("dealloc_obj with cobj");
    if (o->timed)
        stop_all_obj_timers(o);
    if (obj_gives_light(o))
        del_light_source(light_object, owner_of(o));
    if (o == thrownobj)
        thrownobj = nullptr;
    if (o == kickedobj)
        kickedobj = nullptr;
    free_obj_extra(o);
    std::free(o);
}

// ---------------------------------------------------------------------------
// The extra record. Its parts are plain heap blocks, freed with std::free.

namespace {

obj_extra& ensure_extra(obj* o)
{
    if (!o->extra)
        o->extra = alloc_obj_extra();
    return *o->extra;
}

template <class T>
T* zeroed()
{
    T* p = static_cast<T*>(alloc_or_panic(sizeof(T)));
    std::memset(static_cast<void*>(p), 0, sizeof(T));
    return p;
}

// The monster code copies and frees every member of an extra block; these
// take the block alone, as the saved copies hold it.
monst_extra* copy_monst_extra(const monst_extra* from)
{
    // Two empty monsters on the stack serve as carriers for the extra pointers. The const_cast is
    // there only because the member is not const; the source is used as the side copied from.
    monst source{};
    source.extra = const_cast<monst_extra*>(from);
    monst copy{};
    copy_mon_extra(&copy, &source);
    return copy.extra;
}

void free_monst_extra(monst_extra* x)
{
    monst holder{};
    holder.extra = x;
    free_mon_extra(&holder);
}

// The saved monster as a snapshot: a byte copy cut loose from every list
// and from the extra record it shared with the original.
monst* monster_snapshot(const monst* m)
{
    monst* copy = zeroed<monst>();
    *copy = *m;
    // The byte copy shares the original's extra block until this line; keeping it would have two
    // owners free the same block. Inventory and data pointers are still copied, so a caller that
    // must not keep them clears them itself.
    copy->extra = nullptr;
    copy->nmon = nullptr;
    return copy;
}

} // namespace

obj_extra* alloc_obj_extra()
{
    return zeroed<obj_extra>();
}

void alloc_obj_mon_id(obj* o)
{
    obj_extra& x = ensure_extra(o);
    // An existing block is kept with its value, so a second call does not reset the number to
    // zero.
    if (!x.monster_id)
        x.monster_id = zeroed<std::uint32_t>();
}

void alloc_obj_number(obj* o)
{
    obj_extra& x = ensure_extra(o);
    if (!x.number)
        x.number = zeroed<std::int32_t>();
}

void alloc_obj_mon_copy(obj* o)
{
    obj_extra& x = ensure_extra(o);
    if (!x.saved_monster)
        x.saved_monster = zeroed<monst>();
}

// Replaces any earlier command. text must not point into the old one, which is freed before the
// new copy is made.
void set_obj_mail_command(obj* o, const char* text)
{
    obj_extra& x = ensure_extra(o);
    std::free(x.mail_command);
    x.mail_command = dup_string(text);
}

obj* set_obj_mon_id(obj* o, std::uint32_t id)
{
    if (!o || id == 0)
        return nullptr;
    alloc_obj_mon_id(o);
    *o->extra->monster_id = id;
    return o;
}

void free_obj_mon_id(obj* o)
{
    if (o->extra && o->extra->monster_id) {
        std::free(o->extra->monster_id);
        o->extra->monster_id = nullptr;
    }
}

void free_obj_number(obj* o)
{
    if (o->extra && o->extra->number) {
        std::free(o->extra->number);
        o->extra->number = nullptr;
    }
}

void free_obj_mail_command(obj* o)
{
    if (o->extra && o->extra->mail_command) {
        std::free(o->extra->mail_command);
        o->extra->mail_command = nullptr;
    }
}

// Frees the extra block before the structure that points to it. It does not look at minvent, so a
// snapshot must not own objects.
void free_saved_monster(monst* m)
{
    if (!m)
        return;
    free_monst_extra(m->extra);
    std::free(m);
}

void free_obj_mon_copy(obj* o)
{
    if (o->extra && o->extra->saved_monster) {
        free_saved_monster(o->extra->saved_monster);
        o->extra->saved_monster = nullptr;
    }
}

// Missing parts are null, which std::free and free_saved_monster both accept. Clearing o->extra
// makes a second call harmless.
void free_obj_extra(obj* o)
{
    obj_extra* x = o->extra;
    if (!x)
        return;
    std::free(x->given_name);
    free_saved_monster(x->saved_monster);
    std::free(x->monster_id);
    std::free(x->number);
    std::free(x->mail_command);
    std::free(x);
    o->extra = nullptr;
}

// Adds to what the target has: a part present in the source replaces the target's, and a part the
// source lacks stays as it was. Every part gets its own memory, so either object can be freed
// first.
void copy_obj_extra(obj* to, const obj* from)
{
    if (!to || !from || !from->extra)
        return;
    const obj_extra& src = *from->extra;
    ensure_extra(to);
    if (src.given_name)
        set_obj_name(to, src.given_name);
    if (src.saved_monster) {
        // The old snapshot has to go before its pointer is overwritten, or its memory would be
        // lost.
        free_obj_mon_copy(to);
        to->extra->saved_monster = monster_snapshot(src.saved_monster);
        to->extra->saved_monster->extra = copy_monst_extra(src.saved_monster->extra);
    }
    if (src.monster_id) {
        alloc_obj_mon_id(to);
        *to->extra->monster_id = *src.monster_id;
    }
    if (src.number) {
        alloc_obj_number(to);
        *to->extra->number = *src.number;
    }
    if (src.mail_command)
        set_obj_mail_command(to, src.mail_command);
}

obj* save_mon_traits(obj* o, const monst* m)
{
    // A priest's message turns would be cleared first; no priest keeps a
    // record of them yet.
    free_obj_mon_copy(o);
    ensure_extra(o);
    monst* copy = monster_snapshot(m);
    // The species is kept as a number because the data pointer is dropped on the next line.
    // Inventory is dropped too, since those objects belong to the living monster's list.
    copy->mnum = static_cast<std::int16_t>(monsndx(m->data));
    copy->data = nullptr;
    copy->minvent = nullptr;
    copy->extra = copy_monst_extra(m->extra);
    o->extra->saved_monster = copy;
    return o;
}

// Without copy the result still belongs to o and dies with its extra record, so the caller must
// not free it. A snapshot made by save_mon_traits has a null data pointer in both cases; its
// species is in mnum.
monst* obj_saved_monster(const obj* o, bool copy)
{
    if (!o->extra || !o->extra->saved_monster)
        return nullptr;
    monst* saved = o->extra->saved_monster;
    if (!copy)
        return saved;
    monst* fresh = monster_snapshot(saved);
    fresh->extra = copy_monst_extra(saved->extra);
    return fresh;
}

int obj_saved_species(const obj* o)
{
    if (o->extra && o->extra->saved_monster)
        return o->extra->saved_monster->mnum;
    return o->species;
}
