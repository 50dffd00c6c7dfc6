// Level regions: placing stairs, portals, the branch or the arriving hero on
// a usable square of an area less an excluded rectangle, and the magic
// portals they make. place_level_region itself is declared in
// core/dungeon/dungeon.h.
#pragma once

struct level_id;

// The excluded rectangle of a level region, inclusive.
struct region_exclusion {
    int x1, y1, x2, y2;
};

bool region_spot_unusable(int x, int y, const region_exclusion& excl);
bool try_level_region_spot(int x, int y, const region_exclusion& excl, int kind, bool last_chance,
                           const level_id* dest);
// A magic portal to the level; reported when the square already holds one.
void mkportal(int x, int y, int dnum, int dlevel);

// Set while the plundered variant of the mine town is built.
extern bool ransacked_town;
void note_ransacked_town(const char* file_base);
