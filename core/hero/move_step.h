// The hero's move step: one step in the direction of the hero record, with
// everything that may spend the action instead (collapsing, being held,
// the monster in the way, empty air, the terrain) and everything that
// follows an arrival. hero_move_step itself is declared in
// core/hero/hero_actions.h.
#pragma once
#include <cstdint>

struct trap;

// The kinds of move the command layer asks for, in move_attempt.
constexpr std::uint8_t move_walk = 1;
constexpr std::uint8_t move_rush = 2;

// The whole step, without the engraving smudge around it.
void hero_move_step_core();
// The feet smudge the engravings at both ends of a real move.
void smudge_engravings_on_move(int x1, int y1, int x2, int y2);
// True when the hero may leave the trap holding him by this move.
bool trapmove(int x, int y, trap* t);
// The form cannot move at all: said so, and the repeat stops.
bool form_cannot_move();
