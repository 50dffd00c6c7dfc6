// Picking up: the objects of the hero's square (or of the engulfer's
// inventory) going into the inventory, automatic pick-up on arrival, the one
// gate every lifted object passes with its weight and slot checks, and the
// report of the load crossing an encumbrance level. pick_up_here and
// report_load_change are declared in core/objects/objects.h, where their
// many callers find them.
#pragma once

#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"

struct obj_pick;
struct pickup_rule;

// The inventory letters: a stack beyond this many entries (gold not
// counted) has no letter to take.
constexpr int inventory_letter_count = 52;

// One object into the inventory: count of it, telekinesis when it is pulled
// in from afar. 1 taken (or used up trying), 0 not taken, -1 stop the whole
// pick-up.
int pickup_object(obj* o, long count, bool telekinesis);
// Whether the hero may lift *count of the object, leaving the container
// (null: the floor): 1 lift, 0 leave this one, -1 stop. *count comes back as
// the number that can be lifted.
int lift_check(obj* o, obj* container, long* count, bool telekinesis);
// How many of count the hero can lift, with the messages of a partial or
// refused lift; before and after receive the load above the most he can
// carry without and with them.
long count_liftable(obj* o, obj* container, long count, bool telekinesis, int* before, int* after);
// Takes the object off the floor (or the engulfer) into the inventory, with
// the shop's bill; the inventory object it became, maybe a stack it joined.
obj* take_floor_object(obj* o);
// The picks of automatic pick-up along the chain (following the square's
// pile when by_square): their number; *picks is allocated (the caller frees
// it with std::free) only when it is above 0.
int gather_autopick(obj* chain, bool by_square, obj_pick** picks);
// Automatic pick-up takes the object. compute_costly decides, from this
// object, whether the pass runs on a shop's floor.
bool autopick_wanted(obj* o, bool compute_costly);
// The first autopickup exception whose pattern matches the object's name.
const pickup_rule* find_pickup_exception(obj* o);
// What lies here after a pick-up (picked_some: something was taken), or the
// engraving when nothing does.
void look_after_pickup(bool picked_some);
// Touching a petrifying corpse bare-handed: true when it was fatal.
bool petrifying_touch_check(obj* o, bool remotely);
// A rider's corpse rises when touched: true when it did.
bool rider_corpse_revives(obj* o, bool remotely);

// Set while the inventory line of an object that joined the wielded stack
// is printed: the line names what was taken, not that it is wielded.
extern bool merged_into_wielded;
