// The two text status lines, for ports that take no status fields and for
// the dump log. Each is rebuilt from the game state at every call.
#pragma once

// The longest the second line may be stored: it is cut there, on a
// character boundary, rather than ending the game.
constexpr int status_line_max_bytes = 200;

// Name, rank or form, attributes, alignment; a static buffer.
const char* first_status_line();
// Location and gold, health, experience, time, conditions; a static buffer.
const char* bot2();
// Cuts a line to status_line_max_bytes, never inside a two-byte character.
void cut_status_line(char* line);
