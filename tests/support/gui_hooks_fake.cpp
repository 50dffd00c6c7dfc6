// Recording fakes of the graphical program's hooks.
#include "sys/windows/program_hooks.h"
#include "tests/support/program_hooks_fake.h"

void delete_registry_settings() { ++program_hooks.registry_deletions; }
void gui_show_raw_output() { ++program_hooks.raw_output_shown; }
