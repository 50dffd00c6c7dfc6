// What the hero can sense just now: the tests that decide how a message
// about what he feels, sees or hears is worded.
#pragma once

#include "core/hero/hero.h"

inline bool hero_under_water()
{
    return (hero.state_bits & state_underwater) != 0;
}

// Helpless and either asleep or fainted from hunger: what he senses comes to
// him as in a dream.
bool hero_is_unaware();
// Kept by the code that puts the hero to sleep or makes him faint, and by
// the code that wakes him.
void set_hero_unaware(bool unaware);
