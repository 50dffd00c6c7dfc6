// Rooms and subrooms of the current level: their records and walls, the
// marks they leave in the map, the questions about them, and the placer that
// fits random rooms into the free rectangles.
#include "core/dungeon/rooms.h"

#include <cstdlib>

#include "core/dungeon/corridors.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/free_rects.h"
#include "core/dungeon/mazes.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/objects/objects.h"
#include "core/options/debug_trace.h"
#include "core/religion/religion.h"
#include "core/dungeon/special_rooms.h"

namespace {

// Every change to the room table goes through make_room_record, which writes a slot and, unless
// told not to, draws floor and walls into level.levl. Top-level rooms fill the slots from 0 and
// subrooms those from first_subroom_slot; an hx of -1 after the last one ends each run, and the
// searches stop there. place_room chooses a spot from the free rectangles, cuts it out of them and
// appends the room. mark_room_squares later stamps room numbers into the cells, which
// random_spot_in_room relies on for irregular rooms.
constexpr const char* trace_tag = "core/dungeon/rooms.cpp";
// The room number of a map cell has six bits.
constexpr int highest_room_number = 63;

std::int8_t s8(int v)
{
    return static_cast<std::int8_t>(v);
}

map_cell& cell_at(int x, int y)
{
    return level.levl[x][y];
}

} // namespace

// ---------------------------------------------------------------------------
// Records and walls.

void make_room_record(room* slot, int lx, int ly, int hx, int hy, bool lit, int kind, bool special,
                      bool is_room)
{
    // The inside is pulled in so that the wall ring, one square further out, still lies on the
    // map: columns 0 to 79 and rows 0 to 20.
    if (lx == 0)
        lx = 1;
    if (ly == 0)
        ly = 1;
    if (hx > 78)
        hx = 78;
    if (hy > 19)
        hy = 19;

    // The light reaches the walls as well as the floor. An unlit room only clears its own flag;
    // cells that were already lit stay lit.
    if (lit) {
        for (int x = lx - 1; x <= hx + 1; ++x)
            for (int y = ly - 1 < 0 ? 0 : ly - 1; y <= hy + 1; ++y)
                cell_at(x, y).lit = 1;
        slot->lit = 1;
    } else {
        slot->lit = 0;
    }
    slot->lx = s8(lx);
    slot->hx = s8(hx);
    slot->ly = s8(ly);
    slot->hy = s8(hy);
    slot->rtype = s8(kind);
    slot->doorct = 0;
    // A room's doors are a run in the door table: it starts where the table ends now and is empty
    // until doors are added.
    slot->fdoor = s8(door_count);
    slot->irregular = 0;
    slot->subroom_count = 0;
    slot->subrooms[0] = nullptr;
    // The caller of a special room shapes the map itself; only the record is wanted.
    if (special)
        return;

    // The top and bottom rows take in the corner squares, the sides do not, so the corners are
    // HWALL until they are replaced below.
    for (int x = lx - 1; x <= hx + 1; ++x)
        for (int y : {ly - 1, hy + 1}) {
            cell_at(x, y).typ = HWALL;
            cell_at(x, y).horizontal = 1;
        }
    for (int x : {lx - 1, hx + 1})
        for (int y = ly; y <= hy; ++y) {
            cell_at(x, y).typ = VWALL;
            cell_at(x, y).horizontal = 0;
        }
    for (int x = lx; x <= hx; ++x)
        for (int y = ly; y <= hy; ++y)
            cell_at(x, y).typ = ROOM;
    if (is_room) {
        cell_at(lx - 1, ly - 1).typ = TLCORNER;
        cell_at(hx + 1, ly - 1).typ = TRCORNER;
        cell_at(lx - 1, hy + 1).typ = BLCORNER;
        cell_at(hx + 1, hy + 1).typ = BRCORNER;
    } else {
        // A subroom's corners meet its parent's walls as junctions.
        wall_extends(lx - 1, ly - 1, hx + 1, hy + 1);
    }
}

