// The system layer both programs share: the fatal system error, the
// emergency abort, the wait for Enter, environment references in folder
// names, the saved-game file search, sleeping, the clipboard, the seed from
// the system's random source and the platform text of the version line.
#pragma once
#include <cstdint>

[[noreturn]] void fatal_error_exit(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void abort_program();
void wait_for_enter(const char* text);
// Expands %NAME% references from the environment into buf (256 bytes at least).
char* expand_env_refs(const char* text, char* buf);
// Appends '/' unless the text is empty or already ends in a separator or ':'.
void append_separator(char* text);
bool find_first_file(const char* pattern);
bool find_next_file();
const char* found_file_name();
void sleep_ms(unsigned ms);
void copy_to_clipboard(const char* text);
std::uint32_t sys_random_seed();
void play_sound_file(const char* name, int volume);
char* platform_text(char* buf);
void set_error_hint(int kind, bool flag, const char* directory);
void show_error_hint(int which);
// The console's unbuffered key read, used by the safe-startup port.
int console_key_read();

// Polled during multi-turn occupations: is a key waiting? The console
// program points it at its keyboard layer.
extern int (*key_waiting_hook)();

// Start-up state other modules read.
extern bool pause_at_exit;
extern bool started_by_gui_entry;
