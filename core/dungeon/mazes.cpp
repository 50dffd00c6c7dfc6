// Maze levels: the level-file name with its variant, the random maze carved
// cell by cell and scaled up to its corridor width and wall thickness, its
// stocking, the invocation spot, and the wall and border passes that every
// builder shares.
#include "core/dungeon/mazes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/furnishing.h"
#include "core/dungeon/level_regions.h"
#include "core/dungeon/level_scripts.h"
#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/trap_list.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/objects/objects.h"
#include "core/options/debug_trace.h"
#include "core/options/flags.h"
#include "platform/host_process.h"

// Builds a level from its file or, failing that, as a random maze. make_maze_level picks the file
// name, and on failure sets the maze traits, has carve_maze cut the passages, shapes the walls,
// then places stairs and branch before stocking. The limits maze_max_x and maze_max_y are shared
// state: carve_maze shrinks them while it works on a compact maze and restores them before scaling
// it up. The corridor_maze trait must be set before carving, because carving and the later search
// for passage squares both take their terrain from it.
std::int32_t maze_max_x = 78;
std::int32_t maze_max_y = 20;
protected_area wall_protected_area = {80, 21, 0, 0};

namespace {

constexpr const char* trace_tag = "core/dungeon/mazes.cpp";

// Index: north 8, south 4, east 2, west 1.
constexpr std::int8_t wall_junctions[16] = {
    VWALL, HWALL, HWALL, HWALL, VWALL, TRCORNER, TLCORNER, TDWALL,
    VWALL, BRCORNER, BLCORNER, TUWALL, VWALL, TLWALL, TRWALL, CROSSWALL,
};

map_cell& cell_at(int x, int y)
{
    return level.levl[x][y];
}

// The one place that decides what a passage is made of. carve_from writes this terrain and mazexy
// looks for it, so the two must agree or mazexy finds nothing and panics.
int passage_terrain()
{
    return level.traits.corridor_maze ? CORR : ROOM;
}

// Directions run clockwise from north: 0 up, 1 right, 2 down, 3 left, with y growing downwards.
// The coordinates are changed in place, so callers that need the old square pass copies.
void move_in_direction(int* x, int* y, int direction)
{
    switch (direction) {
    case 0: --*y; break;
    case 1: ++*x; break;
    case 2: ++*y; break;
    case 3: --*x; break;
    default: panic("mz_move: bad direction %d", direction);
    }
}

bool in_protected_area(int x, int y)
{
    const protected_area& p = wall_protected_area;
    return x >= p.x1 && x <= p.x2 && y >= p.y1 && y <= p.y2;
}

bool solid_at(int x, int y)
{
    // Squares off the map count as solid, so a wall on the map's edge can still be found fully
    // enclosed. The comparison relies on the order of the terrain numbers.
    return !valid_map_xy(x, y) || cell_at(x, y).typ <= DBWALL;
}

bool wall_like_at(int x, int y)
{
    if (!valid_map_xy(x, y))
        return false;
    const int typ = cell_at(x, y).typ;
    return is_wall_type(typ) || typ == DOOR || typ == SDOOR || typ == IRONBARS;
}

// A neighbour that lets a wall extend towards it.
bool extends_to(int x, int y)
{
    if (in_protected_area(x, y))
        return wall_like_at(x, y);
    return !valid_map_xy(x, y) || cell_at(x, y).typ == STONE || wall_like_at(x, y);
}

void check_bounds(const char* what, int x1, int y1, int x2, int y2)
{
    if (x1 < 0 || x2 > 79 || x1 > x2 || y1 < 0 || y2 > 20 || y1 > y2)
        panic("%s: bad bounds (%d,%d) to (%d,%d)", what, x1, y1, x2, y2);
}

// The invocation spot: off the up stairs' lines and far from them.
void place_invocation_spot()
{
    // With the usual limits of 78 and 20 these are 67 and 11, so x is drawn from 7..73 and y from
    // 6..16, well inside the outer wall.
    const int xr = maze_max_x - 11;
    const int yr = maze_max_y - 9;
    if (xr <= 4 || yr <= 3 || xr * yr <= 121)
        debug_trace(trace_tag, "inv_pos: maze is too small! (%d x %d)", maze_max_x, maze_max_y);
    invocation_spot = {0, 0};
    int x, y;
    for (;;) {
        x = 7 + rn2(xr);
        y = 6 + rn2(yr);
        const int ddx = std::abs(x - upstair.x), ddy = std::abs(y - upstair.y);
        const int distance = ddx > ddy ? ddx : ddy;
        // The up stairs must already be placed, as each test but the last two measures from them.
        // The spot may not share their row, column or diagonal, and the larger of the two offsets
        // must be at least 12. With stairs at (20,10), (32,11) passes on offsets 12 and 1, while
        // (31,11) is too near and (32,22) would lie on the diagonal.
        if (x != upstair.x && y != upstair.y && ddx != ddy && distance >= 12 && cell_at(x, y).typ > DOOR
            && !spot_occupied(x, y))
            break;
    }
    invocation_spot = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
    make_trap_at(x, y, TRAP_VIBRATING_SQUARE);
}

// Each loop draws its count once, at the start: 11 to 18 objects, about half of them asked for as
// gems, 2 to 11 boulders, up to 2 minotaurs, 7 to 11 other monsters, and 7 to 12 each of gold
// piles and traps. mazexy checks only terrain, so things may share a square.
void stock_random_maze()
{
    map_spot spot;
    for (int n = rn2(8) + 11; n > 0; --n) {
        mazexy(&spot);
        place_new_object(make_random_obj(rn2(2) ? CLASS_GEM : 0, true), spot.x, spot.y);
    }
    for (int n = rn2(10) + 2; n > 0; --n) {
        mazexy(&spot);
        place_new_object(mksobj(KIND_BOULDER, true, false), spot.x, spot.y);
    }
    const int minotaur = species_by_name("ミノタウロス");
    for (int n = rn2(3); n > 0; --n) {
        mazexy(&spot);
        // The lookup gives a negative number when the species is not in the table; the square is
        // still drawn, but nothing is made.
        if (minotaur >= 0)
            makemon(&species_table[minotaur], spot.x, spot.y, 0);
    }
    for (int n = rn2(5) + 7; n > 0; --n) {
        mazexy(&spot);
        makemon(nullptr, spot.x, spot.y, 0);
    }
    for (int n = rn2(6) + 7; n > 0; --n) {
        mazexy(&spot);
        make_gold_at(0, spot.x, spot.y);
    }
    for (int n = rn2(6) + 7; n > 0; --n)
        add_random_trap(0, true, nullptr, nullptr);
}

} // namespace

