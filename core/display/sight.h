// Line of sight: which squares of the current level let sight pass (the clear
// grid and its run pointers), the straight-line test between two squares, the
// disc shapes of ranges 1..15, and the scan that finds every square a straight
// line of sight reaches from one square.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/commands/input.h"

struct map_cell;

// Bits of a sight-matrix cell.
constexpr std::uint8_t sight_could_see = 0x1;   // a straight line reaches it
constexpr std::uint8_t sight_in_sight = 0x2;    // and it is seen
constexpr std::uint8_t sight_temp_lit = 0x4;    // lit by a light source

// One sight matrix: a byte per square, row by row, and per row the lowest and
// the highest column with any bit set (79 and 0 while the row is empty).
struct sight_matrix {
    std::uint8_t cells[MAP_ROWS][MAP_COLUMNS];
    std::uint8_t lowest[MAP_ROWS];
    std::uint8_t highest[MAP_ROWS];
};
// Every cell 0, every row's span empty.
void clear_sight_matrix(sight_matrix& m);

// The clear grid, indexed [row][column]: 1 where sight passes. Column 0 is
// always blocked. For a clear square the run pointers hold the columns of the
// blocked squares that bound its clear run (run_right is 79 when the run
// reaches the right edge); for a blocked square, the first and last column of
// its blocked run.
extern std::uint8_t clear_grid[MAP_ROWS][MAP_COLUMNS];
extern std::uint8_t run_left[MAP_ROWS][MAP_COLUMNS];
extern std::uint8_t run_right[MAP_ROWS][MAP_COLUMNS];

constexpr int max_sight_range = 15;
// The half-width of the disc of radius range (0..15) at row distance
// 0..range.
int circle_offset(int range, int distance);
// Calls row_fn(y, left, right) for every row of the disc of radius range
// (0..15) around cx, cy that lies on the map, with the row's columns clipped
// to the map.
template <class RowFn>
void for_each_disc_row(int cx, int cy, int range, RowFn row_fn)
{
    for (int y = std::max(0, cy - range); y <= std::min(MAP_ROWS - 1, cy + range); ++y) {
        int half = circle_offset(range, std::abs(y - cy));
        row_fn(y, std::max(0, cx - half), std::min(MAP_COLUMNS - 1, cx + half));
    }
}

// Whether the square x, y stops sight: rock-like terrain, a shut door, cloud,
// water, a moat seen from under water, a boulder, or a monster seen posing as
// one of those.
bool blocks_sight(int x, int y, const map_cell& cell);

// Change one square of the clear grid, keeping its row's run pointers right.
// Column 0 stays blocked.
void set_square_clear(int row, int column);
void set_square_blocked(int row, int column);
// Computes the clear grid and run pointers of one row from the terrain.
void rebuild_sight_row(int row);
// Every square blocked; the rows are rebuilt afterwards.
void clear_sight_grid();

// Every square strictly between the two ends lies clear along the straight
// line from the first to the second; true for one square and for neighbours.
bool clear_sight_line(int x1, int y1, int x2, int y2);

// Called for each square a scan or an area walk reaches.
using area_callback = void (*)(int x, int y, void* arg);

// Finds every square a straight line of sight reaches from row, column. With
// a callback each is handed to it; otherwise each is marked could_see in the
// target matrix and the rows' spans are widened. Range 0 is unlimited, else
// it must be 1..15.
void view_from(int row, int column, sight_matrix* target, int range,
               area_callback callback, void* arg);
