// Terrain glyphs: what a square's terrain looks like with nothing on it, and
// how a wall is drawn from its mode and the directions the hero has seen it
// from, so that the outside of a room shows only the faces looked at.
#pragma once
#include <cstdint>

struct map_cell;

// Bits of map_cell.seenv: the direction from the square towards the viewer,
// clockwise from north-west.
constexpr std::uint8_t seen_nw = 0x01;
constexpr std::uint8_t seen_n = 0x02;
constexpr std::uint8_t seen_ne = 0x04;
constexpr std::uint8_t seen_e = 0x08;
constexpr std::uint8_t seen_se = 0x10;
constexpr std::uint8_t seen_s = 0x20;
constexpr std::uint8_t seen_sw = 0x40;
constexpr std::uint8_t seen_w = 0x80;
constexpr std::uint8_t seen_all = 0xff;  // from its own square, by x-ray, a rogue-level room

// The seen bit of a viewer direction, indexed [sign(viewer y - y) + 1]
// [sign(x - viewer x) + 1].
extern const std::uint8_t seen_direction[3][3];

// The map-symbol glyph of x, y's terrain as the hero would see it bare.
int back_to_glyph(int x, int y);
// Notes in the cell that it has been seen from the viewer's side.
void note_seen_from(map_cell& cell, int viewer_x, int viewer_y, int x, int y);
// Takes back the seen bit of the viewer at x0, y0 next to the square x1, y1
// (a vault corridor square turning back into stone).
void clear_seen_from(map_cell& cell, int x0, int y0, int x1, int y1);
// Computes the mode of every wall of the current level once its walls are final.
void compute_wall_modes();
// The map symbol of a wall cell; its seenv must be non-zero.
int wall_angle(const map_cell& cell);