// ---------------------------------------------------------------------------
// The level by name.

void apply_splevtype(char* name, int size, int variants, const char* list)
{
    const char* dash = std::strrchr(name, '-');
    if (!dash || !list)
        return;
    // The prefix keeps its dash, so only items for the same level match. For "minetn-3" with 7
    // variants and the list "bigrm-2,minetn-5", the first item fails on its 7 characters, the
    // second matches, and the name becomes "minetn-5". atoi stops at the comma by itself.
    const std::size_t prefix = static_cast<std::size_t>(dash - name) + 1;
    const char* item = list;
    while (*item) {
        const char* end = std::strchr(item, ',');
        const std::size_t length = end ? static_cast<std::size_t>(end - item) : std::strlen(item);
        if (length >= prefix && std::strncmp(item, name, prefix) == 0) {
            // A number outside the variants keeps the one drawn; either way
            // the first matching item decides.
            const int n = std::atoi(item + prefix);
            if (n >= 1 && n <= variants)
                std::snprintf(name + prefix, static_cast<std::size_t>(size) - prefix, "%d", n);
            return;
        }
        if (!end)
            break;
        item = end + 1;
    }
}

void maze_level_file_name(const char* name, char* out, int size)
{
    const std::size_t n = static_cast<std::size_t>(size);
    const special_level* sp = find_special_level(hero.cur_level);
    const int variants = sp ? sp->variants : 0;
    const dungeon& d = dungeons[hero.cur_level.dnum];
    if (name && *name) {
        if (variants)
            std::snprintf(out, n, "%s-%d", name, rn_1_to(variants));
        else
            std::snprintf(out, n, "%s", name);
    } else if (d.proto_name[0]) {
        // A dungeon of several levels puts the level number after its prototype name, and a
        // variant after that: level 3 of "abc" with two variants gives "abc3-1" or "abc3-2". A
        // dungeon of one level leaves the number out.
        if (d.num_dunlevs >= 2) {
            const int number = dunlev_of(hero.cur_level);
            if (variants)
                std::snprintf(out, n, "%s%d-%d", d.proto_name, number, rn_1_to(variants));
            else
                std::snprintf(out, n, "%s%d", d.proto_name, number);
        } else if (variants) {
            std::snprintf(out, n, "%s-%d", d.proto_name, rn_1_to(variants));
        } else {
            std::snprintf(out, n, "%s", d.proto_name);
        }
    } else {
        // An empty result tells make_maze_level to skip loading and carve a maze without reporting
        // a failure.
        out[0] = '\0';
    }
    if (game_flags.debug_mode && out[0] && variants)
        apply_splevtype(out, size, variants, host_getenv("SPLEVTYPE"));
}

