// What a dying monster leaves: whether a corpse at all (or an explosion in
// its place), the corpse or its kind's special remains, and the monster rows
// that decide a corpse's or an egg's kind.
#pragma once

struct monst;
struct obj;

// Flags of drop_monster_remains, ORed.
constexpr int remains_init = 0x1;      // the object is initialised normally
constexpr int remains_bury = 0x2;      // a corpse is buried at once

// Whether the dying monster may leave a corpse; a monster that explodes when
// killed explodes here, and a lich crumbles. attacker is the monster that
// swallowed it, or null.
bool leaves_corpse(monst* m, monst* attacker, bool swallowed);
// Leaves the monster's remains at its square: the last object made, or null.
obj* drop_monster_remains(monst* m, int flags);
// The monster row of the corpse an undead of this row leaves.
int undead_corpse_species(int species_index);
// The row a monster of this row counts as by its race; a quest guardian,
// with by_role, the hero-role row of its role.
int base_kind_of_species(int species_index, bool by_role);
// The row of the egg a monster of this row lays.
int laid_egg_species(int species_index, bool force);
