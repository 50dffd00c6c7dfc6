// The graphical program's hooks, which the console program links as routines
// that do nothing.
#include "sys/windows/program_hooks.h"

void delete_registry_settings() {}
void gui_show_raw_output() {}
