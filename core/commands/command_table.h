// The command tables: every command as one row of the extended-command table,
// the 256-entry key array that maps keys to rows, the special keys of the
// prefixes and of direction and position input, the keyboard layouts
// (letters, QWERTZ, number pad, telephone) and the written names of keys.
#pragma once
#include <cstdint>

// A command's operation: returns non-zero when game time passed.
using command_handler = int (*)();

// Bits of extended_command.flags.
enum : std::uint8_t {
    cmd_allowed_buried = 0x01,  // may be given while buried
    cmd_autocomplete = 0x02,    // offered by extended-command completion
    cmd_debug_only = 0x04,      // exists only in debug mode
    cmd_general = 0x08,         // general command, listed first in the key list
    cmd_not_available = 0x10,   // not in this build: left out of the command lists
};

struct extended_command {
    std::uint8_t key;               // the default key; 0 for none
    const char* name;               // typed after '#'; null ends the table
    const char* description;
    command_handler handler;
    std::uint8_t flags;
    // When present, a counted use of the command runs as an occupation that
    // carries this text into "%sのを中断した．".
    const char* occupation_text;
};

// The 112 commands in their fixed order, then the row without a name. Only
// the autocomplete bit of a row's flags ever changes.
constexpr int extended_command_count = 112;
extern extended_command extended_command_table[extended_command_count + 1];

// The command of each key, or null when the key has none.
extern extended_command* command_keys[256];

// Special-key codes: the places of the special-key array.
enum special_key_code : int {
    SK_ESCAPE = 0,
    SK_REPEAT = 1,
    SK_REQMENU = 2,
    SK_RUN = 3,
    SK_RUN_NUMPAD = 4,
    SK_RUSH = 5,
    SK_FIGHT = 6,
    SK_FIGHT_NUMPAD = 7,
    SK_NOPICKUP = 8,
    SK_RUN_NOPICKUP = 9,
    SK_DOINV = 10,
    SK_TRAVEL_CLICK = 11,           // produced by click translation only
    SK_LOOK_CLICK = 12,             // produced by click translation only
    SK_REDRAW = 13,
    SK_REDRAW_NUMPAD = 14,
    SK_GETDIR_SELF = 15,
    SK_GETDIR_SELF2 = 16,
    SK_GETDIR_HELP = 17,
    SK_COUNT = 18,
    // 19..41: the keys of the position picker.
    SK_GETPOS_SELF = 19,
    SK_GETPOS_PICK = 20,
    SK_GETPOS_PICK_QUICK = 21,
    SK_GETPOS_PICK_ONCE = 22,
    SK_GETPOS_PICK_VERBOSE = 23,
    SK_GETPOS_VALID = 24,
    SK_GETPOS_AUTODESCRIBE = 25,
    SK_GETPOS_MON_NEXT = 26,
    SK_GETPOS_MON_PREV = 27,
    SK_GETPOS_OBJ_NEXT = 28,
    SK_GETPOS_OBJ_PREV = 29,
    SK_GETPOS_DOOR_NEXT = 30,
    SK_GETPOS_DOOR_PREV = 31,
    SK_GETPOS_UNEXPLORED_NEXT = 32,
    SK_GETPOS_UNEXPLORED_PREV = 33,
    SK_GETPOS_ALL_NEXT = 34,
    SK_GETPOS_ALL_PREV = 35,
    SK_GETPOS_VALID_NEXT = 36,
    SK_GETPOS_VALID_PREV = 37,
    SK_GETPOS_HELP = 38,
    SK_GETPOS_MENU = 39,
    SK_GETPOS_FILTER = 40,
    SK_GETPOS_MOVESKIP = 41,
};
constexpr int special_key_count = 42;

// The current key of each special-key code. Several codes may share a key:
// each user looks codes up in its own range.
extern std::uint8_t special_keys[special_key_count];

// One row of the special-key table: the default key of a code and the name
// under which BINDINGS may rebind it (null: cannot be rebound).
struct special_key_row {
    int code;
    std::uint8_t default_key;
    const char* binding_name;
};
extern const special_key_row special_key_table[special_key_count];

// Direction indexes: the order of the direction keys and direction tables.
enum direction_index : int {
    DIR_W = 0, DIR_NW = 1, DIR_N = 2, DIR_NE = 3, DIR_E = 4,
    DIR_SE = 5, DIR_S = 6, DIR_SW = 7, DIR_DOWN = 8, DIR_UP = 9,
};
constexpr int direction_count = 10;
constexpr int compass_direction_count = 8;

inline constexpr std::int8_t direction_dx[direction_count] = {-1, -1, 0, 1, 1, 1, 0, -1, 0, 0};
inline constexpr std::int8_t direction_dy[direction_count] = {0, -1, -1, -1, 0, 1, 1, 1, 0, 0};
inline constexpr std::int8_t direction_dz[direction_count] = {0, 0, 0, 0, 0, 0, 0, 0, 1, -1};

// The keyboard layout in force. Changed only by reset_key_layout.
struct key_layout_state {
    bool number_pad;                // copied from the number_pad option
    bool qwertz;                    // 'y' and 'z' swapped (mode bit 1, number pad off)
    bool old_keypad;                // old keypad habits (mode bit 1, number pad on)
    bool phone_layout;              // telephone digit order (mode bit 2, number pad on)
    // West, northwest, north, northeast, east, southeast, south, southwest,
    // down, up.
    char direction_keys[direction_count + 1];
    // The letter layout while the number pad is on, else direction_keys.
    char letter_direction_keys[direction_count + 1];
    // The eight movement keys, west to southwest.
    std::uint8_t move_keys[compass_direction_count];
    // Raised whenever the layout changes; ports compare it to rebuild key help.
    std::uint32_t change_counter;
    // The commands that the eight current movement keys had before they were
    // cleared, and whether the backup holds anything.
    extended_command* move_key_backup[compass_direction_count];
    bool backup_valid;
};
extern key_layout_state key_layout;

constexpr std::uint8_t control_key(char c) { return static_cast<std::uint8_t>(c & 0x1f); }
constexpr std::uint8_t meta_key(int c) { return static_cast<std::uint8_t>(c | 0x80); }

// Fills the key array from the table, then adds the extra default bindings.
void bind_default_keys();
// Binds a key to the first row of that name; "nothing" clears the key. False
// (and nothing changed) when no row has the name.
bool bind_key_to_command(int key, const char* name);
// Gives the special key of that binding name a new key; false when no
// rebindable special key has the name.
bool bind_special_key(int key, const char* name);
// Initial: everything back to the defaults. Otherwise: apply the number_pad
// option's value and mode bits to the key array and the direction keys.
void reset_key_layout(bool initial);
// Sets (on) or clears the autocomplete bit of each command of a list
// separated by commas or colons; "!name" inverts for that element.
void set_command_autocomplete(const char* list, bool on);

// What a command does while the code behind it is not written yet: it says
// so and takes no time (returns 0).
int command_not_built();

// The first row of that name, or null.
extended_command* find_extended_command(const char* name);

// A key's written form: "^x", "C-x", "M-x", "<enter>", "<space>", "<esc>",
// one character, or three decimal digits. 0 for invalid text.
int key_from_text(const char* text);
// The printable form of a key ("M-", then "^@".."^_", the character, or
// "^?") in one of five rotating static buffers.
const char* ctrl_char_text(int key);
// As ctrl_char_text, but space, escape, newline and DEL by name; buffer
// needs key_display_name_size bytes.
constexpr int key_display_name_size = 8;
char* key_display_name(int key, char* buffer);
