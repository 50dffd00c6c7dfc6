// Terrain glyphs and wall appearance: back_to_glyph for every terrain, the
// wall modes computed once per level from the solid squares around each
// wall, and wall_angle, which draws a wall only as far as the hero has seen
// its faces.
#include "core/display/wall_glyphs.h"

#include "core/commands/input.h"
#include "core/display/symbols.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/utilities.h"
#include "core/options/flags.h"

// Chooses the map symbol for a square's terrain, with most of the work going into walls.
// compute_wall_modes looks at the solid squares around each wall and stores a small mode in its
// feature bits; note_seen_from gathers in seenv the sides the hero has looked from. back_to_glyph
// passes both through wall_angle, which yields the wall, a simpler piece of it, or S_stone when
// only hidden sides were seen. The modes must therefore be computed before walls are drawn, and
// again if the solid squares around them change.
const std::uint8_t seen_direction[3][3] = {
    {seen_ne, seen_n, seen_nw},
    {seen_e, seen_all, seen_w},
    {seen_se, seen_s, seen_sw},
};

namespace {

// Each bit of seenv is one eighth of a turn, so rotating the byte turns the compass. rot4 is a
// half turn (north 0x02 becomes south 0x20), rot2 a quarter turn anticlockwise (north becomes west
// 0x80), rot6 a quarter turn clockwise (north becomes east 0x08). The cast drops what is shifted
// past bit 7.
std::uint8_t rot4(unsigned v) { return static_cast<std::uint8_t>((v >> 4) | (v << 4)); }
std::uint8_t rot2(unsigned v) { return static_cast<std::uint8_t>((v >> 2) | (v << 6)); }
std::uint8_t rot6(unsigned v) { return static_cast<std::uint8_t>((v >> 6) | (v << 2)); }

// v has a bit of mask and none outside it.
bool only(unsigned v, unsigned mask)
{
    return (v & mask) != 0 && (v & ~mask & 0xffu) == 0;
}

// Straight walls: the faces seen from the open side, by mode.
int straight_wall_angle(unsigned v, int mode, bool horizontal)
{
    // Mode 1 means rock on the west, so the mask holds north through east to south; mode 2 is the
    // mirror image. A mode 1 wall seen only from the west has 0x80 & 0x3e = 0 and stays stone.
    static constexpr unsigned vertical_masks[3] = {0xff, 0x3e, 0xe3};
    // The same for rock above (mode 1, seen from east through south to west) and rock below (mode
    // 2).
    static constexpr unsigned horizontal_masks[3] = {0xff, 0xf8, 0x8f};
    // Must come before the lookup, since the mask tables have only three entries.
    if (mode > 2) {
        impossible(horizontal ? "wall_angle: unknown hwall mode %d" : "wall_angle: unknown vwall mode %d",
                   mode);
        return S_stone;
    }
    unsigned mask = horizontal ? horizontal_masks[mode] : vertical_masks[mode];
    if ((v & mask) == 0)
        return S_stone;
    return horizontal ? S_hwall : S_vwall;
}

struct corner_row {
    int terrain;
    int symbol;
    const char* name;
    // For TLCORNER 0x38 is east, south-east and south, the sides facing into the room.
    unsigned outer_mask;            // mode 1: the three outer neighbours are solid
    // Every direction but the solid diagonal itself: for TLCORNER 0xef leaves out south-east,
    // 0x10.
    unsigned inner_mask;            // mode 2: the inner diagonal is solid
};
constexpr corner_row corner_rows[] = {
    {TLCORNER, S_tlcorn, "tlcorn", 0x38, 0xef},
    {TRCORNER, S_trcorn, "trcorn", 0xe0, 0xbf},
    {BLCORNER, S_blcorn, "blcorn", 0x0e, 0xfb},
    {BRCORNER, S_brcorn, "brcorn", 0x83, 0xfe},
};

int corner_angle(const corner_row& row, unsigned v, int mode)
{
    switch (mode) {
    case 0: return row.symbol;
    case 1: return (v & row.outer_mask) ? row.symbol : S_stone;
    case 2: return (v & row.inner_mask) ? row.symbol : S_stone;
    default:
        impossible("wall_angle: unknown %s mode %d", row.name, mode);
        return S_stone;
    }
}

// T walls, each turned so that it opens downwards: the rotation of the seen
// vector and the symbols of the five columns.
struct t_wall_row {
    int terrain;
    const char* name;
    // Applied to seenv before the tests, so one set of masks serves all four orientations.
    std::uint8_t (*rotate)(unsigned);
    // In order: stone, the corner seen from the south-east, the corner seen from the south-west,
    // the straight bar, the full T, with directions taken after the turn. A TUWALL seen only from
    // the north-west has 0x01, which rot4 makes 0x10, so column 1 gives S_brcorn.
    int columns[5];
};
std::uint8_t no_rotation(unsigned v) { return static_cast<std::uint8_t>(v); }
constexpr t_wall_row t_wall_rows[] = {
    {TUWALL, "tuwall", rot4, {S_stone, S_brcorn, S_blcorn, S_hwall, S_tuwall}},
    {TLWALL, "tlwall", rot2, {S_stone, S_trcorn, S_brcorn, S_vwall, S_tlwall}},
    {TRWALL, "trwall", rot6, {S_stone, S_blcorn, S_tlcorn, S_vwall, S_trwall}},
    {TDWALL, "tdwall", no_rotation, {S_stone, S_tlcorn, S_trcorn, S_hwall, S_tdwall}},
};

int t_wall_angle(const t_wall_row& row, unsigned seenv, int mode)
{
    unsigned v = row.rotate(seenv);
    int column = 0;
    bool report = false;
    switch (mode) {
    // No single solid side. One lower diagonal alone shows a corner, the upper side alone shows
    // the bar, and anything that reveals both the bar and the stem shows the T. Only a zero seenv
    // ends in the report.
    case 0:
        if (v == 0x10)
            column = 1;
        else if (v == 0x40)
            column = 2;
        else if ((v & 0xa8) || (v & 0x50) == 0x50)
            column = 4;
        else if ((v & 0x07) == 0)
            report = true;
        else
            column = (v & 0x50) ? 4 : 3;
        break;
    // Solid behind the bar, so the bar alone is not drawn: a view only from the upper side (0x07)
    // stays stone.
    case 1:
        if ((v & 0x18) && !(v & 0xe0))
            column = 1;
        else if ((v & 0xc0) && !(v & 0x38))
            column = 2;
        else if ((v & 0x20) || ((v & 0x18) && (v & 0xc0)))
            column = 4;
        else
            report = !only(v, 0x07);
        break;
    // The lower left pocket is solid. A view from there alone (0x40) gives stone, and one from the
    // right pocket or straight below gives the corner.
    case 2:
        if (only(v, 0x30))
            column = 1;
        else if ((v & 0x87) && !(v & 0x38))
            column = 3;
        else if (only(v, 0x40))
            column = 0;
        else
            column = 4;
        break;
    // The mirror image of mode 2, with the lower right pocket solid.
    case 3:
        if (only(v, 0x60))
            column = 2;
        else if ((v & 0x0f) && !(v & 0xe0))
            column = 3;
        else if (only(v, 0x10))
            column = 0;
        else
            column = 4;
        break;
    default:
        impossible("wall_angle: unknown T wall mode %d", mode);
        break;
    }
    if (report)
        impossible("wall_angle: %s: case %d: seenv = 0x%x", row.name, mode, seenv);
    return row.columns[column];
}

// Cross walls with one solid diagonal (modes 1..4), turned so the solid
// diagonal is at the same place.
struct cross_wall_row {
    // Brings the solid diagonal to south-east, 0x10: mode 1 has it at north-west, 0x01, and rot4
    // moves it there.
    std::uint8_t (*rotate)(unsigned);
    // Columns 0 to 2 are corners, 3 and 4 are T walls, and 5 is the full cross.
    int columns[6];
};
constexpr cross_wall_row cross_wall_rows[4] = {
    {rot4, {S_blcorn, S_tlcorn, S_trcorn, S_trwall, S_tdwall, S_crwall}},
    {rot6, {S_tlcorn, S_trcorn, S_brcorn, S_tdwall, S_tlwall, S_crwall}},
    {rot2, {S_brcorn, S_blcorn, S_tlcorn, S_tuwall, S_trwall, S_crwall}},
    {no_rotation, {S_trcorn, S_brcorn, S_blcorn, S_tlwall, S_tuwall, S_crwall}},
};

int cross_wall_angle(unsigned v, int mode)
{
    switch (mode) {
    case 0:
        // Seen from a single diagonal, only the corner around that quarter is known.
        if (v == 0x01)
            return S_brcorn;
        if (v == 0x04)
            return S_blcorn;
        if (v == 0x10)
            return S_tlcorn;
        if (v == 0x40)
            return S_trcorn;
        // Seen from the north half only, by north itself or by both upper diagonals, so the arm
        // pointing down is still unknown. The three tests after it do the same for the other
        // halves.
        if (!(v & 0xf8) && ((v & 0x02) || v == 0x05))
            return S_tuwall;
        if (!(v & 0xe3) && ((v & 0x08) || v == 0x14))
            return S_trwall;
        if (!(v & 0x8f) && ((v & 0x20) || v == 0x50))
            return S_tdwall;
        if (!(v & 0x3e) && ((v & 0x80) || v == 0x41))
            return S_tlwall;
        return S_crwall;
    case 1:
    case 2:
    case 3:
    case 4: {
        const cross_wall_row& row = cross_wall_rows[mode - 1];
        unsigned r = row.rotate(v);
        int column;
        // Seen only out of the solid quarter, where there is nothing to look from.
        if (r == 0x10)
            return S_stone;
        // The solid quarter's own bit is ignored here. In mode 4, which is not turned, a view from
        // the north-west gives column 1, S_brcorn.
        if ((r & ~0x10u) == 0x01)
            column = 1;
        else if (r & 0x0c)
            column = (r & 0xe0) ? 5 : (r & 0x03) ? 4 : 2;
        else if (r & 0x60)
            column = (r & 0x0e) ? 5 : (r & 0x81) ? 3 : 0;
        else if (r & 0x02)
            column = (r & 0x80) ? 5 : 4;
        else if (r & 0x80)
            column = 3;
        else {
            // Every non-zero seenv is caught by a branch above, so only an unseen wall gets here.
            impossible("wall_angle: bottom of crwall check");
            column = 5;
        }
        return row.columns[column];
    }
    // North-west and south-east are solid, leaving two open quarters. Seen from one of them only,
    // the wall is that quarter's corner; seen from both it is the cross.
    case 5:
        if ((v & 0x0e) && !(v & 0xf1))
            return S_blcorn;
        if ((v & 0xe0) && !(v & 0x1f))
            return S_trcorn;
        if ((v & 0x11) && !(v & 0xee))
            return S_stone;
        return S_crwall;
    // As mode 5, with north-east and south-west solid.
    case 6:
        if ((v & 0x83) && !(v & 0x7c))
            return S_brcorn;
        if ((v & 0x38) && !(v & 0xc7))
            return S_tlcorn;
        if ((v & 0x44) && !(v & 0xbb))
            return S_stone;
        return S_crwall;
    default:
        impossible("wall_angle: unknown crosswall mode");
        return S_stone;
    }
}

// value when x, y is off the map or solid for wall modes (rock, walls,
// trees, secret doors and corridors, and corridors); 0 otherwise.
int solid_neighbour(int x, int y, int value)
{
    if (!valid_map_xy(x, y))
        return value;
    int typ = level.levl[x][y].typ;
    return (is_rock_like(typ) || typ == CORR) ? value : 0;
}

int straight_wall_mode(int x, int y, bool horizontal)
{
    int a = horizontal ? solid_neighbour(x, y - 1, 1) : solid_neighbour(x - 1, y, 1);
    int b = horizontal ? solid_neighbour(x, y + 1, 2) : solid_neighbour(x + 1, y, 2);
    // Solid on both sides counts as solid on neither, as a mode of 1 or 2 would hide one face.
    // Rock on the west and floor on the east gives 1 + 0 = 1.
    return (a && b) ? 0 : a + b;
}

struct offset {
    int dx, dy;
};

int corner_mode(int x, int y, const offset (&outer)[3], offset inner)
{
    // Tested first, so a solid inner diagonal wins even when all three outer squares are solid
    // too.
    if (solid_neighbour(x + inner.dx, y + inner.dy, 1))
        return 2;
    for (const offset& o : outer)
        if (!solid_neighbour(x + o.dx, y + o.dy, 1))
            return 0;
    return 1;
}

// p1 is the square behind the bar; p2 and p3 are the pockets beside the stem. Their order must
// match the turn in t_wall_rows, so that after it they lie at north, south-west and south-east, as
// modes 1, 2 and 3 of t_wall_angle expect.
int t_wall_mode(int x, int y, offset p1, offset p2, offset p3)
{
    int a = solid_neighbour(x + p1.dx, y + p1.dy, 1);
    int b = solid_neighbour(x + p2.dx, y + p2.dy, 2);
    int c = solid_neighbour(x + p3.dx, y + p3.dy, 3);
    int set = (a != 0) + (b != 0) + (c != 0);
    // With two or three solid the sum would be ambiguous (1 + 2 is also 3), so these cases fall
    // back to mode 0.
    return set > 1 ? 0 : a + b + c;
}

int cross_wall_mode(int x, int y)
{
    bool a = solid_neighbour(x - 1, y - 1, 1);
    bool b = solid_neighbour(x + 1, y - 1, 1);
    bool c = solid_neighbour(x + 1, y + 1, 1);
    bool d = solid_neighbour(x - 1, y + 1, 1);
    int solid = a + b + c + d;
    if (solid <= 1)
        return a ? 1 : b ? 2 : c ? 4 : d ? 3 : 0;
    if (a && c && !b && !d)
        return 5;
    if (b && d && !a && !c)
        return 6;
    // Two neighbouring solid quarters, or three or four, have no mode of their own.
    return 0;
}

// The mode of the wall at x, y, or -1 when the square is no wall that has one.
int wall_mode_at(int x, int y)
{
    const map_cell& cell = level.levl[x][y];
    switch (cell.typ) {
    case VWALL: return straight_wall_mode(x, y, false);
    case HWALL: return straight_wall_mode(x, y, true);
    case SDOOR: return straight_wall_mode(x, y, cell.horizontal != 0);
    case TLCORNER: return corner_mode(x, y, {{-1, -1}, {0, -1}, {-1, 0}}, {1, 1});
    case TRCORNER: return corner_mode(x, y, {{0, -1}, {1, -1}, {1, 0}}, {-1, 1});
    case BLCORNER: return corner_mode(x, y, {{0, 1}, {-1, 1}, {-1, 0}}, {1, -1});
    case BRCORNER: return corner_mode(x, y, {{1, 0}, {1, 1}, {0, 1}}, {-1, -1});
    case CROSSWALL: return cross_wall_mode(x, y);
    case TUWALL: return t_wall_mode(x, y, {0, 1}, {1, -1}, {-1, -1});
    case TDWALL: return t_wall_mode(x, y, {0, -1}, {-1, 1}, {1, 1});
    case TLWALL: return t_wall_mode(x, y, {1, 0}, {-1, -1}, {-1, 1});
    case TRWALL: return t_wall_mode(x, y, {-1, 0}, {1, 1}, {1, -1});
    default: return -1;
    }
}

} // namespace

