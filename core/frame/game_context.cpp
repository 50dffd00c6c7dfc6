// The one per-game context record. It starts all zero; a new game sets its
// starting values and a restore reads it back.
#include "core/frame/game_context.h"

game_context_record game_context;
