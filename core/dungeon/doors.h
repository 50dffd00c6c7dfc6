// Doors of the current level: entering a door into its room's slice of the
// door table, and deciding its kind and state as it is made.
#pragma once
#include "core/dungeon/level.h"

// Enters the door square into the room's slice, moving the later slices up.
// The callers keep door_count within DOORMAX.
void register_door(int x, int y, room* r);
// Decides the terrain (DOOR or SDOOR) and state of a door, then registers it.
void make_door(int x, int y, room* r, int kind);
// A door, or one time in eight a secret door; refused at DOORMAX doors.
void make_random_door(int x, int y, room* r);
bool door_allowed_at(int x, int y);
bool beside_door(int x, int y);
// A door position on the wall segment x1..x2 by y1..y2.
void find_door_spot(map_spot* out, int x1, int y1, int x2, int y2);
