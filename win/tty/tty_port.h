// The console window port "tty": its procedure table and the start and end
// of the port.
#pragma once

#include "core/frame/port.h"

extern const port_procs tty_port_record;
// The same record, by the name the console program's port list uses.
extern const port_procs& tty_procs;

void tty_init_dvwindows(int* argc, char** argv);
void tty_exit_dvwindows(const char* text);
void tty_suspend_dvwindows(const char* text);
void tty_resume_dvwindows();
void tty_get_dv_event();
void tty_update_inventory();
void tty_number_pad(int state);
