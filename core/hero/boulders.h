// Boulders in the hero's way and chewing through rock: the push of every
// boulder on the square ahead, and a tunnelling form's bite through boulders,
// walls, trees, doors and bars, kept in the digging progress record.
#pragma once
#include <cstdint>

#include "core/dungeon/level_id.h"

struct obj;

// Where a dig or a chew has got to; all zeros when none is under way.
struct dig_progress {
    std::int32_t effort;
    level_id level;
    std::int8_t x, y;
    bool down;                      // a tool dig into the floor
    bool chewing;
    bool warned;
};
extern dig_progress digging;

// 0 when the hero may go on to the square ahead (the boulders moved, or he
// squeezes past or may pick one up); -1 when the step fails.
int push_boulder();
// Takes a floor object off its square and puts it at x, y, both redisplayed.
void move_object_on_map(obj* o, int x, int y);
// 1 while the chewing goes on (or cannot succeed): the step fails; 0 once
// x, y is open.
int chew_through(int x, int y);
// A copy of the text with its first letter capitalised; two calls may share
// one message.
const char* upstart_copy(const char* text);
