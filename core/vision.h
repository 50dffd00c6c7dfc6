// Vision: what the hero can see from where he stands, recalculated lazily
// whenever something that blocks sight has changed.
#pragma once

// Set by anything that changes what blocks sight; cleared when the
// recalculation starts.
extern bool sight_update_due;
// Set once a level's sight grid has been built; until then nothing is seen.
extern bool vision_ready;

// Control 2 switches vision off before a full redraw; any other value recalculates.
void recalc_vision(int control);

// For a new or re-entered level: clears the sight state, rebuilds it from the
// level's terrain and asks for a full recalculation.
void reset_vision();

// The hero's sight of one square: a straight line reaches it (could_see), and
// he actually sees it (in_sight).
bool could_see(int x, int y);
bool in_sight(int x, int y);
// Something that blocks sight appeared at x, y, or went away.
void block_sight_at(int x, int y);
void unblock_sight_at(int x, int y);
// At program start: the sight state before any level exists.
void init_vision();
