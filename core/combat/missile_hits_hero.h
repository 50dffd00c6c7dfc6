// A missile reaches the hero: the to-hit roll against his armour class, the
// hit and miss messages and the loss of hit points.
#pragma once

struct obj;

// Misses against the hero since the flight that counts them began.
extern int miss_told;

// to_hit is the missile's level, damage what it does on a hit; missile may
// be null when name is given, and is cleared when the missile is gone (a
// potion that shattered). 1 hit, 0 miss.
int thitu(int to_hit, int damage, obj** missile, const char* name);
