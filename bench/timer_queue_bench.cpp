// The cost of a level's timers at a level change: writing 300 timers of the
// level into its file and freeing them, and reading them back into the queue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/frame/turn_loop.h"
#include "core/hero/timer_queue.h"
#include "platform/host_files.h"

namespace {

constexpr int timer_count = 300;

// Ice melting on 300 squares, due over the next few hundred turns, some on
// the same turn.
void start_level_timers()
{
    for (int i = 0; i < timer_count; ++i)
        start_timer(1 + (i * 7) % 250, TIMER_LEVEL, MELT_ICE_AWAY, spot_as_arg(1 + i % 79, i / 79));
}

std::string scratch_file()
{
    return (std::filesystem::temp_directory_path() / "timer_queue_bench.timers").string();
}

void BM_StoreLevelTimers(benchmark::State& state)
{
    live_port = *get_safe_port_record(0);
    monster_turn_counter = 1000;
    const std::string path = scratch_file();
    for (auto _ : state) {
        state.PauseTiming();
        start_level_timers();
        const int fd = host_open(path, host_open_mode::create);
        state.ResumeTiming();
        store_timers(fd, timer_save_write | timer_save_free, timer_part_level);
        state.PauseTiming();
        host_close(fd);
        state.ResumeTiming();
    }
    host_remove(path);
}
BENCHMARK(BM_StoreLevelTimers)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelTimers(benchmark::State& state)
{
    live_port = *get_safe_port_record(0);
    monster_turn_counter = 1000;
    const std::string path = scratch_file();
    start_level_timers();
    int fd = host_open(path, host_open_mode::create);
    store_timers(fd, timer_save_write | timer_save_free, timer_part_level);
    host_close(fd);
    for (auto _ : state) {
        state.PauseTiming();
        fd = host_open(path, host_open_mode::read);
        state.ResumeTiming();
        benchmark::DoNotOptimize(load_timers(fd, timer_part_level, false, 0));
        relink_timers(false);
        state.PauseTiming();
        host_close(fd);
        store_timers(-1, timer_save_free, timer_part_level);
        state.ResumeTiming();
    }
    host_remove(path);
}
BENCHMARK(BM_LoadLevelTimers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
