// One step of the hero, as the player waits for it: on a seeded first level
// the hero walks back and forth inside a lit room, each step with its vision
// recalculation and the flush of the changed squares to a port that records
// the glyphs it is sent.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/game_data.h"
#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"

namespace {

long glyphs_recorded = 0;

void record_glyph(int /*window*/, int /*x*/, int /*y*/, int /*glyph*/, int /*background*/)
{
    ++glyphs_recorded;
}

struct seeded_level {
    bench_game_data data{"yd-move-bench"};
    seeded_level()
    {
        live_port.print_glyph = record_glyph;
        hero.cur_level = {0, 1};
        seed_rng_stream_with(20261227, rn2);
        create_level();
        hero.base_form = hero.cur_form = current_role.male_species;
        hero_monst.data = &species_table[hero.cur_form];
        hero.hp = hero.hp_max = 16;
        for (int a = 0; a < attr_count; ++a)
            hero.attr_base[a] = hero.attr_max[a] = 16;
        hero.xray_range = -1;
        hero.night_vision_range = 1;
        level.traits.hero_memory = 1;
        found = place_in_lit_room();
        init_vision();
        reset_vision();
        recalc_vision(0);
        flush_glyphs_to_port(0);
    }
    // The west end of a lit room at least two squares wide, with nothing on
    // the two squares walked over.
    bool place_in_lit_room()
    {
        for (int i = 0; i < room_count; ++i) {
            const room& r = rooms[i];
            if (!r.lit || r.hx - r.lx < 1)
                continue;
            const int y = (r.ly + r.hy) / 2;
            if (level.object_grid[r.lx][y] || level.object_grid[r.lx + 1][y] || trap_at(r.lx, y)
                || trap_at(r.lx + 1, y))
                continue;
            hero.x = static_cast<std::uint8_t>(r.lx);
            hero.y = static_cast<std::uint8_t>(y);
            return true;
        }
        return false;
    }
    bool found = false;
};

void BM_MoveStepBackAndForth(benchmark::State& state)
{
    static seeded_level setup;
    if (!setup.found) {
        state.SkipWithError("no lit room on the seeded level");
        return;
    }
    // A step that fails would time only the refusal.
    const int start_x = hero.x;
    hero.dx = 1;
    hero.dy = 0;
    hero_move_step();
    if (hero.x != start_x + 1) {
        state.SkipWithError("the hero cannot walk east in the room");
        return;
    }
    int dx = -1;
    for (auto _ : state) {
        hero.dx = static_cast<std::int8_t>(dx);
        hero.dy = 0;
        game_context.move_attempt = 1;
        hero_move_step();
        flush_glyph_buffer_on_hero();
        dx = -dx;
    }
    benchmark::DoNotOptimize(glyphs_recorded);
}
BENCHMARK(BM_MoveStepBackAndForth)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
