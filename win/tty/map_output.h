// The console port's map window: each glyph drawn as one coloured symbol,
// and the clipping that scrolls the map when the status lines leave fewer
// than 21 screen rows for it.
#pragma once

struct map_clip_state {
    bool clipping;
    int clip_x, clip_x_max;   // first shown map column and one past the last
    int clip_y, clip_y_max;   // first shown map row and one past the last
};
extern map_clip_state map_clip;

void tty_print_glyph(int window, int x, int y, int glyph, int bkglyph);
void tty_cliparound(int x, int y);
void start_map_clipping();
void stop_map_clipping();
// Switches the map colour off; before writing on the top line, clearing
// rows and moving the cursor in the map window.
void end_glyph_colour();
