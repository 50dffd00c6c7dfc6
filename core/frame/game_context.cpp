// The one per-game context record. It starts all zero; a new game sets its
// starting values and a restore reads it back.
#include "core/frame/game_context.h"

game_context_record game_context;

std::uint32_t take_next_id()
{
    std::uint32_t id = game_context.next_id++;
    if (id == 0)
        id = game_context.next_id++;
    return id;
}
