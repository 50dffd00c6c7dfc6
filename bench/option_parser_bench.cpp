// Parsing a 200,000-byte options variable: every statement a boolean, as a
// player's long DELVORAOPTIONS would be, and a mix with compound values.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/options/config_errors.h"
#include "core/options/option_parser.h"

namespace {

void quiet(const char*) {}

std::string repeated(const std::string& piece, std::size_t size)
{
    std::string text;
    // Only whole pieces are added and the size is never passed: "color," has 6 bytes, so 33,333
    // copies give 199,998. The piece must not be empty, or the loop would not end.
    while (text.size() + piece.size() <= size)
        text += piece;
    return text;
}

void run(benchmark::State& state, const std::string& text)
{
    live_port = *get_safe_port_record(0);
    live_port.raw_print = quiet;
    windows_up = false;
    std::vector<char> buffer;
    for (auto _ : state) {
        state.PauseTiming();
        // The parser is handed a writable buffer, so every pass gets a fresh copy of the text,
        // ended by a null. Copying is done with the clock stopped, as is opening and closing the
        // error record.
        buffer.assign(text.begin(), text.end());
        buffer.push_back('\0');
        config_error_begin(false, "DELVORAOPTIONS", false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(parse_option_text(buffer.data(), true, false));
        state.PauseTiming();
        config_error_end();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void booleans(benchmark::State& state)
{
    run(state, repeated("color,", 200000));
}

void mixed(benchmark::State& state)
{
    // One piece is 63 bytes with six statements: plain, negated and with a value.
    run(state, repeated("verbose,runmode:walk,!time,pile_limit:7,msg_window:r,boulder:0,", 200000));
}

} // namespace

BENCHMARK(booleans)->Unit(benchmark::kMillisecond);
BENCHMARK(mixed)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
