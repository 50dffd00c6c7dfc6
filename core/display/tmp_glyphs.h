// Temporary glyphs and animations: effects that pass over the map without
// touching the hero's memory (flying objects, beams, sparkles, blinking
// squares) and the views that replace the map while the hero is engulfed,
// under water or buried.
#pragma once

// Styles and controls of tmp_at, given as its x.
constexpr int tmp_beam = -1;            // every square stays; only squares in sight
constexpr int tmp_beam_all = -2;        // also squares out of sight
constexpr int tmp_path = -3;            // as tmp_beam_all, earlier squares turn into links
constexpr int tmp_flash = -4;           // only the newest square; only in sight
constexpr int tmp_flash_all = -5;       // also out of sight
constexpr int tmp_change_glyph = -6;
constexpr int tmp_end = -7;             // with tmp_path, y -1 pulls the path back
constexpr int tmp_free_all = -8;        // at program exit
// A beam or path keeps at most this many squares; later ones are not drawn.
constexpr int tmp_max_positions = 160;

// Starts a display (x a style, y its glyph), changes its glyph, ends it,
// frees every record, or draws the current glyph at the map position x, y.
void tmp_at(int x, int y);
// The protective sparkle at x, y when the option sparkle is on.
void shield_sparkle(int x, int y);
// glyph blinks count times on x, y, which ends on its own glyph.
void flash_square_glyph(int x, int y, int glyph, int count);

// The views that replace the map. first or mode 1 clears and redraws; mode
// 2 only asks for a full redraw at the next call; 0 updates.
void show_swallowed_view(int first);
void show_underwater_view(int mode);
void show_buried_view(int mode);
