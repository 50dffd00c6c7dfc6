// Temporary glyphs and animations: beams and paths that leave no trace, the
// 160-square limit, nesting, the blinking square and the sparkle, and the
// engulfed and under-water views.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/support/display_fixture.h"

namespace {

// Glyphs written out as numbers, so the checks do not lean on the mapping functions. 2359 is the
// first map glyph, stone.
constexpr int stone_glyph = 2359;
constexpr int floor_glyph = 2378;
constexpr int beam = 2509 + 1;          // a horizontal beam segment
// An object glyph: those begin at 1906.
constexpr int missile = 1906 + 5;

// Where and what print_glyph was asked to draw.
std::vector<std::pair<int, int>> drawn()
{
    // The row is left out, since the tests that use this list draw along a single one. Squares
    // show up here once they have been flushed to the port, in the order drawn.
    std::vector<std::pair<int, int>> found;
    for (const port_call& call : recording_port.calls)
        if (call.kind == port_call_kind::print_glyph)
            found.emplace_back(call.x, call.glyph);
    return found;
}

// The hero stands in a lit room whose inside is 35..45 by 7..13, with its
// east wall at column 46; beyond it is unseen rock.
class TmpGlyphs : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        // The order matters: wall modes need the finished walls, the look needs the room, and the
        // flush has to come before the calls are forgotten. A square still waiting here would turn
        // up in the drawing record of a test.
        room(35, 7, 45, 13, true);
        compute_wall_modes();
        look();
        flush_glyphs_to_port(0);
        clear_calls();
    }
};
using TmpGlyphsDeathTest = TmpGlyphs;

// The DeathTest ending makes googletest run this suite ahead of the others.
TEST_F(TmpGlyphsDeathTest, DrawingWithoutAStartedDisplayIsFatal)
{
    // EXPECT_EXIT compares the message with what the child process writes to standard error, so
    // the port has to send its raw text there.
    recording_port.echo_raw_to_stderr = true;
    EXPECT_EXIT(tmp_at(41, 10), ::testing::ExitedWithCode(EXIT_FAILURE),
                "tmp_at: tglyph not initialized");
}

TEST_F(TmpGlyphs, ABeamIsDrawnOnlyWhereTheHeroSeesAndLeavesNoTrace)
{
    // The first call names the kind of display and its glyph; later calls give squares, and
    // tmp_end closes it.
    tmp_at(tmp_beam, beam);
    for (int x = 41; x <= 50; ++x)
        tmp_at(x, 10);
    std::vector<std::pair<int, int>> expected;
    // Ten squares were asked for, but the hero sees no farther than the wall at 46, so six are
    // drawn.
    for (int x = 41; x <= 46; ++x)
        expected.emplace_back(x, beam);
    EXPECT_EQ(drawn(), expected);

    tmp_at(tmp_end, 0);
    for (int x = 41; x <= 45; ++x)
        EXPECT_EQ(shown_glyph_at(x, 10), floor_glyph) << x;
    EXPECT_EQ(shown_glyph_at(46, 10), cmap_to_glyph(S_vwall));
    EXPECT_EQ(shown_glyph_at(47, 10), stone_glyph);
    // The beam was never stored in the level's memory, which is why ending it can bring back the
    // floor.
    EXPECT_EQ(cell(41, 10).glyph, floor_glyph) << "memory untouched";
}

TEST_F(TmpGlyphs, APathPulledBackRedrawsItsSquaresFromTheFarEnd)
{
    // Asked for before the path starts, while the square still shows what lies there.
    const int link = path_link_glyph(41, 10);
    tmp_at(tmp_path, missile);
    tmp_at(41, 10);
    tmp_at(42, 10);
    tmp_at(43, 10);
    // On every step but the first, the square left behind turns into its link before the missile
    // appears on the next one: three squares make five drawings.
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{
                           {41, missile}, {41, link}, {42, missile}, {42, link}, {43, missile}}));

    clear_calls();
    // With -1 the missile travels back: it is drawn one square nearer before the far square is
    // restored, and the last square ends as floor. The flush sends what is still waiting.
    tmp_at(tmp_end, -1);
    flush_glyphs_to_port(0);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{
                           {42, missile}, {43, floor_glyph}, {41, missile}, {42, floor_glyph},
                           {41, floor_glyph}}));
}

TEST_F(TmpGlyphs, ABeamKeepsAtMost160Squares)
{
    // This kind ignores what the hero sees, so squares of unseen rock can be counted.
    tmp_at(tmp_beam_all, beam);
    // 170 squares are asked for, ten more than fit. Two rows of 79 make 158, so the limit falls on
    // the second square of row 3.
    int drawn_squares = 0;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 79 && drawn_squares < 170; ++x, ++drawn_squares)
            tmp_at(x, y);
    // The 160th square is x 2 of row 3; the 161st, x 3, is not drawn.
    EXPECT_EQ(shown_glyph_at(2, 3), beam);
    EXPECT_EQ(shown_glyph_at(3, 3), stone_glyph);
    tmp_at(tmp_end, 0);
    EXPECT_EQ(shown_glyph_at(2, 3), stone_glyph);
}

