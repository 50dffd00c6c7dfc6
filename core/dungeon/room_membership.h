// Which rooms a map square belongs to: a room's inside and walls carry its
// number, while a wall or door shared by several rooms is resolved by the
// rooms found around it.
#pragma once

// The room numbers (as the map stores them, index + 3) of the rooms of that
// kind holding the square, as a text of at most four of them: kind 0 any
// room, shop_base or any_shop_room (core/dungeon/rooms.h) any shop. One
// static text, overwritten by the next call; empty when none.
const char* rooms_at(int x, int y, int room_kind);
