// The emulated console: one screen buffer of cells with a cursor, the input
// mode and the input queue, kept in memory by every back-end. The terminal
// back-end also draws the buffer on the alternate screen, sending only the
// cells that changed since the last present, runs the line discipline the
// input mode asks for, and puts the terminal back on every way out.
#include "platform/host_console.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/host_key_decoder.h"
#include "platform/host_text.h"

namespace {

enum class backend { none, recording, terminal, output };

struct model_cell {
    char32_t character = U' ';
    std::uint16_t attribute = 7;
    std::uint8_t width = 1;
};

struct console_host {
    backend kind = backend::none;
    int in_fd = -1, out_fd = -1;
    int window_cols = 80, window_rows = 24;
    int cols = 0, rows = 0;
    std::vector<model_cell> cells;
    std::vector<std::uint8_t> dirty;       // per cell: differs from what the terminal shows
    std::vector<std::uint8_t> dirty_rows;
    bool any_dirty = false;
    bool clear_first = false;              // the terminal's screen must be erased before drawing
    int cursor_x = 0, cursor_y = 0;
    int shown_cursor_x = -1, shown_cursor_y = -1;
    std::uint32_t input_mode = host_input_default_mode;
    std::deque<host_input_record> queue;
    host_key_decoder decoder;
    bool input_closed = false;
    bool input_ended = false;
    host_console_counts counts;
    std::string text_log;
    bool on_screen = false;
    // What the terminal's own cursor and colours are; -1 when not known.
    int term_x = -1, term_y = -1;
    int term_attribute = -1;
    std::string out;
    // While the terminal is smaller than the buffer nothing of the buffer is
    // drawn: the layout rests on the size at the start, and drawing it on a
    // smaller terminal would wrap rows into each other. One line says what
    // size is needed instead.
    bool too_small = false;
    bool notice_shown = false;
    std::string size_notice;   // UTF-8
};

console_host host;

// --- State the signal handlers read: only plain flags and descriptors. ---

std::atomic<int> pending_event{0};
volatile sig_atomic_t screen_shown = 0;
volatile sig_atomic_t mouse_reporting = 0;
volatile sig_atomic_t modes_changed = 0;
volatile sig_atomic_t redraw_wanted = 0;
volatile sig_atomic_t resize_pending = 0;
int signal_in_fd = -1;
int signal_out_fd = -1;
int wake_pipe[2] = {-1, -1};
termios original_modes;
termios game_modes;

constexpr char enter_sequence[] = "\x1b[?1049h\x1b=\x1b[0m\x1b[2J";
constexpr char leave_sequence[] = "\x1b[?1000l\x1b[?1006l\x1b[0m\x1b[?25h\x1b>\x1b[?1049l";
constexpr char mouse_on_sequence[] = "\x1b[?1000h\x1b[?1006h";
constexpr char mouse_off_sequence[] = "\x1b[?1000l\x1b[?1006l";

// After a lone ESC, how long to wait for the rest of a sequence.
constexpr int escape_wait_ms = 30;

void write_raw(int fd, const char* text, std::size_t n)
{
    while (n > 0) {
        ssize_t done = ::write(fd, text, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return;   // the terminal went away: nothing useful to do with the bytes
        }
        text += done;
        n -= static_cast<std::size_t>(done);
    }
}

template <std::size_t N>
void write_literal(int fd, const char (&text)[N])
{
    write_raw(fd, text, N - 1);
}

// Puts the terminal back as it was; safe inside a signal handler.
void restore_terminal_now()
{
    int saved_errno = errno;
    if (signal_out_fd >= 0) {
        if (screen_shown)
            write_literal(signal_out_fd, leave_sequence);
        else if (mouse_reporting)
            write_literal(signal_out_fd, mouse_off_sequence);
    }
    if (modes_changed && signal_in_fd >= 0)
        ::tcsetattr(signal_in_fd, TCSANOW, &original_modes);
    errno = saved_errno;
}

// Takes the game's modes and screen up again after the process was stopped.
void resume_terminal_now()
{
    if (modes_changed && signal_in_fd >= 0)
        ::tcsetattr(signal_in_fd, TCSANOW, &game_modes);
    if (signal_out_fd >= 0 && screen_shown) {
        write_literal(signal_out_fd, enter_sequence);
        if (mouse_reporting)
            write_literal(signal_out_fd, mouse_on_sequence);
    }
    redraw_wanted = 1;
}

void wake_reader()
{
    if (wake_pipe[1] >= 0) {
        char byte = 'w';
        ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
        (void)ignored;
    }
}

void on_control_signal(int sig)
{
    int saved_errno = errno;
    int event = sig == SIGINT ? 1 : sig == SIGHUP ? 2 : 6;
    // A close or shut-down outranks a break that has not been taken yet.
    int old = pending_event.load();
    if (old == 0 || old == 1)
        pending_event.store(event);
    wake_reader();
    errno = saved_errno;
}

void on_fatal_signal(int sig)
{
    restore_terminal_now();
    // The handler was reset to the default on entry: this ends the process
    // as the signal would have.
    ::raise(sig);
}

// The size is read and the screen drawn again on the main thread, in the
// next wait for input or the next present.
void on_resize_signal(int)
{
    int saved_errno = errno;
    resize_pending = 1;
    wake_reader();
    errno = saved_errno;
}

struct sigaction stop_action;

void on_stop_signal(int sig)
{
    int saved_errno = errno;
    restore_terminal_now();
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(sig, &standard, nullptr);
    ::raise(sig);
    // Continued.
    ::sigaction(sig, &stop_action, nullptr);
    resume_terminal_now();
    wake_reader();
    errno = saved_errno;
}

constexpr int control_signals[] = {SIGHUP, SIGTERM, SIGINT};
// Signals whose default action is to go on, to stop, or that cannot be
// caught; every other signal, the real-time ones included, ends the process
// and must put the terminal back first.
constexpr int signals_that_do_not_end[] = {SIGCHLD, SIGCONT, SIGURG, SIGWINCH, SIGSTOP,
                                           SIGTSTP, SIGTTIN, SIGTTOU, SIGKILL};
// One slot per signal number; only the slots of installed handlers are used.
constexpr int signal_slots = 65;
struct sigaction saved_actions[signal_slots];
bool installed[signal_slots] = {};
bool handlers_installed = false;

bool is_control_signal(int sig)
{
    return std::find(std::begin(control_signals), std::end(control_signals), sig) != std::end(control_signals);
}

bool ends_the_process(int sig)
{
    return std::find(std::begin(signals_that_do_not_end), std::end(signals_that_do_not_end), sig) ==
           std::end(signals_that_do_not_end);
}

void install(int sig, const struct sigaction& action)
{
    if (sig <= 0 || sig >= signal_slots)
        return;
    if (::sigaction(sig, &action, &saved_actions[sig]) == 0)
        installed[sig] = true;
}

void install_handlers()
{
    if (handlers_installed)
        return;
    struct sigaction a = {};
    sigemptyset(&a.sa_mask);
    a.sa_handler = on_control_signal;
    for (int sig : control_signals)
        install(sig, a);

    struct sigaction f = {};
    sigemptyset(&f.sa_mask);
    f.sa_handler = on_fatal_signal;
    f.sa_flags = SA_RESETHAND | SA_NODEFER;
    const int last = SIGRTMAX < signal_slots ? SIGRTMAX : signal_slots - 1;
    for (int sig = 1; sig <= last; ++sig) {
        // Numbers between the classic signals and the first real-time one
        // that the C library may hand out are its own.
        if (sig > SIGSYS && sig < SIGRTMIN)
            continue;
        if (is_control_signal(sig) || !ends_the_process(sig))
            continue;
        // A signal the process was started ignoring (SIGPIPE, SIGQUIT of a
        // background job) stays ignored: catching it would make it fatal.
        struct sigaction current = {};
        if (::sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        install(sig, f);
    }

    stop_action = {};
    sigemptyset(&stop_action.sa_mask);
    stop_action.sa_handler = on_stop_signal;
    stop_action.sa_flags = SA_NODEFER;
    install(SIGTSTP, stop_action);

    struct sigaction r = {};
    sigemptyset(&r.sa_mask);
    r.sa_handler = on_resize_signal;
    r.sa_flags = SA_RESTART;
    install(SIGWINCH, r);
    handlers_installed = true;
}

void remove_handlers()
{
    if (!handlers_installed)
        return;
    for (int sig = 1; sig < signal_slots; ++sig) {
        if (installed[sig])
            ::sigaction(sig, &saved_actions[sig], nullptr);
        installed[sig] = false;
    }
    handlers_installed = false;
}

void at_exit_restore()
{
    if (host.kind == backend::terminal)
        host_console_close();
}

// --- The model ---

model_cell& cell(int x, int y)
{
    return host.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(host.cols) + static_cast<std::size_t>(x)];
}

void mark_one(int x, int y)
{
    host.dirty[static_cast<std::size_t>(y) * static_cast<std::size_t>(host.cols) + static_cast<std::size_t>(x)] = 1;
    host.dirty_rows[static_cast<std::size_t>(y)] = 1;
    host.any_dirty = true;
}

// A cell changed: it and the other half of a double-width character it
// belongs to are drawn again.
void mark(int x, int y)
{
    mark_one(x, y);
    const model_cell& c = cell(x, y);
    if (c.width == 0 && x > 0)
        mark_one(x - 1, y);
    else if (c.width == 2 && x + 1 < host.cols)
        mark_one(x + 1, y);
}

void mark_all()
{
    std::fill(host.dirty.begin(), host.dirty.end(), 1);
    std::fill(host.dirty_rows.begin(), host.dirty_rows.end(), 1);
    host.any_dirty = !host.cells.empty();
}

void forget_terminal_state()
{
    host.term_x = host.term_y = -1;
    host.term_attribute = -1;
    host.shown_cursor_x = host.shown_cursor_y = -1;
}

void resize_model(int cols, int rows)
{
    host.cols = cols;
    host.rows = rows;
    std::size_t n = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    host.cells.assign(n, model_cell{});
    host.dirty.assign(n, 1);
    host.dirty_rows.assign(static_cast<std::size_t>(rows), 1);
    host.any_dirty = n > 0;
    host.clear_first = true;
    if (host.cursor_x >= cols)
        host.cursor_x = cols > 0 ? cols - 1 : 0;
    if (host.cursor_y >= rows)
        host.cursor_y = rows > 0 ? rows - 1 : 0;
}

bool inside(int x, int y)
{
    return x >= 0 && y >= 0 && x < host.cols && y < host.rows;
}

// The cell at x is about to be written: a double-width character it is part
// of loses its other half.
void break_wide(int x, int y)
{
    model_cell& c = cell(x, y);
    if (c.width == 0 && x > 0) {
        model_cell& head = cell(x - 1, y);
        head.character = U' ';
        head.width = 1;
        mark_one(x - 1, y);
    } else if (c.width == 2 && x + 1 < host.cols) {
        model_cell& tail = cell(x + 1, y);
        tail.character = U' ';
        tail.width = 1;
        mark_one(x + 1, y);
    }
}

// --- Drawing on the terminal ---

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A character that may go to the terminal as it is: no control character
// ever reaches it from the buffer.
char32_t drawable(char32_t c)
{
    if (c == 0)
        return U' ';
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
        return U'?';
    return c;
}

// Characters every terminal draws two columns wide. Others that a
// double-width cell may hold (Greek, box drawing, many symbols) are drawn
// one or two columns wide depending on the terminal, so they are placed
// without trusting where the terminal's cursor went.
bool surely_wide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

// A single-column character whose width the terminal surely agrees on:
// ASCII and the half-width katakana. From U+00A1 on, many characters (the
// middle dot of a line-drawing floor, Greek, accented letters) are of
// ambiguous width, which a terminal set up for Japanese draws two columns wide.
bool surely_narrow(char32_t c)
{
    return c < 0xA1 || (c >= 0xFF61 && c <= 0xFF9F);
}

// The console's colour bits (blue 1, green 2, red 4) in the terminal's order
// (red 1, green 2, blue 4).
int ansi_colour(int bits)
{
    return ((bits & 1) << 2) | (bits & 2) | ((bits & 4) >> 2);
}

void move_to(int x, int y)
{
    if (host.term_x == x && host.term_y == y)
        return;
    char sequence[32];
    if (host.term_y == y && host.term_x >= 0 && x > host.term_x)
        std::snprintf(sequence, sizeof sequence, "\x1b[%dC", x - host.term_x);
    else
        std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", y + 1, x + 1);
    host.out += sequence;
    host.term_x = x;
    host.term_y = y;
}

void set_colours(std::uint16_t attribute)
{
    if (host.term_attribute == attribute)
        return;
    int fg = ((attribute & host_fg_intensity) ? 90 : 30) + ansi_colour(attribute & 7);
    int bg = ((attribute & host_bg_intensity) ? 100 : 40) + ansi_colour((attribute >> 4) & 7);
    char sequence[32];
    std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dm", fg, bg);
    host.out += sequence;
    host.term_attribute = attribute;
}

// After writing up to column x (exclusive), where the terminal's cursor is.
void advanced_to(int x, bool trusted)
{
    // At the right edge the terminal waits to wrap: the next write is placed.
    if (!trusted || x >= host.window_cols)
        host.term_x = -1;
    else
        host.term_x = x;
}

void draw_cell(int x, int y)
{
    const model_cell& c = cell(x, y);
    if (c.width == 0)
        return;   // drawn with its first column
    set_colours(c.attribute);
    char32_t ch = drawable(c.character);
    if (c.width == 2) {
        if (surely_wide(ch)) {
            move_to(x, y);
            append_utf8(host.out, ch);
            advanced_to(x + 2, true);
        } else {
            // Blank the second column first: a terminal that draws the
            // character one column wide leaves it blank, one that draws it
            // two wide covers it.
            move_to(x + 1, y);
            host.out += ' ';
            host.term_x = -1;
            move_to(x, y);
            append_utf8(host.out, ch);
            host.term_x = -1;
        }
    } else {
        move_to(x, y);
        append_utf8(host.out, ch);
        advanced_to(x + 1, surely_narrow(ch));
    }
}

// The number of bytes of the UTF-8 text that fill at most cols columns,
// whole characters only. Characters of uncertain width count two columns, so
// that the line never wraps.
std::size_t fitting_bytes(const std::string& text, int cols)
{
    std::size_t at = 0;
    int used = 0;
    while (at < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (at + length > text.size())
            break;
        char32_t c = lead;
        if (length > 1) {
            c = lead & (0x3F >> (length - 1));
            for (std::size_t i = 1; i < length; ++i)
                c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        int width = surely_narrow(c) ? 1 : 2;
        if (used + width > cols)
            break;
        used += width;
        at += length;
    }
    return at;
}

void send_out();

void show_size_notice()
{
    if (host.notice_shown)
        return;
    host.out += "\x1b[0m\x1b[2J\x1b[H";
    host.out.append(host.size_notice, 0, fitting_bytes(host.size_notice, host.window_cols));
    forget_terminal_state();
    host.notice_shown = true;
    send_out();
}

void window_resized(int cols, int rows)
{
    host.window_cols = cols;
    host.window_rows = rows;
    host.too_small = cols < host.cols || rows < host.rows;
    host.notice_shown = false;
    // A terminal cuts or rewraps what it showed when it shrinks and leaves
    // the new room blank when it grows: the screen is drawn whole again.
    host_console_invalidate();
}

void take_resize()
{
    if (!resize_pending || host.kind != backend::terminal)
        return;
    resize_pending = 0;
    winsize size = {};
    if (::ioctl(host.out_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
        window_resized(size.ws_col, size.ws_row);
    else
        host_console_invalidate();
}

void send_out()
{
    if (!host.out.empty() && host.out_fd >= 0)
        write_raw(host.out_fd, host.out.data(), host.out.size());
    host.out.clear();
}

bool draws()
{
    return host.kind == backend::terminal || host.kind == backend::output;
}

void update_mouse_reporting()
{
    if (host.kind != backend::terminal)
        return;
    bool want = host.on_screen && (host.input_mode & host_input_mouse) != 0;
    if (want == (mouse_reporting != 0))
        return;
    if (want)
        write_literal(host.out_fd, mouse_on_sequence);
    else
        write_literal(host.out_fd, mouse_off_sequence);
    mouse_reporting = want ? 1 : 0;
}

// --- The terminal's line discipline ---

void apply_input_mode()
{
    if (host.kind != backend::terminal)
        return;
    const std::uint32_t cooked = host_input_processed | host_input_line | host_input_echo;
    termios t = original_modes;
    std::uint32_t mode = host.input_mode;
    if (!(mode & host_input_line)) {
        t.c_lflag &= static_cast<tcflag_t>(~ICANON);
        // Enter arrives as the carriage return it is; the keystroke handler
        // decides what it means.
        t.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR));
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
    }
    if (!(mode & host_input_echo))
        t.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHOE | ECHOK | ECHONL));
    if (!(mode & host_input_processed)) {
        t.c_lflag &= static_cast<tcflag_t>(~(ISIG | IEXTEN));
        t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | BRKINT));
    }
    game_modes = t;
    modes_changed = (mode & cooked) != cooked ? 1 : 0;
    ::tcsetattr(host.in_fd, TCSANOW, &t);
}

