// Splitting stacks: the new record sits right behind its source on every
// list, so that a pile keeps its order and the split can be undone while
// the action that made it lasts.
#include "core/objects/stack_split.h"

#include <cstdlib>

#include "core/commands/input.h"
#include "core/dungeon/level.h"
#include "core/display/light_source.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/timer_queue.h"
#include "core/monsters/monst.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_weight.h"
#include "core/religion/religion.h"

namespace {

// Splits part of a stack into a new record, merges the two halves again, and searches the floor
// for a stack that an object could join. splitobj stores the ids of both halves in
// game_context.last_split, and unsplit_last works from that pair alone, so a later split replaces
// the one that can be undone. New ids are drawn from game_context.next_id, and id 0 is stepped
// over because the pair uses it for no object.
std::uint32_t id_after(std::uint32_t id)
{
    return id + 1 == 0 ? 1 : id + 1;
}

} // namespace

std::uint32_t next_split_id(const obj* old_stack, const obj* new_stack)
{
    const int wanted = id_price_adjustment(old_stack, old_stack->o_id);
    std::uint32_t candidate = game_context.next_id == 0 ? 1 : game_context.next_id;
    // The loop tests one candidate after another against the source's price adjustment; if none of
    // the first 256 matches, the 257th is taken as it is, so the search always ends.
    constexpr int most_candidates = 257;
    for (int tried = 1; id_price_adjustment(new_stack, candidate) != wanted
                        && tried < most_candidates; ++tried)
        candidate = id_after(candidate);
    // This can wrap to 0, which the next call reads as 1.
    game_context.next_id = candidate + 1;
    return candidate;
}

obj* splitobj(obj* o, long count)
{
    // A stack of 5 accepts counts 1 to 4; with 5 the source would be left with no items.
    if (o->cobj || count < 1 || count >= o->quan)
        panic("splitobj");
    obj* split_off = static_cast<obj*>(alloc_or_panic(sizeof(obj)));
    *split_off = *o;
    // The struct copy shares the source's extra pointer; it is dropped here and copy_obj_extra
    // gives the new record its own data below.
    split_off->extra = nullptr;
    split_off->o_id = next_split_id(o, split_off);
    // Timers and light belong to the source until copy_obj_timers and split_object_light set them
    // up for the new record.
    split_off->timed = 0;
    obj_set(split_off, os_lit, false);
    split_off->wornmask = 0;

    o->quan -= static_cast<std::int32_t>(count);
    o->owt = static_cast<std::uint32_t>(object_weight(o));
    split_off->quan = static_cast<std::int32_t>(count);
    split_off->owt = static_cast<std::uint32_t>(object_weight(split_off));
    game_context.last_split = {o->o_id, split_off->o_id};

    // The struct copy already carries the source's old successors, so only the source's own links
    // need to change.
    o->nobj = split_off;
    if (o->where == OBJ_FLOOR)
        o->nexthere = split_off;

    copy_obj_extra(split_off, o);
    // Only one object keeps the link to a monster.
    free_obj_mon_id(split_off);
    if (obj_has(o, os_unpaid))
        splitbill(o, split_off);
    if (o->timed)
        copy_obj_timers(o, split_off);
    if (obj_gives_light(o))
        split_object_light(o, split_off);
    return split_off;
}

obj* unsplit_last(obj* o)
{
    obj* list;
    switch (o->where) {
    case OBJ_INVENT: list = invent; break;
    case OBJ_MINVENT: list = o->carrier->minvent; break;
    case OBJ_CONTAINED: list = o->container->cobj; break;
    default: return nullptr;
    }
    const split_ids& last = game_context.last_split;
    std::uint32_t target;
    bool is_child;
    if (o->o_id == last.child_id) {
        is_child = true;
        target = last.parent_id;
    } else if (o->o_id == last.parent_id) {
        is_child = false;
        target = last.child_id;
    } else {
        return nullptr;
    }
    if (target == 0)
        return nullptr;
    // A child normally sits right behind its parent, so the neighbour is tried first; a parent
    // lies ahead of its child and is found by the walk from the head.
    obj* other = o->nobj && o->nobj->o_id == target ? o->nobj : nullptr;
    for (obj* p = list; !other && p; p = p->nobj)
        if (p->o_id == target)
            other = p;
    if (!other)
        return nullptr;
    obj* parent = is_child ? other : o;
    obj* child = is_child ? o : other;
    return merge_stacks(&parent, &child) ? parent : nullptr;
}

namespace {

obj* like_obj_at(obj* o, int x, int y)
{
    for (obj* p = level.object_grid[x][y]; p; p = p->nexthere)
        if (p->otyp == o->otyp && p != o && stacks_compatible(p, o))
            return p;
    return nullptr;
}

} // namespace

obj* find_like_obj_near(obj* o, int x, int y, bool around)
{
    if (obj* found = like_obj_at(o, x, y))
        return found;
    if (!around)
        return nullptr;
    // The signs choose at random which corner the 3 by 3 scan starts from; with dx = -1 the
    // columns run x+1, x, x-1.
    const int dx = rn2(2) ? 1 : -1;
    const int dy = rn2(2) ? 1 : -1;
    for (int i = 0, cx = x - dx; i < 3; ++i, cx += dx)
        for (int j = 0, cy = y - dy; j < 3; ++j, cy += dy) {
            if (!valid_map_xy(cx, cy) || (cx == x && cy == y))
                continue;
            if (obj* found = like_obj_at(o, cx, cy))
                return found;
        }
    return nullptr;
}

obj* obj_nexto(obj* o)
{
    if (!o) {
        impossible("obj_nexto: wasn't given an object to check");
        return nullptr;
    }
    return find_like_obj_near(o, o->x, o->y, true);
}
