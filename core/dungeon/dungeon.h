// Dungeon and levels: level numbering, stairs and level change, and the
// dungeon services the rest of the game calls.
#pragma once
#include "core/dungeon/level_id.h"

// Commands of the dungeon and its levels: the stairs, waiting, dropping,
// wiping the face, and the level overview and its annotation. Each returns
// non-zero when game time passed.
int annotate_command();
int drop_command();
int droptype_command();
int overview_command();
int stairs_down_command();
int stairs_up_command();
int wait_command();
int wipe_command();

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
inline dungeon dungeons[max_dungeons];
inline std::int32_t dungeon_count = 0;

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

bool same_level(const level_id& a, const level_id& b);
// How far below the surface the level lies; the endgame planes lie above 1.
int level_depth(const level_id& id);
// The level lies in the quest's dungeon.
inline bool in_quest_dungeon(const level_id& level)
{
    return level.dnum == named_levels.quest_dnum;
}
// The level's number within its own dungeon.
int dunlev_of(const level_id& id);
// The dungeon's shown name.
const char* dungeon_name_of(const level_id& id);
// The hero's level lies in the quest's dungeon, or in the endgame's.
bool in_quest_dungeon();
bool in_endgame_dungeon();
// The name of the endgame plane at depth, as the status shows it.
const char* endgame_plane_name(int depth);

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
void regions_turn();
// Carries out a level change an action scheduled (hero.dest_flags).
void run_scheduled_level_change();

// A new game's dungeon: reads the dungeon description and lays it out.
void init_dungeons();
// Builds (or loads from bones) the level the hero is on.
void create_level();
void place_hero_at_up_stairs();
// Crash insurance: writes the current level and game state when the
// checkpoint option is on.
void checkpoint_current_level();

// One timed map region (a gas cloud and the like), as far as the display
// reads it.
struct region {
    bool visible;                   // drawn with glyph on its squares
    std::int32_t glyph;
};
// The first visible, live region containing x, y, or null.
region* visible_region_at(int x, int y);
// Shows the region's glyph at x, y.
void region_show_glyph(region* r, int x, int y);

// Brings the current level's overview record up to date after vision
// changed.
void update_level_overview();
