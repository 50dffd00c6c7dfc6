// Corridors and niches: the digger that walks from square to square through
// rock, the joins between rooms with their doors, the corridor plan that
// leaves every room of a random level reachable, and the niches behind room
// walls with their traps and loot.
#include "core/dungeon/corridors.h"

#include <cstdlib>

#include "core/commands/input.h"
#include "core/dungeon/doors.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/furnishing.h"
#include "core/dungeon/rooms.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/options/debug_trace.h"

// Unequal values do not prove that two rooms are apart: join_rooms changes only the two rooms it
// links, not others that carried the replaced value.
std::int32_t room_join_group[41];

namespace {

constexpr const char* trace_tag = "core/dungeon/corridors.cpp";

map_cell& cell_at(int x, int y)
{
    return level.levl[x][y];
}

// SCORR counts as dug, so a new corridor may run through the hidden squares of an earlier one.
bool diggable_or_dug(int typ, int rock, int corridor)
{
    return typ == rock || typ == corridor || typ == SCORR;
}

// The engraving left in a niche by the kind of its trap.
const char* niche_engraving(int trap_kind)
{
    // A trap door that add_niche has turned into a falling rock trap lands in the default case and
    // gets no engraving.
    switch (trap_kind) {
    case TRAP_TRAP_DOOR: return "ヴラドはここにいる";
    case TRAP_TELEPORT:
    case TRAP_LEVEL_TELEPORT: return "ad aerarium";
    default: return nullptr;
    }
}

int human_class()
{
    const int index = species_by_name("人間");
    return index >= 0 ? species_table[index].sp_class : 0;
}

} // namespace

// Each pass takes one step, digs the square it lands on, then picks the direction of the next step
// from the remaining distances and what the neighbouring squares hold. Squares dug before a
// failure stay dug, so false does not mean that the map is unchanged.
bool dig_corridor(map_spot from, map_spot to, bool extra, int corridor_terrain, int rock_terrain)
{
    int x = from.x, y = from.y;
    const int tx = to.x, ty = to.y;
    if (x < 1 || y < 1 || tx < 1 || ty < 1 || x > 79 || tx > 79 || y > 20 || ty > 20) {
        debug_trace(trace_tag, "dig_corridor: bad coords <%d,%d> <%d,%d>.", x, y, tx, ty);
        return false;
    }
    int dx = 0, dy = 0;
    if (tx > x)
        dx = 1;
    else if (ty > y)
        dy = 1;
    else if (tx < x)
        dx = -1;
    else
        dy = -1;
    // Stepping back lets the first pass land on the starting square and dig it: going right from
    // column 10, x starts at 9.
    x -= dx;
    y -= dy;
    int steps = 0;
    while (x != tx || y != ty) {
        // The step limit ends a walk that circles an obstacle without getting nearer. With extra,
        // each pass has one chance in 35 of stopping, the first pass included.
        if (steps++ > 500 || (extra && !rn2(35)))
            return false;
        x += dx;
        y += dy;
        // This keeps x within 1 to 78 and y within 1 to 19, so the neighbour lookups below stay
        // within columns 0 to 79 and rows 0 to 20. A target in column 79 or row 20 passes the
        // first check but ends in failure here.
        if (x >= 79 || x <= 0 || y <= 0 || y >= 20)
            return false;
        map_cell& c = cell_at(x, y);
        if (c.typ == rock_terrain) {
            // One square in a hundred is hidden, but only in real corridors; a path dug as other
            // terrain has no hidden squares.
            if (corridor_terrain == CORR && !rn2(100))
                c.typ = SCORR;
            else
                c.typ = static_cast<std::int8_t>(corridor_terrain);
            if (extra && !rn2(50))
                place_new_object(mksobj(KIND_BOULDER, true, false), x, y);
        } else if (c.typ != corridor_terrain && c.typ != SCORR) {
            // The last sidestep below is taken without a look at its square, so a walk that is
            // boxed in ends here on the next pass.
            return false;
        }

        int dix = std::abs(x - tx);
        int diy = std::abs(y - ty);
        // Zeroing the longer distance makes the walker turn early now and then, so corridors bend
        // at varying places. With 6 columns and 2 rows to go the chance is one in 5, and it grows
        // as the two distances become equal.
        if (dix > diy && diy && !rn2(dix - diy + 1))
            dix = 0;
        else if (diy > dix && dix && !rn2(diy - dix + 1))
            diy = 0;

        // The walker turns onto the axis with more distance left, provided the square there can be
        // entered; otherwise it tries to keep going straight.
        if (dy && dix > diy) {
            const int ddx = x > tx ? -1 : 1;
            if (diggable_or_dug(cell_at(x + ddx, y).typ, rock_terrain, corridor_terrain)) {
                dx = ddx;
                dy = 0;
                continue;
            }
        } else if (dx && diy > dix) {
            const int ddy = y > ty ? -1 : 1;
            if (diggable_or_dug(cell_at(x, y + ddy).typ, rock_terrain, corridor_terrain)) {
                dy = ddy;
                dx = 0;
                continue;
            }
        }
        if (diggable_or_dug(cell_at(x + dx, y + dy).typ, rock_terrain, corridor_terrain))
            continue;
        // Straight on is blocked: sidestep along the other axis, towards the target if possible
        // and away from it if that square is blocked too.
        if (dx) {
            dx = 0;
            dy = ty < y ? -1 : 1;
        } else {
            dy = 0;
            dx = tx < x ? -1 : 1;
        }
        if (!diggable_or_dug(cell_at(x + dx, y + dy).typ, rock_terrain, corridor_terrain)) {
            dx = -dx;
            dy = -dy;
        }
    }
    return true;
}

