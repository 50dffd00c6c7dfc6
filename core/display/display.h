// The display buffer: every routine that decides what a square shows writes
// its glyph here, and the flush sends only the changed cells to the window
// port. This header also brings the display services every subsystem calls:
// showing squares and monsters, terrain glyphs and temporary glyphs.
#pragma once

#include "core/display/glyphs.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/tmp_glyphs.h"
#include "core/display/wall_glyphs.h"

// Set at start-up when the live port is the graphical one, which draws each
// square's background: background glyphs are then computed, and a glyph
// shown again is sent again.
extern bool bkglyph_flag;

// Writes a glyph into the buffer; a bad position or glyph is reported and
// refused (column 0 silently).
void show_glyph(int x, int y, int glyph);
// Every cell becomes unchanged stone; nothing is pending.
void reset_glyph_buffer();
// The buffer's glyph at x, y; lit floor for a position off the buffer.
int shown_glyph_at(int x, int y);
// The glyph drawn under x, y by a port that draws backgrounds; glyph_count
// for none.
int background_glyph_at(int x, int y);

// -1 toggles deferral (the call that ends it flushes with the cursor on the
// hero), 0 flushes, any other value flushes and puts the cursor on the hero.
void flush_glyphs_to_port(int cursor);
// flush_glyphs_to_port(1).
void flush_glyph_buffer_on_hero();

// Shows x, y anew and sends it again even when its glyph did not change.
void redraw_location(int x, int y);
// Clears the map window and the buffer, showing pending messages first.
void clear_map_window();
// The full redraw of the map from what the hero remembers and sees.
void redraw_screen();
// Chooses the wall tiles of the level for a port that draws tiles; the
// console draws none.
struct level_id;
inline void select_wall_tiles(const level_id& /*level*/)
{
}
// The "redraw" command: redraws the whole screen; no game time passes.
int redraw_command();
// Sends the whole buffer to the port again, unchanged.
void resend_map();
// Sends the cells first_x..last_x of row y again, except stone, without
// touching their change flags; the caller keeps the bounds within the buffer.
void resend_row(int first_x, int last_x, int y);
