// The terrain predicates beside the hero's move test: rock a species cannot
// pass, walls that may be dug or phased through, doorless doors, squeezing
// diagonally between rock, and crawling out of water. The move test itself,
// check_move_allowed, is declared in core/hero/hero_actions.h.
#pragma once

// Whether the hero is under water, which the move tests ask, is told there.
#include "core/hero/hero_status.h"

struct monst;
struct species;

// x, y blocks the species: a Sokoban boulder, or rock it can neither tunnel
// nor phase through.
bool rock_blocks_species(int species_index, int x, int y);
bool rock_is_diggable(int x, int y);
bool wall_is_passable(int x, int y);
// A door square with no door, or a broken one; never on the rogue level.
bool is_doorless_door(int x, int y);
// Why the creature (hero_monst for the hero) cannot pass diagonally between
// two rock squares: 1 too big, 2 carrying too much, 3 Sokoban; 0 it can.
int squeeze_block_reason(const monst* m);
// The hero may crawl out of water onto x, y.
bool can_crawl_to(int x, int y);

// The species row of the hero's current form.
const species& hero_form();
// The hero flies, or his form clings to the ceiling.
bool hero_is_flying();
bool hero_clings();
// The hero flies or rides a flying steed, and nothing blocks flight: how he
// passes over pits, holes and stairs.
bool hero_or_steed_flies();
