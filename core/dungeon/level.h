// The current level: the one level held in memory while it is played, its map
// of squares, the per-square object and monster grids, its chains and trait
// bits, and its rooms. Every other visited level lives in its level file.
#pragma once
#include <cstdint>

#include "core/commands/input.h"
#include "core/display/glyphs.h"
#include "core/dungeon/level_id.h"

struct monst;
struct obj;
struct shop_damage;
struct cemetery_entry;

// Terrain codes of map_cell.typ. Codes below POOL are rock-like and block
// sight; DOOR and above are open (walkable) terrain.
enum terrain_type : std::int8_t {
    STONE = 0,
    VWALL = 1,
    HWALL = 2,
    TLCORNER = 3,
    TRCORNER = 4,
    BLCORNER = 5,
    BRCORNER = 6,
    CROSSWALL = 7,
    TUWALL = 8,             // T wall opening up
    TDWALL = 9,             // T wall opening down
    TLWALL = 10,            // T wall opening left
    TRWALL = 11,            // T wall opening right
    DBWALL = 12,            // the gate of a raised drawbridge
    TREE = 13,
    SDOOR = 14,             // secret door
    SCORR = 15,             // secret corridor
    POOL = 16,
    MOAT = 17,
    WATER = 18,
    DRAWBRIDGE_UP = 19,
    LAVAPOOL = 20,
    IRONBARS = 21,
    DOOR = 22,
    CORR = 23,
    ROOM = 24,
    STAIRS = 25,
    LADDER = 26,
    FOUNTAIN = 27,
    THRONE = 28,
    SINK = 29,
    GRAVE = 30,
    ALTAR = 31,
    ICE = 32,
    DRAWBRIDGE_DOWN = 33,
    AIR = 34,
    CLOUD = 35,
};
constexpr int terrain_type_count = 36;

// Terrain classes.
inline bool is_rock_like(int typ) { return typ < POOL; }
inline bool is_wall_type(int typ) { return typ >= VWALL && typ <= DBWALL; }
inline bool is_open_terrain(int typ) { return typ >= DOOR; }

// Values of map_cell.feature on doors and secret doors; 0 is an empty doorway.
constexpr std::uint8_t door_broken = 0x1;
constexpr std::uint8_t door_open = 0x2;
constexpr std::uint8_t door_closed = 0x4;
constexpr std::uint8_t door_locked = 0x8;
constexpr std::uint8_t door_trapped = 0x10;   // added to closed or locked

// Values of map_cell.feature on walls and stone.
constexpr std::uint8_t wall_mode_mask = 0x7;  // the display mode, see compute_wall_modes
constexpr std::uint8_t wall_nondiggable = 0x8;
constexpr std::uint8_t wall_nonpassable = 0x10;

// Values of map_cell.feature on stairs and ladders.
constexpr std::uint8_t stairs_up = 0x1;
constexpr std::uint8_t stairs_down = 0x2;

// Values of map_cell.feature on a drawbridge span: the direction towards its
// gate, and what lies under it.
constexpr std::uint8_t drawbridge_dir_mask = 0x3;
constexpr std::uint8_t drawbridge_under_mask = 0x1c;
constexpr std::uint8_t drawbridge_under_moat = 0x0;
constexpr std::uint8_t drawbridge_under_lava = 0x4;
constexpr std::uint8_t drawbridge_under_ice = 0x8;
constexpr std::uint8_t drawbridge_under_floor = 0x10;

// Values of map_cell.feature on an altar.
constexpr std::uint8_t altar_align_mask = 0x7;  // 1 chaotic, 2 neutral, 4 lawful, 0 unaligned
constexpr std::uint8_t altar_shrine = 0x8;

// room_number values that are no room index.
constexpr std::uint8_t no_room = 0;
constexpr std::uint8_t shared_room = 1;         // a wall or door of more than one room
constexpr std::uint8_t room_number_base = 3;    // room index i has number i + 3

// One square of the map.
struct map_cell {
    std::int32_t glyph = glyph_cmap_first;      // what the hero remembers here; stone when cleared
    std::int8_t typ = STONE;                    // terrain_type
    std::uint8_t seenv = 0;                     // bit per direction the hero has seen it from
    std::uint32_t feature : 5 = 0;              // terrain-specific, see the constants above
    std::uint32_t horizontal : 1 = 0;           // a wall or door runs left-right; a blessed fountain
    std::uint32_t lit : 1 = 0;
    std::uint32_t was_lit : 1 = 0;              // lit when the hero last saw it
    std::uint32_t room_number : 6 = 0;
    std::uint32_t room_edge : 1 = 0;            // part of a room's boundary
    std::uint32_t dig_exception : 1 = 0;        // may be dug down on a level that forbids it
};

