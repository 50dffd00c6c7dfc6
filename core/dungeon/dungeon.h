// Dungeon and levels: level numbering, stairs and level change, and the
// dungeon services the rest of the game calls.
#pragma once
#include <cstdint>

#include "core/dungeon/level_id.h"
#include "core/dungeon/stairs_commands.h"

// Commands of the dungeon and its levels: dropping, wiping the face, and the
// level overview and its annotation (the stairs and waiting:
// core/dungeon/stairs_commands.h). Each returns non-zero when game time
// passed.
int annotate_command();
int drop_command();
int droptype_command();
int overview_command();
int wipe_command();

struct obj;
// An inventory object leaves the inventory and lands at the hero's square.
void drop_object(obj* o);
// An object the hero let go of, already out of the inventory, lands at his
// square.
void place_dropped_object(obj* o);

// The identifiers of the special levels the rest of the game compares the
// hero's level with; a slot stays {0, 0} when the game has no such level.
struct named_levels_record {
    level_id oracle, bigrm, rogue, medusa, castle, valley;
    level_id wizard1, wizard2, wizard3, juiblex, orcus, baalz, asmodeus, fakewiz1;
    level_id sanctum, earth, water, fire, air, astral;
    std::int8_t tower_dnum, sokoban_dnum, mines_dnum, quest_dnum;
    level_id quest_start, quest_locate, quest_goal, knox, minend, soko1;
};
extern named_levels_record named_levels;

// One dungeon of the layout, as the rest of the game reads it. Until the
// dungeon description is read there are none.
struct dungeon {
    char name[24];
    char proto_name[15];            // prototype level-file base name, "" when none
    char bones_id;                  // names the dungeon in bones-file names
    std::uint32_t flags;
    std::int8_t entry_level;
    std::int8_t num_dunlevs;        // 1..32
    std::int8_t dunlev_ureached;
    std::int32_t ledger_start;      // ledger number of the level before the first
    std::int32_t depth_start;
};
constexpr int max_dungeons = 16;
// Limits a dungeon description keeps to: levels in one dungeon, special
// levels and branches in all. Ledger numbers are signed bytes wherever they
// are stored, so a larger game would wrap into numbers that mean "no level".
constexpr int max_dungeon_levels = 32;
constexpr int max_special_levels = 50;
constexpr int max_branches = 32;
constexpr int max_total_levels = 127;
inline dungeon dungeons[max_dungeons];
inline std::int32_t dungeon_count = 0;

// Bits of a dungeon's and a special level's flag word; the alignment mask
// (1 chaotic, 2 neutral, 4 lawful, 0 none) sits in bits 4-6.
constexpr std::uint32_t dflag_town = 0x1;       // never set for a dungeon
constexpr std::uint32_t dflag_hellish = 0x2;
constexpr std::uint32_t dflag_maze_like = 0x4;
constexpr std::uint32_t dflag_rogue_like = 0x8;
constexpr int dflag_align_shift = 4;
constexpr std::uint32_t dflag_align_mask = 0x70;

// One placed special level.
struct special_level {
    special_level* next;
    level_id level;
    char name[15];
    char bones_id;                  // names the level in bones-file names
    std::int8_t variants;
    std::uint32_t flags;
};
inline special_level* special_level_chain = nullptr;

// One branch joining a dungeon (end1) to a later one (end2, the child's
// entry level). branch_list is kept sorted by branch_key.
enum branch_type : std::int32_t {
    branch_stair = 0,
    branch_no_end1 = 1,             // no connection at end1
    branch_no_end2 = 2,             // no connection at end2
    branch_portal = 3,
};
struct branch {
    branch* next;
    std::int32_t id;                // serial number, 0 for the first made
    std::int32_t type;              // branch_type
    level_id end1;                  // parent end
    level_id end2;                  // child end
    bool end1_up;                   // the stairs at end1 lead up
};
inline branch* branch_list = nullptr;

// The layout's other globals: the castle's drawbridge tune (five letters
// A..G), where the invocation ritual must be performed, and the bits of the
// per-ledger flags (level_info) that the level-file code does not own.
inline char castle_tune[6] = "";
struct invocation_position {
    std::int8_t x, y;
};
inline invocation_position invocation_spot = {0, 0};
constexpr std::uint8_t ledger_visited = 0x1;
constexpr std::uint8_t ledger_forgotten = 0x2;

// The special level placed at that level, or null.
inline special_level* find_special_level(const level_id& level)
{
    for (special_level* s = special_level_chain; s; s = s->next)
        if (s->level.dnum == level.dnum && s->level.dlevel == level.dlevel)
            return s;
    return nullptr;
}
// The highest ledger number: the last dungeon's ledger start plus its level
// count; 0 before the dungeon is laid out.
inline int max_ledger_number()
{
    if (dungeon_count <= 0 || dungeon_count > max_dungeons)
        return 0;
    const dungeon& last = dungeons[dungeon_count - 1];
    return last.ledger_start + last.num_dunlevs;
}

