// The console keyboard: loading and replacing the keystroke handler, reading
// keys and clicks through it, key substitution, the mouse mode, and the
// control events. A hang-up or termination signal only leaves an event in
// the console; the key reads and the key-waiting poll pick it up and run the
// handler here on the main thread.
#include "win/tty/console_keyboard.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/commands/dispatch.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/options/flags.h"
#include "platform/host_library.h"
#include "sys/windows/system_layer.h"
#include "win/tty/console_screen.h"

key_handler_record key_handler;
host_input_record key_input_record;
std::uint8_t key_substitution[256];
char alt_key_handler_name[alt_key_handler_name_max + 1];

namespace {

constexpr int escape_key = 27;

bool quick_edit_at_start = false;
bool quick_edit_recorded = false;
bool hung_up = false;

template <typename Proc>
Proc look_up(host_library* module, const char* name)
{
    return reinterpret_cast<Proc>(host_library_symbol(module, name));
}

// The number_pad option as the handler takes it: 0 off, -1 off with 'y' and
// 'z' swapped, 1..4 on.
signed char number_pad_value()
{
    if (iflags.number_pad_on)
        return static_cast<signed char>(1 + (iflags.number_pad_mode & 3));
    return (iflags.number_pad_mode & 1) ? -1 : 0;
}

// Runs the handler for an event that came since the last look; true once
// the console has hung up.
bool notice_control_events()
{
    int event = host_console_take_control_event();
    if (event != 0)
        console_ctrl_handler(event);
    else if (!hung_up && host_console_input_ended())
        console_ctrl_handler(2);
    return hung_up;
}

int substituted(int key)
{
    if (key >= 1 && key <= 255 && key_substitution[key] != 0)
        return key_substitution[key];
    return key;
}

// One key from the handler in the given mode; ESC once the console is gone.
int read_key(int mode, int* modifier, key_position* position)
{
    if (notice_control_events() || !key_handler.CheckInput)
        return escape_key;
    unsigned long count = 0;
    int key = key_handler.CheckInput(host_console_input(), &key_input_record, &count, number_pad_value(), mode,
                                     modifier, position);
    if (notice_control_events() || key < 0)
        return escape_key;
    return key == 0 ? 0 : substituted(key);
}

} // namespace

bool load_keystroke_handler(const char* base_name)
{
    host_library* module = host_load_library(base_name ? base_name : "", nullptr);
    if (!module)
        return false;
    auto process = look_up<ProcessKeystroke_proc>(module, "ProcessKeystroke");
    auto kbhit = look_up<DVkbhit_proc>(module, "DVkbhit");
    auto check = look_up<CheckInput_proc>(module, "CheckInput");
    if (!process || !kbhit || !check) {
        host_unload_library(module);
        return false;
    }
    if (key_handler.module)
        unload_keystroke_handler();
    key_handler.module = module;
    key_handler.ProcessKeystroke = process;
    key_handler.DVkbhit = kbhit;
    key_handler.CheckInput = check;
    key_handler.SourceWhere = look_up<SourceWhere_proc>(module, "SourceWhere");
    key_handler.SourceAuthor = look_up<SourceAuthor_proc>(module, "SourceAuthor");
    key_handler.KeyHandlerName = look_up<KeyHandlerName_proc>(module, "KeyHandlerName");
    return true;
}

void unload_keystroke_handler()
{
    host_unload_library(key_handler.module);
    key_handler = key_handler_record{};
}

void load_alt_key_handler(const char* text)
{
    if (!text)
        return;
    if (std::strlen(text) > alt_key_handler_name_max) {
        config_error_printf("altkeyhandler name '%s' is too long", text);
        return;
    }
    // "mykeys.dll" names the handler mykeys. '.' is never the second byte of
    // a two-byte character, so the name is cut byte by byte. Only a bare
    // name is loaded, from the program's own folder: the host layer refuses
    // any name holding a '/' or '\\' byte. A '\\' byte may be the second
    // byte of a two-byte character: such a name is refused as well, never
    // looked for elsewhere.
    char name[alt_key_handler_name_max + 1];
    std::strcpy(name, text);
    if (char* dot = std::strchr(name, '.'))
        *dot = '\0';
    if (!load_keystroke_handler(name)) {
        config_error_printf("unable to load altkeyhandler '%s'", name);
        return;
    }
    std::strcpy(alt_key_handler_name, name);
}

