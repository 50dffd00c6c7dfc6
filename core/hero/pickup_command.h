// The pick-up command: the typed count turned into a pick-up mode, and the
// checks of the hero's square (engulfed, water, lava, furniture with nothing
// on it, a floor out of reach) before anything is picked up. The command
// itself, pickup_command, is declared with the hero's commands in
// core/hero/hero_actions.h.
#pragma once

// What pickup_command_checks asks the command to do.
constexpr int pickup_go_on = -1;        // pick up from the square
constexpr int pickup_loot_engulfer = -2;

// pickup_go_on, pickup_loot_engulfer, or the command's result: 1 when time
// passed, 0 when not.
int pickup_command_checks();
