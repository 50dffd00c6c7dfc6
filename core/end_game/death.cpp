// Death at the hands of a monster and the hero restored after a death that
// was undone.
#include "core/end_game/death.h"

#include "core/end_game/end_game.h"

void killed_by_monster(monst* /*m*/, int how)
{
    end_game(how);
}

void survive_death(int /*how*/)
{
}
