// The core's own ports: "safe-startup", live until a real port is chosen and
// whenever the core must talk to the player without windows, and "hup", which
// replaces the live port after a hang-up so that saving and the end of the
// game never touch the dead interface. Also the generic status procedures.
#pragma once
#include <cstdint>

#include "core/frame/port.h"

// Mode 0: every procedure a stub. Modes 1 and 2 print to standard output
// (mode 2 without line ends) and read keys from standard input.
const port_procs* get_safe_port_record(int mode);
void install_safe_startup_port();
// The one-way switch to "hup".
void switch_to_hangup_port();
const port_procs* get_hangup_port_record();

// Set while the end-of-game dump log is being written.
extern bool writing_dump_log;

void generic_status_init();
void generic_status_finish();
void generic_status_enablefield(int field, const char* name, const char* format, bool enabled);

// The generic status table, one entry per status field.
constexpr int GENERIC_STATUS_FIELDS = 23;
struct generic_status_field {
    const char* name;
    const char* format;
    bool enabled;
    char* value;  // 200 bytes while the status is up, else null
};
extern generic_status_field generic_status[GENERIC_STATUS_FIELDS];

// When the dump log was opened: the %D and %T of its file name.
extern std::int64_t dump_time;

// The end-of-game dump log: opened at the finish time when the system option
// DUMPLOGFILE is set (a file that cannot be opened leaves none, and every
// dump procedure then does nothing); while redirected, the live port's menu
// and text-window procedures write into the file instead.
void open_dump_file(std::int64_t when);
void close_dump_file();
void redirect_to_dump(bool on);
// Writes the text and a line end into the dump log, and, unless no_forward,
// hands it to the live putstr as well.
void write_dump_and_forward(int window, int attr, const char* text, bool no_forward);
// The dump-log file name from its template, at most 255 bytes, into out
// (256 bytes). With substitute false each %-code shows what it stands for.
char* expand_dump_file_name(const char* name_template, char* out, bool substitute);
