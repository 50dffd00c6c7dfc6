// The console keyboard: the keystroke-handler plug-in that turns console
// input records into key codes, the key reads through it, the options that
// replace the plug-in or substitute keys, the console's mouse mode, and the
// control handler that turns a hang-up or termination into the core's
// hang-up handling on the main thread.
#pragma once
#include <cstdint>

#include "platform/host_console.h"
#include "sys/windows/program_hooks.h"
#include "win/tty/dvdefkey/dvdefkey.h"

struct host_library;

// The loaded keystroke handler; all null while none is loaded.
struct key_handler_record {
    host_library* module;
    ProcessKeystroke_proc ProcessKeystroke;
    DVkbhit_proc DVkbhit;
    CheckInput_proc CheckInput;
    SourceWhere_proc SourceWhere;
    SourceAuthor_proc SourceAuthor;
    KeyHandlerName_proc KeyHandlerName;
};
extern key_handler_record key_handler;

// The one input record every call into the handler receives.
extern host_input_record key_input_record;

// A non-zero entry n replaces the key code of its index.
extern std::uint8_t key_substitution[256];

// The altkeyhandler option's value: the name of the handler loaded in place
// of the default one; empty while the default one is in use.
constexpr int alt_key_handler_name_max = 24;
extern char alt_key_handler_name[alt_key_handler_name_max + 1];

// Loads "<program folder>/lib<base_name>.so" and makes it the handler in
// use; false (the handler in use stays) when it cannot be loaded or lacks
// one of the three exports every handler has.
bool load_keystroke_handler(const char* base_name);
void unload_keystroke_handler();
// The altkeyhandler option.
void load_alt_key_handler(const char* text);
// The subkeyvalue option: "from/to", each 1 to 3 decimal digits, from
// 0..255, to 1..255. Anything else is ignored.
void set_key_substitution(const char* text);

// Key reads. After a hang-up every read returns ESC.
int console_getch();
// As console_getch, also taking mouse clicks: 0 with the square in x, y and
// the button in modifier.
int console_poskey(int* x, int* y, int* modifier);
int console_kbhit();

// Console events: 1 break, 2 close, 5 log-off, 6 shut-down. True when handled.
bool console_ctrl_handler(int event);
// The port's option hook.
void console_option_changed(const char* name);
// Whether the console's quick-edit mode was on before the program first
// changed the mouse mode.
bool quick_edit_was_on();
// The control handler has run: input is closed and the hang-up is under way.
bool console_hung_up();