// Reading the dungeon description and laying the dungeon out
// (dungeon_description.cpp). Every malformed member is fatal.
void init_dungeons();
// Level and prototype names become member and level-file names, bones ids
// part of bones-file names: a name is at most 14 of A-Z, a-z, 0-9, '_' and
// '-', an id printable and no path separator or dot.
bool usable_level_file_name(const char* name);
bool usable_bones_id(char id);
// The special level of that name, letter case ignored, or null.
special_level* find_special_level_by_name(const char* name);
// The dungeon of exactly that name; none is fatal.
int dungeon_number_by_name(const char* name);
// The branch leading into the named dungeon; none is fatal.
branch* dgn_entrance(const char* name);
// During play: the first branch whose child dungeon has that name (letter
// case ignored, also after a leading "The "), as the ledger number of end1
// in bits 8-15 and of end2 in bits 0-7; -1 when none.
int find_branch(const char* name);
// A branch record's stored type from its type and up fields.
std::int32_t correct_branch_type(std::int32_t type, std::int32_t up);
// ((end1.dnum * 33 + end1.dlevel) * 17 + end2.dnum) * 33 + end2.dlevel.
int branch_key(const branch& b);
// Puts b at its sorted place, before branches of an equal key; with unlink,
// takes it out of the list first.
void insert_branch(branch* b, bool unlink);
// The saved form of the layout (dungeon_structure.cpp). With release the
// branch list is freed and emptied.
void write_dungeon_structure(int fd, bool write, bool release);
void read_dungeon_structure(int fd);
// Frees the layout's chains and forgets the dungeon table.
void free_dungeon_layout();

// Level numbering, predicates and placement (level_numbering.cpp).
bool same_level(const level_id& a, const level_id& b);
level_id* copy_level_id(level_id* dst, const level_id* src);
// The level's number within its own dungeon.
int dunlev_of(const level_id& id);
int dungeon_level_count(const level_id& id);
// How far below the surface the level lies; the endgame planes lie above 1.
int level_depth(const level_id& id);
// A single index over all levels of all dungeons, 1 for the root's first.
std::int8_t ledger_number(const level_id& id);
// The dungeon and level of a ledger number; a number no dungeon covers is
// fatal.
std::int8_t ledger_to_dnum(int ledger);
std::int8_t ledger_to_dunlev(int ledger);
bool dungeon_builds_up(const level_id& id);
level_id* hell_entry_level(level_id* dst);
level_id* random_level_near(level_id* dst, const level_id* src, int range);
// The level at an absolute depth, seen from the hero's current dungeon.
level_id* get_level(level_id* dst, int depth);
int deepest_level_reached(bool leave_out_quest);
std::int8_t level_difficulty();
// The dungeon overview notes that the hero has seen the room (room index).
void note_room_visited(int room_index);
// The depth of a level the player names (an annotation, a special level or
// a branch), or 0.
int depth_by_level_name(const char* text);
int level_alignment_mask(int percent);
// Writes the plane's name at depth -1..-5 into buffer (64 bytes are enough)
// and returns it.
char* endgame_plane_name(char* buffer, int depth);
// The dungeon's shown name.
const char* dungeon_name_of(const level_id& id);

bool in_hellish_dungeon(const level_id& level);
bool in_mines(const level_id& level);
// The level lies in the quest's dungeon.
inline bool in_quest_dungeon(const level_id& level)
{
    return level.dnum == named_levels.quest_dnum;
}
bool in_vlad_tower(const level_id& level);
bool is_bottom_level(const level_id& level);
// The level just above the bottom of a hellish dungeon.
bool is_invocation_level(const level_id& level);
bool is_wizard_tower_level(const level_id& level);
bool in_wizard_tower(int x, int y, const level_id& level);
bool can_dig_down(const level_id& level);
bool can_fall_through(const level_id& level);
bool can_rise_up(int x, int y, const level_id& level);
bool level_has_ceiling(const level_id& level);
bool stairs_at(int x, int y);
branch* branch_at_level(const level_id& level);
bool on_dungeon_entrance_level(const char* name);
// The hero's level lies in the quest's dungeon, or in the endgame's.
bool in_quest_dungeon();
bool in_endgame_dungeon();