void make_maze_level(const char* name)
{
    char file[64];
    maze_level_file_name(name, file, sizeof file);
    if (file[0]) {
        // Must come before the load, so that the flag is already right while the level's script
        // runs.
        note_ransacked_town(file);
        char member[72];
        std::snprintf(member, sizeof member, "%s.lev", file);
        if (load_level_file(member)) {
            dmonsfree();
            return;
        }
        impossible("Couldn't load \"%s\" - making a maze.", member);
    }

    level.traits.maze_level = 1;
    level.traits.corridor_maze = rn2(3) == 0;

    const bool invocation = is_invocation_level(hero.cur_level);
    // The invocation level takes the narrow layout without a draw; other levels take it half the
    // time.
    if (invocation || !rn2(2)) {
        carve_maze(1, 1);
    } else {
        const int c = rn_1_to(4);
        // The wall thickness can come out as zero or less, which carve_maze raises to 1. With c 3
        // and a second draw of 2, the call is carve_maze(3, -1) and the maze gets corridors 3 wide
        // and walls 1 thick.
        carve_maze(c, rn_1_to(4) - c);
    }
    // A corridor maze has plain stone between its passages, so it has no walls to shape.
    if (!level.traits.corridor_maze)
        wallify(2, 2, maze_max_x, maze_max_y);

    map_spot spot;
    mazexy(&spot);
    mkstairs(spot.x, spot.y, true, nullptr);
    if (!invocation) {
        mazexy(&spot);
        mkstairs(spot.x, spot.y, false, nullptr);
    } else {
        // This level gets no down stairs. The up stairs come first because the spot is chosen by
        // its distance from them.
        place_invocation_spot();
    }
    connect_branch(branch_at_level(hero.cur_level), 0, 0);
    stock_random_maze();
}

// ---------------------------------------------------------------------------
// Carving.

