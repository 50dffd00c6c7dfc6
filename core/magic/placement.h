// Where a creature or an object may be put down on the current level: the
// one test of a square that creation, teleportation, pets and digging share,
// the nearest-square search around a centre, and the level's teleport
// borders.
#pragma once

#include "core/commands/input.h"

struct monst;
struct species;

// Bit of the placement flags: water counts as walkable and its rules are
// skipped. The other bits pass through unread.
constexpr unsigned spot_ignore_water = 0x08;

// Whether x, y is fit for the creature: a monster, hero_monst for the hero,
// or null for an object. Draws rn2(13) for a sea monster off water.
bool spot_is_suitable(int x, int y, monst* creature, unsigned flags);
// The nearest fit square around x, y for a species that is not on the map
// yet (null: the hero's current form): true and the square in result, else
// false and x, y in result. Among the squares of the first ring that holds
// any, at most the first 15 in scan order can be chosen.
bool enexto(map_spot* result, int x, int y, species* sp);
bool enexto_flags(map_spot* result, int x, int y, species* sp, unsigned flags);
// A teleport from x1, y1 to x2, y2 crosses no border of the level's
// excluded arrival rectangles.
bool teleport_path_allowed(int x1, int y1, int x2, int y2);

// Moves the monster to x, y: off its old square, onto the new one. True
// when it stands there.
bool relocate_mon_to(monst* m, int x, int y);
