// Doors: the door table kept as one contiguous slice per room, and the
// kinds and states of new doors, shop doors and the mimics that pose as
// trapped doors included.
#include "core/dungeon/doors.h"

#include "core/commands/input.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/rooms.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"

namespace {

// An unknown species counts as gone, which also keeps a negative index away from species_vitals.
bool species_gone(int index)
{
    return index < 0 || (species_vitals[index].vital_flags & (vital_extinct | vital_genocided));
}

// A trapped door deep down may be a mimic instead, while any mimic is left.
void maybe_mimic_door(int x, int y)
{
    static const char* const mimics[] = {"小さなミミック", "大きなミミック", "巨大なミミック"};
    bool any_left = false;
    int mimic_class = 0;
    for (const char* name : mimics) {
        const int index = species_by_name(name);
        if (index >= 0)
            mimic_class = species_table[index].sp_class;
        if (!species_gone(index))
            any_left = true;
    }
    // With all three mimics gone the door keeps the trapped state that make_door gave it.
    if (!any_left)
        return;
    level.levl[x][y].feature = 0;
    species* sp = mkclass(mimic_class, 0);
    // With no species to choose the square stays an empty doorway; a null
    // species would ask makemon for any monster at all.
    if (!sp)
        return;
    if (monst* m = makemon(sp, x, y, 0))
        choose_mimic_disguise(m);
}

} // namespace

void register_door(int x, int y, room* r)
{
    // A room's first door opens its slice at the end of the table, so nothing has to move.
    if (r->doorct == 0)
        r->fdoor = static_cast<std::int8_t>(door_count);
    ++r->doorct;
    // Copying runs from the end down so that no entry is overwritten before it has moved. With 5
    // doors and fdoor 2, slots 2 to 4 move to 3 to 5 and slot 2 is free for the new door.
    for (int i = door_count; i > r->fdoor; --i)
        doors[i] = doors[i - 1];
    // Rooms without doors are skipped, as their fdoor is set when they get their first one.
    // Subrooms share the table and must shift too, or their slices would point at the wrong doors.
    auto shift = [r](room& other) {
        if (&other != r && other.doorct > 0 && other.fdoor >= r->fdoor)
            ++other.fdoor;
    };
    for (int i = 0; i < room_count; ++i)
        shift(rooms[i]);
    for (int i = 0; i < subroom_total; ++i)
        shift(rooms[first_subroom_slot + i]);
    ++door_count;
    doors[r->fdoor] = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
}

void make_door(int x, int y, room* r, int kind)
{
    map_cell& cell = level.levl[x][y];
    const bool shop = shop_room_at(x, y) != nullptr;
    // Only a wall can hide a secret door; on any other square, such as an existing door, a plain
    // one is made.
    if (!is_wall_type(cell.typ))
        kind = DOOR;
    cell.typ = static_cast<std::int8_t>(kind);
    const int difficulty = level_difficulty();
    if (kind == DOOR) {
        unsigned state;
        // Outside shops, 45 plain doors come out on average as 30 empty doorways, 3 open, 10
        // closed and 2 locked. A shop gets an open door in place of the empty doorway.
        if (rn2(3)) {
            state = shop ? door_open : 0;
        } else {
            if (!rn2(5))
                state = door_open;
            else
                state = rn2(6) ? door_closed : door_locked;
            if (state != door_open && !shop && difficulty >= 5 && !rn2(25))
                state |= door_trapped;
        }
        cell.feature = state;
        // This must follow the write to feature, because maybe_mimic_door clears it again.
        if ((state & door_trapped) && difficulty >= 9 && !rn2(5))
            maybe_mimic_door(x, y);
    } else {
        unsigned state = shop || !rn2(5) ? door_locked : door_closed;
        if (!shop && difficulty >= 4 && !rn2(20))
            state |= door_trapped;
        cell.feature = state;
    }
    register_door(x, y, r);
}

void make_random_door(int x, int y, room* r)
{
    // make_door and register_door do not check for a full table, so the test has to come before
    // them.
    if (door_count >= DOORMAX) {
        impossible("DOORMAX exceeded?");
        return;
    }
    make_door(x, y, r, rn2(8) ? DOOR : SDOOR);
}

// Diagonal neighbours do not count, and squares off the map are skipped.
bool beside_door(int x, int y)
{
    static const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : steps) {
        const int nx = x + s[0], ny = y + s[1];
        if (!valid_map_xy(nx, ny))
            continue;
        const int typ = level.levl[nx][ny].typ;
        if (typ == DOOR || typ == SDOOR)
            return true;
    }
    return false;
}

bool door_allowed_at(int x, int y)
{
    const int typ = level.levl[x][y].typ;
    return (typ == VWALL || typ == HWALL) && door_count < DOORMAX && !beside_door(x, y);
}

// Tries one random square, then scans for an allowed one, then for an existing door. Both ends of
// the ranges are included, so x1 must not exceed x2, nor y1 exceed y2.
void find_door_spot(map_spot* out, int x1, int y1, int x2, int y2)
{
    auto take = [out](int x, int y) { *out = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)}; };
    const int x = x1 + rn2(x2 - x1 + 1);
    const int y = y1 + rn2(y2 - y1 + 1);
    if (door_allowed_at(x, y)) {
        take(x, y);
        return;
    }
    for (int sx = x1; sx <= x2; ++sx)
        for (int sy = y1; sy <= y2; ++sy)
            if (door_allowed_at(sx, sy)) {
                take(sx, sy);
                return;
            }
    // With a full door table door_allowed_at refuses every square, so the search also ends up
    // here.
    for (int sx = x1; sx <= x2; ++sx)
        for (int sy = y1; sy <= y2; ++sy) {
            const int typ = level.levl[sx][sy].typ;
            if (typ == DOOR || typ == SDOOR) {
                take(sx, sy);
                return;
            }
        }
    // The caller gets a position even when nothing fits, so a result may still fail
    // door_allowed_at.
    take(x1, y2);
}
