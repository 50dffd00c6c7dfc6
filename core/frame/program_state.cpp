// The one program-state record.
#include "core/frame/program_state.h"

program_state_record program_state = {};
