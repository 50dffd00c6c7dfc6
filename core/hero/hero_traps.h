// The hero meets a trap: dotrap and its kinds, the land mine's blast, falling
// through the floor, climbing out of a pit, the joined pits, the holding
// traps that snap shut, and the hero's hold by a trap. dotrap,
// climb_from_pit and release_hero_from_trap are declared with the hero's
// actions, where their callers find them.
#pragma once
#include <cstdint>

#include "core/hero/hero_actions.h"

struct monst;
struct obj;

// Bits of dotrap's flags.
constexpr int trap_forced = 0x1;         // acts even when known
constexpr int trap_web_quiet = 0x2;      // the web says nothing
constexpr int trap_bungled = 0x4;        // set off by clumsiness
constexpr int trap_recursive = 0x8;      // the pit a land mine has just left
constexpr int trap_plunged = 0x10;       // the hero chose to go down into it
constexpr int trap_sat_on = 0x20;
constexpr int trap_failed_disarm = 0x40; // acts like forced

// The hero's hold: turns and hold_kind (kind 0 when turns is 0).
void set_hero_trap_state(int turns, int kind);

// The floor gives way under the hero: from_trap for a hole or trap door,
// false for a hole opened by digging or a wand; flags are dotrap's.
void drop_through_floor(bool from_trap, int flags);

// A bear trap or web under the victim (a monster, or hero_monst for the
// hero and his steed) closes on it; noticed is set when the hero knows.
// True when the victim is held afterwards.
bool snap_holding_trap(monst* victim, bool* noticed);

// Pits a and b lie next to each other and are joined both ways; with
// entering, only while the hero is held in a pit.
bool adjacent_pits_joined(const trap* a, const trap* b, bool entering);
// The hero, held in a pit, steps from a pit into this one.
bool pit_to_adjacent_pit(const trap* t);
// Clears the joins of a pit that is going away, on both sides.
void unjoin_adjacent_pits(trap* t);

// A new object of the kind at the trap, quantity 1, on no list.
obj* make_trap_missile(int object_kind, const trap* t);
// "<note>の音" of a squeaky board, in a buffer the next call overwrites.
const char* squeak_note_text(const trap* t);
// The web does not catch the creature (hero_monst for the hero): it burnt,
// dissolved or let it through. announce allows the messages.
bool web_gives_way(monst* creature, bool announce, trap* t);

// While non-zero a monster cannot step around the trap it reaches.
extern int force_mintrap;
