// Object lists and location moves: the only operations that put an object
// into a place or take it out, and the parts of an object's extra record.
// Each mover checks that the object is where its caller says, and stops the
// game when it is not: an object on two lists, or on none, ruins every list.
#pragma once
#include <cstdint>

#include "core/objects/objects.h"

struct monst;

// Movers. The object must be free unless said otherwise.
// Returns the object now in the container: a stack there that absorbed it
// (o is then freed), or o itself.
obj* add_to_container(obj* container, obj* o);
// 1 when o merged into an item the monster already carries (o is freed).
int add_to_minv(monst* m, obj* o);
void add_to_migration(obj* o);
// The caller sets x, y.
obj* add_to_buried(obj* o);
// Takes the object out of wherever it is; it is free afterwards.
void obj_extract_self(obj* o);
// Unlinks o from a list linked through nobj (where = free afterwards), or
// from a square's pile linked through nexthere (where left alone).
void extract_nobj(obj* o, obj** head);
void extract_nexthere(obj* o, obj** head);
// The new object takes the old one's place and list positions; the old one
// is left free. Weights, letters and bills stay the caller's business.
void replace_object(obj* old_obj, obj* new_obj);
// owt anew, and the same for each container holding it, outward.
void update_container_weight(obj* o);
// The outermost container holding o whose contents are not known, or null.
obj* outer_unexamined_container(obj* o);
// Empties a monster's inventory, freeing every object in it.
void free_mon_inventory(monst* m);

// Parts of the extra record, allocated zeroed when first wanted.
obj_extra* alloc_obj_extra();
void alloc_obj_mon_id(obj* o);
void alloc_obj_number(obj* o);
void alloc_obj_mon_copy(obj* o);
void set_obj_mail_command(obj* o, const char* text);
// Null, and nothing done, for a null object or id 0.
obj* set_obj_mon_id(obj* o, std::uint32_t id);
void free_obj_mon_id(obj* o);
void free_obj_number(obj* o);
void free_obj_mail_command(obj* o);
void free_obj_mon_copy(obj* o);
void free_obj_extra(obj* o);
void copy_obj_extra(obj* to, const obj* from);
// Keeps a snapshot of the monster with its corpse or statue; returns o.
obj* save_mon_traits(obj* o, const monst* m);
// The saved monster, or null; with copy a fresh copy the caller frees
// through free_saved_monster.
monst* obj_saved_monster(const obj* o, bool copy);
void free_saved_monster(monst* m);
// The saved monster's species when there is one, else the object's own.
int obj_saved_species(const obj* o);
