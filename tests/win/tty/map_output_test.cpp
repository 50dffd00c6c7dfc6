// The console port's map window on the recording console: where squares
// land, pets shown inverse, and the clipping that scrolls the map when the
// status lines leave it too few rows.
#include <gtest/gtest.h>

#include <string>

#include "core/display/glyphs.h"
#include "core/display/symbols.h"
#include "tests/win/tty/port_fixture.h"
#include "win/tty/map_output.h"
#include "win/tty/status_window.h"

namespace {

// Symbol sets and clipping are global state. Each test therefore starts from freshly initialised
// sets, and clipping is stopped before the base fixture takes the console down, so a test that
// scrolls the map can't shift the squares of the next one.
class MapOutput : public tty_port_test {
protected:
    void SetUp() override
    {
        tty_port_test::SetUp();
        init_symbol_sets();
    }
    void TearDown() override
    {
        stop_map_clipping();
        tty_port_test::TearDown();
    }
    char shown_at(int col, int row)
    {
        // Squares are drawn into a back buffer, so the cell is only current after the flush. The
        // cast keeps a single byte, which is enough for ASCII symbols; the line-drawing test
        // compares the whole cell instead.
        flush_back_buffer();
        return static_cast<char>(host_console_cell_at(col, row).character);
    }
};

struct square_case {
    int x, y;
};

class MapSquare : public MapOutput, public testing::WithParamInterface<square_case> {};

TEST_P(MapSquare, IsDrawnOneColumnLeftAndOneRowBelowItsMapPosition)
{
    const square_case& c = GetParam();
    // Map columns count from 1 and screen row 0 belongs to the messages, so square (1, 0) lands in
    // cell (0, 1) and square (79, 20) in cell (78, 21).
    tty_print_glyph(map_window, c.x, c.y, cmap_to_glyph(S_vwall), glyph_count);
    EXPECT_EQ(shown_at(c.x - 1, c.y + 1), '|');
}

INSTANTIATE_TEST_SUITE_P(Corners, MapSquare,
                         testing::Values(square_case{1, 0}, square_case{79, 0}, square_case{1, 20},
                                         square_case{79, 20}, square_case{40, 10}));

TEST_F(MapOutput, APetIsInverseWithHilitePetAndTheNextSquareTakesItsOwnColour)
{
    iflags.hilite_pet = true;
    tty_print_glyph(map_window, 10, 5, glyph_pet_first, glyph_count);
    tty_print_glyph(map_window, 11, 5, cmap_to_glyph(S_vwall), glyph_count);
    flush_back_buffer();
    // The high four bits of an attribute are the background. The wall next to the pet must read
    // exactly 7, which fails if the pet's inverse carries over to the following square.
    EXPECT_NE(host_console_cell_at(9, 6).attribute & 0xF0, 0) << "the pet has a background";
    EXPECT_EQ(host_console_cell_at(10, 6).attribute, 7) << "the wall is plain grey";
    EXPECT_EQ(tty_display->colour, 7);
}

TEST_F(MapOutput, WithoutHilitePetAPetIsDrawnPlain)
{
    // hilite_pet is not touched here, so the test relies on it being off when the fixture starts.
    tty_print_glyph(map_window, 10, 5, glyph_pet_first, glyph_count);
    flush_back_buffer();
    EXPECT_EQ(host_console_cell_at(9, 6).attribute & 0xF0, 0);
}

struct line_drawing_case {
    int handling;
    unsigned char vwall;   // the set's byte for a vertical wall
    char32_t shown;
};

class LineDrawingSet : public MapOutput, public testing::WithParamInterface<line_drawing_case> {
protected:
    void TearDown() override
    {
        // The handling is put back before the sets are initialised again, since both outlive the
        // fixture and would change the walls of later tests.
        symset[symset_primary].handling = handling_unknown;
        init_symbol_sets();
        MapOutput::TearDown();
    }
};

TEST_P(LineDrawingSet, DrawsItsWallsWithLineDrawingCharacters)
{
    const line_drawing_case& c = GetParam();
    symset[symset_primary].handling = c.handling;
    shown_symbols[S_vwall] = c.vwall;
    tty_print_glyph(map_window, 10, 5, cmap_to_glyph(S_vwall), glyph_count);
    flush_back_buffer();
    EXPECT_EQ(host_console_cell_at(9, 6).character, c.shown);
}

// Byte 0xB3 appears with two handlings and gives two characters, so the handling decides the
// result and not the byte alone.
INSTANTIATE_TEST_SUITE_P(Sets, LineDrawingSet,
                         testing::Values(line_drawing_case{handling_ibm, 0xB3, U'│'},
                                         line_drawing_case{handling_dec, 0xF8, U'│'},
                                         // Without a line-drawing handling the byte is a katakana.
                                         line_drawing_case{handling_unknown, 0xB3, U'ｳ'}));

TEST_F(MapOutput, WithTooFewRowsTheMapScrollsHalfAScreenAndBack)
{
    // Of 24 rows, the message line and three status lines leave 20 for map rows 0 to 20.
    // clip_y_max is exclusive: at 20, the last row shown is 19.
    iflags.statuslines = 3;
    rebuild_status_window();
    ASSERT_TRUE(map_clip.clipping);
    EXPECT_EQ(map_clip.clip_y_max, 20);

    tty_cliparound(78, 19);
    // 80 columns show the whole width: only the rows move.
    EXPECT_EQ(map_clip.clip_x, 0);
    EXPECT_EQ(map_clip.clip_x_max, 80);
    EXPECT_EQ(map_clip.clip_y, 1);
    EXPECT_EQ(map_clip.clip_y_max, 21);

    tty_print_glyph(map_window, 10, 0, cmap_to_glyph(S_vwall), glyph_count);
    tty_print_glyph(map_window, 10, 20, cmap_to_glyph(S_hwall), glyph_count);
    // A shown square is on screen row y - clip_y + 1. With clip_y at 1, row 20 goes to 20, while
    // cell row 1, where row 0 stood before the scroll, now belongs to map row 1.
    EXPECT_EQ(shown_at(9, 1), ' ') << "row 0 is scrolled off";
    EXPECT_EQ(shown_at(9, 20), '-') << "row 20 shows on screen row 20";

    tty_cliparound(10, 2);
    EXPECT_EQ(map_clip.clip_y, 0);
    EXPECT_EQ(map_clip.clip_y_max, 20);
}

TEST_F(MapOutput, WithEnoughRowsTheMapIsNotClipped)
{
    // One status line fewer leaves 21 rows, exactly what the map needs.
    iflags.statuslines = 2;
    rebuild_status_window();
    EXPECT_FALSE(map_clip.clipping);
}

} // namespace
