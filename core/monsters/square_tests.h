// Tests about squares and doors that the hero's and the monsters' movement
// share: whether a square can be walked on, whether a door is shut, and what
// lets a creature pass a shut door without opening it.
#pragma once

struct monst;

// Open terrain (a raised drawbridge counts as what lies under it) that is
// not a shut door.
bool walkable_spot(int x, int y);
// A door square whose door is closed or locked.
bool shut_door_at(int x, int y);
// Something carried (the hero's pack for hero_monst) keeps the creature from
// squeezing under a door.
bool stuff_prevents_passage(const monst* m);
// An amorphous creature carrying nothing that stops it.
bool can_ooze_under_door(const monst* m);
// A vampire shape-changer that could become fog to pass a door.
bool can_turn_to_fog(const monst* m);
// Iron bars at x, y give way: room floor on a special level or inside a
// room, else corridor; the square is redrawn.
void melt_iron_bars(int x, int y);
