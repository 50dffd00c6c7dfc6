// Temporary glyphs and animations: the tmp_at stack of flying-object and
// beam displays, the sparkle and the blinking square, and the engulfed,
// under-water and buried views that stand in for the whole map.
#include "core/display/tmp_glyphs.h"

#include <cstdint>
#include <cstdlib>

#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/port.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/options/flags.h"

namespace {

// One byte for each coordinate is enough for map squares; draw_at checks valid_map_xy before
// storing any.
struct saved_position {
    std::uint8_t x, y;
};

// One tmp_at display; nested displays form a stack through prev.
struct tmp_glyph_record {
    // What is kept depends on the style: beams and paths store each square drawn, in order, while
    // flashes use only the first entry for the current square.
    saved_position saved[tmp_max_positions];
    std::int32_t saved_count;
    std::int32_t style;
    std::int32_t glyph;
    tmp_glyph_record* prev;
};

// The outermost display needs no allocation.
tmp_glyph_record first_record;
// The innermost display, or null when none is open. Drawing, changing the glyph and ending all act
// on this one.
tmp_glyph_record* tglyph = nullptr;

// Where the hero stood when the engulfed and the under-water view were last
// drawn, and whether a full redraw is due.
saved_position swallow_last{0, 0};
saved_position underwater_last{0, 0};
bool underwater_redraw_due = false;
bool buried_redraw_due = false;

constexpr int stone_glyph = cmap_to_glyph(S_stone);

void delay()
{
    live_port.delay_output();
}

void restore_saved(const tmp_glyph_record& r)
{
    // No former glyphs are stored, only positions, so each square is redrawn from the present
    // state of the game.
    for (int i = 0; i < r.saved_count; ++i)
        display_location(r.saved[i].x, r.saved[i].y);
}

void save_position(tmp_glyph_record& r, int x, int y)
{
    // There is no bounds check here. draw_at must make sure that saved_count is below
    // tmp_max_positions, or, for a flash, that it is 0.
    r.saved[r.saved_count].x = static_cast<std::uint8_t>(x);
    r.saved[r.saved_count].y = static_cast<std::uint8_t>(y);
    ++r.saved_count;
}

void push_record(int style, int glyph)
{
    // first_record is used only when the stack is empty, so it is always the bottom record.
    // pop_record relies on this to know which records to free.
    tmp_glyph_record* r = tglyph ? static_cast<tmp_glyph_record*>(alloc_or_panic(sizeof(tmp_glyph_record)))
                                 : &first_record;
    r->saved_count = 0;
    r->style = style;
    r->glyph = glyph;
    r->prev = tglyph;
    tglyph = r;
}

void pop_record()
{
    tmp_glyph_record* r = tglyph;
    tglyph = r->prev;
    if (r != &first_record)
        std::free(r);
}

void end_display(int y)
{
    tmp_glyph_record& r = *tglyph;
    switch (r.style) {
    case tmp_beam:
    case tmp_beam_all:
        restore_saved(r);
        break;
    case tmp_path:
        // With squares A, B, C saved, the loop redraws C and shows the glyph at B, then redraws B
        // and shows it at A. The count of 1 leaves only A for restore_saved.
        if (y == -1 && r.saved_count > 1) {
            // Pull the path back towards the hero, one square at a time.
            for (int i = r.saved_count - 1; i > 0; --i) {
                display_location(r.saved[i].x, r.saved[i].y);
                show_glyph(r.saved[i - 1].x, r.saved[i - 1].y, r.glyph);
                flush_glyphs_to_port(0);
                delay();
            }
            r.saved_count = 1;
        }
        restore_saved(r);
        break;
    case tmp_flash:
    case tmp_flash_all:
        if (r.saved_count > 0)
            display_location(r.saved[0].x, r.saved[0].y);
        break;
    default:
        break;
    }
    pop_record();
}

void draw_at(int x, int y)
{
    if (!valid_map_xy(x, y))
        return;
    tmp_glyph_record& r = *tglyph;
    switch (r.style) {
    case tmp_beam:
    case tmp_beam_all:
        if (r.style == tmp_beam && !in_sight(x, y))
            return;
        // A square that cannot be saved is not drawn either, since nothing would remove it when
        // the display ends.
        if (r.saved_count >= tmp_max_positions)
            return;
        save_position(r, x, y);
        break;
    case tmp_path:
        if (r.saved_count >= tmp_max_positions)
            return;
        // The square drawn last turns into a link, so the record's own glyph stands only at the
        // newest end of the path.
        if (r.saved_count > 0) {
            const saved_position& last = r.saved[r.saved_count - 1];
            show_glyph(last.x, last.y, path_link_glyph(last.x, last.y));
        }
        save_position(r, x, y);
        break;
    case tmp_flash:
    case tmp_flash_all:
        // The old square is restored before the sight test, so a flash moving out of sight
        // disappears. Setting the count to 0 keeps end_display from redrawing a square already
        // restored.
        if (r.saved_count > 0) {
            display_location(r.saved[0].x, r.saved[0].y);
            r.saved_count = 0;
        }
        if (r.style == tmp_flash && !in_sight(x, y))
            return;
        save_position(r, x, y);
        break;
    default:
        break;
    }
    show_glyph(x, y, r.glyph);
    flush_glyphs_to_port(0);
}

// Sets the valid squares of the 3 x 3 around x, y to stone.
void blank_around(saved_position centre)
{
    // The byte coordinates are widened to int, so a centre of 0 gives -1, which valid_map_xy can
    // refuse, rather than wrapping to 255.
    for (int y = centre.y - 1; y <= centre.y + 1; ++y)
        for (int x = centre.x - 1; x <= centre.x + 1; ++x)
            if (valid_map_xy(x, y))
                show_glyph(x, y, stone_glyph);
}

saved_position hero_position()
{
    return {static_cast<std::uint8_t>(hero.x), static_cast<std::uint8_t>(hero.y)};
}

} // namespace

