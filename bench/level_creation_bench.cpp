// Creating a level, as the player waits for it on arriving somewhere new:
// the build's own dungeon laid out once, then one level built per step over
// many seeds. The per-level times give the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game_data.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/hero/trap_list.h"
#include "core/objects/objects.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"

namespace {

// The layout and the kinds levels are stocked with.
struct layout_once : bench_game_data {
    layout_once() : bench_game_data("yd-level-bench") {}
};

// <chrono> cannot be compiled to Shift_JIS; the C clock serves.
double now_micros()
{
    std::timespec t;
    std::timespec_get(&t, TIME_UTC);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Every level of the layout, or only those built of rooms and corridors.
std::vector<level_id> levels(bool rooms_only)
{
    std::vector<level_id> all;
    for (int d = 0; d < dungeon_count; ++d)
        for (int l = 1; l <= dungeons[d].num_dunlevs; ++l) {
            const level_id id = {static_cast<std::int8_t>(d), static_cast<std::int8_t>(l)};
            if (rooms_only && (d != 0 || find_special_level(id)))
                continue;
            all.push_back(id);
        }
    return all;
}

void build_levels(benchmark::State& state, bool rooms_only)
{
    static layout_once layout;
    const std::vector<level_id> wanted = levels(rooms_only);
    std::vector<double> micros;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        const level_id id = wanted[seed % wanted.size()];
        free_level_traps();
        hero.cur_level = id;
        seed_rng_stream_with(seed++, rn2);
        const double start = now_micros();
        create_level();
        micros.push_back(now_micros() - start);
        benchmark::DoNotOptimize(level.levl[40][10].typ);
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

void rooms_and_corridors(benchmark::State& state)
{
    build_levels(state, true);
}
BENCHMARK(rooms_and_corridors)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void every_level_of_the_dungeon(benchmark::State& state)
{
    build_levels(state, false);
}
BENCHMARK(every_level_of_the_dungeon)->Unit(benchmark::kMicrosecond)->Iterations(5000);

} // namespace

BENCHMARK_MAIN();
