// Doors: opening and closing them by command or by walking into one, what
// stands in a doorway, door mimics, and a door's booby trap.
#pragma once

// Opens the door at x, y; with x or y below 1 the player is asked for a
// direction. Returns 1 when the action took time, 0 when not.
int open_door_at(int x, int y);
// True when a monster or an object stands in the doorway x, y; unless quiet
// the hero is told what.
bool doorway_blocked(int x, int y, bool quiet);
// True when a door mimic stands at x, y and the hero stumbles onto it.
bool door_is_mimic(int x, int y);
// The blast of a booby-trapped door or box: what names the exploding thing,
// body_part the part of the hero it hurts.
void booby_trap_explodes(const char* what, int body_part);
