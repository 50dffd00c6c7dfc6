// The cost of reading a large user configuration file: 5,000 lines of
// comments, names, continued statements and the three kinds of pattern rule,
// saved as UTF-8 (converted as it is read) or as Shift_JIS.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/options/config_errors.h"
#include "core/options/config_reader.h"
#include "core/options/pattern_rules.h"
#include "platform/host_text.h"

namespace {

// Installed as the port's raw_print and wait_synch before any timing, so a message or a pause from
// the reader adds no output and no wait to the figures.
void print_nothing(const char*) {}
void wait_nothing() {}

// Ten kinds of line, repeated: a tenth of the lines are rules to compile.
std::string five_thousand_lines()
{
    // 500 rounds of ten physical lines make the 5,000; the WIZKIT statement takes two of them.
    std::string text;
    for (int i = 0; i < 500; ++i) {
        const std::string n = std::to_string(i);
        text += "# 設定の説明 " + n + "\n";
        text += "#OPTIONS=color\n";
        text += "\n";
        text += "NAME=勇者" + n + "\n";
        text += "DOGNAME=ポチ" + n + "\n";
        text += "SOUNDDIR=音の" + n + "\n";
        // The trailing backslash continues the statement on the next line, so each round also
        // times the joining of lines.
        text += "WIZKIT=kit\\\n";
        text += "  " + n + "\n";
        // The rule kinds rotate with i: 0 gives MSGTYPE, 1 MENUCOLOR, 2 AUTOPICKUP_EXCEPTION. Over
        // 500 rounds that is 167, 167 and 166 rules. The number in each pattern keeps the rules
        // distinct.
        switch (i % 3) {
        case 0: text += "MSGTYPE=hide \"あなたは" + n + "を見つけた\"\n"; break;
        case 1: text += "MENUCOLOR=\"呪われた" + n + "\"=red&bold\n"; break;
        default: text += "AUTOPICKUP_EXCEPTION=\"<金貨" + n + "\"\n"; break;
        }
        text += "    # 字下げした注釈\n";
    }
    return text;
}

void read_file(benchmark::State& state, bool utf8)
{
    live_port = *get_safe_port_record(0);
    live_port.raw_print = print_nothing;
    live_port.wait_synch = wait_nothing;
    windows_up = false;
    std::string text = five_thousand_lines();
    if (utf8) {
        std::string converted;
        host_cp932_to_utf8(text, converted);
        text = converted;
    }
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             (utf8 ? "/yd_bench_utf8.rc" : "/yd_bench_sjis.rc");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the first read. Binary mode keeps the encoded bytes as they are.
    std::ofstream(path, std::ios::binary) << text;
    for (auto _ : state) {
        config_error_begin(true, "bench", false);
        benchmark::DoNotOptimize(read_configuration_file(path.c_str(), config_source_user));
        config_error_end();
        state.PauseTiming();
        // The count must come before the lists are freed. It is assigned, not summed, so the
        // counter shows the last pass alone: 500 if every rule was accepted.
        state.counters["rules"] = count_pickup_rules() + count_menu_colors() + count_message_types();
        // Without these three calls the rules of each pass would pile up on those of the pass
        // before. They run while the clock is stopped, so only reading and compiling are timed.
        free_pickup_rules();
        free_menu_colors();
        free_message_types();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}

void BM_read_configuration_file_sjis(benchmark::State& state) { read_file(state, false); }
void BM_read_configuration_file_utf8(benchmark::State& state) { read_file(state, true); }

} // namespace

BENCHMARK(BM_read_configuration_file_sjis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_configuration_file_utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