// Needs slot room_count and the one after it, since the end mark moves up behind the new room.
void append_room(int lx, int ly, int hx, int hy, bool lit, int kind, bool special)
{
    make_room_record(&rooms[room_count], lx, ly, hx, hy, lit, kind, special, true);
    ++room_count;
    rooms[room_count].hx = -1;
}

// On refusal neither the parent nor the table has changed. The parent keeps a pointer into the
// room table, so a subroom must stay in its slot.
bool append_subroom(room* parent, int lx, int ly, int hx, int hy, bool lit, int kind, bool special)
{
    // The last subroom slot holds the terminator.
    if (parent->subroom_count >= max_subrooms || first_subroom_slot + subroom_total + 1 >= room_slots) {
        impossible("Too many subrooms on new level!");
        return false;
    }
    room* slot = &rooms[first_subroom_slot + subroom_total];
    make_room_record(slot, lx, ly, hx, hy, lit, kind, special, false);
    parent->subrooms[parent->subroom_count++] = slot;
    ++subroom_total;
    rooms[first_subroom_slot + subroom_total].hx = -1;
    return true;
}

// ---------------------------------------------------------------------------
// Marks and questions.

void mark_room_squares(room* r)
{
    const int n = room_number_of(r);
    // The low corner already carrying the number means the room was marked before. A second pass
    // would find its own number on the walls and turn them all into shared_room.
    if (cell_at(r->lx, r->ly).room_number == static_cast<unsigned>(n))
        return;
    // The bounds of an irregular room are only a box around it, so numbering the whole box would
    // claim squares that are not its own.
    if (r->irregular)
        return;
    // Only the first twenty subrooms have a number the map cell can hold;
    // the squares of a later one stay its parent's.
    if (n <= highest_room_number) {
        for (int x = r->lx; x <= r->hx; ++x)
            for (int y = r->ly; y <= r->hy; ++y)
                cell_at(x, y).room_number = static_cast<unsigned>(n);
        auto mark_edge = [n](int x, int y) {
            map_cell& c = cell_at(x, y);
            c.room_edge = 1;
            // A wall that already has a number belongs to more than one room. The parent is marked
            // before its subrooms, so a subroom wall standing on the parent's floor finds the
            // parent's number and becomes shared.
            c.room_number = c.room_number ? shared_room : static_cast<unsigned>(n);
        };
        for (int x = r->lx - 1; x <= r->hx + 1; ++x) {
            mark_edge(x, r->ly - 1);
            mark_edge(x, r->hy + 1);
        }
        // The corners were done with the top and bottom rows. Marking them again here would make
        // the room share them with itself.
        for (int y = r->ly; y <= r->hy; ++y) {
            mark_edge(r->lx - 1, y);
            mark_edge(r->hx + 1, y);
        }
    }
    for (int i = 0; i < r->subroom_count; ++i)
        if (r->subrooms[i])
            mark_room_squares(r->subrooms[i]);
}

bool room_has_dnstairs(const room* r)
{
    if (r == dnstairs_room)
        return true;
    // An x of 0 means the level has no branch stairs; otherwise they count here only when they
    // lead down.
    return branch_stairs.x && !branch_stairs.up && r == branch_room;
}

bool room_has_upstairs(const room* r)
{
    if (r == upstairs_room)
        return true;
    return branch_stairs.x && branch_stairs.up && r == branch_room;
}

bool in_room_bounds(const room* r, int x, int y)
{
    return x >= r->lx - 1 && x <= r->hx + 1 && y >= r->ly - 1 && y <= r->hy + 1;
}

bool room_is_big(const room* r)
{
    // Floor squares without the walls: 5 by 4 is 20 and not big, 7 by 3 is 21 and big.
    return (r->hx - r->lx + 1) * (r->hy - r->ly + 1) > 20;
}

room* find_room_of_type(int kind)
{
    // Asking for shop_base itself matches only kind 14; any_shop_room is needed to find the shops
    // of the higher kinds too.
    auto matches = [kind](const room& r) {
        if (kind == any_special_room)
            return r.rtype != ordinary_room;
        if (kind == any_shop_room)
            return r.rtype >= shop_base;
        return r.rtype == kind;
    };
    for (int i = 0; i < room_count && rooms[i].hx >= 0; ++i)
        if (matches(rooms[i]))
            return &rooms[i];
    // Subrooms are looked at only when no top-level room matches.
    for (int i = 0; i < subroom_total && rooms[first_subroom_slot + i].hx >= 0; ++i)
        if (matches(rooms[first_subroom_slot + i]))
            return &rooms[first_subroom_slot + i];
    return nullptr;
}

