// The system layer shared by both programs.
#include "sys/windows/system_layer.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/options/flags.h"
#include "core/options/paniclog.h"
#include "jp/kanji.h"
#include "platform/host_console.h"
#include "platform/host_files.h"
#include "platform/host_process.h"
#include "platform/host_random.h"
#include "sys/windows/program_hooks.h"

bool pause_at_exit = false;
bool started_by_gui_entry = false;

namespace {

int no_key_waiting() { return 0; }

bool port_is(const char* prefix)
{
    return live_port.name && compare_nocase_n(live_port.name, prefix, std::strlen(prefix)) == 0;
}

char error_hint[1024] = "";
bool waiting_for_enter = false;

struct file_search {
    std::vector<std::string> names;
    std::size_t next = 0;
    std::string found;
} search;

} // namespace

int (*key_waiting_hook)() = no_key_waiting;

void fatal_error_exit(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    if (windows_up && live_port.end_screen)
        live_port.end_screen();
    if (live_port.name && std::strcmp(live_port.name, "tty") == 0) {
        std::vsnprintf(text, 254, format, args);
        console_printf("\n%s\n", text);
    } else {
        std::vsnprintf(text, 255, format, args);
        std::strcat(text, "\n");
        if (live_port.raw_print)
            live_port.raw_print(text);
    }
    va_end(args);
    if (port_is("mswin"))
        gui_show_raw_output();
    std::exit(EXIT_FAILURE);
}

void abort_program()
{
    if (port_is("mswin") || port_is("tty")) {
        if (windows_up)
            live_port.exit_dvwindows(nullptr);
        windows_up = false;
    }
    if (!port_is("mswin"))
        install_safe_startup_port();
    if (game_flags.debug_mode) {
        live_port.raw_print("Execute debug breakpoint wizard?");
        int key = live_port.dvgetch();
        if (key == 'y' || key == 'Y')
            host_debug_break();
    }
    std::abort();
}

void wait_for_enter(const char* text)
{
    if (waiting_for_enter || !pause_at_exit)
        return;
    waiting_for_enter = true;
    char line[256];
    std::snprintf(line, sizeof line, "Hit <Enter> %s.", text);
    live_port.raw_print(line);
    live_port.wait_synch();
    waiting_for_enter = false;
}

char* expand_env_refs(const char* text, char* buf)
{
    std::size_t written = 0;
    buf[0] = '\0';
    if (!text)
        return buf;
    std::string name;
    bool in_reference = false;
    for (const char* p = text; *p && written <= 255 && name.size() <= 255; ++p) {
        if (*p == '%') {
            if (in_reference) {
                const char* value = host_getenv(name.c_str());
                std::size_t length = value ? std::strlen(value) : 0;
                if (value && written + length < 255) {
                    std::memcpy(buf + written, value, length);
                    written += length;
                }
                name.clear();
            }
            in_reference = !in_reference;
        } else if (in_reference) {
            name += *p;
        } else if (sjis_char_length(p) == 2) {
            // A two-byte character is copied whole or not at all, so the cut
            // never leaves a lone first byte at the end.
            if (written + 2 > 255)
                break;
            buf[written++] = *p++;
            buf[written++] = *p;
        } else if (written < 255) {
            buf[written++] = *p;
        }
    }
    buf[written] = '\0';
    return buf;
}

void append_separator(char* text)
{
    std::size_t length = std::strlen(text);
    if (length == 0)
        return;
    char last = text[length - 1];
    // A final 0x5C may be the second byte of a two-byte character ("表"):
    // only a whole character counts as a separator.
    bool last_is_trail = splits_sjis_pair(text, static_cast<int>(length - 1));
    if (!last_is_trail && (last == '\\' || last == '/' || last == ':'))
        return;
    text[length] = '/';
    text[length + 1] = '\0';
}

bool find_first_file(const char* pattern)
{
    std::string path(pattern);
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    search.names = host_list_files(folder.empty() ? "/" : folder, name);
    search.next = 0;
    return find_next_file();
}

bool find_next_file()
{
    if (search.next >= search.names.size())
        return false;
    search.found = search.names[search.next++];
    return true;
}

const char* found_file_name()
{
    return search.found.c_str();
}

void sleep_ms(unsigned ms)
{
    host_sleep_ms(ms);
}

void copy_to_clipboard(const char* /*text*/)
{
    // A terminal offers no clipboard to write to: as when the clipboard
    // cannot be opened, nothing happens.
}

std::uint32_t sys_random_seed()
{
    std::uint32_t seed = 0;
    if (host_random_bytes(&seed, sizeof seed)) {
        strong_seed = true;
        return seed;
    }
    write_paniclog("sys_random_seed", "Other failure than algorithm not avail");
    return static_cast<std::uint32_t>(std::time(nullptr));
}

void play_sound_file(const char* /*name*/, int /*volume*/)
{
    // No sound device is driven on this host; a sound that cannot be played
    // is silently skipped.
}

char* platform_text(char* buf)
{
    std::strcpy(buf, "x86");
    return buf;
}

void set_error_hint(int kind, bool flag, const char* directory)
{
    if (kind != 1 || !flag || !directory)
        return;
    const char* temp = host_getenv("TEMP");
    bool in_temp = compare_nocase_n(directory, "C:\\WINDOWS\\TEMP", 15) == 0
        || find_substring_nocase(directory, "TEMP") || (temp && *temp && find_substring_nocase(directory, temp));
    if (!in_temp)
        return;
    std::snprintf(error_hint, sizeof error_hint, "%s",
                  "\nOne common cause of this error is attempting to execute\n"
                  "the game by double-clicking on it while it is displayed\n"
                  "inside an unzip utility.\n\n"
                  "You have to unzip the contents of the zip file into a\n"
                  "folder on your system, and then run \"Ydelvora\" or\n"
                  "\"YdelvoraW\" from there.\n\n"
                  "If that is not the situation, you are encouraged to\n"
                  "report the error as shown above.\n\n");
}

void show_error_hint(int which)
{
    if (which == 0 && error_hint[0])
        console_printf("%s", error_hint);
}

int console_key_read()
{
    // The end of input and a hang-up read as a line end: every wait for an
    // answer ends there with its default, where Escape would be taken as one
    // more key and the wait would never end.
    constexpr int stopped = '\n';
    if (!host_console_is_open()) {
        const int c = host_stdin_getc();
        return c < 0 ? stopped : c;
    }
    // With the console open its own input owns the terminal, and only it
    // sees a hang-up come.
    const host_input_source* input = host_console_input();
    host_input_record record;
    while (input->read(&record)) {
        if (record.event_type != host_key_event || !record.key_down || record.character == 0)
            continue;
        char bytes[2];
        // A key outside the code page, or the two bytes of a Japanese
        // character, is no answer to a one-letter question.
        if (input->encode(record.character, bytes) == 1)
            return static_cast<unsigned char>(bytes[0]);
    }
    return stopped;
}
