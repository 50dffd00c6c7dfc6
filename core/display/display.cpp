// The screen glyph buffer with its change flags and per-row dirty spans, the
// flush that sends the changed cells to the port's print_glyph with their
// background glyphs, and the full redraw and resend of the map.
#include "core/display/display.h"

#include <cstdint>

#include "core/commands/input.h"
#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/hero/hero.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"

bool bkglyph_flag = false;

namespace {

struct glyph_cell {
    std::uint8_t changed;
    std::int32_t glyph;
};

constexpr int stone_glyph = cmap_to_glyph(S_stone);
constexpr int span_empty_first = MAP_COLUMNS - 1;
constexpr int span_empty_last = 0;

glyph_cell glyph_buffer[MAP_ROWS][MAP_COLUMNS];
// Per row, the columns between which changed cells lie; first > last when
// none does.
std::uint8_t span_first[MAP_ROWS];
std::uint8_t span_last[MAP_ROWS];
bool spans_ready = false;

bool flush_deferred = false;
bool flush_in_progress = false;
bool clearing_map = false;

void reset_spans()
{
    for (int y = 0; y < MAP_ROWS; ++y) {
        span_first[y] = span_empty_first;
        span_last[y] = span_empty_last;
    }
    spans_ready = true;
}

// The buffer starts as stone everywhere, as if reset at start-up.
void ensure_buffer_ready()
{
    if (spans_ready)
        return;
    reset_glyph_buffer();
}

void mark_changed(int x, int y)
{
    glyph_buffer[y][x].changed = 1;
    if (x < span_first[y])
        span_first[y] = static_cast<std::uint8_t>(x);
    if (x > span_last[y])
        span_last[y] = static_cast<std::uint8_t>(x);
}

// The word and offset a bad-position report names a glyph by, tested from
// the top range down. Statues fall into the swallow range here.
struct glyph_kind_word {
    const char* word;
    int offset;
};
glyph_kind_word kind_word_of(int glyph)
{
    if (glyph >= glyph_warning_first && glyph < glyph_warning_first + warning_levels)
        return {"warning", glyph - glyph_warning_first};
    if (glyph >= glyph_swallow_first)
        return {"swallow border", glyph - glyph_swallow_first};
    if (glyph >= glyph_zap_first)
        return {"zap beam", glyph - glyph_zap_first};
    if (glyph >= glyph_explode_first)
        return {"explosion", glyph - glyph_explode_first};
    if (glyph >= glyph_cmap_first)
        return {"cmap_index", glyph - glyph_cmap_first};
    if (glyph >= glyph_object_first)
        return {"object", glyph - glyph_object_first};
    if (glyph >= glyph_ridden_first)
        return {"ridden mon", glyph - glyph_ridden_first};
    if (glyph >= glyph_corpse_first)
        return {"corpse", glyph - glyph_corpse_first};
    if (glyph >= glyph_detected_first)
        return {"detected mon", glyph - glyph_detected_first};
    if (glyph >= glyph_invisible)
        return {"invisible mon", glyph - glyph_invisible};
    if (glyph < glyph_pet_first)
        return {"monster", glyph - glyph_monster_first};
    return {"pet", glyph - glyph_pet_first};
}

} // namespace

void show_glyph(int x, int y, int glyph)
{
    ensure_buffer_ready();
    if (!valid_map_xy(x, y)) {
        if (x != 0) {
            glyph_kind_word kind = kind_word_of(glyph);
            impossible("show_glyph:  bad pos %d %d with glyph %d [%s %d].", x, y, glyph,
                       kind.word, kind.offset);
        }
        return;
    }
    // A negative glyph would index a port's tables below their start, so it
    // is refused like one past the end.
    if (glyph < 0 || glyph >= glyph_count) {
        impossible("show_glyph:  bad glyph %d [max %d] at (%d,%d).", glyph, glyph_count, x, y);
        return;
    }
    glyph_cell& cell = glyph_buffer[y][x];
    if (cell.glyph != glyph || bkglyph_flag) {
        cell.glyph = glyph;
        mark_changed(x, y);
    }
}

void reset_glyph_buffer()
{
    for (auto& row : glyph_buffer)
        for (glyph_cell& cell : row)
            cell = {0, stone_glyph};
    reset_spans();
}

int shown_glyph_at(int x, int y)
{
    if (x < 0 || y < 0 || x >= MAP_COLUMNS || y >= MAP_ROWS)
        return cmap_to_glyph(S_room);
    ensure_buffer_ready();
    return glyph_buffer[y][x].glyph;
}