TEST_F(TmpGlyphs, NestedDisplaysEndInnermostFirst)
{
    tmp_at(tmp_beam, beam);
    tmp_at(41, 10);
    // Started while the beam is still open. Until it ends, squares go to the flash, and the beam's
    // own stay on the map.
    tmp_at(tmp_flash, missile);
    tmp_at(42, 10);
    tmp_at(43, 10);
    EXPECT_EQ(shown_glyph_at(42, 10), floor_glyph) << "a flash shows only its newest square";
    EXPECT_EQ(shown_glyph_at(43, 10), missile);
    tmp_at(tmp_end, 0);
    EXPECT_EQ(shown_glyph_at(43, 10), floor_glyph);

    // The beam is the current display again. A new glyph holds for squares drawn from now on; the
    // one at 41 keeps its old glyph.
    tmp_at(tmp_change_glyph, beam + 4);
    tmp_at(44, 10);
    EXPECT_EQ(shown_glyph_at(41, 10), beam);
    EXPECT_EQ(shown_glyph_at(44, 10), beam + 4);
    tmp_at(tmp_end, 0);
    EXPECT_EQ(shown_glyph_at(41, 10), floor_glyph);
    EXPECT_EQ(shown_glyph_at(44, 10), floor_glyph);
}

TEST_F(TmpGlyphs, AFlashingSquareEndsOnItsOwnGlyph)
{
    // Two rounds of the missile and then the square's own glyph, so four drawings with the floor
    // last.
    flash_square_glyph(42, 10, missile, 2);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{
                           {42, missile}, {42, floor_glyph}, {42, missile}, {42, floor_glyph}}));
}

TEST_F(TmpGlyphs, TheSparkleHasTwentyOneFramesAndOnlyWithTheOption)
{
    shield_sparkle(42, 10);
    EXPECT_EQ(drawn().size(), 21u);
    EXPECT_EQ(shown_glyph_at(42, 10), floor_glyph);

    clear_calls();
    // With the option off nothing is drawn, not even on a square the hero sees.
    game_flags.sparkle = false;
    shield_sparkle(42, 10);
    shield_sparkle(60, 3);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(TmpGlyphs, TheEngulfedViewDrawsOnlyTheBorderPartsOnTheMap)
{
    // The hero is in the top left corner, as columns begin at 1 and rows at 0. Of the eight border
    // parts just the right, the lower and the lower right one have a square.
    monst& engulfer = add_monster(1, 0, 120);
    hero.x = 1;
    hero.y = 0;
    hero.state_bits |= state_engulfed;
    hero.ustuck = &engulfer;
    show_swallowed_view(1);
    EXPECT_EQ(recording_port.count(port_call_kind::clear_dvwindow), 1);
    EXPECT_EQ(shown_glyph_at(2, 0), swallow_to_glyph(120, S_sw_mr));
    EXPECT_EQ(shown_glyph_at(1, 1), swallow_to_glyph(120, S_sw_bc));
    EXPECT_EQ(shown_glyph_at(2, 1), swallow_to_glyph(120, S_sw_br));
    EXPECT_EQ(shown_glyph_at(1, 0), hero_glyph());
    EXPECT_TRUE(messages().empty()) << "no part is drawn off the map";

    // Moved by the engulfer: the old border is blanked, the new one drawn.
    hero.x = 3;
    hero.y = 2;
    // 0 asks for a move without clearing the window. Square 2, 1 was the lower right part of the
    // old border and is the upper left of the new one, so the old border must be blanked before
    // the new one is drawn.
    show_swallowed_view(0);
    EXPECT_EQ(shown_glyph_at(1, 1), stone_glyph);
    EXPECT_EQ(shown_glyph_at(2, 1), swallow_to_glyph(120, S_sw_tl));
    EXPECT_EQ(shown_glyph_at(4, 3), swallow_to_glyph(120, S_sw_br));
}

TEST_F(TmpGlyphs, UnderWaterAndBlindOnlyTheHerosSquareIsRedrawn)
{
    fill(39, 9, 41, 11, POOL);
    hero.state_bits |= state_underwater;
    // Blindness takes away the view of the water around him: the corners of the pool stay blank
    // after the window has been cleared.
    hero.props[prop_blinded].intrinsic = 50;
    show_underwater_view(1);
    EXPECT_EQ(recording_port.count(port_call_kind::clear_dvwindow), 1);
    EXPECT_EQ(shown_glyph_at(hero.x, hero.y), hero_glyph());
    EXPECT_EQ(shown_glyph_at(39, 9), stone_glyph);
    EXPECT_EQ(shown_glyph_at(41, 11), stone_glyph);
}

TEST_F(TmpGlyphs, AFullRedrawAskedForUnderWaterComesAtTheNextCall)
{
    fill(39, 9, 41, 11, POOL);
    hero.state_bits |= state_underwater;
    // 2 only leaves a request and draws nothing yet. The next call with 0 carries it out and uses
    // it up, so the third call does not clear the window again.
    show_underwater_view(2);
    EXPECT_EQ(recording_port.count(port_call_kind::clear_dvwindow), 0);
    show_underwater_view(0);
    EXPECT_EQ(recording_port.count(port_call_kind::clear_dvwindow), 1);
    show_underwater_view(0);
    EXPECT_EQ(recording_port.count(port_call_kind::clear_dvwindow), 1);
}

} // namespace
