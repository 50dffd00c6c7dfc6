// What a moving monster does at doors and iron bars: opening, unlocking and
// breaking doors, squeezing under them, a vampire turning to fog, eating or
// slipping through bars; and the small tests the mover leans on (keys,
// digging tools, a hero's hold, swapping places with another monster).
#pragma once
#include <cstdint>

struct monst;
struct map_spot;

// True when the monster now has the species: at once when it already has
// it; otherwise only a vampire shape-changer changes. With announce the hero
// is told what he saw.
bool vampire_shift_to(monst* m, int species_index, bool announce);
// It carries a master key or lock pick, or for unlocking a credit card.
bool monster_has_key(const monst* m, bool for_unlocking);
// The trapped door it opened blows up in its face: true when it died.
bool door_trap_explodes(monst* m);
// The hero's form holds the monster fast: true, with the message.
bool held_by_hero(monst* m);
// The monster spends its move wielding a digging tool for x, y: true then.
bool choose_digging_tool(monst* m, int x, int y);
// Swapping places with a monster is strictly nearer the goal than every
// other candidate (or the only way).
bool displacing_is_better(monst* m, const map_spot* squares, const std::uint32_t* bits, int count,
                          int goal_x, int goal_y);
// Swapping places onto x, y would leave the other somewhere bad for it.
bool displacement_undesirable(monst* m, int x, int y);

// The monster has arrived on a door square: it squeezes under, unlocks,
// opens or breaks the door as it can. 2 when it died, else 0.
int monster_passes_door(monst* m, bool may_unlock, bool may_open);
// The monster has arrived on iron bars: 3 when it ate through them (the
// move ends), else 0.
int monster_passes_iron_bars(monst* m);