void carve_maze(int cw, int wt)
{
    cw = cw < 1 ? 1 : cw > 5 ? 5 : cw;
    wt = wt < 1 ? 1 : wt > 5 ? 5 : wt;
    // One corridor and one wall take s squares, so the compact maze has rx by ry such pairs and is
    // 2 * rx by 2 * ry squares. Widths 2 and 2 give s 4, rx 19 and ry 5: a compact maze reaching
    // 38 by 10.
    const int s = cw + wt;
    const int rx = maze_max_x / s;
    const int ry = maze_max_y / s;

    if (level.traits.corridor_maze) {
        for (int x = 2; x < 2 * rx; ++x)
            for (int y = 2; y < 2 * ry; ++y)
                cell_at(x, y).typ = STONE;
    } else {
        // Cells with both coordinates odd start as stone, which marks them as not yet carved; the
        // rest is wall. HWALL is only a placeholder until wall_extends chooses the right shape.
        for (int x = 2; x <= 2 * rx; ++x)
            for (int y = 2; y <= 2 * ry; ++y)
                cell_at(x, y).typ = (x % 2 && y % 2) ? STONE : HWALL;
    }

    // random_maze_cell, can_carve and open_dead_ends read these limits, so they are narrowed to
    // keep carving inside the compact maze. They must be restored before the scaling below, which
    // fills the full area.
    const int saved_x = maze_max_x, saved_y = maze_max_y;
    maze_max_x = 2 * rx;
    maze_max_y = 2 * ry;
    map_spot start;
    random_maze_cell(&start);
    carve_from(start.x, start.y, 0);
    if (!rn2(5))
        open_dead_ends(level.traits.corridor_maze ? CORR : ROOM);
    maze_max_x = saved_x;
    maze_max_y = saved_y;

    // Corridors and walls of 1 need no scaling; the compact maze already has its final size.
    if (s <= 2)
        return;
    // Scaling writes over the same map it reads, so the compact maze is copied first.
    static std::int8_t small[MAP_COLUMNS][MAP_ROWS];
    for (int x = 1; x < maze_max_x; ++x)
        for (int y = 1; y < maze_max_y; ++y)
            small[x][y] = cell_at(x, y).typ;
    for (int x = 2, ox = 2; ox < maze_max_x; ++x) {
        // Odd columns are corridor cells and grow to cw; even ones are walls and grow to wt,
        // except the two outer walls, which stay 1 thick. With cw 2 and wt 2, compact columns 2,
        // 3, 4 and 5 land on 2, 3-4, 5-6 and 7-8. Rows work the same way.
        const int mx = (x % 2) ? cw : (x == 2 || x == 2 * rx) ? 1 : wt;
        for (int y = 2, oy = 2; oy < maze_max_y; ++y) {
            const int my = (y % 2) ? cw : (y == 2 || y == 2 * ry) ? 1 : wt;
            for (int dx = 0; dx < mx; ++dx)
                for (int dy = 0; dy < my; ++dy) {
                    // Cuts off a block that would run past the maze's limits.
                    if (ox + dx >= maze_max_x || oy + dy >= maze_max_y)
                        break;
                    cell_at(ox + dx, oy + dy).typ = small[x][y];
                }
            oy += my;
        }
        ox += mx;
    }
}

void random_maze_cell(map_spot* out)
{
    // Gives odd coordinates only, the cells carving moves between: with a limit of 78, x is one of
    // 3, 5, up to 77.
    const int x = 3 + 2 * rn2(maze_max_x / 2 - 1);
    const int y = 3 + 2 * rn2(maze_max_y / 2 - 1);
    *out = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
}

bool can_carve(int x, int y, int direction)
{
    move_in_direction(&x, &y, direction);
    move_in_direction(&x, &y, direction);
    // The square two steps away must still be stone, so a carved cell is not entered again and the
    // passages form no loops. The range tests come first and keep the map lookup in bounds.
    return x >= 3 && y >= 3 && x <= maze_max_x && y <= maze_max_y && cell_at(x, y).typ == STONE;
}

// Carves a random path by recursion: each step opens the square between two cells, then carves on
// from the far cell. Terrain 0 means the level's own passage terrain.
void carve_from(int x, int y, int terrain)
{
    if (terrain == 0)
        terrain = passage_terrain();
    map_cell& start = cell_at(x, y);
    // A door as the starting square is kept; otherwise the old feature bits are cleared along with
    // the terrain.
    if (start.typ != DOOR) {
        start.typ = static_cast<std::int8_t>(terrain);
        start.feature = 0;
    }
    for (;;) {
        int open[4];
        int count = 0;
        for (int d = 0; d < 4; ++d)
            if (can_carve(x, y, d))
                open[count++] = d;
        if (!count)
            return;
        const int d = open[rn2(count)];
        move_in_direction(&x, &y, d);
        cell_at(x, y).typ = static_cast<std::int8_t>(terrain);
        move_in_direction(&x, &y, d);
        // x and y have already moved, so when the call returns the loop goes on from the new cell
        // and looks there for directions still open.
        carve_from(x, y, terrain);
    }
}

