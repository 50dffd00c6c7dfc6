// Recording stand-ins for the program-specific hooks, so that suites link
// the shared game code without either program's front end.
#pragma once
#include <string>
#include <vector>

struct program_hooks_record {
    std::string console_output;            // console_printf and console_puts
    std::vector<unsigned char> cursor_bytes;  // put_byte_at_cursor / put_pair_at_cursor, in order
    int interjections = 0;
    int registry_deletions = 0;
    int raw_output_shown = 0;
    std::string alt_key_handler;           // the last load_alt_key_handler text
    std::vector<std::string> key_substitutions;
};
extern program_hooks_record program_hooks;
void reset_program_hooks();