// The groups are merged only once the corridor has got through, so after a failed dig
// connect_rooms still sees the rooms as separate and can try again. With nxcor the corridor is an
// optional extra.
void join_rooms(int a, int b, bool nxcor)
{
    room* croom = &rooms[a];
    room* troom = &rooms[b];
    if (croom->hx < 0 || troom->hx < 0 || door_count >= DOORMAX)
        return;
    map_spot dd, tt;
    int dx = 0, dy = 0;
    // The sides are tested in the order right, above, left, below, and the first that fits decides
    // which walls face each other. With croom ending at column 10 and troom starting at 15, the
    // doors go in columns 11 and 14 and the digging runs from 12 to 13.
    if (troom->lx > croom->hx) {
        dx = 1;
        find_door_spot(&dd, croom->hx + 1, croom->ly, croom->hx + 1, croom->hy);
        find_door_spot(&tt, troom->lx - 1, troom->ly, troom->lx - 1, troom->hy);
    } else if (troom->hy < croom->ly) {
        dy = -1;
        find_door_spot(&dd, croom->lx, croom->ly - 1, croom->hx, croom->ly - 1);
        find_door_spot(&tt, troom->lx, troom->hy + 1, troom->hx, troom->hy + 1);
    } else if (troom->hx < croom->lx) {
        dx = -1;
        find_door_spot(&dd, croom->lx - 1, croom->ly, croom->lx - 1, croom->hy);
        find_door_spot(&tt, troom->hx + 1, troom->ly, troom->hx + 1, troom->hy);
    } else {
        dy = 1;
        find_door_spot(&dd, croom->lx, croom->hy + 1, croom->hx, croom->hy + 1);
        find_door_spot(&tt, troom->lx, troom->ly - 1, troom->hx, troom->ly - 1);
    }
    const map_spot org = {static_cast<std::int8_t>(dd.x + dx), static_cast<std::int8_t>(dd.y + dy)};
    const map_spot dest = {static_cast<std::int8_t>(tt.x - dx), static_cast<std::int8_t>(tt.y - dy)};
    // An extra corridor starts only in untouched stone, not where another corridor already leaves
    // the wall.
    if (nxcor && cell_at(org.x, org.y).typ != STONE)
        return;
    if (!nxcor || door_allowed_at(dd.x, dd.y))
        make_random_door(dd.x, dd.y, croom);
    const int corridor = level.traits.tree_level ? ROOM : CORR;
    if (!dig_corridor(org, dest, nxcor, corridor, STONE))
        return;
    // A required corridor gets its door even where door_allowed_at refuses, such as on an existing
    // door; an extra one then leaves the square as it is.
    if (!nxcor || door_allowed_at(tt.x, tt.y))
        make_random_door(tt.x, tt.y, troom);
    // Both rooms take the smaller value: groups 0 and 3 become 0 and 0, while a third room in
    // group 3 keeps its 3.
    if (room_join_group[a] < room_join_group[b])
        room_join_group[b] = room_join_group[a];
    else
        room_join_group[a] = room_join_group[b];
}

// Neighbours in the room table are chained first, then rooms two apart, then whatever pairs still
// differ in group; the extra corridors come last and may fail without harm to the plan.
void connect_rooms()
{
    for (int a = 0; a < room_count - 1; ++a) {
        join_rooms(a, a + 1, false);
        // The chain breaks off early one time in fifty per join, which leaves the remaining rooms
        // to the next two passes.
        if (!rn2(50))
            break;
    }
    for (int a = 0; a < room_count - 2; ++a)
        if (room_join_group[a] != room_join_group[a + 2])
            join_rooms(a, a + 2, false);
    bool any = true;
    // A room that matches every other room's group proves that only one group is left, so the
    // sweep stops. The flag records that a join was tried, not that it succeeded.
    for (int a = 0; any && a < room_count; ++a) {
        any = false;
        for (int b = 0; b < room_count; ++b)
            if (room_join_group[a] != room_join_group[b]) {
                join_rooms(a, b, false);
                any = true;
            }
    }
    // With fewer than three rooms the rn2(room_count - 2) below would have no range to draw from.
    if (room_count > 2)
        for (int i = rn2(room_count) + 4; i; --i) {
            const int a = rn2(room_count);
            int b = rn2(room_count - 2);
            // Moving b up by two skips room a and its successor, which the first pass has usually
            // joined. With 5 rooms and a = 1, the draws 0, 1, 2 become rooms 0, 3, 4.
            if (b >= a)
                b += 2;
            join_rooms(a, b, true);
        }
}

