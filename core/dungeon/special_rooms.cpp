// Special rooms: not made yet. A level keeps its rooms ordinary and its
// chances for a special room drawn, so the levels after it come out the
// same once special rooms are made.
#include "core/dungeon/special_rooms.h"

void make_special_room(int /*kind*/)
{
}

void fill_monster_room(room* /*r*/)
{
}
