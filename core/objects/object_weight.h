// Weight and globs: what an object weighs with its contents, and globs
// coming together into one heavier glob.
#pragma once

#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"

int object_weight(const obj* o);

// *a takes in *b: b is freed and *b set null. Null, with a report, unless
// given two different objects.
obj* obj_absorb(obj** a, obj** b);
// The glob that survives two globs meeting, or null.
obj* obj_meld(obj** a, obj** b);
// The message about two globs coalescing.
void report_glob_merge(const obj* survivor, const obj* other);