void set_key_substitution(const char* text)
{
    if (!text)
        return;
    const char* slash = std::strchr(text, '/');
    if (!slash)
        return;
    std::size_t from_length = static_cast<std::size_t>(slash - text);
    std::size_t to_length = std::strlen(slash + 1);
    // Each side is one to three digits: a key code.
    if (from_length > 3 || to_length > 3 || !all_digits(text, from_length)
        || !all_digits(slash + 1, to_length))
        return;
    int from = std::atoi(std::string(text, from_length).c_str());
    int to = std::atoi(slash + 1);
    if (from > 255 || to < 1 || to > 255)
        return;
    key_substitution[from] = static_cast<std::uint8_t>(to);
}

int console_getch()
{
    sync_console_cursor();
    if (program_state.debug_fuzzer)
        return random_test_key();
    key_position position = {0, 0};
    int modifier = 0;
    return read_key(0, &modifier, &position);
}

int console_poskey(int* x, int* y, int* modifier)
{
    sync_console_cursor();
    if (program_state.debug_fuzzer)
        return random_test_key();
    key_position position = {0, 0};
    int mod = modifier ? *modifier : 0;
    int key = read_key(1, &mod, &position);
    if (key == 0) {
        if (x)
            *x = position.x;
        if (y)
            *y = position.y;
    }
    if (modifier)
        *modifier = mod;
    return key;
}

int console_kbhit()
{
    // A hang-up counts as a waiting key: the occupation stops, and the next
    // read gives ESC.
    if (notice_control_events())
        return 1;
    if (!key_handler.DVkbhit)
        return 0;
    return key_handler.DVkbhit(host_console_input(), &key_input_record);
}

void console_init()
{
    key_waiting_hook = console_kbhit;
    // The console's control events (from the host's signal handlers) are
    // taken by the key reads and console_kbhit above and handed to
    // console_ctrl_handler on this thread.
    sync_console_cursor();
}

bool console_ctrl_handler(int event)
{
    switch (event) {
    case 1:
        clear_screen();
        [[fallthrough]];
    case 2:
    case 5:
    case 6:
        if (hung_up)
            return true;
        hung_up = true;
        pause_at_exit = false;
        // Closed before the hang-up handling, which may save and end the
        // game: no read on the way may wait for a console that is gone.
        host_console_close_input();
        handle_hangup();
        return true;
    default:
        return false;
    }
}

void set_console_mouse_mode()
{
    std::uint32_t mode = host_console_input_mode();
    if (!quick_edit_recorded) {
        quick_edit_at_start = (mode & host_input_quick_edit) != 0;
        quick_edit_recorded = true;
    }
    switch (iflags.mouse_support) {
    case 1:
        mode |= host_input_mouse | host_input_extended;
        mode &= ~host_input_quick_edit;
        break;
    case 2:
        mode |= host_input_mouse;
        break;
    default:
        mode &= ~host_input_mouse;
        if (quick_edit_at_start)
            mode |= host_input_quick_edit | host_input_extended;
        break;
    }
    host_console_set_input_mode(mode);
}

void console_option_changed(const char* name)
{
    if (!name)
        return;
    if (equal_nocase(name, "mouse_support"))
        set_console_mouse_mode();
    // "symset": nothing here; the map output takes the active set's
    // handling with every symbol it draws.
}

bool quick_edit_was_on()
{
    return quick_edit_recorded && quick_edit_at_start;
}

bool console_hung_up()
{
    return hung_up;
}