int wall_angle(const map_cell& cell)
{
    unsigned v = cell.seenv;
    // The mode shares feature with other bits, so it has to be masked out before use.
    int mode = cell.feature & wall_mode_mask;
    switch (cell.typ) {
    case VWALL: return straight_wall_angle(v, mode, false);
    case HWALL: return straight_wall_angle(v, mode, true);
    case SDOOR: return straight_wall_angle(v, mode, cell.horizontal != 0);
    case CROSSWALL: return cross_wall_angle(v, mode);
    default: break;
    }
    for (const corner_row& row : corner_rows)
        if (row.terrain == cell.typ)
            return corner_angle(row, v, mode);
    for (const t_wall_row& row : t_wall_rows)
        if (row.terrain == cell.typ)
            return t_wall_angle(row, v, mode);
    impossible("wall_angle: unexpected wall type %d", cell.typ);
    return S_stone;
}

int back_to_glyph(int x, int y)
{
    const map_cell& cell = level.levl[x][y];
    int symbol;
    switch (cell.typ) {
    // An undiscovered corridor looks exactly like the rock around it.
    case STONE:
    case SCORR:
        symbol = level.traits.tree_level ? S_tree : S_stone;
        break;
    // A wall not yet seen is drawn as stone without asking wall_angle, which would report a zero
    // seenv for some T and cross walls.
    case VWALL:
    case HWALL:
    case TLCORNER:
    case TRCORNER:
    case BLCORNER:
    case BRCORNER:
    case CROSSWALL:
    case TUWALL:
    case TDWALL:
    case TLWALL:
    case TRWALL:
    case SDOOR:
        // A secret door is drawn as the wall it hides in.
        symbol = cell.seenv ? wall_angle(cell) : S_stone;
        break;
    case DBWALL: symbol = cell.horizontal ? S_hcdbridge : S_vcdbridge; break;
    case TREE: symbol = S_tree; break;
    case POOL:
    case MOAT: symbol = S_pool; break;
    case WATER: symbol = S_water; break;
    case DRAWBRIDGE_UP:
        switch (cell.feature & drawbridge_under_mask) {
        case drawbridge_under_moat: symbol = S_pool; break;
        case drawbridge_under_lava: symbol = S_lava; break;
        case drawbridge_under_ice: symbol = S_ice; break;
        case drawbridge_under_floor: symbol = S_room; break;
        default:
            impossible("Strange db-under: %d", cell.feature & drawbridge_under_mask);
            symbol = S_room;
            break;
        }
        break;
    case LAVAPOOL: symbol = S_lava; break;
    case IRONBARS: symbol = S_bars; break;
    case DOOR:
        // A doorway without a door has no bits set and shares its symbol with a broken door, so
        // this test must precede the open one.
        if (cell.feature == 0 || (cell.feature & door_broken))
            symbol = S_ndoor;
        else if (cell.feature & door_open)
            symbol = cell.horizontal ? S_hodoor : S_vodoor;
        else
            symbol = cell.horizontal ? S_hcdoor : S_vcdoor;
        break;
    case CORR: symbol = cell.was_lit || game_flags.lit_corridor ? S_litcorr : S_corr; break;
    case ROOM: symbol = S_room; break;
    case STAIRS: symbol = (cell.feature & stairs_down) ? S_dnstair : S_upstair; break;
    case LADDER: symbol = (cell.feature & stairs_down) ? S_dnladder : S_upladder; break;
    case FOUNTAIN: symbol = S_fountain; break;
    case THRONE: symbol = S_throne; break;
    case SINK: symbol = S_sink; break;
    case GRAVE: symbol = S_grave; break;
    case ALTAR: symbol = S_altar; break;
    case ICE: symbol = S_ice; break;
    case DRAWBRIDGE_DOWN: symbol = cell.horizontal ? S_hodbridge : S_vodbridge; break;
    case AIR: symbol = S_air; break;
    case CLOUD: symbol = S_cloud; break;
    default:
        impossible("back_to_glyph:  unknown level type [ = %d ]", cell.typ);
        symbol = S_room;
        break;
    }
    return cmap_to_glyph(symbol);
}