// --- Reading input ---

void queue_records(const std::vector<host_input_record>& records)
{
    for (const host_input_record& r : records)
        host.queue.push_back(r);
}

void input_went_away()
{
    host.input_ended = true;
    int none = 0;
    // The console closing: the same event as a hang-up signal.
    pending_event.compare_exchange_strong(none, 2);
}

void drain_wake_pipe()
{
    if (wake_pipe[0] < 0)
        return;
    char buf[64];
    while (::read(wake_pipe[0], buf, sizeof buf) > 0) {
    }
}

// Reads what the terminal has sent; false when the input went away.
bool read_terminal_bytes()
{
    char buf[512];
    ssize_t n = ::read(host.in_fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    if (n <= 0) {
        input_went_away();
        return false;
    }
    std::vector<host_input_record> records;
    decode_terminal_bytes(host.decoder, buf, static_cast<std::size_t>(n), records);
    // A sequence cut off at the end of a read (a lone ESC above all) gets a
    // moment for its rest before it is taken as it stands.
    while (terminal_bytes_unfinished(host.decoder)) {
        pollfd more = {host.in_fd, POLLIN, 0};
        int r = ::poll(&more, 1, escape_wait_ms);
        if (r > 0 && (more.revents & POLLIN)) {
            n = ::read(host.in_fd, buf, sizeof buf);
            if (n > 0) {
                decode_terminal_bytes(host.decoder, buf, static_cast<std::size_t>(n), records);
                continue;
            }
        } else if (r < 0 && errno == EINTR) {
            continue;
        }
        finish_terminal_bytes(host.decoder, records);
    }
    queue_records(records);
    return true;
}

// Makes a record wait in the queue when one can be had; waits only when asked.
bool fill_queue(bool wait)
{
    while (host.queue.empty()) {
        if (host.input_closed || host.input_ended)
            return false;
        // A resize whose wake-up was taken with a control event's.
        if (resize_pending && host.kind == backend::terminal)
            host_console_present();
        if (host.kind == backend::recording || host.kind == backend::output) {
            if (wait)
                input_went_away();
            return false;
        }
        if (wait && pending_event.load() != 0)
            return false;
        pollfd fds[2] = {{host.in_fd, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        int r = ::poll(fds, 2, wait ? -1 : 0);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            input_went_away();
            return false;
        }
        if (r == 0)
            return false;
        if (fds[1].revents & POLLIN) {
            drain_wake_pipe();
            if (redraw_wanted || resize_pending)
                host_console_present();
            continue;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            if (!read_terminal_bytes())
                return false;
        }
    }
    return true;
}

bool source_read(host_input_record* record)
{
    if (!fill_queue(true))
        return false;
    *record = host.queue.front();
    host.queue.pop_front();
    return true;
}

bool source_peek(host_input_record* record)
{
    if (!fill_queue(false))
        return false;
    *record = host.queue.front();
    return true;
}

int source_encode(std::uint32_t character, char* out)
{
    std::wstring wide(1, static_cast<wchar_t>(character));
    std::string bytes;
    if (!host_wide_to_cp932(wide, bytes) || bytes.empty() || bytes.size() > 2)
        return 0;
    out[0] = bytes[0];
    if (bytes.size() == 2)
        out[1] = bytes[1];
    return static_cast<int>(bytes.size());
}

const host_input_source input_source = {source_read, source_peek, source_encode};

void reset_host()
{
    host = console_host{};
    pending_event.store(0);
    screen_shown = 0;
    mouse_reporting = 0;
    modes_changed = 0;
    redraw_wanted = 0;
    resize_pending = 0;
    signal_in_fd = signal_out_fd = -1;
}

void open_common(backend kind, int window_cols, int window_rows)
{
    host_console_close();
    reset_host();
    host.kind = kind;
    host.window_cols = window_cols;
    host.window_rows = window_rows;
    resize_model(window_cols, window_rows);
}

} // namespace

// --- Opening and closing ---

bool host_console_open_terminal(std::string* error)
{
    if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) {
        if (error)
            *error = "standard input and output are not a terminal";
        return false;
    }
    termios modes;
    if (::tcgetattr(STDIN_FILENO, &modes) != 0) {
        if (error)
            *error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    winsize size = {};
    int cols = 80, rows = 24;
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        cols = size.ws_col;
        rows = size.ws_row;
    }
    open_common(backend::terminal, cols, rows);
    host.in_fd = STDIN_FILENO;
    host.out_fd = STDOUT_FILENO;
    original_modes = modes;
    game_modes = modes;
    if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        wake_pipe[0] = wake_pipe[1] = -1;
    signal_in_fd = host.in_fd;
    signal_out_fd = host.out_fd;
    install_handlers();
    static bool registered = false;
    if (!registered) {
        std::atexit(at_exit_restore);
        registered = true;
    }
    return true;
}