int random_room_x(const room* r)
{
    // Both end columns can come up: lx 10 and hx 14 give 10 + rn2(5), so 10 to 14.
    return r->lx + rn2(r->hx - r->lx + 1);
}

int random_room_y(const room* r)
{
    return r->ly + rn2(r->hy - r->ly + 1);
}

bool random_spot_in_room(const room* r, map_spot* out)
{
    // The box of an irregular room holds foreign squares, so the numbers and edge marks in the map
    // decide. They must have been set before this is called.
    if (r->irregular) {
        const unsigned n = static_cast<unsigned>(room_number_of(r));
        auto usable = [n](int x, int y) {
            const map_cell& c = cell_at(x, y);
            return !c.room_edge && c.room_number == n;
        };
        for (int tries = 0; tries < 100; ++tries) {
            const int x = random_room_x(r);
            const int y = random_room_y(r);
            if (usable(x, y)) {
                *out = {s8(x), s8(y)};
                return true;
            }
        }
        // After 100 misses the box is searched column by column, so an irregular room fails only
        // if it has no usable square at all.
        for (int x = r->lx; x <= r->hx; ++x)
            for (int y = r->ly; y <= r->hy; ++y)
                if (usable(x, y)) {
                    *out = {s8(x), s8(y)};
                    return true;
                }
        return false;
    }
    // Without subrooms every square of the inside will do, and the first draw is taken.
    if (r->subroom_count == 0) {
        const int x = random_room_x(r);
        const int y = random_room_y(r);
        *out = {s8(x), s8(y)};
        return true;
    }
    // There is no full search here: a room almost filled by its subrooms can return false although
    // a free square is left.
    for (int tries = 0; tries < 99; ++tries) {
        const int x = random_room_x(r);
        const int y = random_room_y(r);
        if (is_wall_type(cell_at(x, y).typ))
            continue;
        bool in_subroom = false;
        // The bounds include the subroom's walls, so its doorways are ruled out too, which the
        // wall test above would let through.
        for (int i = 0; i < r->subroom_count && !in_subroom; ++i)
            in_subroom = r->subrooms[i] && in_room_bounds(r->subrooms[i], x, y);
        if (in_subroom)
            continue;
        *out = {s8(x), s8(y)};
        return true;
    }
    return false;
}

const map_spot* room_center_spot(int room_number)
{
    static map_spot spot;
    const room& r = rooms[room_number - room_number_base];
    int x = r.lx + (r.hx - r.lx) / 2;
    // An odd span has two middle columns and one is picked at random: 10 to 15 gives 12 or 13. An
    // even span, 10 to 14, gives 12 and draws no random number.
    if ((r.hx - r.lx) % 2 && rn2(2))
        ++x;
    int y = r.ly + (r.hy - r.ly) / 2;
    if ((r.hy - r.ly) % 2 && rn2(2))
        ++y;
    spot = {s8(x), s8(y)};
    return &spot;
}

room* room_at_spot(int x, int y)
{
    // Subrooms are not searched, so a square inside one gives its parent. A wall common to two
    // rooms gives the lower index.
    for (int i = 0; i < room_count && rooms[i].hx >= 0; ++i)
        if (in_room_bounds(&rooms[i], x, y))
            return &rooms[i];
    return nullptr;
}

room* shop_room_at(int x, int y)
{
    // Passes over other rooms holding the square, so a wall shared with an ordinary room still
    // finds the shop. Shops that are subrooms are not searched.
    for (int i = 0; i < room_count && rooms[i].hx >= 0; ++i)
        if (rooms[i].rtype >= shop_base && in_room_bounds(&rooms[i], x, y))
            return &rooms[i];
    return nullptr;
}

// ---------------------------------------------------------------------------
// The placer.

