// Searching and uncovering around the hero: the search command and the
// automatic search of the searching property, warning bringing hiders out,
// secret-door detection, the opening magic, and the finds they share (a
// secret door turned into a door, a trap or a hidden monster found).
#pragma once

struct map_cell;
struct monst;
struct trap;

// The secret door becomes a door: on the rogue level an empty doorway,
// elsewhere closed unless it was locked, keeping its trap.
void sdoor_becomes_door(map_cell& cell);

// The eight squares around the hero. automatic is set for the search of the
// searching property, which never finds monsters. Returns 1: the search
// took the move.
int search_adjacent(int automatic);
// Hiding monsters next to the hero that his warning covers come out.
void reveal_warned_monsters();

// Everything hidden within 8 squares that the hero could see: how many
// things were found (0 while engulfed).
int uncover_hidden_nearby();
// Unlocks and opens everything within 8 squares that the hero could see:
// how many things were opened, -1 when the engulfer was made to open up.
int open_everything_nearby();
// The area walk's per-square steps of those two; arg is an int counter.
void uncover_one_spot(int x, int y, void* arg);
void open_one_spot(int x, int y, void* arg);

// The hero finds the trap and is shown it.
void reveal_found_trap(trap* t);
// The hero finds the monster hiding or disguised next to him: 1 found, 0
// nothing to find, -1 nothing to tell (not covered by the warning, or an
// unseen monster whose marker is already there).
int reveal_hidden_monster(monst* m, bool by_warning);
