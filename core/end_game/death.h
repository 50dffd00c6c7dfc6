// Death at the hands of a monster, and the hero put back on his feet after
// a death that was undone.
#pragma once

struct monst;

// The hero dies because of m, for how (end_died or end_stoned): the death
// message, the killer's name from the monster, what the hero rises as, then
// end_game. Returns only when the death was undone.
void killed_by_monster(monst* m, int how);
// Restores the hero after a death that life saving, the test driver or the
// debug refusal undid.
void survive_death(int how);