void host_console_open_output(int fd, int window_cols, int window_rows)
{
    open_common(backend::output, window_cols, window_rows);
    host.out_fd = fd;
}

void host_console_open_recording(int window_cols, int window_rows)
{
    open_common(backend::recording, window_cols, window_rows);
}

bool host_console_is_open()
{
    return host.kind != backend::none;
}

bool host_console_is_recording()
{
    return host.kind == backend::recording;
}

void host_console_close()
{
    if (host.kind == backend::none)
        return;
    if (host.kind == backend::terminal) {
        restore_terminal_now();
        remove_handlers();
    } else if (host.kind == backend::output && host.on_screen) {
        write_literal(host.out_fd, leave_sequence);
    }
    reset_host();
}

// --- The screen buffer ---

void host_console_window_size(int* cols, int* rows)
{
    if (host.kind == backend::terminal) {
        winsize size = {};
        if (::ioctl(host.out_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
            host.window_cols = size.ws_col;
            host.window_rows = size.ws_row;
        }
    }
    *cols = host.window_cols;
    *rows = host.window_rows;
}

bool host_console_set_buffer_size(int cols, int rows)
{
    if (host.kind == backend::none || cols < 1 || rows < 1)
        return false;
    if (draws() && (cols > host.window_cols || rows > host.window_rows))
        return false;
    resize_model(cols, rows);
    return true;
}

void host_console_buffer_size(int* cols, int* rows)
{
    *cols = host.cols;
    *rows = host.rows;
}

void host_console_fill(char32_t character, std::uint16_t attribute)
{
    ++host.counts.fills;
    for (int y = 0; y < host.rows; ++y) {
        for (int x = 0; x < host.cols; ++x) {
            model_cell& c = cell(x, y);
            if (c.character != character || c.attribute != attribute || c.width != 1) {
                c = model_cell{character, attribute, 1};
                mark_one(x, y);
            }
        }
    }
}

void host_console_write_attributes(int x, int y, const std::uint16_t* attributes, int count)
{
    ++host.counts.attribute_writes;
    for (int i = 0; i < count; ++i) {
        if (!inside(x + i, y))
            break;
        model_cell& c = cell(x + i, y);
        if (c.attribute != attributes[i]) {
            c.attribute = attributes[i];
            mark(x + i, y);
        }
    }
}

void host_console_write_char(int x, int y, char32_t character, int width)
{
    ++host.counts.character_writes;
    if (!inside(x, y))
        return;
    if (width == 2 && x + 1 >= host.cols) {
        // No room for the second column: the character cannot be shown.
        character = U' ';
        width = 1;
    }
    model_cell& c = cell(x, y);
    if (width == 2) {
        const model_cell& next = cell(x + 1, y);
        if (c.character == character && c.width == 2 && next.width == 0)
            return;
        break_wide(x, y);
        break_wide(x + 1, y);
        c.character = character;
        c.width = 2;
        model_cell& tail = cell(x + 1, y);
        tail.character = 0;
        tail.width = 0;
        mark(x, y);
    } else {
        if (c.character == character && c.width == 1)
            return;
        break_wide(x, y);
        c.character = character;
        c.width = 1;
        mark_one(x, y);
    }
}

void host_console_set_cursor(int x, int y)
{
    host.cursor_x = x < 0 ? 0 : x >= host.cols ? host.cols - 1 : x;
    host.cursor_y = y < 0 ? 0 : y >= host.rows ? host.rows - 1 : y;
}

void host_console_present()
{
    if (!draws())
        return;
    take_resize();
    if (redraw_wanted) {
        redraw_wanted = 0;
        host_console_invalidate();
    }
    if (!host.on_screen)
        return;
    if (host.too_small) {
        show_size_notice();
        return;
    }
    bool cursor_same = host.shown_cursor_x == host.cursor_x && host.shown_cursor_y == host.cursor_y;
    if (!host.any_dirty && cursor_same)
        return;
    if (host.any_dirty) {
        host.out += "\x1b[?25l";
        if (host.clear_first) {
            host.out += "\x1b[0m\x1b[2J";
            forget_terminal_state();
            host.clear_first = false;
        }
        for (int y = 0; y < host.rows; ++y) {
            if (!host.dirty_rows[static_cast<std::size_t>(y)])
                continue;
            host.dirty_rows[static_cast<std::size_t>(y)] = 0;
            std::uint8_t* row = &host.dirty[static_cast<std::size_t>(y) * static_cast<std::size_t>(host.cols)];
            for (int x = 0; x < host.cols; ++x) {
                if (row[x]) {
                    row[x] = 0;
                    draw_cell(x, y);
                }
            }
        }
        host.any_dirty = false;
    }
    host.term_x = -1;
    move_to(host.cursor_x, host.cursor_y);
    host.out += "\x1b[?25h";
    host.shown_cursor_x = host.cursor_x;
    host.shown_cursor_y = host.cursor_y;
    send_out();
}

void host_console_invalidate()
{
    host.notice_shown = false;
    mark_all();
    host.clear_first = true;
    forget_terminal_state();
}

void host_console_set_size_notice(const std::string& utf8)
{
    host.size_notice = utf8;
    host.notice_shown = false;
}

void host_console_resize_window(int cols, int rows)
{
    if (host.kind == backend::none || cols < 1 || rows < 1)
        return;
    window_resized(cols, rows);
}

void host_console_beep()
{
    ++host.counts.beeps;
    if (host.kind == backend::terminal)
        write_literal(host.out_fd, "\a");
}

void host_console_enter_screen()
{
    if (host.on_screen || host.kind == backend::none)
        return;
    host.on_screen = true;
    if (draws()) {
        write_literal(host.out_fd, enter_sequence);
        screen_shown = host.kind == backend::terminal ? 1 : 0;
        mark_all();
        host.clear_first = false;
        forget_terminal_state();
        update_mouse_reporting();
    }
}

void host_console_leave_screen()
{
    if (!host.on_screen)
        return;
    host.on_screen = false;
    if (draws()) {
        write_literal(host.out_fd, leave_sequence);
        screen_shown = 0;
        mouse_reporting = 0;
        forget_terminal_state();
    }
}

bool host_console_on_screen()
{
    return host.on_screen;
}

void host_console_write_text(const std::string& utf8)
{
    std::string clean;
    clean.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\b')
            continue;
        if (c == 0x7F)
            continue;
        // C1 controls in UTF-8 form (U+0080..U+009F).
        if (c == 0xC2 && i + 1 < utf8.size()) {
            unsigned char t = static_cast<unsigned char>(utf8[i + 1]);
            if (t >= 0x80 && t <= 0x9F) {
                ++i;
                continue;
            }
        }
        clean += static_cast<char>(c);
    }
    if (host.kind == backend::recording)
        host.text_log += clean;
    else if (draws() && !host.on_screen)
        write_raw(host.out_fd, clean.data(), clean.size());
}

