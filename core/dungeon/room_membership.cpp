// Which rooms a map square belongs to. A shared wall or door finds its rooms
// two squares apart around it, a shared-plus one in all eight neighbours.
#include "core/dungeon/room_membership.h"

#include <cstring>

#include "core/commands/input.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"

namespace {

// A wall or door whose rooms lie in all eight neighbours, not two apart.
constexpr int shared_room_plus = 2;
constexpr int max_rooms_of_square = 4;

char found_rooms[max_rooms_of_square + 1];

bool kind_matches(int room_number, int wanted)
{
    const int index = room_number - room_number_base;
    if (index < 0 || index >= room_slots)
        return false;
    const int kind = rooms[index].rtype;
    if (wanted == ordinary_room)
        return true;
    if (wanted == shop_base || wanted == any_shop_room)
        return kind >= shop_base;
    return kind == wanted;
}

// Puts the room in front of the ones found so far: the room found last
// comes first.
void add_in_front(int room_number)
{
    const std::size_t length = std::strlen(found_rooms);
    if (length >= max_rooms_of_square)
        return;
    std::memmove(found_rooms + 1, found_rooms, length + 1);
    found_rooms[0] = static_cast<char>(room_number);
}

}  // namespace

const char* rooms_at(int x, int y, int room_kind)
{
    found_rooms[0] = '\0';
    if (x < 0 || x >= MAP_COLUMNS || y < 0 || y >= MAP_ROWS)
        return found_rooms;
    const int number = level.levl[x][y].room_number;
    if (number == no_room)
        return found_rooms;
    if (number >= room_number_base) {
        if (kind_matches(number, room_kind))
            add_in_front(number);
        return found_rooms;
    }

    const int step = number == shared_room_plus ? 1 : 2;
    int first_x = x - 1, last_x = x + 1;
    int first_y = y - 1, span = 2;
    if (x < 1)
        first_x += step;
    else if (x >= MAP_COLUMNS)
        last_x -= step;
    if (y < 1) {
        first_y += step;
        span -= step;
    } else if (y >= MAP_ROWS - 1) {
        span -= step;
    }
    for (int cx = first_x; cx <= last_x; cx += step) {
        for (int offset = 0; offset <= span; offset += step) {
            const int cy = first_y + offset;
            if (cx < 0 || cx >= MAP_COLUMNS || cy < 0 || cy >= MAP_ROWS)
                continue;
            const int seen = level.levl[cx][cy].room_number;
            if (seen >= room_number_base && !std::strchr(found_rooms, seen)
                && kind_matches(seen, room_kind))
                add_in_front(seen);
        }
    }
    return found_rooms;
}
