// The town watch on its rounds: warning the hero off the town's locks, and
// a watchman's shout.
#pragma once

struct monst;

// One watch member's look at what the hero is doing.
void watch_on_duty(monst* w);
// The monster shouts the text (or, to a deaf hero, shakes its fists).
void mon_yells(monst* m, const char* text);
