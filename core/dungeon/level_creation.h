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
