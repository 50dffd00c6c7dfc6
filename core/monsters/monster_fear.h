// What makes a monster flee and for how long, which squares frighten it,
// and where it believes the hero to be.
#pragma once

struct monst;

// Sets the monster fleeing: turns 0 for good, else added to its timer. With
// first only, a monster already fleeing keeps its timer.
void make_monster_flee(monst* m, int turns, bool first_only, bool with_message);
// Whether the square x, y frightens the monster; with x = y = 0 only its
// immunities are asked.
bool spot_scares_monster(int x, int y, monst* m);
// The monster has its sight and the hero is not invisible to it.
bool mon_sees_hero(const monst* m);
// Sets the monster's believed hero square.
void guess_hero_position(monst* m);