bool maze_square_inside(int x, int y)
{
    return x >= 2 && y >= 2 && x < maze_max_x && y < maze_max_y && valid_map_xy(x, y);
}

// Turns some dead ends into loops by opening a wall towards a neighbouring passage. It relies on
// the compact layout with cells at odd coordinates, so carve_maze calls it before scaling.
void open_dead_ends(int terrain)
{
    for (int x = 2; x < maze_max_x; ++x)
        for (int y = 2; y < maze_max_y; ++y) {
            if (!(x % 2 && y % 2) || cell_at(x, y).typ <= IRONBARS)
                continue;
            int closed = 0, openings = 0;
            int noted[4];
            for (int d = 0; d < 4; ++d) {
                int ax = x, ay = y;
                move_in_direction(&ax, &ay, d);
                int bx = ax, by = ay;
                move_in_direction(&bx, &by, d);
                if (!maze_square_inside(ax, ay) || !maze_square_inside(bx, by)) {
                    // A side leading out of the maze counts as closed but is not noted, so the
                    // outer wall is not opened.
                    ++closed;
                } else if (cell_at(ax, ay).typ <= IRONBARS && cell_at(bx, by).typ > IRONBARS) {
                    noted[openings++] = d;
                    ++closed;
                }
            }
            // Three closed sides make a dead end. Walls opened earlier in the scan count as open
            // here, so a cell already joined by a neighbour may no longer qualify.
            if (closed >= 3 && openings > 0) {
                int ax = x, ay = y;
                move_in_direction(&ax, &ay, noted[rn2(openings)]);
                cell_at(ax, ay).typ = static_cast<std::int8_t>(terrain);
            }
        }
}

void mazexy(map_spot* out)
{
    const int wanted = passage_terrain();
    for (int tries = 0; tries < 99; ++tries) {
        const int x = 1 + rn2(maze_max_x);
        const int y = 1 + rn2(maze_max_y);
        if (cell_at(x, y).typ == wanted) {
            *out = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
            return;
        }
    }
    // After 99 misses the maze is searched in order, so a lone passage square is still found
    // before giving up.
    for (int x = 1; x < maze_max_x; ++x)
        for (int y = 1; y < maze_max_y; ++y)
            if (cell_at(x, y).typ == wanted) {
                *out = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
                return;
            }
    panic("mazexy: can't find a place!");
}

// ---------------------------------------------------------------------------
// Walls and borders.

void wallify(int x1, int y1, int x2, int y2)
{
    // Clean-up goes first: the junctions are worked out from neighbouring walls, and buried walls
    // should be stone by then.
    wall_cleanup(x1, y1, x2, y2);
    wall_extends(x1, y1, x2, y2);
}

void wall_cleanup(int x1, int y1, int x2, int y2)
{
    check_bounds("wall_cleanup", x1, y1, x2, y2);
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y) {
            if (in_protected_area(x, y))
                continue;
            const int typ = cell_at(x, y).typ;
            if (typ < VWALL || typ > TRWALL)
                continue;
            // A wall with no open square among its eight neighbours cannot be seen from any
            // passage and becomes stone. Stone counts as solid too, so walls changed earlier in
            // the scan do not affect later ones.
            bool enclosed = true;
            for (int dx = -1; dx <= 1 && enclosed; ++dx)
                for (int dy = -1; dy <= 1 && enclosed; ++dy)
                    if ((dx || dy) && !solid_at(x + dx, y + dy))
                        enclosed = false;
            if (enclosed)
                cell_at(x, y).typ = STONE;
        }
}

