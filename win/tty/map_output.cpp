// The console port's map output: a glyph becomes a symbol in its colour at
// its square, and the map scrolls by clipping when it does not fit between
// the top line and the status lines.
#include "win/tty/map_output.h"

#include <algorithm>

#include "core/display/display.h"
#include "core/display/symbols.h"
#include "core/options/flags.h"
#include "win/tty/console_screen.h"
#include "win/tty/tty_windows.h"

map_clip_state map_clip = {};

namespace {

constexpr int no_colour = 8;
constexpr int map_columns = 80;
constexpr int map_rows = 21;

// Map rows that fit on the screen under the top line and above the status.
int shown_map_rows()
{
    return tty_display->rows - 1 - iflags.statuslines;
}

} // namespace

void end_glyph_colour()
{
    if (tty_display && tty_display->colour != no_colour) {
        colour_off();
        tty_display->colour = no_colour;
    }
}

void start_map_clipping()
{
    map_clip.clipping = true;
    map_clip.clip_x = 0;
    map_clip.clip_y = 0;
    map_clip.clip_x_max = tty_display ? tty_display->cols : console.width;
    map_clip.clip_y_max = (tty_display ? tty_display->rows : console.height) - iflags.statuslines - 1;
}

void stop_map_clipping()
{
    map_clip = {};
}

void tty_print_glyph(int window, int x, int y, int glyph, int /*bkglyph*/)
{
    tty_window* w = tty_window_of(window);
    if (!tty_display)
        return;
    if (map_clip.clipping
        && (x <= map_clip.clip_x || x >= map_clip.clip_x_max || y < map_clip.clip_y || y >= map_clip.clip_y_max))
        return;

    int ch = ' ';
    int colour = no_colour;
    unsigned special = 0;
    glyph_to_symbol(glyph, &ch, &colour, &special, x, y, 0);

    tty_curs(window, x, y);
    if (colour != tty_display->colour) {
        if (tty_display->colour != no_colour)
            colour_off();
        tty_display->colour = colour;
        if (colour != no_colour)
            set_colour(colour);
    }

    const bool inverse = ((special & special_pet) && iflags.hilite_pet)
        || ((special & special_pile) && iflags.hilite_pile)
        || ((special & special_detected) && iflags.use_inverse)
        || ((special & special_lava_as_water) && iflags.use_inverse);
    if (inverse)
        attribute_on(attr_inverse);
    // A set made for the IBM or DEC line-drawing code page is drawn with
    // those characters: the screen layer is told which set the symbol is of.
    const int set = active_symbol_set == symset_rogue ? symset_rogue : symset_primary;
    set_glyph_char_handling(symset[set].handling);
    put_glyph_char(static_cast<unsigned char>(ch));
    if (inverse) {
        attribute_off(attr_inverse);
        // The next square switches its own colour on again.
        end_glyph_colour();
    }
    ++w->cur_col;
    ++tty_display->cur_col;
}

void tty_cliparound(int x, int y)
{
    if (!map_clip.clipping || !tty_display)
        return;
    const int old_x = map_clip.clip_x;
    const int old_y = map_clip.clip_y;
    const int width = tty_display->cols;

    if (x < map_clip.clip_x + 5) {
        map_clip.clip_x = std::max(0, x - 20);
        map_clip.clip_x_max = map_clip.clip_x + width;
    } else if (x > map_clip.clip_x_max - 5) {
        map_clip.clip_x_max = std::min(map_columns, map_clip.clip_x_max + 20);
        map_clip.clip_x = map_clip.clip_x_max - width;
    }

    const int height = shown_map_rows();
    if (y < map_clip.clip_y + 2) {
        map_clip.clip_y = std::max(0, y - (map_clip.clip_y_max - map_clip.clip_y) / 2);
        map_clip.clip_y_max = map_clip.clip_y + height;
    } else if (y > map_clip.clip_y_max - 2) {
        map_clip.clip_y_max = std::min(map_rows, map_clip.clip_y_max + (map_clip.clip_y_max - map_clip.clip_y) / 2);
        map_clip.clip_y = map_clip.clip_y_max - height;
    }

    if (map_clip.clip_x != old_x || map_clip.clip_y != old_y)
        resend_map();
}