// From the square itself both signs are 0, which picks seen_all. Distance does not matter, only
// the signs: a viewer at 3,9 and a square at 8,4 give [2][2], seen_sw.
void note_seen_from(map_cell& cell, int viewer_x, int viewer_y, int x, int y)
{
    cell.seenv |= seen_direction[sign_of(viewer_y - y) + 1][sign_of(x - viewer_x) + 1];
}

// Uses the plain differences as indexes, which equal the signs only for adjacent points. A viewer
// at 4,7 beside the square 5,7 gives [1][2], so seen_w is taken back; equal points clear the whole
// byte.
void clear_seen_from(map_cell& cell, int x0, int y0, int x1, int y1)
{
    int row = y0 - y1 + 1, column = x1 - x0 + 1;
    // Only adjacent points name a direction.
    if (row < 0 || row > 2 || column < 0 || column > 2)
        return;
    cell.seenv &= static_cast<std::uint8_t>(~seen_direction[row][column]);
}

void compute_wall_modes()
{
    for (int x = 0; x < MAP_COLUMNS; ++x) {
        for (int y = 0; y < MAP_ROWS; ++y) {
            int mode = wall_mode_at(x, y);
            // Squares without a mode must be left alone, since doors and stairs keep their own
            // state in the same field.
            if (mode < 0)
                continue;
            map_cell& cell = level.levl[x][y];
            cell.feature = (cell.feature & ~wall_mode_mask) | static_cast<unsigned>(mode);
        }
    }
}
