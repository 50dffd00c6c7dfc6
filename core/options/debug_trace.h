// Debug traces: lines a module writes for whoever looks after an
// installation, shown only when the DEBUGFILES filter accepts the module's
// tag. Standard error is the game's own terminal, so the lines go to the file
// "debugtrace" in the trouble folder instead.
#pragma once

#include "core/frame/message.h"

// A tag is the module's source path, as "core/frame/date_utils.cpp".
void debug_trace(const char* tag, const char* format, ...) YD_PRINTF(2, 3);
