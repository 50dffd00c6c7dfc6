// The console port's line input on the message line: the line editor that
// keeps two-byte characters whole, the getlin slot, and the extended
// command read after '#' with the completion of its name.
#pragma once

// Reads a line of at most 80 bytes into buffer (256 bytes); ESC alone on
// cancel. The completion, when given, may complete the text in place.
void read_line_hooked(const char* prompt, char* buffer, bool (*completion)(char* text));
void tty_getlin(const char* prompt, char* buffer);
int tty_get_ext_cmd();
bool complete_ext_cmd(char* text);