bool random_room_lighting()
{
    // Down to depth 9 the first draw is at most 10 and passes, leaving one chance in 77 of
    // darkness. At depth 19 it draws from 1 to 20 and passes half the time.
    return rn_1_to(1 + std::abs(level_depth(hero.cur_level))) < 11 && rn2(77);
}

bool check_room(int* lowx, int* ddx, int* lowy, int* ddy, bool vault)
{
    // The sizes are one less than the width and height, so hix and hiy are the last inside column
    // and row. On refusal lowx and lowy may already have been moved, so the caller must not go on
    // using them.
    int hix = *lowx + *ddx;
    int hiy = *lowy + *ddy;
    if (*lowx < 3)
        *lowx = 3;
    if (*lowy < 2)
        *lowy = 2;
    if (hix > 77)
        hix = 77;
    if (hiy > 18)
        hiy = 18;
    const int xlim = 4 + (vault ? 1 : 0);
    const int ylim = 3 + (vault ? 1 : 0);

    // Each change of the bounds moves the margin too, so the scan starts over. It ends because
    // every round takes at least one column and one row away.
    for (;;) {
        // At least two columns and two rows must remain. A vault starts at exactly that size, so
        // any shrinking refuses it.
        if (hix <= *lowx || hiy <= *lowy)
            return false;
        bool clear = true;
        for (int x = *lowx - xlim; x <= hix + xlim && clear; ++x) {
            if (x <= 0 || x >= 80)
                continue;
            const int y_first = *lowy - ylim < 0 ? 0 : *lowy - ylim;
            const int y_last = hiy + ylim > 20 ? 20 : hiy + ylim;
            for (int y = y_first; y <= y_last; ++y) {
                if (cell_at(x, y).typ == STONE)
                    continue;
                if (!vault)
                    debug_trace(trace_tag, "strange area [%d,%d] in check_room.", x, y);
                // Each obstacle met has one chance in three of refusing the place outright.
                if (!rn2(3))
                    return false;
                // The near side is moved until the obstacle lies just outside the margin: with
                // xlim 4, an obstacle at column 7 puts lowx at 12, whose margin begins at 8. An
                // obstacle at or past lowx pulls in the high side instead.
                if (x < *lowx)
                    *lowx = x + xlim + 1;
                else
                    hix = x - xlim - 1;
                if (y < *lowy)
                    *lowy = y + ylim + 1;
                else
                    hiy = y - ylim - 1;
                clear = false;
                break;
            }
        }
        if (clear)
            break;
    }
    *ddx = hix - *lowx;
    *ddy = hiy - *lowy;
    return true;
}

