// The whole console program from its start to the game screen, as a player
// starting with -u and -@ sees it (nothing is asked): each run in a fresh
// HOME on a pseudo-terminal of its own, timed until the second status line
// shows the first level, then hung up. The child's peak resident memory is
// reported beside the time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/host_child.h"
#include "tests/support/scratch_dir.h"

namespace {

// "地下:1" as the terminal receives it, in UTF-8: the sources' narrow
// literals are Shift_JIS.
const std::string first_level_shown = "\xe5\x9c\xb0\xe4\xb8\x8b:1";

std::string program_path()
{
    const char* build = std::getenv("YD_BUILD_DIR");
    return std::string(build ? build : "build") + "/bin/Ydelvora";
}

void BM_StartToGameScreen(benchmark::State& state)
{
    const std::string program = program_path();
    long peak_kb = 0;
    for (auto _ : state) {
        scratch_dir home;
        host_child_options options;
        options.args = {"-u", "bench", "-@"};
        options.environment = {{"HOME", home.prefix()},
                               {"LANG", "C.UTF-8"},
                               {"XDG_CONFIG_HOME", host_child_unset},
                               {"XDG_STATE_HOME", host_child_unset},
                               {"XDG_DATA_HOME", host_child_unset}};
        options.terminal = true;
        options.stop_when_seen = first_level_shown;
        options.timeout_ms = 20000;
        const host_child_result r = host_run_child(program, options);
        if (r.ms_to_seen < 0) {
            state.SkipWithError(("the game screen never came: " + r.output.substr(0, 200)).c_str());
            return;
        }
        state.SetIterationTime(r.ms_to_seen / 1000.0);
        if (r.peak_resident_kb > peak_kb)
            peak_kb = r.peak_resident_kb;
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peak_kb);
}
BENCHMARK(BM_StartToGameScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
