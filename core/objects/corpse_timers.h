// Corpse timers and ice: which timer an object gets when its species is
// set, and the rescaling of a corpse's timer and age on and off ice, where
// it keeps twice as long.
#pragma once

#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"

// The species, or the young form it grows from, has been genocided.
bool species_or_young_genocided(int species_index);

void set_obj_species(obj* o, int species_index);
// Starts the rot or revive timer of a corpse.
void schedule_corpse_timer(obj* corpse);
// force 0 decides by the square; negative forces the object off ice.
void adjust_corpse_ice(obj* o, int x, int y, int force);
// adjust_corpse_ice for every timed object at x, y, buried ones with the flag.
void recheck_ice_at(int x, int y, bool with_buried);
// The turn to take as the corpse's creation when judging its freshness.
long corpse_effective_age(const obj* o);