bool place_room(int x, int y, int w, int h, int xalign, int yalign, int kind, int lit)
{
    if (kind == -1)
        kind = ordinary_room;
    const bool vault = kind == vault_room;
    const int xlim = vault ? 5 : 4;
    const int ylim = vault ? 4 : 3;
    if (lit == -1)
        lit = random_room_lighting() ? 1 : 0;

    free_rect* chosen = nullptr;
    free_rect used{};
    int xabs = 0, yabs = 0, width = 0, height = 0;
    // Works on fresh copies in each attempt, so values given as -1 are drawn anew after a failure.
    // The lighting is drawn once, before the loop.
    for (int attempt = 0; attempt < 101 && !chosen; ++attempt) {
        int cx = x, cy = y, cw = w, ch = h, cxal = xalign, cyal = yalign;
        // With position, width and alignments all left open, or for a vault, the room is fitted
        // into a random free rectangle. Otherwise it gets a place on the map grid, and a rectangle
        // around it is looked up.
        if ((cx < 0 && cy < 0 && cw < 0 && cxal < 0 && cyal < 0) || vault) {
            free_rect* r1 = random_free_rect();
            if (!r1) {
                debug_trace(trace_tag, "No more rects...");
                return false;
            }
            const int lx = r1->lx, ly = r1->ly, hx = r1->hx, hy = r1->hy;
            int dx, dy;
            if (vault) {
                dx = dy = 1;
            } else {
                dx = 2 + rn2(hx - lx > 28 ? 12 : 8);
                dy = 2 + rn2(4);
                // Holds down the area: dx 13 with dy 5 would be 65, so dy becomes 50 / 13 = 3.
                if (dx * dy > 50)
                    dy = 50 / dx;
            }
            // A rectangle inside the map needs the margin on both sides; one touching the map's
            // edge needs it on one side, plus one square.
            const int xborder = lx > 0 && hx < 79 ? 2 * xlim : xlim + 1;
            const int yborder = ly > 0 && hy < 20 ? 2 * ylim : ylim + 1;
            // Also keeps the range of the two draws below above zero.
            if (hx - lx < dx + 3 + xborder || hy - ly < dy + 3 + yborder)
                continue;
            // For a rectangle from 0 to 79 with dx 5, xborder is 5 and this gives 3 + rn2(67),
            // columns 3 to 69.
            xabs = lx + (lx > 0 ? xlim : 3) + rn2(hx - (lx > 0 ? lx : 3) - dx - xborder + 1);
            yabs = ly + (ly > 0 ? ylim : 2) + rn2(hy - (ly > 0 ? ly : 2) - dy - yborder + 1);
            // In a rectangle of full map height, a room reaching below row 10 is moved up to start
            // at row 2 to 4. This is certain for the first room and has one chance in room_count
            // later.
            if (ly == 0 && hy >= 20 && (!room_count || !rn2(room_count)) && yabs + dy > 10) {
                yabs = 2 + rn2(3);
                if (room_count < 4 && dy > 1)
                    --dy;
            }
            if (!check_room(&xabs, &dx, &yabs, &dy, vault))
                continue;
            // Taken only now, since check_room may have shrunk dx and dy. The used rectangle
            // includes the walls: xabs 10 and dx 4 give an inside of 10 to 14 and use 9 to 15.
            width = dx + 1;
            height = dy + 1;
            used = {s8(xabs - 1), s8(yabs - 1), s8(xabs + width), s8(yabs + height)};
            chosen = r1;
        } else {
            int random_position = 0;
            if (cx < 0 && cy < 0) {
                cx = rn_1_to(5);
                cy = rn_1_to(5);
                random_position = 1;
            }
            // One open size redraws both: 3 to 17 wide and 2 to 9 high.
            if (cw < 0 || ch < 0) {
                cw = 3 + rn2(15);
                ch = 2 + rn2(8);
            }
            // Only 3 and 5 shift the room within its cell, so a drawn 1 or 2 leaves it at the
            // left.
            if (cxal == -1)
                cxal = rn_1_to(3);
            if (cyal == -1)
                cyal = rn_1_to(3);
            // The map as a grid of five by five cells, 16 columns by 4 rows.
            xabs = (cx - 1) * 80 / 5 + 1;
            // The division comes last, so rows 1 to 5 of the grid start at 1, 5, 9, 13 and 17.
            yabs = (cy - 1) * 21 / 5 + 1;
            if (cxal == 5)
                xabs += 16 - cw;
            else if (cxal == 3)
                xabs += (16 - cw) / 2;
            if (cyal == 5)
                yabs += 4 - ch;
            else if (cyal == 3)
                yabs += (4 - ch) / 2;
            // A room running off the right is moved back whole: xabs 65 with width 17 would end at
            // 81, so it starts at 60 and ends at 76.
            if (xabs + cw - 1 > 78)
                xabs = 77 - cw;
            if (xabs < 2)
                xabs = 2;
            if (yabs + ch - 1 > 19)
                yabs = 18 - ch;
            if (yabs < 2)
                yabs = 2;
            // A randomly placed room reserves one more column and row beyond its right and bottom
            // walls.
            used = {s8(xabs - 1), s8(yabs - 1), s8(xabs + cw + random_position),
                    s8(yabs + ch + random_position)};
            chosen = find_enclosing_rect(used);
            width = cw;
            height = ch;
        }
    }
    if (!chosen)
        return false;

    split_free_rects(chosen, used);
    if (vault) {
        // Only the corner is kept. room_count does not grow, so the next append_room overwrites
        // this slot; the corner must be read before that.
        rooms[room_count].lx = s8(xabs);
        rooms[room_count].ly = s8(yabs);
    } else {
        // Each room starts in a join group of its own. This must come before append_room, which
        // raises room_count.
        room_join_group[room_count] = room_count;
        append_room(xabs, yabs, xabs + width - 1, yabs + height - 1, lit != 0, kind, false);
    }
    return true;
}

