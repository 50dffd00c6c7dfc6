// A monster's turn: waking, recovery, fear, the species' own actions, the
// choice between moving and attacking, and the alert that breaks off the
// hero's long action when a threat comes into view.
#pragma once

struct monst;

// The whole decision of one action: 1 when the monster died, vanished or
// must not be handled further, 0 when its action is over.
int monster_takes_turn(monst* m);
// A sleeping monster notices the hero: 1 when it woke (asleep is cleared).
int sleeper_notices_hero(monst* m);
// Measures the monster against where it believes the hero is; a frightened
// one flees. One rn2(5) is drawn on every call.
void check_monster_fear(monst* m, bool* in_range, bool* nearby, bool* scared);
// Clears the just-arrived mark; -1 lets the turn go on.
int clear_arrival_flag(monst* m);
// A monster holding or engulfing the hero lets him go.
void holder_lets_go(monst* m);
// A mind flayer's psychic blast at the hero and at the monsters of the
// other side.
void psychic_blast(monst* flayer);
