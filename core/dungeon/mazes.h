// Maze levels and the map passes other builders share: the level built by
// name from a level file or carved as a random maze, the random maze spot,
// the wall clean-up and junction fixing, and the non-diggable border.
#pragma once
#include <cstdint>

#include "core/dungeon/level.h"

// Mazes lie within x 2..maze_max_x and y 2..maze_max_y.
extern std::int32_t maze_max_x;
extern std::int32_t maze_max_y;

// The rectangle wall_cleanup leaves alone and where wall_extends counts only
// true walls as neighbours; {80, 21, 0, 0} holds no square.
struct protected_area {
    int x1, y1, x2, y2;
};
extern protected_area wall_protected_area;

// Builds the current level from the named level file, or, when there is
// none, as a random maze; an empty name takes the dungeon's prototype name.
void make_maze_level(const char* name);
// The level-file name make_maze_level loads for that name, without ".lev";
// the variant draws happen here. Empty when there is no file to try.
void maze_level_file_name(const char* name, char* out, int size);
// SPLEVTYPE's fixed variant for a level-file name ending "-<n>", within
// 1..variants; the name is changed in place when a list item decides it.
void apply_splevtype(char* name, int size, int variants, const char* list);

void carve_maze(int corridor_width, int wall_thickness);
void carve_from(int x, int y, int terrain);
void random_maze_cell(map_spot* out);
bool maze_square_inside(int x, int y);
bool can_carve(int x, int y, int direction);
void open_dead_ends(int terrain);
// A random passage square of the maze; none at all is fatal.
void mazexy(map_spot* out);

void wallify(int x1, int y1, int x2, int y2);
void wall_cleanup(int x1, int y1, int x2, int y2);
void wall_extends(int x1, int y1, int x2, int y2);
void mark_undiggable_border();
