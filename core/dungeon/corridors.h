// Corridors: digging one between two squares, joining two rooms through
// doors in their walls, the corridor plan of a random level, and the niches
// cut behind room walls.
#pragma once
#include <cstdint>

#include "core/dungeon/level.h"

// Two rooms with the same value are known to be connected.
extern std::int32_t room_join_group[41];

// Digs from one square to another through rock terrain, turning it into
// corridor terrain; with extra, the corridor may stop short (a dead end) and
// gets the odd boulder. False when it could not get through.
bool dig_corridor(map_spot from, map_spot to, bool extra, int corridor_terrain, int rock_terrain);
void join_rooms(int a, int b, bool nxcor);
void connect_rooms();

// Niches: a square cut into the stone behind a room's top or bottom wall.
void add_niches();
void add_niche(int trap_kind);
void make_vault_teleporter();
bool find_niche_spot(const room* r, int* dy, int* x, int* y);
