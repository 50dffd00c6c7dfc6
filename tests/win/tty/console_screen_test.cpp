// The console screen layer on the recording back-end: where bytes and
// two-byte characters land, the attribute a write makes, what a flush sends
// to the console, and the raw output's full-console wait.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/frame/program_state.h"
#include "jp/kanji.h"
#include "platform/host_files.h"
#include "tests/win/tty/console_fixture.h"
#include "win/tty/console_charset.h"

namespace {

using ConsoleScreen = console_test;

// --- Size ---

struct size_case {
    // The size the window reports, and below it the size the game must work with.
    int window_cols, window_rows;
    int width, height;
};

// Stands apart from console_test, whose SetUp would already have started a console of 80 by 24.
class ConsoleSize : public testing::TestWithParam<size_case> {
protected:
    void TearDown() override
    {
        host_console_close();
        host_set_library_folder("");
    }
};

TEST_P(ConsoleSize, FollowsTheWindowWith80ColumnsAndAtLeast24Rows)
{
    const size_case& c = GetParam();
    host_set_library_folder(plugin_folder());
    host_console_open_recording(c.window_cols, c.window_rows);
    install_recording_port(true);
    console_start();
    int width = 0, height = 0;
    get_screen_size(&width, &height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    int cols = 0, rows = 0;
    // The console's own buffer must have the same size as the screen layer, or cells and buffer
    // would not match.
    host_console_buffer_size(&cols, &rows);
    EXPECT_EQ(cols, c.width);
    EXPECT_EQ(rows, c.height);
}

// Rows below 24 are raised to 24 and more rows are used as they are. The width is 80 whether the
// window has 60 columns or 132.
INSTANTIATE_TEST_SUITE_P(Windows, ConsoleSize,
                         testing::Values(size_case{80, 20, 80, 24}, size_case{80, 40, 80, 40},
                                         size_case{80, 24, 80, 24}, size_case{60, 30, 80, 30},
                                         size_case{132, 50, 80, 50}));

TEST(ConsoleStartFailure, ATerminalSmallerThan80By24EndsTheProgramSayingTheSizeNeeded)
{
    // This opens a real output with a stated size, unlike the recording, which is simply enlarged.
    // The raw output is echoed to stderr because that is where the death test looks for its
    // pattern: first the size found, then the size needed.
    EXPECT_EXIT(
        {
            int fd = host_open("/dev/null", host_open_mode::read_write);
            host_set_library_folder(plugin_folder());
            host_console_open_output(fd, 70, 30);
            install_recording_port(false);
            recording_port.echo_raw_to_stderr = true;
            console_start();
        },
        testing::ExitedWithCode(1), "70.*30.*80.*24");
}

TEST(ConsoleStartFailure, AMissingKeystrokeHandlerEndsTheProgramNamingItsFile)
{
    // The folder does not exist, so no handler can load. The message must contain the file name,
    // with the dot escaped in the pattern.
    EXPECT_EXIT(
        {
            host_set_library_folder("/nonexistent-folder");
            host_console_open_recording(80, 24);
            install_recording_port(false);
            recording_port.echo_raw_to_stderr = true;
            console_start();
        },
        testing::ExitedWithCode(1), "dvdefkey\\.so");
}

TEST_F(ConsoleScreen, StartTurnsOffLineInputEchoAndProcessedInputAndTurnsOnTheMouse)
{
    std::uint32_t mode = host_console_input_mode();
    // With these modes off, keys arrive one at a time and ctrl C is read as a plain key code.
    EXPECT_EQ(mode & (host_input_processed | host_input_line | host_input_echo | host_input_window), 0u);
    EXPECT_NE(mode & host_input_mouse, 0u);
    int x, y;
    host_console_cursor(&x, &y);
    // The start position is column 1, the same column a line feed or a wrapped row goes to.
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
}

// --- Writing bytes ---

TEST_F(ConsoleScreen, EightyOneLettersFromColumn0FillTheRowAndWrapToColumn1)
{
    // 80 letters fill columns 0 to 79. The 81st skips column 0 of the next row and lands in column
    // 1, which leaves the cursor at 2.
    move_cursor(0, 5);
    for (int i = 0; i < 81; ++i)
        put_char_core('A');
    for (int col = 0; col < 80; ++col)
        EXPECT_EQ(back(col, 5).character, 'A') << col;
    EXPECT_EQ(back(0, 6).character, ' ');
    EXPECT_EQ(back(1, 6).character, 'A');
    EXPECT_EQ(console.cursor_col, 2);
    EXPECT_EQ(console.cursor_row, 6);
}

TEST_F(ConsoleScreen, OnTheLastRowTheCursorStaysInTheLastColumn)
{
    // There is no row to wrap to and the screen does not scroll, so the second letter replaces the
    // first in the same cell.
    move_cursor(79, 23);
    put_char_core('A');
    EXPECT_EQ(console.cursor_col, 79);
    EXPECT_EQ(console.cursor_row, 23);
    put_char_core('B');
    EXPECT_EQ(back(79, 23).character, 'B');
}

// Where the cursor starts, the byte written, and where the cursor must be afterwards.
struct motion_case {
    int col, row;
    unsigned char byte;
    int to_col, to_row;
};

class ConsoleMotion : public console_test, public testing::WithParamInterface<motion_case> {};

TEST_P(ConsoleMotion, ControlBytesMoveTheCursor)
{
    const motion_case& c = GetParam();
    move_cursor(c.col, c.row);
    put_char_core(c.byte);
    EXPECT_EQ(console.cursor_col, c.to_col);
    EXPECT_EQ(console.cursor_row, c.to_row);
}

// Backspace treats columns 0 and 1 alike as the start of a row, and both lead to column 79 of the
// row above.
INSTANTIATE_TEST_SUITE_P(Bytes, ConsoleMotion,
                         testing::Values(motion_case{5, 3, 8, 4, 3},      // backspace
                                         motion_case{1, 3, 8, 79, 2},     // to the row above
                                         motion_case{0, 3, 8, 79, 2},
                                         motion_case{1, 0, 8, 1, 0},      // not past the top
                                         motion_case{7, 3, 10, 1, 4},     // line feed restarts at column 1
                                         motion_case{7, 23, 10, 1, 23},   // not past the bottom
                                         motion_case{7, 3, 13, 1, 3}));   // carriage return

// --- Two-byte characters ---

TEST_F(ConsoleScreen, ATwoByteCharacterAtColumn78MovesToColumns1And2OfTheNextRow)
{
    // Columns 78 and 79 exist, but a pair that starts at 78 counts as not fitting and moves on
    // whole; it is never split over two rows.
    move_cursor(78, 4);
    put_two_byte_char("あ");
    EXPECT_EQ(back(78, 4).character, ' ');
    EXPECT_EQ(back(78, 4).kind, cell_single);
    EXPECT_EQ(back(1, 5).kind, cell_first_half);
    // The first half holds the Unicode value of the character. The second half holds the filler
    // 255 and is told apart by its kind.
    EXPECT_EQ(back(1, 5).character, 0x3042);
    EXPECT_EQ(back(2, 5).kind, cell_second_half);
    EXPECT_EQ(back(2, 5).character, 255);
    // Two cells from column 1 put the cursor at 3.
    EXPECT_EQ(console.cursor_col, 3);

    flush_back_buffer();
    host_console_cell shown = host_console_cell_at(1, 5);
    EXPECT_EQ(shown.character, U'あ');
    // In the console the pair is a single character two cells wide.
    EXPECT_EQ(shown.width, 2);
    EXPECT_EQ(host_console_cell_at(78, 4).character, U' ');
}

TEST_F(ConsoleScreen, ATwoByteCharacterThatCannotFitOnTheLastRowIsDropped)
{
    // Moving on would need a row below 23, so nothing is written and the cursor stays on its row.
    move_cursor(78, 23);
    put_two_byte_char("あ");
    EXPECT_EQ(back(78, 23).character, ' ');
    EXPECT_NE(back(1, 23).kind, cell_first_half);
    EXPECT_EQ(console.cursor_row, 23);
}

TEST_F(ConsoleScreen, APairWithItsSecondHalfOverwrittenShowsABlank)
{
    move_cursor(10, 5);
    put_two_byte_char("漢");
    // Flushed first, so that the console really shows the wide character before half of it is
    // overwritten.
    flush_back_buffer();
    move_cursor(11, 5);
    put_char_core('x');
    flush_back_buffer();
    // Column 10 is now a first half without its partner. The flush shows it as a blank in the
    // normal attribute 7, as half a character cannot be drawn.
    EXPECT_EQ(host_console_cell_at(10, 5).character, U' ');
    EXPECT_EQ(host_console_cell_at(10, 5).attribute, 7);
    EXPECT_EQ(host_console_cell_at(11, 5).character, U'x');
}

TEST_F(ConsoleScreen, ThePairWriterPutsThePairWhereItsFirstByteWas)
{
    // The port moved its cursor past the first byte before the pair came.
    port_cursor(21, 7);
    // The pair starts one column before the port's cursor, at 20, and takes 20 and 21.
    put_pair_at_cursor(0x82, 0xA0);
    EXPECT_EQ(back(20, 7).kind, cell_first_half);
    EXPECT_EQ(back(20, 7).character, 0x3042);
}

TEST_F(ConsoleScreen, APairInEucJpIsShownAsTheSameCharacter)
{
    ASSERT_TRUE(set_output_kcode('E'));
    port_cursor(21, 7);
    put_pair_at_cursor(0xA4, 0xA2);   // "あ" in EUC-JP
    // The output code is shared by the whole program, so it goes back to Shift_JIS before the
    // check; otherwise later tests would have their text read as EUC-JP.
    set_output_kcode('S');
    EXPECT_EQ(back(20, 7).character, 0x3042);
}

TEST_F(ConsoleScreen, APairThatIsNoCharacterIsShownAsAQuestionMark)
{
    move_cursor(3, 3);
    put_two_byte_char("\x85\x40");   // an unassigned code of the code page
    // 0xFF1F is the full-width question mark, which fills the same two cells as the pair it
    // replaces.
    EXPECT_EQ(back(3, 3).character, 0xFF1F);
}

// --- Single bytes as shown ---

TEST_F(ConsoleScreen, HalfWidthKatakanaAreShownAsKatakana)
{
    // These bytes are katakana of a single byte in Shift_JIS, so each takes one cell and neither
    // is held back as a lead byte.
    move_cursor(0, 2);
    put_char_core(0xB1);
    put_char_core(0xDF);
    flush_back_buffer();
    EXPECT_EQ(host_console_cell_at(0, 2).character, U'ｱ');
    EXPECT_EQ(host_console_cell_at(1, 2).character, U'ﾟ');
}

TEST_F(ConsoleScreen, ControlBytesWrittenAsCharactersAreShownHarmless)
{
    // Sent as they are, an escape could start a terminal sequence and a bell would sound. The
    // flush gives each a question mark in its own cell.
    move_cursor(0, 2);
    put_char_core(0x1B);
    put_char_core(0x07);
    flush_back_buffer();
    EXPECT_EQ(host_console_cell_at(0, 2).character, U'?');
    EXPECT_EQ(host_console_cell_at(1, 2).character, U'?');
}

struct symbol_case {
    int handling;
    unsigned char byte;
    char32_t shown;
};

class GlyphHandling : public console_test, public testing::WithParamInterface<symbol_case> {
protected:
    void TearDown() override
    {
        // The symbol handling outlives the console, so it is reset for the tests that follow.
        set_glyph_char_handling(0);
        console_test::TearDown();
    }
};

TEST_P(GlyphHandling, MapSymbolsOfIbmAndDecSetsAreLineDrawing)
{
    const symbol_case& c = GetParam();
    set_glyph_char_handling(c.handling);
    // Map symbols are drawn at the port's cursor, not at the console's own.
    port_cursor(30, 9);
    put_glyph_char(c.byte);
    flush_back_buffer();
    EXPECT_EQ(host_console_cell_at(30, 9).character, c.shown);
}

// A byte of the DEC set is a letter with the top bit set, as 0xF8 is 'x' | 0x80. A plain 'x' or
// '@' therefore stays itself. With handling 0 the byte 0xB3 is no line but a half-width katakana.
INSTANTIATE_TEST_SUITE_P(Sets, GlyphHandling,
                         testing::Values(symbol_case{symbol_handling_ibm, 0xB3, U'│'},
                                         symbol_case{symbol_handling_ibm, 0xC4, U'─'},
                                         symbol_case{symbol_handling_ibm, 0xDA, U'┌'},
                                         symbol_case{symbol_handling_ibm, '@', U'@'},
                                         symbol_case{symbol_handling_dec, 0xF8, U'│'},
                                         symbol_case{symbol_handling_dec, 0xF1, U'─'},
                                         symbol_case{symbol_handling_dec, 0xEC, U'┌'},
                                         symbol_case{symbol_handling_dec, 'x', U'x'},
                                         symbol_case{0, 0xB3, U'ｳ'}));

TEST_F(ConsoleScreen, TextBytesAreNotDrawnAsLineDrawingWhileALineDrawingSetIsInUse)
{
    // The same byte is written once as a map symbol and once as text. The handling is turned off
    // before the flush, so the line in column 0 shows that the choice was made when the byte was
    // written.
    set_glyph_char_handling(symbol_handling_ibm);
    port_cursor(0, 9);
    put_glyph_char(0xB3);
    port_cursor(1, 9);
    put_byte_at_cursor(0xB3);
    set_glyph_char_handling(0);
    flush_back_buffer();
    EXPECT_EQ(host_console_cell_at(0, 9).character, U'│');
    EXPECT_EQ(host_console_cell_at(1, 9).character, U'ｳ');
}

TEST_F(ConsoleScreen, AMapSymbolDoesNotMoveTheConsoleCursor)
{
    move_cursor(4, 4);
    port_cursor(30, 9);
    put_glyph_char('@');
    EXPECT_EQ(back(30, 9).character, '@');
    EXPECT_EQ(console.cursor_col, 4);
    EXPECT_EQ(console.cursor_row, 4);
}

// --- Attributes ---

struct attribute_case {
    // The settings before the write, and the attribute the written cell must have.
    int colour;
    bool inverse, bold, use_inverse;
    std::uint16_t attribute;
};

class WrittenAttributes : public console_test, public testing::WithParamInterface<attribute_case> {};

TEST_P(WrittenAttributes, ComeFromTheColourAndTheFlags)
{
    const attribute_case& c = GetParam();
    iflags.use_inverse = c.use_inverse;
    // The colour and flags have to be set before the write, as the cell stores the attribute in
    // force at that moment.
    set_colour(c.colour);
    if (c.inverse)
        attribute_on(attr_inverse);
    if (c.bold)
        attribute_on(attr_bold);
    move_cursor(0, 3);
    put_char_core('x');
    EXPECT_EQ(back(0, 3).attribute, c.attribute);
}

// Colour 1 is attribute 4 and bold adds 8. Inverse moves the colour, with the 8 added, into the
// background: (4 + 8) * 16 = 192 and (2 + 8) * 16 = 160. The second value is the same kind of sum
// although bold is also on.
INSTANTIATE_TEST_SUITE_P(Colours, WrittenAttributes,
                         testing::Values(attribute_case{0, false, false, true, 8},      // black shows dark grey
                                         attribute_case{1, true, false, true, 192},
                                         attribute_case{1, true, false, false, 4},      // inverse needs use_inverse
                                         attribute_case{7, false, true, true, 15},
                                         attribute_case{2, true, true, true, 160},
                                         attribute_case{8, false, false, true, 7},
                                         attribute_case{16, false, false, true, 7},     // out of range: none
                                         attribute_case{11, false, false, true, 14}));

TEST_F(ConsoleScreen, AttributeOffLeavesTheOtherFlags)
{
    attribute_on(attr_bold);
    attribute_on(attr_inverse);
    attribute_off(attr_bold);
    EXPECT_TRUE(console.attribute_flags[attr_inverse]);
    // attr_none stands for no flag being set. It stays false while inverse is still on and becomes
    // true when the last flag goes.
    EXPECT_FALSE(console.attribute_flags[attr_none]);
    attribute_off(attr_inverse);
    EXPECT_TRUE(console.attribute_flags[attr_none]);
    set_colour(3);
    colour_off();
    // 8 is the value for no colour, and attribute 7 belongs to it.
    EXPECT_EQ(console.current_colour, 8);
    EXPECT_EQ(console.current_attribute, 7);
}

// --- Flushing ---

TEST_F(ConsoleScreen, TheFirstFlushWritesEveryCellAndTheNextOnlyChanges)
{
    // The counts are reset so that writes made during the start are left out. Nothing has been
    // flushed yet, so all 80 * 24 = 1920 cells count as changed.
    host_console_reset_counts();
    flush_back_buffer();
    EXPECT_EQ(host_console_write_counts().character_writes, 80 * 24);
    host_console_reset_counts();
    flush_back_buffer();
    EXPECT_EQ(host_console_write_counts().character_writes, 0);
    EXPECT_EQ(host_console_write_counts().attribute_writes, 0);
}

TEST_F(ConsoleScreen, ChangingOnlyAnAttributeWritesNoCharacter)
{
    move_cursor(5, 5);
    put_char_core('A');
    flush_back_buffer();
    // Reset after the first flush, so only the second one is counted. It meets the same letter in
    // the same cell with another colour.
    host_console_reset_counts();
    set_colour(1);
    move_cursor(5, 5);
    put_char_core('A');
    flush_back_buffer();
    host_console_counts counts = host_console_write_counts();
    EXPECT_EQ(counts.attribute_writes, 1);
    EXPECT_EQ(counts.character_writes, 0);
    // The letter stays in place while its attribute goes from 7 to 4.
    EXPECT_EQ(host_console_cell_at(5, 5).attribute, 4);
    EXPECT_EQ(host_console_cell_at(5, 5).character, U'A');
}

TEST_F(ConsoleScreen, ASingleByteOverAPairWritesTheCellAfterItAgain)
{
    move_cursor(10, 5);
    put_two_byte_char("漢");
    flush_back_buffer();
    move_cursor(10, 5);
    // The wide character covered columns 10 and 11 of the console, so once 'a' stands at 10, the
    // blank at 11 must be written too or a remnant of the pair could stay.
    put_char_core('a');
    put_char_core(' ');
    flush_back_buffer();
    EXPECT_EQ(shown_row(5).substr(10, 2), "a ");
    // A width of 1 shows that the cell is one of its own and no longer part of the pair.
    EXPECT_EQ(host_console_cell_at(11, 5).width, 1);
}

TEST_F(ConsoleScreen, SyncPlacesTheVisibleCursorAtThePortCursor)
{
    port_cursor(12, 3);
    sync_console_cursor();
    int x, y;
    host_console_cursor(&x, &y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 3);
    // Both values lie off the screen: 200 is held to the last column, 79, and -4 to row 0.
    port_cursor(200, -4);   // clamped
    sync_console_cursor();
    host_console_cursor(&x, &y);
    EXPECT_EQ(x, 79);
    EXPECT_EQ(y, 0);
}

// --- Clears ---

int placed_x = -1, placed_y = -1, placed_window = -2;
// The port takes a plain function pointer, which cannot carry the test's state, so the call is
// recorded in variables of the file.
void record_curs(int window, int x, int y)
{
    placed_window = window;
    placed_x = x;
    placed_y = y;
}

TEST_F(ConsoleScreen, ClearingToTheEndOfTheLineStartsAtThePortCursor)
{
    move_cursor(0, 2);
    // Fills columns 0 to 78.
    for (int i = 0; i < 79; ++i)
        put_char_core('x');
    // Linked again with window 6 and the recorder, to see where the port is told its cursor is.
    link_console_port({&cursor_col, &cursor_row, 6, record_curs});
    port_cursor(40, 2);
    // The console's own cursor stands at column 79 after the loop, so a clear from there would
    // leave all the letters in place.
    clear_to_end_of_line();
    EXPECT_EQ(back(39, 2).character, 'x');
    EXPECT_EQ(back(40, 2).character, ' ');
    EXPECT_EQ(back(78, 2).character, ' ');
    EXPECT_EQ(placed_window, 6);
    EXPECT_EQ(placed_x, 41);   // the port counts columns from 1
    EXPECT_EQ(placed_y, 2);
}

TEST_F(ConsoleScreen, ClearingTheScreenBlanksEverythingAndHomesTheCursors)
{
    // A pair is on the screen beforehand, so the loop also proves that halves turn back into
    // single cells.
    move_cursor(3, 20);
    put_two_byte_char("漢");
    clear_screen();
    for (const console_cell& c : console.back) {
        ASSERT_EQ(c.character, ' ');
        ASSERT_EQ(c.kind, cell_single);
    }
    // The clear sets the linked port cursor as well as the console's, so the two agree again.
    EXPECT_EQ(cursor_col, 0);
    EXPECT_EQ(cursor_row, 0);
    EXPECT_EQ(console.cursor_col, 0);
}

// --- Raw output ---

TEST_F(ConsoleScreen, RawOutputInTheLastThreeRowsWaitsForALineFeedFirst)
{
    // Without a linked port the raw output starts at the console's own cursor, which the test
    // places with move_cursor.
    link_console_port({});
    recording_port.keys = {'x', ' ', '\n', 'z'};
    // Row 21 is the first of the last three rows of 24.
    move_cursor(5, 21);
    console_printf("%s", "abc");
    // The 'x' and the blank are read and ignored, the line feed ends the wait, and the 'z' is left
    // for the next reader.
    EXPECT_EQ(recording_port.keys, std::deque<int>{'z'});
    EXPECT_EQ(back(5, 21).character, 'H');   // "Hit <Enter> to continue."
    // After the wait the output starts again at the top, in column 1 of row 0.
    EXPECT_EQ(back(1, 0).character, 'a');
    EXPECT_EQ(back(3, 0).character, 'c');
}

TEST_F(ConsoleScreen, RawOutputHigherUpDoesNotWait)
{
    link_console_port({});
    recording_port.keys = {'\n'};
    // Row 20 is the lowest row that does not wait: the line feed stays in the queue and the text
    // appears at once.
    move_cursor(5, 20);
    console_printf("%s", "abc");
    EXPECT_EQ(recording_port.keys.size(), 1u);
    EXPECT_EQ(back(5, 20).character, 'a');
}

TEST_F(ConsoleScreen, TheFullConsoleWaitAlsoEndsOnEscape)
{
    link_console_port({});
    // The 'x' is ignored and the escape (27) ends the wait, leaving the 'z'.
    recording_port.keys = {'x', 27, 'z'};
    move_cursor(5, 23);
    console_printf("%s", "abc");
    EXPECT_EQ(recording_port.keys, std::deque<int>{'z'});
}

TEST_F(ConsoleScreen, TheFullConsoleWaitDoesNotWaitAfterAHangUp)
{
    link_console_port({});
    recording_port.keys = {'x', 'y'};
    // The flag belongs to the whole program and is put back before the check. Left on, it would
    // make later tests skip their waits too.
    bool was = program_state.hangup;
    program_state.hangup = true;
    move_cursor(5, 23);
    console_printf("%s", "abc");
    program_state.hangup = was;
    // Both keys are still there, so nothing was read.
    EXPECT_EQ(recording_port.keys.size(), 2u);
}

TEST_F(ConsoleScreen, RawOutputWritesTwoByteCharactersAtThePortCursor)
{
    // With the port linked, raw output starts at its cursor. The first character takes columns 10
    // and 11, so the second begins at 12.
    port_cursor(10, 4);
    console_printf("%s", "日本");
    EXPECT_EQ(back(10, 4).kind, cell_first_half);
    EXPECT_EQ(back(10, 4).character, 0x65E5);
    EXPECT_EQ(back(12, 4).character, 0x672C);
}

TEST_F(ConsoleScreen, RawOutputOffTheGameScreenAlsoGoesToTheMainScreen)
{
    // Takes away any text from the start, so the next check sees only this output.
    host_console_take_text();
    console_printf("%s", "日本\n");
    EXPECT_EQ(host_console_take_text(), utf8(u8"日本\n"));

    // Once the game draws on its screen, raw output stays in the cells.
    flush_back_buffer();
    ASSERT_TRUE(host_console_on_screen());
    console_puts("x");
    EXPECT_EQ(host_console_take_text(), "");

    // At the end it is back on the main screen, where it outlives the game.
    tty_end_screen();
    EXPECT_FALSE(host_console_on_screen());
    console_puts("bye");
    EXPECT_EQ(host_console_take_text(), "bye");
    // The end is undone by starting again, and the next flush brings the game screen back.
    tty_start_screen();
    flush_back_buffer();
    EXPECT_TRUE(host_console_on_screen());
}

TEST_F(ConsoleScreen, APanicLeavesTheGameScreenBeforeItsReport)
{
    flush_back_buffer();
    ASSERT_TRUE(host_console_on_screen());
    host_console_take_text();
    // While the panic depth is not 0, the raw output itself leaves the game screen before it
    // writes, so the report is not lost with that screen. The depth is raised for this one call
    // only.
    ++program_state.panic_depth;
    console_printf("%s", "\r\nOops...");
    --program_state.panic_depth;
    EXPECT_FALSE(host_console_on_screen());
    EXPECT_EQ(host_console_take_text(), "\r\nOops...");
    tty_start_screen();
}

TEST_F(ConsoleScreen, ConsoleEndPrintsItsTextOffTheGameScreenAndRestoresTheInputMode)
{
    flush_back_buffer();
    host_console_take_text();
    // The recording port would only note these calls, so the real screen end and a raw print that
    // reaches the console are put in for console_end to use.
    live_port.end_screen = tty_end_screen;
    live_port.raw_print = [](const char* text) { console_printf("%s\n", text); };
    console_end("さようなら");
    EXPECT_FALSE(host_console_on_screen());
    EXPECT_EQ(host_console_take_text(), utf8(u8"さようなら\n"));
    std::uint32_t mode = host_console_input_mode();
    // Line input, echo and processed input are on again, as the shell expects them after the
    // program. The restart below turns line input and echo off once more.
    EXPECT_EQ(mode & (host_input_line | host_input_echo | host_input_processed),
              host_input_line | host_input_echo | host_input_processed);

    tty_start_screen();
    EXPECT_EQ(host_console_input_mode() & (host_input_line | host_input_echo), 0u);
}

// --- Bell ---

TEST_F(ConsoleScreen, TheBellIsSilentWithTheSilentOption)
{
    // The option is global, so its value is kept and put back at the end.
    bool was = game_flags.silent;
    host_console_reset_counts();
    game_flags.silent = true;
    tty_dvbell();
    EXPECT_EQ(host_console_write_counts().beeps, 0);
    game_flags.silent = false;
    tty_dvbell();
    // The count was not reset between the calls, so 1 means that the second call beeped once and
    // the silent one not at all.
    EXPECT_EQ(host_console_write_counts().beeps, 1);
    game_flags.silent = was;
}

} // namespace
