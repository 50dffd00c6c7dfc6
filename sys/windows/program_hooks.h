// The few routines that only one of the two programs has. Shared code calls
// them directly; each program links the other program's set as routines that
// do nothing, and shared code picks a path only by the live port's name.
#pragma once
#include <cstdarg>

// The console program's hooks (empty in the graphical program).
void console_start();
void console_init();
void set_console_mouse_mode();
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_puts(const char* text);
void put_byte_at_cursor(unsigned char byte);
void put_pair_at_cursor(unsigned char lead, unsigned char trail);
void print_interjection();
// The whole console blanked with the cursor home, and drawn again whole.
void clear_screen();
void redraw_console();
// The altkeyhandler and subkeyvalue options reach the console's keyboard.
void load_alt_key_handler(const char* text);
void set_key_substitution(const char* text);

// The graphical program's hooks (empty in the console program).
void delete_registry_settings();
// True while the graphical port's raw printer is live and has output to show.
void gui_show_raw_output();
