// The program's main routine, shared by both programs: from the command line
// to the turn loop.
#pragma once

[[noreturn]] void game_main(int argc, char** argv);
// Ends the process with a usable raw-output port live, waiting for a key
// first when pause_at_exit is set.
[[noreturn]] void program_exit(int code);

// The program's name, used in the usage text and reports.
extern const char* program_name;

// The window-type choice. Fixed: the graphical port is used whatever the
// configuration says. Deferred: while the configuration files are read, a
// windowtype option only records its value in requested_port_type.
extern bool port_choice_fixed;
extern bool port_choice_deferred;
extern char requested_port_type[15];

// Set by the command line: errors in "sysconf" are shown but do not end the
// program.
extern bool sysconf_errors_not_fatal;
