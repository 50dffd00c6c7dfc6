// The option tables: every boolean and compound option by name, with its
// change status, and the two tables of options whose effect depends on the
// window port's capability words. Only a row's change status changes at run
// time.
#pragma once
#include <cstdint>

// Where an option may be changed.
enum option_mod_status : int {
    MOD_SYSCONF = 0,    // as MOD_PROGRAM
    MOD_CONFIG = 1,     // start-up sources only; refused in play
    MOD_PROGRAM = 2,    // fixed in the options menu
    MOD_DISPLAY = 3,    // shown by the options menu, not offered
    MOD_GAME = 4,       // changeable in the options menu
    MOD_DEBUG = 5,      // changeable in the options menu in debug mode only
};

// A boolean option's one-byte flag: a field of game_flags or iflags, or one
// of the hero record's two role-play bytes. Both null: the option is
// accepted but not part of this program.
struct option_flag {
    bool* flag;
    std::uint8_t* byte;
};

struct boolean_option {
    const char* name;
    option_flag flag;
    bool default_on;
    int status;
};

struct compound_option {
    const char* name;
    const char* description;
    int longest_value;
    int status;
};

struct port_option {
    const char* name;
    std::uint32_t bit;
};

constexpr int boolean_option_count = 86;
constexpr int compound_option_count = 81;
// Each table ends with an all-zero row, which the duplicate counters count too.
extern boolean_option boolean_options[boolean_option_count + 1];
extern compound_option compound_options[compound_option_count + 1];
extern const port_option port_options[];
extern const port_option port_options2[];

bool option_has_flag(const boolean_option& row);
bool option_flag_value(const boolean_option& row);
void set_option_flag(const boolean_option& row, bool on);
// The row of that exact name, or null.
const boolean_option* find_boolean_option(const char* name);
// The position of the compound row of that exact name, or -1.
int compound_option_index(const char* name);

bool is_port_option(const char* name);
bool is_port_option2(const char* name);
bool port_supports_option(const char* name);
bool port_supports_option2(const char* name);

void set_option_mod_status(const char* name, int status);
void set_wc_option_mod_status(std::uint32_t mask, int status);
void set_wc2_option_mod_status(std::uint32_t mask, int status);

// On: fresh zeroed duplicate counters in iflags.opt_booldup and
// iflags.opt_compdup; off: frees both.
void set_duplicate_tracking(bool on);
