// The display buffer: refusing bad positions and glyphs, sending only what
// changed (or everything again for a port that draws backgrounds), deferral
// and the hang-up guard, the background glyphs, and resending the map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/display_fixture.h"

namespace {

using Display = display_fixture;
using DisplayDeathTest = display_fixture;

constexpr int stone_glyph = 2359;
constexpr int floor_glyph = 2378;   // lit room floor

// Columns 1 to 79 and rows 0 to 20 are accepted, and glyph numbers 0 to 5975. Outside these
// show_glyph leaves the buffer alone, so the closing flush has nothing to send.
TEST_F(Display, BadPositionsAndGlyphsAreReportedAndRefused)
{
    // The bracket in a report is the glyph's offset from the first glyph of the range it is
    // counted in: pets start at 381, so 400 reads as pet 19; swallow borders start at 2541, so
    // 5600 reads as 3059.
    struct refusal_case {
        int x, y, glyph;
        // Column 0 is the silent case: refused like the others, but without a message.
        const char* report;     // "" when nothing is reported
    };
    const refusal_case cases[] = {
        {80, 5, 2359, "show_glyph:  bad pos 80 5 with glyph 2359 [cmap_index 0]."},
        {0, 5, 100, ""},
        {5, 21, 5600, "show_glyph:  bad pos 5 21 with glyph 5600 [swallow border 3059]."},
        {-1, 3, 5590, "show_glyph:  bad pos -1 3 with glyph 5590 [warning 1]."},
        {7, -2, 400, "show_glyph:  bad pos 7 -2 with glyph 400 [pet 19]."},
        {81, 0, 762, "show_glyph:  bad pos 81 0 with glyph 762 [invisible mon 0]."},
        {3, 4, 5976, "show_glyph:  bad glyph 5976 [max 5976] at (3,4)."},
        {3, 4, -1, "show_glyph:  bad glyph -1 [max 5976] at (3,4)."},
    };
    for (const refusal_case& c : cases) {
        clear_calls();
        show_glyph(c.x, c.y, c.glyph);
        std::vector<std::string> shown = messages();
        if (*c.report == '\0') {
            EXPECT_TRUE(shown.empty()) << c.x << "," << c.y;
        } else {
            // An assert, not an expect, because shown[0] must not be read from an empty list.
            ASSERT_FALSE(shown.empty()) << c.report;
            EXPECT_EQ(shown[0], c.report);
        }
    }
    clear_calls();
    flush_glyphs_to_port(0);
    EXPECT_TRUE(glyph_calls().empty()) << "a refused glyph is never sent";
    // Both glyph cases aimed at 3,4, so the square must still hold what the empty buffer holds.
    EXPECT_EQ(shown_glyph_at(3, 4), stone_glyph);
}

// Reading outside the buffer yields a fixed glyph instead of indexing the array. The bounds differ
// from those for writing: column 0 can be read but show_glyph does not accept it.
TEST_F(Display, ShownGlyphsOffTheBufferAreLitFloor)
{
    show_glyph(1, 3, 1000);
    EXPECT_EQ(shown_glyph_at(1, 3), 1000);
    EXPECT_EQ(shown_glyph_at(-1, 3), floor_glyph);
    EXPECT_EQ(shown_glyph_at(80, 3), floor_glyph);
    EXPECT_EQ(shown_glyph_at(3, -1), floor_glyph);
    EXPECT_EQ(shown_glyph_at(3, 21), floor_glyph);
    EXPECT_EQ(shown_glyph_at(0, 3), stone_glyph) << "column 0 is read from the buffer";
}

TEST_F(Display, OnlyChangedCellsAreSentUnlessThePortDrawsBackgrounds)
{
    struct resend_case {
        bool bkglyph;
        std::size_t calls;
    };
    // The same glyph is shown and flushed twice. The second show changes nothing, so an ordinary
    // port gets 1 call, while one that draws backgrounds gets the square again and counts 2.
    for (resend_case c : {resend_case{false, 1}, resend_case{true, 2}}) {
        // Each pass starts from an emptied buffer, so the first show is a change both times and
        // the second pass does not inherit 1000 from the first.
        reset_glyph_buffer();
        bkglyph_flag = c.bkglyph;
        clear_calls();
        show_glyph(10, 5, 1000);
        flush_glyphs_to_port(0);
        show_glyph(10, 5, 1000);
        flush_glyphs_to_port(0);
        std::vector<port_call> sent = glyph_calls();
        ASSERT_EQ(sent.size(), c.calls) << "bkglyph_flag " << c.bkglyph;
        EXPECT_EQ(sent[0].window, map_window);
        EXPECT_EQ(sent[0].x, 10);
        EXPECT_EQ(sent[0].y, 5);
        EXPECT_EQ(sent[0].glyph, 1000);
    }
}

TEST_F(Display, AFlushSendsRowByRowThenPlacesTheCursorAndShowsTheMap)
{
    // Shown in the reverse of the order expected from the flush: row 0 comes before row 2, and
    // within row 2 column 3 comes before column 70.
    show_glyph(70, 2, 1001);
    show_glyph(3, 2, 1002);
    show_glyph(5, 0, 1003);
    clear_calls();
    // Argument 1 asks for the cursor on the hero after the glyphs; with 0, as further down, no
    // curs call is made.
    flush_glyphs_to_port(1);

    // Three glyphs, one cursor move and one window display make five calls.
    ASSERT_EQ(recording_port.calls.size(), 5u);
    const std::vector<port_call>& calls = recording_port.calls;
    EXPECT_EQ(calls[0].glyph, 1003);
    EXPECT_EQ(calls[1].glyph, 1002);
    EXPECT_EQ(calls[2].glyph, 1001);
    EXPECT_EQ(calls[3].kind, port_call_kind::curs);
    EXPECT_EQ(calls[3].x, hero.x);
    EXPECT_EQ(calls[3].y, hero.y);
    EXPECT_EQ(calls[4].kind, port_call_kind::display_dvwindow);
    EXPECT_EQ(calls[4].window, map_window);
    EXPECT_FALSE(calls[4].blocking);

    clear_calls();
    flush_glyphs_to_port(0);
    EXPECT_TRUE(glyph_calls().empty()) << "nothing is left to send";
    EXPECT_EQ(recording_port.count(port_call_kind::curs), 0);
}

TEST_F(Display, DeferralHoldsEveryFlushUntilItEnds)
{
    // -1 is a switch: the first call starts the deferral, the next one ends it and does the flush
    // that was held back.
    flush_glyphs_to_port(-1);
    show_glyph(10, 5, 1000);
    flush_glyphs_to_port(0);
    flush_glyphs_to_port(1);
    // Neither flush reached the port, but the shown glyph stays marked in the buffer and goes out
    // once the deferral ends.
    EXPECT_TRUE(recording_port.calls.empty());

    flush_glyphs_to_port(-1);
    ASSERT_EQ(glyph_calls().size(), 1u);
    EXPECT_EQ(recording_port.count(port_call_kind::curs), 1) << "ending the deferral puts the cursor on the hero";
}

TEST_F(Display, AFlushBringsTheStatusUpToDate)
{
    // The two wishes are raised one after the other, so each is seen to be served by a flush
    // without the help of the other.
    game_context.status_refresh_wanted = true;
    flush_glyphs_to_port(0);
    EXPECT_FALSE(game_context.status_refresh_wanted);
    iflags.status_time_wanted = true;
    flush_glyphs_to_port(0);
    EXPECT_FALSE(iflags.status_time_wanted);
}

// The guard left set after a hang-up would silence every later test, so the
// hang-up runs in a child process that reports by its exit code.
TEST_F(DisplayDeathTest, AfterAHangUpNothingIsEverFlushedAgain)
{
    // The first flush meets the hang-up and sets the guard. The second runs with the flag cleared
    // again and a fresh glyph waiting, so only the lasting guard can keep the port silent.
    auto hang_up_then_flush = [] {
        program_state.hangup = true;
        show_glyph(10, 5, 1000);
        flush_glyphs_to_port(1);
        program_state.hangup = false;
        show_glyph(11, 5, 1001);
        flush_glyphs_to_port(1);
        // Exit code 0 means the port recorded no call at all, from either flush.
        std::exit(recording_port.calls.empty() ? 0 : 1);
    };
    EXPECT_EXIT(hang_up_then_flush(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Display, RedrawLocationSendsASquareAgain)
{
    // A remembered wall out of sight looks the same when shown again.
    const int wall = cmap_to_glyph(S_vwall);
    // Type, seen angles and remembered glyph must agree with the glyph shown, so that redrawing
    // works out the same wall again.
    cell(10, 5).typ = VWALL;
    cell(10, 5).seenv = seen_all;
    cell(10, 5).glyph = wall;
    show_glyph(10, 5, wall);
    flush_glyphs_to_port(0);
    // The wall has already been sent, so an unchanged square would not go out again; the one call
    // counted below is owed to redraw_location.
    clear_calls();
    redraw_location(10, 5);
    flush_glyphs_to_port(0);
    ASSERT_EQ(glyph_calls().size(), 1u);
    EXPECT_EQ(glyph_calls()[0].glyph, wall);
}

TEST_F(Display, ClearingTheMapShowsMessagesFirstAndEmptiesTheBuffer)
{
    show_glyph(10, 5, 1000);
    clear_map_window();
    // The order matters: the message window is displayed before the map window is cleared.
    ASSERT_EQ(recording_port.calls.size(), 2u);
    EXPECT_EQ(recording_port.calls[0].kind, port_call_kind::display_dvwindow);
    EXPECT_EQ(recording_port.calls[0].window, message_window);
    EXPECT_EQ(recording_port.calls[1].kind, port_call_kind::clear_dvwindow);
    EXPECT_EQ(recording_port.calls[1].window, map_window);
    EXPECT_TRUE(game_context.status_redraw_wanted);
    EXPECT_EQ(shown_glyph_at(10, 5), stone_glyph);
    // The glyph 1000 was never flushed before the clearing. It must not surface now, and the
    // emptied squares must not count as changes either.
    clear_calls();
    flush_glyphs_to_port(0);
    EXPECT_TRUE(glyph_calls().empty());
}

TEST_F(Display, ResendingARowSkipsStone)
{
    show_glyph(4, 7, 1000);
    show_glyph(6, 7, 1001);
    flush_glyphs_to_port(0);
    clear_calls();
    // The arguments are first column, last column and row. Row 7 holds two glyphs that are not
    // stone, so 80 columns give only 2 calls.
    resend_row(0, 79, 7);
    std::vector<port_call> sent = glyph_calls();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].x, 4);
    EXPECT_EQ(sent[1].x, 6);
    // The calls are not cleared in between: column 4 lies left of the new start, so only column 6
    // is added and the total becomes 3.
    resend_row(5, 79, 7);
    EXPECT_EQ(glyph_calls().size(), 3u);
}

TEST_F(Display, TheWholeMapIsResentOnlyOnTheLevelItWasDrawnFor)
{
    show_glyph(4, 7, 1000);
    flush_glyphs_to_port(0);
    clear_calls();
    resend_map();
    // Columns 1 to 79 times 21 rows is 1659 calls. Unlike resend_row, stone is sent too.
    EXPECT_EQ(glyph_calls().size(), 79u * 21u);

    clear_calls();
    // Only prev_level is changed; that alone makes resend_map leave the port untouched.
    hero.prev_level = {0, 2};
    resend_map();
    EXPECT_TRUE(recording_port.calls.empty());
}

TEST_F(Display, ABackgroundIsTheGroundUnderASquareInSight)
{
    // One look() makes the room's squares visible. The cases then rewrite the square at 42,9 in
    // place without looking again, so it stays in sight whatever its type becomes.
    room(35, 7, 45, 13, true);
    look();
    bkglyph_flag = true;
    struct ground_case {
        const char* what;
        int typ;
        bool was_lit;
        // glyph_count, one past the last real glyph, stands for "no background".
        int background;
    };
    // Floor, and things that stand on or in place of it, give no background, while liquids, ice,
    // air, cloud, corridors and stone give their own symbol. Moat and pool share one, and was_lit
    // matters for the corridor.
    const ground_case cases[] = {
        {"lit floor", ROOM, true, glyph_count},
        {"a fountain stands on floor", FOUNTAIN, true, glyph_count},
        {"a door", DOOR, true, glyph_count},
        {"a wall", VWALL, true, glyph_count},
        {"stone", STONE, true, cmap_to_glyph(S_stone)},
        {"pool", POOL, true, cmap_to_glyph(S_pool)},
        {"moat", MOAT, true, cmap_to_glyph(S_pool)},
        {"water", WATER, true, cmap_to_glyph(S_water)},
        {"lava", LAVAPOOL, true, cmap_to_glyph(S_lava)},
        {"ice", ICE, true, cmap_to_glyph(S_ice)},
        {"air", AIR, true, cmap_to_glyph(S_air)},
        {"cloud", CLOUD, true, cmap_to_glyph(S_cloud)},
        {"lit corridor", CORR, true, cmap_to_glyph(S_litcorr)},
        {"dark corridor", CORR, false, cmap_to_glyph(S_corr)},
    };
    for (const ground_case& c : cases) {
        cell(42, 9).typ = static_cast<std::int8_t>(c.typ);
        cell(42, 9).was_lit = c.was_lit;
        ASSERT_TRUE(in_sight(42, 9));
        EXPECT_EQ(background_glyph_at(42, 9), c.background) << c.what;
    }
    // None of the terrain types may be reported as unknown.
    EXPECT_TRUE(messages().empty());
}

TEST_F(Display, BackgroundsAreDrawnOnlyForAPortThatAsksAndForSeenSquares)
{
    // This corridor satisfies all three conditions except the flag. Each is then broken alone and
    // restored before the next: the flag, the seen angles, the shown glyph.
    cell(10, 5).typ = CORR;
    cell(10, 5).seenv = seen_all;
    show_glyph(10, 5, cmap_to_glyph(S_corr));
    EXPECT_EQ(background_glyph_at(10, 5), glyph_count) << "without bkglyph_flag";

    bkglyph_flag = true;
    EXPECT_EQ(background_glyph_at(10, 5), cmap_to_glyph(S_corr));
    cell(10, 5).seenv = 0;
    EXPECT_EQ(background_glyph_at(10, 5), glyph_count) << "never seen";
    cell(10, 5).seenv = seen_all;
    show_glyph(10, 5, stone_glyph);
    EXPECT_EQ(background_glyph_at(10, 5), glyph_count) << "shown as stone";

    // A remembered secret corridor out of sight on a tree level.
    level.traits.tree_level = 1;
    // The square must be shown as something other than stone, since stone would suppress the
    // background before the level's trait is looked at.
    cell(12, 5).typ = SCORR;
    cell(12, 5).seenv = seen_w;
    show_glyph(12, 5, cmap_to_glyph(S_tree));
    EXPECT_EQ(background_glyph_at(12, 5), cmap_to_glyph(S_tree));

    // Dark floor out of sight: dark-room floor with colour, stone without.
    cell(14, 5).typ = ROOM;
    // Having been seen from a single side is enough for a background.
    cell(14, 5).seenv = seen_w;
    show_glyph(14, 5, 1000);
    EXPECT_EQ(background_glyph_at(14, 5), cmap_to_glyph(S_darkroom));
    // The background is worked out on each call, so switching colour off changes the answer
    // without the square being shown again.
    iflags.color = false;
    EXPECT_EQ(background_glyph_at(14, 5), cmap_to_glyph(S_stone));

    // The print_glyph calls carry the background.
    clear_calls();
    flush_glyphs_to_port(0);
    // Without this flag the test would pass even if the square at 12,5 were never sent.
    bool found = false;
    for (const port_call& call : glyph_calls())
        if (call.x == 12 && call.y == 5) {
            found = true;
            EXPECT_EQ(call.bkglyph, cmap_to_glyph(S_tree));
        }
    EXPECT_TRUE(found);
}

} // namespace
