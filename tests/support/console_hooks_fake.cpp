// Recording fakes of the console program's hooks.
#include <cstdarg>
#include <cstdio>

#include "sys/windows/program_hooks.h"
#include "tests/support/program_hooks_fake.h"

void console_start() {}
void console_init() {}
void set_console_mouse_mode() {}

void console_printf(const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    program_hooks.console_output += text;
    // Echoed to standard error, where a death test can read what a dying
    // program printed on its console.
    std::fputs(text, stderr);
}

void console_puts(const char* text)
{
    program_hooks.console_output += text;
    std::fputs(text, stderr);
}

void put_byte_at_cursor(unsigned char byte)
{
    program_hooks.cursor_bytes.push_back(byte);
}

void put_pair_at_cursor(unsigned char lead, unsigned char trail)
{
    program_hooks.cursor_bytes.push_back(lead);
    program_hooks.cursor_bytes.push_back(trail);
}

void print_interjection() { ++program_hooks.interjections; }
void clear_screen() {}
void redraw_console() {}
void load_alt_key_handler(const char* text) { program_hooks.alt_key_handler = text; }
void set_key_substitution(const char* text) { program_hooks.key_substitutions.push_back(text); }
