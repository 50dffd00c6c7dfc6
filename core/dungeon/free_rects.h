// The free rectangles of the map that random rooms are placed into: the
// whole map at first, then what is left around every room placed, as long
// as a remainder can still hold a room with its margins.
#pragma once
#include <cstdint>

struct free_rect {
    std::int8_t lx, ly, hx, hy;     // inclusive
};
constexpr int MAXRECT = 50;
extern free_rect free_rects[MAXRECT];
extern std::int32_t free_rect_count;

void reset_free_rects();
// A random entry, null when none is left; one draw whenever any is left.
free_rect* random_free_rect();
free_rect* find_enclosing_rect(const free_rect& r);
int find_rect_index(const free_rect& r);
void remove_free_rect(const free_rect& r);
void add_free_rect(const free_rect& r);
bool intersect_rects(const free_rect& a, const free_rect& b, free_rect* out);
// Takes the area out of every rectangle it overlaps, entry first.
void split_free_rects(free_rect* entry, const free_rect& taken);
