// Monster movement: the movement half of a monster's turn. Special movers
// take their own monsters; the rest choose a goal (the hero as they believe
// him, or an object they want), pick one neighbouring square and then deal
// with what they find there.
#pragma once

struct monst;

// Results of monster_move_step.
constexpr int move_not_moved = 0;      // it may still attack
constexpr int move_moved = 1;
constexpr int move_died = 2;
constexpr int move_stop = 3;           // it did not move and may do nothing else this turn

// One movement step of the monster; after is passed on to the pet mover
// (set for an extra step of a fast monster in the same turn).
int monster_move_step(monst* m, int after);
