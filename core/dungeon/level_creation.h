// Level creation: the driver that makes a never-visited level, the clearing
// before any build, and the room-and-corridor builder with its choice of
// what kind of level to build.
#pragma once

// Empties the current level: stone everywhere, no rooms, doors, stairs or
// regions, only the hero_memory trait.
void clear_level();
// Clears the level and builds it by its kind, stocked.
void build_level();
void make_random_rooms();
// Sorts the rooms by their left edge.
void order_rooms();
// The down stairs in one random room, the up stairs in another (the same
// when there is only one), as the level's place in its dungeon allows.
void place_stairs_in_rooms();
// The vault at the place held for it, or at a new one; true when one was
// made. A level of forty rooms has no slot left for it.
bool make_vault();
