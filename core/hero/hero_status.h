// What the hero can sense just now: the tests that decide how a message
// about what he feels, sees or hears is worded.
#pragma once

#include "core/hero/hero.h"

inline bool hero_underwater()
{
    return (hero.state_bits & state_underwater) != 0;
}

// Inside a monster that has swallowed him.
inline bool hero_is_engulfed()
{
    return (hero.state_bits & state_engulfed) != 0;
}

// Helpless and either unconscious or fainted from hunger: what he senses
// comes to him as in a dream, and what he would be told of passes him by.
bool hero_unaware();
