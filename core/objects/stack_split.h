// Splitting stacks: taking part of a stack as a record of its own, undoing
// the split made during the current action, and finding a stack an object
// could join on its square or next to it.
#pragma once
#include <cstdint>

#include "core/objects/objects.h"

// The new stack of count items, right behind o on its lists. A count that
// leaves nothing behind, or a container with contents, is fatal.
obj* splitobj(obj* o, long count);
// The id for the new stack: one that keeps the shop price of both halves
// the same.
std::uint32_t next_split_id(const obj* old_stack, const obj* new_stack);
// Re-merges o with the other half of the last split: the merged stack, or
// null.
obj* unsplit_last(obj* o);
// An object at x, y (with around, also on the squares around it) that o
// could join, or null.
obj* find_like_obj_near(obj* o, int x, int y, bool around);
obj* obj_nexto(obj* o);
