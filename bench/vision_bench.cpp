// The cost of vision on a level lit from wall to wall: the recalculation
// after a move, the one after vision was switched off (every square shown
// again), and flushing a map on which every square changed.
#include <benchmark/benchmark.h>

#include "core/display/display.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/hero/hero.h"
#include "core/options/flags.h"

namespace {

// One lit room filling the whole map, its walls on the map's edges, the
// hero in the middle, and a port that draws nothing.
void set_up_lit_level()
{
    live_port = *get_safe_port_record(0);
    game_flags = game_flags_record{};
    hero = hero_record{};
    hero.x = 40;
    hero.y = 10;
    hero.cur_level = {1, 1};
    hero.xray_range = -1;
    hero.night_vision_range = 1;
    level = level_record{};
    level.traits.hero_memory = 1;
    for (int x = 1; x < MAP_COLUMNS; ++x) {
        for (int y = 0; y < MAP_ROWS; ++y) {
            map_cell& cell = level.levl[x][y];
            bool edge_x = x == 1 || x == MAP_COLUMNS - 1, edge_y = y == 0 || y == MAP_ROWS - 1;
            cell.typ = edge_x && edge_y ? TLCORNER : edge_x ? VWALL : edge_y ? HWALL : ROOM;
            cell.lit = 1;
        }
    }
    level.levl[1][0].typ = TLCORNER;
    level.levl[MAP_COLUMNS - 1][0].typ = TRCORNER;
    level.levl[1][MAP_ROWS - 1].typ = BLCORNER;
    level.levl[MAP_COLUMNS - 1][MAP_ROWS - 1].typ = BRCORNER;
    compute_wall_modes();
    reset_glyph_buffer();
    init_vision();
    reset_vision();
    recalc_vision(0);
    flush_glyphs_to_port(0);
}

// The hero steps back and forth; every square stays in sight.
void BM_RecalcAfterAMove(benchmark::State& state)
{
    set_up_lit_level();
    int step = 0;
    for (auto _ : state) {
        hero.x = static_cast<std::uint8_t>(40 + (step++ & 1));
        recalc_vision(0);
    }
    flush_glyphs_to_port(0);
}
BENCHMARK(BM_RecalcAfterAMove);

// Vision switched off and on again, as around a full redraw: every square
// of the map goes out of sight and comes back, and is shown anew each time.
void BM_RecalcFromNothingSeen(benchmark::State& state)
{
    set_up_lit_level();
    for (auto _ : state) {
        recalc_vision(2);
        recalc_vision(0);
    }
    flush_glyphs_to_port(0);
}
BENCHMARK(BM_RecalcFromNothingSeen);

// Every square of the map changed since the last flush.
void BM_FullMapFlush(benchmark::State& state)
{
    set_up_lit_level();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int glyph = cmap_to_glyph((round++ & 1) ? S_room : S_corr);
        for (int y = 0; y < MAP_ROWS; ++y)
            for (int x = 1; x < MAP_COLUMNS; ++x)
                show_glyph(x, y, glyph);
        state.ResumeTiming();
        flush_glyphs_to_port(0);
    }
}
BENCHMARK(BM_FullMapFlush);

} // namespace

BENCHMARK_MAIN();
