// The data library's costs a player waits for: opening the archive (its
// directory read at start-up), reading a large member line by line, and two
// handles read in turn, so that every read moves the shared stream.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"
#include "tools/archive_writer.h"

namespace {

// A data folder of its own holding one archive.
class bench_folder {
public:
    explicit bench_folder(const std::vector<archive_member>& members)
    {
        // The folder must be complete before dlb_init is called, which the benchmarks do
        // themselves after constructing this object.
        live_port = *get_safe_port_record(0);
        path_ = std::filesystem::temp_directory_path() / ("yd-dlb-bench." + std::to_string(std::rand()));
        std::filesystem::create_directories(path_);
        std::ofstream((path_ / "dvdat366").string(), std::ios::binary) << build_archive(members);
        // Several benchmarks in one process each set this prefix, so the string of the one before
        // is released first; freeing a null pointer does nothing.
        std::free(prefix_dirs[DATAPREFIX]);
        prefix_dirs[DATAPREFIX] = dup_string((path_.string() + "/").c_str());
    }
    ~bench_folder()
    {
        // The library is shut down before its archive is deleted from under it. The error_code
        // overload below reports failure without throwing, as a destructor must not let an
        // exception escape.
        dlb_shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

std::string text_lines(std::size_t bytes)
{
    std::string text;
    for (int n = 0; text.size() < bytes; ++n)
        text += "line " + std::to_string(n) + " of a long member, as a help text has them\n";
    return text;
}

void init_of_2000_members(benchmark::State& state)
{
    std::vector<archive_member> members;
    // The members are tiny, so the cost lies in the 2,000 directory entries and not in the
    // contents.
    for (int i = 0; i < 2000; ++i)
        members.push_back({"member" + std::to_string(i) + ".lev", "level " + std::to_string(i) + "\n"});
    bench_folder folder(members);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dlb_init());
        // Shutting down inside the timed loop lets the next dlb_init start afresh; the figure is
        // therefore for the pair.
        dlb_shutdown();
    }
}
BENCHMARK(init_of_2000_members)->Unit(benchmark::kMicrosecond);

void get_line_over_1mb(benchmark::State& state)
{
    bench_folder folder({{"help", text_lines(1 << 20)}});
    dlb_init();
    // The longest generated line is 53 bytes, so the buffer holds any line whole.
    char line[256];
    for (auto _ : state) {
        data_handle* h = dlb_open_data("help", "r");
        while (dlb_get_line(line, sizeof line, h))
            benchmark::ClobberMemory();
        dlb_close_data(h);
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(get_line_over_1mb)->Unit(benchmark::kMillisecond);

void two_handles_alternately(benchmark::State& state)
{
    // Both members have the same text and length, so the two handles stay in step and reach their
    // ends in the same round.
    bench_folder folder({{"rumors", text_lines(1 << 18)}, {"oracles", text_lines(1 << 18)}});
    dlb_init();
    char line[256];
    for (auto _ : state) {
        data_handle* a = dlb_open_data("rumors", "r");
        data_handle* b = dlb_open_data("oracles", "r");
        bool more = true;
        while (more) {
            more = dlb_get_line(line, sizeof line, a) != nullptr;
            // The read stands to the left of the || so that it happens even when the first handle
            // still had a line. The other way round, b would be skipped until a ran out, and the
            // reads would no longer alternate.
            more = (dlb_get_line(line, sizeof line, b) != nullptr) || more;
        }
        dlb_close_data(a);
        dlb_close_data(b);
    }
    // Each pass reads both members, hence the factor of two.
    state.SetBytesProcessed(state.iterations() * 2 * (1 << 18));
}
BENCHMARK(two_handles_alternately)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