void wall_extends(int x1, int y1, int x2, int y2)
{
    check_bounds("wall_extends", x1, y1, x2, y2);
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y) {
            const int typ = cell_at(x, y).typ;
            if (typ < VWALL || typ > TRWALL)
                continue;
            const bool nw = extends_to(x - 1, y - 1), n = extends_to(x, y - 1), ne = extends_to(x + 1, y - 1);
            const bool w = extends_to(x - 1, y), e = extends_to(x + 1, y);
            const bool sw = extends_to(x - 1, y + 1), s = extends_to(x, y + 1), se = extends_to(x + 1, y + 1);
            int bits = 0;
            // A join is made only where a wall continues and at least one square beside it is
            // open; with both sides solid the line would run through rock. A wall with walls east,
            // west and south, and floor to the north and on the diagonals, gets 4 + 2 + 1 = 7, a T
            // pointing down.
            if (wall_like_at(x, y - 1) && !(w && e && nw && ne))
                bits |= 8;
            if (wall_like_at(x, y + 1) && !(w && e && sw && se))
                bits |= 4;
            if (wall_like_at(x + 1, y) && !(n && s && ne && se))
                bits |= 2;
            if (wall_like_at(x - 1, y) && !(n && s && nw && sw))
                bits |= 1;
            // With no joins the wall keeps its kind. Otherwise one wall kind replaces another,
            // which neighbours see as the same, so changing the map during the scan is harmless.
            if (bits)
                cell_at(x, y).typ = wall_junctions[bits];
        }
}

// Finds the outermost used columns and rows from the terrain as it stands, then marks all beyond
// them, so it belongs after the last change to the map.
void mark_undiggable_border()
{
    if (hero_on_named_level(named_levels.earth))
        return;
    const bool maze = level.traits.maze_level;
    auto column_has = [](int x, bool (*test)(int)) {
        for (int y = 0; y < MAP_ROWS; ++y)
            if (test(level.levl[x][y].typ))
                return true;
        return false;
    };
    auto non_stone = [](int typ) { return typ != STONE; };
    auto open_like = [](int typ) { return typ != STONE && !is_wall_type(typ); };

    int c1 = 0;
    while (c1 < MAP_COLUMNS && !column_has(c1, non_stone))
        ++c1;
    if (c1 == MAP_COLUMNS)
        return;
    // The limit itself gets marked. A maze edged by plain wall uses that wall: with the wall at
    // column 2, columns 0 to 2 are marked. Other levels, or an edge with open squares, step one
    // outwards, so a room wall at column 5 gives 4 and stays diggable.
    int xmin = (!maze || column_has(c1, open_like)) ? c1 - 1 : c1;
    if (xmin < 0)
        xmin = 0;
    int c2 = MAP_COLUMNS - 1;
    while (c2 > 0 && !column_has(c2, non_stone))
        --c2;
    int xmax = (!maze || column_has(c2, open_like)) ? c2 + 1 : c2;
    if (xmax > MAP_COLUMNS - 1)
        xmax = MAP_COLUMNS - 1;

    // Takes copies of xmin and xmax, so both must be final here.
    auto row_has = [xmin, xmax](int y, bool (*test)(int)) {
        for (int x = xmin; x <= xmax; ++x)
            if (test(level.levl[x][y].typ))
                return true;
        return false;
    };
    int r1 = 0;
    while (r1 < MAP_ROWS - 1 && !row_has(r1, non_stone))
        ++r1;
    const int ymin = (!maze || row_has(r1, open_like)) ? r1 - 1 : r1;
    int r2 = MAP_ROWS - 1;
    while (r2 > 0 && !row_has(r2, non_stone))
        --r2;
    const int ymax = (!maze || row_has(r2, open_like)) ? r2 + 1 : r2;

    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y)
            if (y <= ymin || y >= ymax || x <= xmin || x >= xmax)
                level.levl[x][y].feature |= wall_nondiggable;
}