// ---------------------------------------------------------------------------
// Niches.

bool find_niche_spot(const room* r, int* dy, int* x, int* y)
{
    map_spot spot;
    // dy points out of the room: 1 through the bottom wall, -1 through the top one. The outputs
    // are written even when the spot is then refused.
    if (rn2(2)) {
        *dy = 1;
        find_door_spot(&spot, r->lx, r->hy + 1, r->hx, r->hy + 1);
    } else {
        *dy = -1;
        find_door_spot(&spot, r->lx, r->ly - 1, r->hx, r->ly - 1);
    }
    *x = spot.x;
    *y = spot.y;
    // For a top wall in row 5, dy is -1, the niche lies in row 4 and the room's own square in row
    // 6.
    const int nx = *x, beyond = *y + *dy, inside = *y - *dy;
    if (!valid_map_xy(nx, beyond) || cell_at(nx, beyond).typ != STONE)
        return false;
    if (!valid_map_xy(nx, inside))
        return false;
    const int typ = cell_at(nx, inside).typ;
    // The room square must be free of liquid and fixtures because add_niche may engrave there.
    // Both tests depend on the numeric order of the terrain codes.
    return !(typ >= POOL && typ <= DRAWBRIDGE_UP) && !(typ >= STAIRS && typ <= ALTAR);
}

void add_niche(int trap_kind)
{
    if (door_count >= DOORMAX)
        return;
    // Unsuitable rooms use up tries as well, so the call may end without a niche, and the caller
    // is not told. At least one room must exist for the draw.
    for (int tries = 0; tries < 8; ++tries) {
        room* r = &rooms[rn2(room_count)];
        if (r->rtype != ordinary_room)
            continue;
        // A room with a single door is accepted only one time in five.
        if (r->doorct == 1 && rn2(5))
            continue;
        int dy, x, y;
        if (!find_niche_spot(r, &dy, &x, &y))
            continue;
        map_cell& niche = cell_at(x, y + dy);
        if (trap_kind || !rn2(4)) {
            niche.typ = SCORR;
            if (trap_kind) {
                // Where nothing can fall to a lower level, the trap becomes a falling rock trap.
                if ((trap_kind == TRAP_HOLE || trap_kind == TRAP_TRAP_DOOR) && !can_fall_through(hero.cur_level))
                    trap_kind = TRAP_FALLING_ROCK;
                if (trap* t = make_trap_at(x, y + dy, trap_kind)) {
                    if (trap_kind != TRAP_FALLING_ROCK)
                        t->once = 1;
                    if (const char* text = niche_engraving(trap_kind)) {
                        // The text goes on the room side of the wall, opposite the trap, and is
                        // partly smudged at once.
                        add_engraving(x, y - dy, text, 0, engraving_dust);
                        smudge_engraving_at(x, y - dy, 5, false);
                    }
                }
            }
            make_door(x, y, r, SDOOR);
        } else {
            niche.typ = CORR;
            // Six niches in seven get a door, four in five of those a secret one. The rest stay
            // closed off and hold the loot below.
            if (rn2(7)) {
                make_door(x, y, r, rn2(5) ? SDOOR : DOOR);
            } else {
                // The spot may be an existing door, since find_door_spot falls back to one; only a
                // real wall turns into bars.
                if (!rn2(5) && is_wall_type(cell_at(x, y).typ)) {
                    cell_at(x, y).typ = IRONBARS;
                    if (rn2(3))
                        if (species* human = mkclass(human_class(), 0))
                            make_corpse_at(monsndx(human), x, y + dy, true);
                }
                if (!level.traits.no_teleport)
                    place_new_object(mksobj(KIND_SCROLL_OF_TELEPORTATION, true, false), x, y + dy);
                if (!rn2(3))
                    place_new_object(make_random_obj(0, true), x, y + dy);
            }
        }
        return;
    }
}

void add_niches()
{
    const int count = rn_1_to(room_count / 2 + 1);
    const int depth = level_depth(hero.cur_level);
    // Each flag is cleared before its niche is tried, so a level gets at most one try at each
    // trap, even if no place is found. Trap doors need a depth from 6 to 24.
    bool level_teleporter_ok = !level.traits.no_teleport && depth > 15;
    bool trapdoor_ok = depth > 5 && depth < 25;
    for (int i = 0; i < count; ++i) {
        if (level_teleporter_ok && !rn2(6)) {
            level_teleporter_ok = false;
            add_niche(TRAP_LEVEL_TELEPORT);
        } else if (trapdoor_ok && !rn2(6)) {
            trapdoor_ok = false;
            add_niche(TRAP_TRAP_DOOR);
        } else {
            add_niche(0);
        }
    }
}

// The nonzero trap kind makes add_niche use a secret door and leave the engraving in the room.
void make_vault_teleporter()
{
    add_niche(TRAP_TELEPORT);
}
