// The level file: the stored record of one level, written when the hero
// leaves it and read back when he returns, and the chains of monsters,
// objects and traps inside it. The same record makes up the save file and
// the bones files.
#pragma once
#include <cstdint>

struct monst;
struct obj;

// Mode bits of the writers: write, free, or both.
constexpr int level_save_write = 2;
constexpr int level_save_free = 4;

// Writes and/or frees the current level.
void putlev(int fd, int ledger, int mode);
// Reads one level record into the current level. A process id or ledger of
// 0 is not checked; one that differs ends the game as trickery (in debug
// mode the record is read all the same). False when a stored field was
// refused: nothing read is kept, and the caller ends the game.
bool getlev(int fd, int process_id, int ledger, bool ghostly);

// The chains of the record. The readers return false for a refused record,
// with nothing of the chain left allocated.
void save_monster_chain(int fd, monst* chain, int mode);
bool Restmonchn(int fd, bool ghostly, monst** out);
void save_object_chain(int fd, obj* chain, int mode);
bool Restobjchn(int fd, bool ghostly, bool frozen, obj** out);

// The parts owned by the level record itself.
void save_cemetery(int fd, int mode);
bool read_cemetery(int fd);
void save_map_cells(int fd);
bool read_map_cells(int fd);
void save_damage(int fd, int mode);
bool read_damage(int fd, bool ghostly);

// Puts every floor object back on the object grid at its own square, in
// chain order.
void rebuild_floor_object_grid();
// A bones level's fruit takes this game's fruit id; nothing to map until
// bones levels carry fruit.
void remap_ghost_fruit(obj* o);
// On a bones level: attached monster ids follow the id map.
void remap_attached_ids(bool ghostly);
