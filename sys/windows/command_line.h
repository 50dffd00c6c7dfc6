// The command line: the early options that may stand anywhere ("version",
// "showpaths", "debug", "windows" after one or two dashes), the whole-program
// actions of the first argument (-d, -s, -clearreg, -?), and the ordinary
// switches read from the front while they begin with '-'.
#pragma once
#include <cstddef>

// The early-option kinds, the rows of the early-option table.
enum early_option_kind : int { early_debug = 0, early_version, early_showpaths, early_windows };

// Looks for the early option of that kind among the arguments after the
// program name: 0 when not given, 1 when handled (or given with an unusable
// value), 2 when the program should end after it. A recognised option is
// taken out of the vector (argc shrinks, argv[argc] stays null), wherever it
// stood, so that nothing later reads it as another switch.
int check_early_option(int& argc, char** argv, int kind);
// Sets the debug switches named in a comma-separated text; '!' or "no"
// before a name clears it.
void set_debug_switches(const char* text);
// Reads the command line after the configuration files, so that it wins
// over them; ends the program where an option asks for it. The caller's
// vector is left as it was.
void process_command_line(int argc, char** argv);
void show_usage();

// The debug switches of -debug: only immediateflips (in iflags) changes
// anything; the other two are accepted.
struct debug_switches_record {
    bool test;
    bool ttystatus;
};
extern debug_switches_record debug_switches;

// The directory of -d, NUL included in its 260 bytes; the graphical port
// starts its file dialog there.
constexpr std::size_t game_directory_size = 260;
extern char game_directory[game_directory_size];

// Set by -windows:cursorblink; the graphical port makes its cursor blink.
extern bool gui_cursor_blink;
