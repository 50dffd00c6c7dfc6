// The two rot timers: organic matter that rots away, and corpses that rot
// wherever they lie, are carried or are worn.
#pragma once

union light_owner;

// The timer functions; the argument holds the object.
void rot_organic(light_owner* arg, long timeout);
void rot_corpse(light_owner* arg, long timeout);
