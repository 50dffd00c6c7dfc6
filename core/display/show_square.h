// Showing squares: what one map square shows now and what the hero remembers
// of it, by sight or by touch, and the redisplay of the hero, the monsters,
// the objects and the traps of the level.
#pragma once
#include <cstdint>

#include "core/commands/input.h"

struct obj;
struct trap;

// The terrain the hero last noted at each square, indexed [x][y]; saved with
// the level.
extern std::uint8_t last_seen_terrain[MAP_COLUMNS][MAP_ROWS];
// The count of warned-of monsters the warning artifact was last told about.
extern int warned_monster_count;

// The per-square update after anything on x, y may have changed.
void display_location(int x, int y);
// The update by touch while the hero cannot see.
void touch_update_square(int x, int y);
// touch_update_square while blind, else display_location.
void feel_or_display_location(int x, int y);

// Remembers (where the level keeps memory) and, when asked, shows the bare
// terrain of x, y.
void map_terrain(int x, int y, bool show);
// map_terrain for magic mapping: dark squares out of sight stay dark.
void magic_map_square(int x, int y, bool show);
void show_remembered_trap(const trap* t, bool show);
void remember_object_glyph(const obj* o, bool show);
// The top uncovered object, else a seen uncovered trap, else the terrain.
void remember_square(int x, int y, bool show);
// The marker of a monster the hero knows is there but cannot see.
void mark_unseen_monster(int x, int y);
// Forgets a remembered object or monster marker at x, y.
void unmap_object_at(int x, int y);
// Removes an unseen-monster marker and shows the square anew; true when
// there was one.
bool clear_invisible_marker(int x, int y);

// The hero at his square: riding a steed he sees, or himself.
void show_hero();
// Redraw what may look different now: every monster of the level (not while
// monster redisplay is held back), every top object, every shown trap.
void redisplay_monsters();
void redisplay_objects();
void redisplay_traps();