int background_glyph_at(int x, int y)
{
    if (!bkglyph_flag || x < 0 || y < 0 || x >= MAP_COLUMNS || y >= MAP_ROWS)
        return glyph_count;
    const map_cell& cell = level.levl[x][y];
    if (cell.seenv == 0 || shown_glyph_at(x, y) == stone_glyph)
        return glyph_count;

    // The ground a thing stands on: rock, liquids, corridors, ice, air and
    // cloud look as they do bare; every other terrain is floor.
    int symbol;
    switch (cell.typ) {
    case STONE:
    case SCORR:
    case POOL:
    case MOAT:
    case WATER:
    case LAVAPOOL:
    case CORR:
    case ICE:
    case AIR:
    case CLOUD:
        symbol = glyph_to_cmap(back_to_glyph(x, y));
        break;
    default:
        symbol = S_room;
        break;
    }

    if (!in_sight(x, y) && (!cell.was_lit || game_flags.dark_room)) {
        if (symbol == S_litcorr) {
            symbol = S_corr;
        } else if (symbol == S_room) {
            if (game_flags.dark_room && iflags.color)
                symbol = hero_on_rogue_level() ? S_stone : S_darkroom;
            else
                symbol = S_stone;
        }
    }
    // Lit floor is the port's own background: nothing to draw under it.
    if (symbol == S_room)
        return glyph_count;
    return cmap_to_glyph(symbol);
}

void flush_glyphs_to_port(int cursor)
{
    ensure_buffer_ready();
    if (cursor == -1)
        flush_deferred = !flush_deferred;
    if (flush_deferred || flush_in_progress)
        return;
    flush_in_progress = true;
    // After a hang-up nothing is sent again for the rest of the run: the
    // guard stays set.
    if (program_state.hangup)
        return;

    for (int y = 0; y < MAP_ROWS; ++y) {
        for (int x = span_first[y]; x <= span_last[y]; ++x) {
            glyph_cell& cell = glyph_buffer[y][x];
            if (!cell.changed)
                continue;
            live_port.print_glyph(map_window, x, y, cell.glyph, background_glyph_at(x, y));
            cell.changed = 0;
        }
    }
    if (cursor != 0)
        live_port.curs(map_window, hero.x, hero.y);
    live_port.display_dvwindow(map_window, false);
    reset_spans();
    flush_in_progress = false;

    if (game_context.status_refresh_wanted || game_context.status_redraw_wanted)
        refresh_status();
    else if (iflags.status_time_wanted)
        refresh_status_time();
}

void flush_glyph_buffer_on_hero()
{
    flush_glyphs_to_port(1);
}

void redraw_location(int x, int y)
{
    display_location(x, y);
    if (x >= 0 && y >= 0 && x < MAP_COLUMNS && y < MAP_ROWS) {
        ensure_buffer_ready();
        mark_changed(x, y);
    }
}

void clear_map_window()
{
    if (clearing_map)
        return;
    clearing_map = true;
    live_port.display_dvwindow(message_window, false);
    game_context.status_redraw_wanted = true;
    live_port.clear_dvwindow(map_window);
    reset_glyph_buffer();
    clearing_map = false;
}

void redraw_screen()
{
    if (hero.x == 0)
        return;
    if (hero.state_bits & state_engulfed) {
        show_swallowed_view(1);
    } else if ((hero.state_bits & state_underwater)
               && !hero_on_named_level(named_levels.water)) {
        show_underwater_view(1);
    } else if (hero.state_bits & state_buried) {
        show_buried_view(1);
    } else {
        recalc_vision(2);
        clear_map_window();
        for (int x = 1; x < MAP_COLUMNS; ++x)
            for (int y = 0; y < MAP_ROWS; ++y)
                if (level.levl[x][y].glyph != stone_glyph)
                    show_glyph(x, y, level.levl[x][y].glyph);
        recalc_vision(0);
        redisplay_monsters();
    }
    refresh_inventory_window();
    game_context.status_redraw_wanted = true;
}

int redraw_command()
{
    redraw_screen();
    return 0;
}

void resend_map()
{
    if (hero.x == 0 || program_state.restoring || !same_level(hero.prev_level, hero.cur_level))
        return;
    for (int y = 0; y < MAP_ROWS; ++y)
        for (int x = 1; x < MAP_COLUMNS; ++x)
            live_port.print_glyph(map_window, x, y, shown_glyph_at(x, y),
                                  background_glyph_at(x, y));
    flush_glyphs_to_port(1);
}

void resend_row(int first_x, int last_x, int y)
{
    if (y < 0 || y >= MAP_ROWS)
        return;
    if (first_x < 0)
        first_x = 0;
    if (last_x > MAP_COLUMNS - 1)
        last_x = MAP_COLUMNS - 1;
    ensure_buffer_ready();
    for (int x = first_x; x <= last_x; ++x) {
        int glyph = glyph_buffer[y][x].glyph;
        if (glyph != stone_glyph)
            live_port.print_glyph(map_window, x, y, glyph, background_glyph_at(x, y));
    }
}
