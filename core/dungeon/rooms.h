// The rooms of the current level: entering rooms and subrooms into the room
// table and drawing them, marking their squares, the room questions every
// builder asks, and the placer that puts rooms into the free rectangles.
#pragma once
#include "core/dungeon/level.h"

// Room kinds (room.rtype).
enum room_kind : int {
    ordinary_room = 0,
    throne_room = 2,
    swamp_room = 3,
    vault_room = 4,
    beehive_room = 5,
    morgue_room = 6,
    barracks_room = 7,
    zoo_room = 8,
    oracle_centre = 9,
    temple_room = 10,
    leprechaun_hall = 11,
    cockatrice_nest = 12,
    anthole_room = 13,
    shop_base = 14,         // and above: shop kind 14 + the shop-type row
};
// find_room_of_type: any kind but ordinary, and any shop.
constexpr int any_special_room = -1;
constexpr int any_shop_room = -2;

// Fills one slot and, unless special, draws the room: floor inside, walls
// around, corners for a room (a subroom's corners join its parent's walls).
void make_room_record(room* slot, int lx, int ly, int hx, int hy, bool lit, int kind, bool special,
                      bool is_room);
void append_room(int lx, int ly, int hx, int hy, bool lit, int kind, bool special);
// False (with a report) when the parent or the subroom slots are full.
bool append_subroom(room* parent, int lx, int ly, int hx, int hy, bool lit, int kind, bool special);

// Writes the room's number and edge marks into the map, subrooms too.
void mark_room_squares(room* r);
bool room_has_dnstairs(const room* r);
bool room_has_upstairs(const room* r);
// The inside and its walls.
bool in_room_bounds(const room* r, int x, int y);
bool room_is_big(const room* r);
room* find_room_of_type(int kind);
int random_room_x(const room* r);
int random_room_y(const room* r);
// A floor square of the room outside its subrooms; false when none was found.
bool random_spot_in_room(const room* r, map_spot* out);
// The centre of the room of that number (index + 3), with a random half
// step; one static spot, overwritten by the next call.
const map_spot* room_center_spot(int room_number);
// The first room (index order) whose walls or inside hold x, y, or null.
room* room_at_spot(int x, int y);
// A shop whose walls or inside hold x, y, or null.
room* shop_room_at(int x, int y);

// The room placer of the random levels and the level scripts. Any of x, y,
// w, h, the alignments (1 left or top, 3 centre, 5 right or bottom), kind
// and lit may be -1 for random. A vault only reserves its corner in slot
// room_count.
bool place_room(int x, int y, int w, int h, int xalign, int yalign, int kind, int lit);
// Shrinks a proposed inside (low corner and size less one) until the stone
// around it is clear, or refuses it.
bool check_room(int* lowx, int* ddx, int* lowy, int* ddy, bool vault);
bool place_subroom(room* parent, int x, int y, int w, int h, int kind, int lit);
// Lights (or darkens) a rectangle, the ring around it too when lit; lava
// keeps its own light.
void light_rectangle(int x1, int y1, int x2, int y2, bool lit);
// Stocks a room by its kind and sets the level's trait for it.
void fill_room_by_kind(room* r, bool prefilled);
// The lit value place_room draws for lit -1.
bool random_room_lighting();
