// Furnishing and stocking a new level: stairs, the branch stairs or portal,
// the fortress portal, fountains, sinks, altars, graves, random traps with
// the remains of their victims, the contents of ordinary rooms, and gold,
// gems and kelp in the rock and water.
#pragma once
#include "core/dungeon/level.h"

struct branch;
struct obj;

// A trap, furniture, liquid or the invocation spot holds the square.
bool spot_occupied(int x, int y);
void mkstairs(int x, int y, bool up, room* r);
room* pick_branch_room(map_spot* out);
// x 0 asks for a chosen spot.
void connect_branch(branch* br, int x, int y);
void add_fortress_portal(int x, int y);
void add_fountain(bool maze, room* r);
void add_sink(room* r);
void add_altar(room* r);
void add_grave(room* r);
// kind 0 draws one; a null spot searches for one in the room or the maze.
void add_random_trap(int kind, bool maze, room* r, const map_spot* spot);
void stock_ordinary_room(room* r);
// Negative chances take their defaults; skip leaves out the level checks.
void scatter_minerals(int kelp_pool, int kelp_moat, int gold, int gem, bool skip);
// Puts a newly made object on the floor, when one was made.
void place_new_object(obj* o, int x, int y);
