// The record the recording fakes of both programs' hooks write into. The
// fakes themselves are console_hooks_fake.cpp and gui_hooks_fake.cpp, which
// the console port's own suite leaves out.
#include "tests/support/program_hooks_fake.h"

program_hooks_record program_hooks;

void reset_program_hooks()
{
    program_hooks = program_hooks_record{};
}