// x is either a command or a column. A display is opened with a style and its glyph, drawn with
// coordinates and closed with tmp_end, where a y of -1 pulls a path back.
void tmp_at(int x, int y)
{
    // Works on an empty stack too, and frees the records without redrawing their squares.
    if (x == tmp_free_all) {
        while (tglyph)
            pop_record();
        return;
    }
    // The range test needs the style constants to stay together, with tmp_flash_all lowest and
    // tmp_beam highest, and clear of the other commands and of map columns.
    if (x >= tmp_flash_all && x <= tmp_beam) {
        push_record(x, y);
        flush_glyphs_to_port(0);
        return;
    }
    if (!tglyph)
        panic("tmp_at: tglyph not initialized");
    if (x == tmp_end)
        end_display(y);
    else if (x == tmp_change_glyph)
        tglyph->glyph = y;
    else
        draw_at(x, y);
}

void shield_sparkle(int x, int y)
{
    static constexpr int frames[] = {
        S_ss1, S_ss2, S_ss3, S_ss2, S_ss1, S_ss2, S_ss4,
        S_ss1, S_ss2, S_ss3, S_ss2, S_ss1, S_ss2, S_ss4,
        S_ss1, S_ss2, S_ss3, S_ss2, S_ss1, S_ss2, S_ss4,
    };
    if (!game_flags.sparkle || !in_sight(x, y))
        return;
    for (int symbol : frames) {
        show_glyph(x, y, cmap_to_glyph(symbol));
        flush_glyphs_to_port(1);
        delay();
    }
    display_location(x, y);
}

void flash_square_glyph(int x, int y, int glyph, int count)
{
    // On a level without hero memory the stored glyph is not used, and the glyph to return to
    // comes from back_to_glyph. The caller must pass a square on the map.
    int own = level.traits.hero_memory ? level.levl[x][y].glyph : back_to_glyph(x, y);
    // Even frames show the flash and odd ones the square's own glyph, so a count of 3 makes six
    // frames and ends with the square as it was. A count of 0 draws nothing.
    for (int frame = 0; frame < 2 * count; ++frame) {
        show_glyph(x, y, frame % 2 == 0 ? glyph : own);
        flush_glyphs_to_port(1);
        delay();
    }
}

void show_swallowed_view(int first)
{
    if (first) {
        clear_map_window();
        refresh_status();
    } else {
        blank_around(swallow_last);
    }
    // Without an engulfer no border is drawn, but the hero still is. The table has no centre entry
    // because show_hero draws that square.
    if (hero.ustuck) {
        static constexpr struct {
            int dx, dy, part;
        } border[] = {
            {-1, -1, S_sw_tl}, {0, -1, S_sw_tc}, {1, -1, S_sw_tr},
            {-1, 0, S_sw_ml},                    {1, 0, S_sw_mr},
            {-1, 1, S_sw_bl},  {0, 1, S_sw_bc},  {1, 1, S_sw_br},
        };
        int species = monsndx(hero.ustuck->data);
        for (const auto& b : border) {
            int x = hero.x + b.dx, y = hero.y + b.dy;
            if (valid_map_xy(x, y))
                show_glyph(x, y, swallow_to_glyph(species, b.part));
        }
    }
    show_hero();
    swallow_last = hero_position();
}

void show_underwater_view(int mode)
{
    if (hero_on_named_level(named_levels.water) || (hero.state_bits & state_engulfed))
        return;
    // A redraw already due is tested before mode 2, so the map is then cleared and drawn whatever
    // the mode.
    if (mode == 1 || underwater_redraw_due) {
        clear_map_window();
        underwater_redraw_due = false;
    } else if (mode == 2) {
        underwater_redraw_due = true;
        return;
    } else {
        blank_around(underwater_last);
    }
    for (int y = hero.y - 1; y <= hero.y + 1; ++y) {
        for (int x = hero.x - 1; x <= hero.x + 1; ++x) {
            // Only water, lava and ice are drawn; other squares around the hero stay blank. A
            // blind hero gets stone for the neighbours and a normal redraw of the own square.
            if (!valid_map_xy(x, y) || !(is_water_or_lava(x, y) || ice_at(x, y)))
                continue;
            if (hero_is_blind() && !(x == hero.x && y == hero.y))
                show_glyph(x, y, stone_glyph);
            else
                display_location(x, y);
        }
    }
    // Stored last, because the next call blanks the squares around this position before it draws
    // the new ones.
    underwater_last = hero_position();
}

void show_buried_view(int mode)
{
    if (hero.state_bits & state_engulfed)
        return;
    // A full redraw only clears the map; the hero's square is not drawn in the same call.
    if (mode == 1 || buried_redraw_due) {
        clear_map_window();
        buried_redraw_due = false;
    } else if (mode == 2) {
        buried_redraw_due = true;
    } else {
        display_location(hero.x, hero.y);
    }
}
