// The one program-state record.
#include "core/program_state.h"

program_state_record program_state = {};
