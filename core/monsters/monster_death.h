// Monster death: dying (with the rescue by an amulet of life saving and a
// vampire's rising), dying with a corpse, killed by something other than the
// hero, leaving the game without dying, and the detaching common to these,
// which leaves the record on fmon for the purge at the end of the phase.
// Also the removal of genocided monster kinds from the level.
#pragma once

struct monst;
struct obj;
struct species;

// Set by callers of monster_dies for the length of the call: a death by
// digestion or disintegration, or a kill that leaves no corpse. It changes
// the wording of a vampire's rising.
extern bool death_without_remains;
// Set by monster_dies when it has announced a vampire's rising.
extern bool vampire_rise_shown;

// The monster dies here and now unless it is saved; callers test hit_points
// afterwards (above 0: it lives on).
void monster_dies(monst* m);
// monster_dies, then a corpse when the corpse rule allows one.
void monster_dies_with_corpse(monst* m);
// Killed by a trap, another monster, a spell or the like; cause is the text
// naming what killed it (null for none).
void monster_slain_otherwise(monst* m, const char* cause, int damage_type);
// The monster leaves the game without dying: no death count, no corpse.
void remove_monster_from_play(monst* m);
// The detaching common to death and removal; dying_as is the species it
// dies as (its light, if it gives one, goes out).
void unlink_dying_monster(monst* m, const species* dying_as);
// True when a worn amulet of life saving took effect; the monster may still
// die right after when its kind is genocided (callers test hit_points).
bool monster_saved_by_amulet(monst* m);
// The amulet of life saving the monster wears, or null.
obj* worn_lifesaver_of(monst* m);
// Removes the genocided kinds from the level, and stops their eggs.
void clear_genocided_kinds();
// Stops the hatching of eggs of genocided kinds in the chain and, through
// containers, in their contents. The eggs stay.
void stop_genocided_eggs(obj* chain);
// The kind is genocided (with young_too, also when its young form is); a
// negative index counts as wiped out.
bool species_wiped_out(int species_index, bool young_too);

// Nonliving kinds are destroyed rather than killed, and no amulet saves them:
// the undead, the manes, golems and vortices.
bool nonliving_kind(const species* sp);
// A vampire in another form, or in its own, that rises again in its own
// form when killed in another.
bool is_vampire_shifter(const monst* m);
