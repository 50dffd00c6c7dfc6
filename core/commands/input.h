// Input that commands ask for beyond their own key: a direction (with help
// for keys that are none), a typed count, a one-key answer to a question and
// a typed yes/no confirmation. Keys are read through the dispatcher's key
// reader, so a repeated command replays the answers it was given.
#pragma once
#include <cstdint>

// The other case of an ASCII letter key; every other key as it is.
int ascii_lower(int key);
int ascii_upper(int key);

// The map's bounds: columns 1..79, rows 0..20.
constexpr int MAP_COLUMNS = 80;
constexpr int MAP_ROWS = 21;
bool valid_map_xy(int x, int y);
// One square of the map.
struct map_spot {
    std::int8_t x, y;
};

// A compass direction key sets the hero's dx, dy (and dz to 0) and gives
// true. The up and down keys set dz and give false; any other key changes
// nothing but dz, which is always cleared first.
bool move_key_to_direction(int key);
// Whether the hero's form can take the step dx, dy: false without a
// horizontal step, and false (with dx, dy cleared) for a diagonal in a form
// that moves only orthogonally.
bool direction_allowed();
// Asks for a direction and sets dx, dy, dz; true when one (or the hero
// himself) was chosen. A prompt beginning '^' (or none) asks "どの方向？",
// and the '^' also lets the help explain a mistyped control key.
bool ask_direction(const char* prompt);
// Explains the valid directions after key was given for the prefix of that
// special-key code (0: no prefix), with text as the reason, or none. True
// when something was shown.
bool direction_help(int key, int prefix_code, const char* text);
// Writes the five lines of the current direction keys around centre (0: a
// blank) into window; only the four orthogonal ones when orthogonal is set.
void show_direction_rose(int window, char centre, bool orthogonal);
// Asks for a direction and gives the square next to x, y that way in out_x,
// out_y (when given and on the map). off_map is shown for a square off the
// map, when given.
bool ask_adjacent_spot(const char* prompt, const char* off_map, int x, int y,
                       int* out_x, int* out_y);
// A random compass direction into dx, dy; dz is left alone.
void random_direction();
// Direction index 0..7 of a step, or -1 when no compass direction has it.
int dir_from_delta(int dx, int dy);
// The step of direction index 0..9.
void delta_from_dir(int* dx, int* dy, int index);
// "west" .. "southwest", "down", "up"; "invalid" outside 0..9.
const char* direction_word(int index);

// Reads a count of digits, starting with first when it is not 0. Backspace
// and DEL take back a digit; escape ends without storing. A key outside
// allowed (when given) is ignored; any other key stores the count, capped at
// maximum when that is positive, and ends. The ending key is returned.
int read_count(const char* allowed, int first, long maximum, long* count, bool history);

// Asks a one-key question through the port; an over-long prompt is cut.
// The longest prompt that reaches the port, in bytes.
constexpr int QUERY_MAX = 127;
char ask_choice(const char* prompt, const char* answers, char default_answer);
// The count typed at a one-key question whose answers hold '#': set by the
// port when it answers '#', 0 otherwise.
extern long question_count;
// Asks for confirmation: 'y' to a y/n question, or, when paranoid, a typed
// "yes".
bool confirm_yes_no(bool paranoid, const char* prompt);
