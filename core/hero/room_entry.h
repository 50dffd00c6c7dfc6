// The rooms and shops the hero is in, has just entered and has just left,
// the one-time messages of special rooms, and the town of a town level.
#pragma once

struct monst;

// The square lies in the town of a town level: inside a room that has
// subrooms, or anywhere when no room of the level has any.
bool inside_town(int x, int y);
// Moves the hero's room strings on to his square; a new level empties them
// and leaves every shop he was in as left.
void update_room_presence(bool new_level);
// The first living monster of the species standing in the room (index into
// the room table), or null.
monst* species_in_room(int species_index, int room_index);
// check_room_entry lives with the hero's other operations
// (core/hero/hero_actions.h).
