// Monster creation's helpers that other code calls directly: the spawn-spot
// finder, the level and hit-point rolls, peacefulness, the birth counter, the
// kill-alignment rule and the companion group. makemon itself and the mimic
// disguise are declared in core/monsters/monsters.h.
#pragma once

struct monst;
struct species;

// A random spot for a new monster (m null: any creature): true with it in
// *x, *y. Away from the hero's sight unless a level is being built.
bool pick_spawn_spot(monst* m, unsigned spot_flags, int* x, int* y);
// The experience level a new monster of the species starts with.
int scaled_monster_level(const species* sp);
// A golem's fixed hit points; 0 for every other species.
int golem_hit_points(int species_index);
// Sets the new monster's experience level and hit points.
void roll_new_mon_hit_points(monst* m, int species_index);
bool decide_peaceful(const species* sp);
// Counts one birth of the species; true while one more may be born.
bool note_monster_birth(int species_index, bool count_it, bool from_bones);
// How many of the species can ever be born.
int birth_limit(int species_index);
void set_mon_kill_alignment(monst* m);
// Up to rn_1_to(size) more of m's species around x, y, never peaceful.
void create_companion_group(monst* m, int x, int y, int size, int flags);