bool place_subroom(room* parent, int x, int y, int w, int h, int kind, int lit)
{
    // x and y are offsets from the parent's low corner, starting at 0.
    const int pw = parent->hx - parent->lx + 1;
    const int ph = parent->hy - parent->ly + 1;
    if (pw < 4 || ph < 4)
        return false;
    if (w == -1)
        w = rn_1_to(pw - 3);
    if (h == -1)
        h = rn_1_to(ph - 3);
    if (x == -1)
        x = rn_1_to(pw - w - 1) - 1;
    if (y == -1)
        y = rn_1_to(ph - h - 1) - 1;
    // At offset 1 the subroom's wall would stand right beside the parent's. Moved to 0, it uses
    // the parent's wall.
    if (x == 1)
        x = 0;
    if (y == 1)
        y = 0;
    // The same on the far side: in a parent 10 wide, w 4 at x 5 leaves one column over, so x
    // becomes 6 and the right wall falls on the parent's.
    if (x + w + 1 == pw)
        ++x;
    if (y + h + 1 == ph)
        ++y;
    if (kind == -1)
        kind = ordinary_room;
    if (lit == -1)
        lit = random_room_lighting() ? 1 : 0;
    return append_subroom(parent, parent->lx + x, parent->ly + y, parent->lx + x + w - 1,
                          parent->ly + y + h - 1, lit != 0, kind, false);
}

void light_rectangle(int x1, int y1, int x2, int y2, bool lit)
{
    // Only lighting widens and clamps the rectangle. Darkening uses the corners as given, so they
    // must lie on the map, and walls around it stay lit.
    if (lit) {
        x1 = x1 - 1 < 1 ? 1 : x1 - 1;
        y1 = y1 - 1 < 0 ? 0 : y1 - 1;
        x2 = x2 + 1 > 79 ? 79 : x2 + 1;
        y2 = y2 + 1 > 20 ? 20 : y2 + 1;
    }
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (cell_at(x, y).typ != LAVAPOOL)
                cell_at(x, y).lit = lit ? 1 : 0;
}

void fill_room_by_kind(room* r, bool prefilled)
{
    if (!r || r->rtype == ordinary_room)
        return;
    const int kind = r->rtype;
    // A prefilled room already has its contents; only the level's trait is still set for it.
    if (!prefilled) {
        if (kind >= shop_base) {
            // The shop kind less shop_base is the row in the shop-type table: kind 16 stocks row
            // 2.
            stock_shop(r, kind - shop_base);
            level.traits.has_shop = 1;
            return;
        }
        switch (kind) {
        case throne_room:
        case beehive_room:
        case morgue_room:
        case barracks_room:
        case zoo_room:
        case leprechaun_hall:
        case cockatrice_nest:
        case anthole_room:
            fill_monster_room(r);
            break;
        case vault_room:
            // Every square gets its own pile, growing with depth: at depth 5 it is 51 to 550 gold.
            for (int x = r->lx; x <= r->hx; ++x)
                for (int y = r->ly; y <= r->hy; ++y)
                    make_gold_at(rn2(std::abs(level_depth(hero.cur_level)) * 100) + 51, x, y);
            break;
        default:
            break;
        }
    }
    // Leprechaun halls, cockatrice nests and antholes set no trait; swamps and temples get theirs
    // here without being filled above.
    level_traits& t = level.traits;
    switch (kind) {
    case throne_room: t.has_court = 1; break;
    case swamp_room: t.has_swamp = 1; break;
    case vault_room: t.has_vault = 1; break;
    case beehive_room: t.has_beehive = 1; break;
    case morgue_room: t.has_morgue = 1; break;
    case barracks_room: t.has_barracks = 1; break;
    case zoo_room: t.has_zoo = 1; break;
    case temple_room: t.has_temple = 1; break;
    default: break;
    }
}