// Putting the hero on the level he arrives on, and the one-level moves of
// the stairs commands.
void u_on_newpos(int x, int y);
void place_hero_at_up_stairs();
void place_hero_at_down_stairs();
void place_hero_at_branch_stairs(bool coming_up);
// Bit 0: the hero comes up; bit 1: he was inside the wizard's tower.
void place_hero_in_arrival_area(int flags);
void go_down_one_level(bool at_stairs);
void go_up_one_level(bool at_stairs);
// Set by the stairs commands while the hero takes a ladder rather than
// stairs; the level change reads it to choose where he lands.
extern bool using_ladder;
// Moves the hero to another level.
void goto_level(const level_id* new_level, bool at_stairs, bool falling, bool portal);
// Places a thing of the given kind (0 down stairs, 1 up stairs, 2 portal,
// 3 branch, 4..6 the arriving hero) on a usable spot of the area less the
// excluded rectangle; x1 0 means the whole level.
void place_level_region(int x1, int y1, int x2, int y2, int excl_x1, int excl_y1, int excl_x2,
                        int excl_y2, int kind, const level_id* dest);

// Liquid terrain of the current level; a raised drawbridge counts as what
// lies under it. All are false off the map.
// Pool, moat or water at x, y of the current level.
bool is_water(int x, int y);
// Moat, never on the Juiblex swamp, whose moat water is no moat.
bool moat_at(int x, int y);
bool lava_at(int x, int y);
bool ice_at(int x, int y);
bool is_water_or_lava(int x, int y);

// The Water and Air planes move every turn, the fire plane's fumaroles vent,
// and the timed map regions age.
void movebubbles();
void vent_fumaroles();
// The Water and Air planes' bubbles with the level data: mode bits 1 and 2
// write them, bit 4 frees them afterwards; restored with fd -1, they are
// set up afresh.
void save_water_plane(int fd, int mode);
void restore_waterlevel(int fd);
void regions_turn();
// Carries out a level change an action scheduled (hero.dest_flags).
void run_scheduled_level_change();

// Builds (or loads from bones) the level the hero is on.
void create_level();
// Crash insurance: writes the current level and game state when the
// checkpoint option is on.
void checkpoint_current_level();

// One timed map region (a gas cloud and the like): the union of its
// rectangles, living for a number of turns and reacting through callbacks
// (indices into a fixed table) to whoever enters, leaves or stays inside.
struct region_rect {
    std::int8_t lx, ly, hx, hy;     // inclusive
};
struct region {
    region_rect bounds;             // around every rectangle; {80, 21, 0, 0} with none
    region_rect* rects;
    std::int16_t rect_count;
    bool attached_to_hero;          // the hero's entering and leaving are not tracked
    std::uint32_t attached_monster_id;  // nor this monster's; 0 none
    char* enter_message;            // null when none
    char* leave_message;
    std::int32_t time_to_live;      // -1 for ever; -2 while being removed
    std::int16_t expire_callback, can_enter_callback, enter_callback;
    std::int16_t can_leave_callback, leave_callback, inside_callback;   // -1 none
    std::uint32_t hero_flags;       // region_hero_inside, region_not_hero_made
    std::uint32_t* monster_ids;     // the monsters inside
    std::int16_t monster_count, monster_capacity;
    bool visible;                   // drawn with glyph on its squares
    std::int32_t glyph;
    std::int32_t argument;          // the callbacks' parameter: a gas cloud's damage
};
constexpr std::uint32_t region_hero_inside = 0x1;
constexpr std::uint32_t region_not_hero_made = 0x2;
// The first visible, live region containing x, y, or null.
region* visible_region_at(int x, int y);
// Shows the region's glyph at x, y.
void region_show_glyph(region* r, int x, int y);

// Brings the current level's overview record up to date after vision
// changed.
void update_level_overview();

struct obj;
// What happens to an object coming to rest on x, y (filling a pit, sinking,
// burning) before it is placed; true when it is used up there. verb names
// how it arrives.
bool flooreffects(obj* o, int x, int y, const char* verb);
// An object stops being held: crysknives in it or inside it turn back into
// worm teeth.
void revert_crysknives(obj* o);

union light_owner;
// The timer function of a corpse that tries to come back to life.
void revive_mon(light_owner* arg, long timeout);

// The water level's current may carry the hero off his direction.
void water_current_drift();
// An object rolled into water or lava at x, y fills it or sinks; true when
// it was used up there. With message the hero is told.
bool boulder_hits_pool(obj* o, int x, int y, bool message);

// Filled in by the owner's module: x, y is a drawbridge or the gate or
// doorway of one next to it (x, y are moved onto the span); lowering it.
bool locate_drawbridge_at(int* x, int* y);
void lower_drawbridge(int x, int y);

// The hero's leg of side (mask_left_ring or mask_right_ring) is wounded for
// turns more.
void hurt_hero_legs(int side, int turns);

// Filled in by the owner's module: the lowered drawbridge at x, y, or the
// one whose gate stands there, is wrecked; false when none is found.
bool destroy_drawbridge_at(int x, int y);
