// The traps of the current level: the 23 kinds with their names and groups,
// making, changing, finding, revealing and deleting traps on level_traps,
// the small questions about them, and the chain's stored form. The record
// itself is in core/hero/hero_actions.h.
#pragma once
#include <cstdint>

#include "core/frame/stored_fields.h"
#include "core/hero/hero_actions.h"
#include "core/objects/object_store.h"

constexpr int trap_kind_count = 23;
// The kind's name, from the display's symbol table; null outside 1..23.
const char* trap_name(int kind);
// Groups of kinds.
bool is_floor_trap_kind(int kind);       // comes out of the floor
bool is_holding_trap_kind(int kind);
bool is_pit_kind(int kind);
bool is_hole_kind(int kind);
bool is_permanent_trap_kind(int kind);   // never overwritten

// Makes a trap of the kind, or turns the trap there into it; null when the
// square cannot take one.
trap* make_trap_at(int x, int y, int kind);
void deltrap(trap* t);
bool delete_floor_trap(trap* t);
void reveal_trap(trap* t);
void remember_trap_glyph(trap* t);
int boulder_fills_pit(int x, int y);
void check_sokoban_solved();
bool hero_over_seen_hole(const trap* t);
bool hero_at_pit_edge(const trap* t);
void sokoban_luck_penalty();
// Frees every trap of the level.
void free_level_traps();

// The stored chain: 20 bytes a trap in chain order, then 20 zero bytes; with
// release the records are freed as they are written.
void write_trap_chain(field_writer& out, bool release);
// Reads the chain back onto level_traps (in reverse order). Null once read,
// else the name of the field refused; nothing is kept of a refused chain.
const char* load_trap_chain(stored_source& in);
// Through the save and restore layers of the level files; a refused chain
// is a corrupt level file.
void save_trap_chain(int fd, bool release);
void restore_trap_chain(int fd);