// The level's counts and trait bits.
struct level_traits {
    std::uint8_t fountain_count = 0;
    std::uint8_t sink_count = 0;
    std::uint32_t has_shop : 1 = 0;
    std::uint32_t has_vault : 1 = 0;
    std::uint32_t has_zoo : 1 = 0;
    std::uint32_t has_court : 1 = 0;            // a throne room
    std::uint32_t has_morgue : 1 = 0;
    std::uint32_t has_beehive : 1 = 0;
    std::uint32_t has_barracks : 1 = 0;
    std::uint32_t has_temple : 1 = 0;
    std::uint32_t has_swamp : 1 = 0;
    std::uint32_t no_teleport : 1 = 0;
    std::uint32_t hard_floor : 1 = 0;
    std::uint32_t no_magic_map : 1 = 0;
    std::uint32_t hero_memory : 1 = 0;          // the hero remembers what he saw here
    std::uint32_t short_sighted : 1 = 0;
    std::uint32_t graveyard : 1 = 0;
    std::uint32_t sokoban_rules : 1 = 0;
    std::uint32_t maze_level : 1 = 0;
    std::uint32_t cave_level : 1 = 0;
    std::uint32_t tree_level : 1 = 0;           // trees stand where rock would be
    std::uint32_t debug_bones : 1 = 0;
    std::uint32_t corridor_maze : 1 = 0;
    std::uint32_t unused_bits : 11 = 0;         // kept as read
};

// The current level. levl, object_grid and monster_grid are indexed [x][y].
struct level_record {
    map_cell levl[MAP_COLUMNS][MAP_ROWS];
    obj* object_grid[MAP_COLUMNS][MAP_ROWS] = {};    // top object of each square's pile
    monst* monster_grid[MAP_COLUMNS][MAP_ROWS] = {}; // long-worm tail segments included
    obj* fobj = nullptr;                        // the floor object chain
    obj* buried_objects = nullptr;
    monst* fmon = nullptr;                      // the monsters, dead ones included until freed
    shop_damage* shop_damage_list = nullptr;
    cemetery_entry* cemetery = nullptr;
    level_traits traits;
};
extern level_record level;

// Set while create_level builds and stocks a level: display and vision then
// do nothing.
extern bool level_building;

constexpr int max_subrooms = 24;

// One room or subroom. Its inside is lx..hx by ly..hy; the walls lie one
// square further out.
struct room {
    std::int8_t lx, hx, ly, hy;                 // hx -1 ends a room array
    std::int8_t rtype;                          // room kind; 14 and above are shops
    std::int8_t creation_rtype;                 // the kind when the level was finished
    std::int8_t lit;
    std::int8_t fill_request;
    std::int8_t join_request;
    std::int8_t doorct;
    std::int8_t fdoor;                          // index of its first door in the door table
    std::int8_t subroom_count;
    std::uint8_t irregular;                     // not a rectangle: known only by room_number
    room* subrooms[max_subrooms];
    monst* resident;                            // shopkeeper, priest or other keeper
};

// Slots 0..40 hold the rooms and a terminator, 41..81 the subrooms and a
// terminator.
constexpr int room_slots = 82;
constexpr int first_subroom_slot = 41;
extern room rooms[room_slots];
extern std::int32_t room_count;
extern std::int32_t subroom_total;

// One kind of stairs of the current level; x 0 when the level has none of
// that kind. The destination and the up mark are filled only for the
// branch stairs.
struct stair_record {
    std::int8_t x, y;
    level_id destination;
    std::int8_t up;             // 1 when the branch stairs lead up
};
extern stair_record upstair, dnstair, upladder, dnladder, branch_stairs;

// Where a hero arriving on the level may be put: the area lx..hx by ly..hy
// less the inner rectangle (all 0 when none is avoided). An area of all
// zeros is the whole level.
struct arrival_area {
    std::int8_t lx, ly, hx, hy;
    std::int8_t excl_lx, excl_ly, excl_hx, excl_hy;
};
// up_arrival is used when the hero arrives going up (from a deeper level),
// down_arrival when he arrives going down.
extern arrival_area up_arrival, down_arrival;

// The level's doors: each room's doors are the slice [fdoor, fdoor + doorct)
// of doors, kept contiguous as doors are added.
struct door_spot {
    std::int8_t x, y;
};
constexpr int DOORMAX = 120;
extern door_spot doors[DOORMAX];
extern std::int32_t door_count;

// The corner of the vault's inside kept while the rooms are laid out; x -1
// when no vault place is held.
extern map_spot vault_spot;
// The branch's stairs or portal have been placed on this level; a second
// attempt does nothing.
extern bool branch_placed;
// The rooms holding the up, down and branch stairs while the level is built.
extern room* upstairs_room;
extern room* dnstairs_room;
extern room* branch_room;

// The room number a map cell holds for a room or subroom slot.
inline int room_number_of(const room* r) { return static_cast<int>(r - rooms) + room_number_base; }

// The terrain a map symbol stands for (a furniture disguise writes it as the
// square's last-seen terrain); stone for symbols that are no terrain, the
// dark floor among them.
int symbol_to_terrain(int symbol);

// The hero is on the named level; a {0, 0} slot names no level.
bool hero_on_named_level(const level_id& id);
// The hero is on the rogue level, where rooms and colours follow their own
// rules.
bool hero_on_rogue_level();
