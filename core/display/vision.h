// Vision: what the hero can see from where he stands, recalculated lazily
// whenever something that blocks sight has changed. Two sight matrices take
// turns, so that each recalculation redisplays only the squares whose sight
// changed.
#pragma once

#include "core/display/sight.h"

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
// he actually sees it (in_sight); temp_lit: a light source lights it.
bool could_see(int x, int y);
bool in_sight(int x, int y);
bool temp_lit(int x, int y);
// The current sight matrix, for code that walks whole rows.
const sight_matrix& current_sight();
// Replaces the sight bits of x, y and returns the old ones: a caller may
// judge a square as unseen for a moment and then put its bits back.
std::uint8_t exchange_sight_bits(int x, int y, std::uint8_t bits);
// Something that blocks sight appeared at x, y, or went away.
void block_sight_at(int x, int y);
void unblock_sight_at(int x, int y);
// At program start: the sight state before any level exists.
void init_vision();

// Calls callback(x', y', arg) for every square within the disc of range
// (1..15) around x, y that could be seen from x, y.
void do_clear_area(int x, int y, int range, area_callback callback, void* arg);
