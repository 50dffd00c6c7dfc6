// Random choice of a species: the level's chooser with its weight cache, the
// class chooser biased toward the weaker members, and the polymorph chooser.
// rndmonst, mkclass and flush_species_choice_cache are declared with the
// other monster services in core/monsters/monsters.h.
#pragma once

struct species;

// Only species below the worm tail are ever chosen at random.
constexpr int ordinary_species = 326;

// rndmonst must not choose the species.
bool is_uncommon_species(int index);
// The species does not belong on the current endgame plane.
bool wrong_element_species(const species* sp);
// The weight a species gains from the alignment of the current level.
int level_align_bonus(const species* sp);
// A species of the class; alignment -128 takes any, another value only
// species of the same sign.
species* pick_class_species(int monster_class, int allowed_gen_bits, int alignment);
// The species may be chosen: none of its vital flags in vitals_mask, none of
// its generation bits in gen_mask, and no placeholder species.
bool species_gen_ok(int index, int vitals_mask, int gen_mask);
// A species index of the class for polymorph, or -1.
int pick_poly_class_species(int monster_class);
