// The console window port "tty".
#pragma once

#include "core/port.h"

extern const port_procs tty_procs;
