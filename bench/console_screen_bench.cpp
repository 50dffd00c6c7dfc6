// The cost of showing the console screen on a terminal: a flush that sends
// every cell, and the common case of one changed line (a new message).
#include <benchmark/benchmark.h>

#include "core/frame/port.h"
#include "platform/host_console.h"
#include "platform/host_files.h"
#include "win/tty/console_screen.h"

namespace {

// The screen layer's buffers on the terminal back-end, drawing into /dev/null.
class terminal_screen {
public:
    terminal_screen()
    {
        fd_ = host_open("/dev/null", host_open_mode::read_write);
        host_console_open_output(fd_, 80, 24);
        console.width = 80;
        console.height = 24;
        console.cell_count = 80 * 24;
        console.front.assign(console.cell_count, console_cell{0, 0, cell_single});
        console.back.assign(console.cell_count, console.blank);
        live_port.name = "tty";
        host_console_enter_screen();
        flush_back_buffer();
    }
    ~terminal_screen()
    {
        host_console_close();
        host_close(fd_);
    }

    // Fills the screen with text: a map of ASCII, a line of Japanese.
    static void write_screen(int seed)
    {
        for (int row = 0; row < console.height; ++row) {
            move_cursor(0, row);
            set_colour((row + seed) % 16);
            if (row % 4 == 0) {
                for (int i = 0; i < 39; ++i)
                    put_two_byte_char(seed % 2 ? "迷" : "宮");
            } else {
                for (int col = 0; col < console.width - 1; ++col)
                    put_char_core(static_cast<unsigned char>('!' + (col + row + seed) % 90));
            }
        }
        colour_off();
    }

private:
    int fd_;
};

void full_screen_flush(benchmark::State& state)
{
    terminal_screen screen;
    int seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        terminal_screen::write_screen(++seed);
        state.ResumeTiming();
        flush_back_buffer();
    }
    state.SetItemsProcessed(state.iterations() * console.cell_count);
}
BENCHMARK(full_screen_flush);

void one_line_change(benchmark::State& state)
{
    terminal_screen screen;
    terminal_screen::write_screen(0);
    flush_back_buffer();
    int n = 0;
    const char* lines[2] = {"扉が開いた．", "あなたは扉を閉めた．"};
    for (auto _ : state) {
        move_cursor(0, 0);
        clear_to_end_of_line();
        move_cursor(0, 0);
        for (const char* p = lines[++n % 2]; *p; p += 2)
            put_two_byte_char(p);
        flush_back_buffer();
    }
}
BENCHMARK(one_line_change);

} // namespace

BENCHMARK_MAIN();