// --- Input ---

std::uint32_t host_console_input_mode()
{
    return host.input_mode;
}

void host_console_set_input_mode(std::uint32_t mode)
{
    host.input_mode = mode;
    apply_input_mode();
    update_mouse_reporting();
}

const host_input_source* host_console_input()
{
    return &input_source;
}

void host_console_flush_input()
{
    host.queue.clear();
    host.decoder.pending.clear();
    if (host.kind == backend::terminal && !host.input_closed)
        ::tcflush(host.in_fd, TCIFLUSH);
}

void host_console_close_input()
{
    host.input_closed = true;
    host.queue.clear();
}

bool host_console_input_ended()
{
    return host.input_ended || host.input_closed;
}

int host_console_take_control_event()
{
    drain_wake_pipe();
    return pending_event.exchange(0);
}

// --- Recording back-end ---

host_console_cell host_console_cell_at(int x, int y)
{
    if (!inside(x, y))
        return host_console_cell{};
    const model_cell& c = cell(x, y);
    return host_console_cell{c.character, c.attribute, c.width};
}

void host_console_cursor(int* x, int* y)
{
    *x = host.cursor_x;
    *y = host.cursor_y;
}

std::string host_console_row_text(int y)
{
    std::string text;
    if (y < 0 || y >= host.rows)
        return text;
    for (int x = 0; x < host.cols; ++x) {
        const model_cell& c = cell(x, y);
        if (c.width != 0)
            append_utf8(text, drawable(c.character));
    }
    return text;
}

host_console_counts host_console_write_counts()
{
    return host.counts;
}

void host_console_reset_counts()
{
    host.counts = host_console_counts{};
}

void host_console_push_input(const host_input_record& record)
{
    host.queue.push_back(record);
}

void host_console_push_terminal_bytes(const std::string& bytes)
{
    std::vector<host_input_record> records;
    decode_terminal_bytes(host.decoder, bytes.data(), bytes.size(), records);
    finish_terminal_bytes(host.decoder, records);
    queue_records(records);
}

void host_console_raise_control_event(int event)
{
    pending_event.store(event);
    wake_reader();
}

std::string host_console_take_text()
{
    std::string text;
    text.swap(host.text_log);
    return text;
}

void host_console_set_initial_input_mode(std::uint32_t mode)
{
    host.input_mode = mode;
}
