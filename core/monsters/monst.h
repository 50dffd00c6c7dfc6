// The monster record, its bit words and its optional extra block: one monst
// for every monster on a level, migrating, or following the hero, and one
// more that is the hero's own body.
#pragma once
#include <cstdint>

struct species;
struct obj;
struct monst_extra;

// One monster; on exactly one chain (the level's, the migrating one, or the
// hero's followers).
struct monst {
    monst* nmon;
    species* data;                  // the species in use
    std::uint32_t mon_id;           // never 0
    std::int16_t mnum;              // species index of data
    std::int16_t base_form;         // a shape-changer's own species; -1 none
    std::int16_t move_points;       // 12 are spent per action
    std::uint8_t exp_level;
    std::int8_t kill_align;
    std::int8_t x, y;               // x 0: not on the map
    std::int8_t believed_x, believed_y;
    std::int8_t recent_track[4][2];
    std::int32_t hit_points;        // below 1: dead, waiting to be freed
    std::int32_t max_hit_points;
    std::uint32_t disguise;         // a map symbol, object kind or species, by m_ap_type
    std::uint8_t m_ap_type;         // disguise_ kind
    std::int8_t tameness;
    std::uint16_t worn_resists;
    std::int32_t ability_cooldown;
    std::uint32_t status1;          // ms1_ bits
    std::uint32_t status2;          // ms2_ bits
    std::uint32_t strategy;         // strat_ bits
    std::uint32_t traps_seen;
    std::int32_t last_move_turn;
    std::uint32_t mstate;
    obj* minvent;
    obj* wielded;
    std::uint32_t worn_mask;
    std::int8_t weapon_check;
    std::int32_t eating_turns;
    monst_extra* extra;
};

// Values of m_ap_type: what the disguise value names.
enum disguise_kind : std::uint8_t {
    disguise_none = 0,
    disguise_furniture = 1,         // a map symbol
    disguise_object = 2,            // an object kind
    disguise_monster = 3,           // a species
};

// Bits of monst.status1.
constexpr std::uint32_t ms1_is_female = 0x1;
constexpr std::uint32_t ms1_invisible = 0x2;
constexpr std::uint32_t ms1_invis_blocked = 0x4;      // while set, invisible stays clear
constexpr std::uint32_t ms1_perm_invisible = 0x8;
constexpr std::uint32_t ms1_cancelled = 0x10;
constexpr std::uint32_t ms1_temp_lit = 0x20;          // seen in a passing light
constexpr std::uint32_t ms1_hidden = 0x40;            // hiding and not yet noticed
constexpr std::uint32_t ms1_can_see = 0x80;
constexpr std::uint32_t ms1_speed_mod = 0x300;        // 0 normal, 1 slow, 2 fast
constexpr int ms1_speed_shift = 8;
constexpr std::uint32_t ms1_perm_speed_mod = 0xc00;
constexpr std::uint32_t ms1_revived = 0x1000;
constexpr std::uint32_t ms1_cloned = 0x2000;
constexpr std::uint32_t ms1_wants_revenge = 0x4000;
constexpr std::uint32_t ms1_fleeing = 0x8000;
constexpr std::uint32_t ms1_flee_timer = 0x7f0000;
constexpr std::uint32_t ms1_asleep = 0x800000;
constexpr std::uint32_t ms1_blind_timer = 0x7f000000;
constexpr std::uint32_t ms1_stunned = 0x80000000;

// Bits of monst.status2.
constexpr std::uint32_t ms2_frozen_timer = 0x7f;
constexpr std::uint32_t ms2_can_move = 0x80;
constexpr std::uint32_t ms2_confused = 0x100;
constexpr std::uint32_t ms2_peaceful = 0x200;
constexpr std::uint32_t ms2_trapped = 0x400;
constexpr std::uint32_t ms2_leashed = 0x800;
constexpr std::uint32_t ms2_is_shopkeeper = 0x1000;
constexpr std::uint32_t ms2_is_minion = 0x2000;
constexpr std::uint32_t ms2_is_guard = 0x4000;
constexpr std::uint32_t ms2_is_priest = 0x8000;
constexpr std::uint32_t ms2_is_archwizard = 0x10000;
constexpr std::uint32_t ms2_worm_number = 0x3e0000;   // its segment chain; 0 no tail
constexpr int ms2_worm_shift = 17;

// Bits of monst.strategy: standing orders above, the current plan below.
constexpr std::uint32_t strat_announce_on_sight = 0x80000000;
constexpr std::uint32_t strat_just_arrived = 0x40000000;
constexpr std::uint32_t strat_hold_for_hero = 0x20000000;
constexpr std::uint32_t strat_hold_post = 0x10000000;
constexpr std::uint32_t strat_plan_heal = 0x08000000;
constexpr std::uint32_t strat_target_kind = 0x07000000;
constexpr std::uint32_t strat_goal_x = 0x00ff0000;
constexpr std::uint32_t strat_goal_y = 0x0000ff00;
constexpr std::uint32_t strat_wanted = 0x000000ff;

// The minion record: the god a minion serves.
struct emin {
    std::int8_t god_align;          // -1 chaotic, 0 neutral, 1 lawful, -128 unaligned
    std::uint8_t rebel;             // turned against its god's side
};

// The records of the vault guard, temple priest, shopkeeper and pet. Their
// owners give them fields; here they are blocks of their stored sizes, so
// that they can be allocated, copied, stored and freed whole.
constexpr unsigned egd_size = 328;
constexpr unsigned epri_size = 24;
constexpr unsigned eshk_size = 3308;
constexpr unsigned emin_size = 2;
constexpr unsigned edog_size = 40;
struct egd { unsigned char bytes[egd_size]; };
struct epri { unsigned char bytes[epri_size]; };
struct eshk { unsigned char bytes[eshk_size]; };
struct edog { unsigned char bytes[edog_size]; };
static_assert(sizeof(emin) == emin_size);

// The roles only some monsters have; each member is allocated when the role
// is given.
struct monst_extra {
    char* given_name;
    struct egd* egd;                // vault guard
    struct epri* epri;              // temple priest
    struct eshk* eshk;              // shopkeeper
    struct emin* emin;              // minion
    struct edog* edog;              // pet
    std::int32_t corpse_species;    // what a mimic's disguise stands for; -1 none
};

// Bits of monst.mstate: why a monster is off the map or off the level.
constexpr std::uint32_t mst_off_map = 0x1;          // lifted off to make room for another
constexpr std::uint32_t mst_detached = 0x2;         // detached as dead or gone
constexpr std::uint32_t mst_migrating = 0x4;
constexpr std::uint32_t mst_in_limbo = 0x8;         // no room for it on the level
constexpr std::uint32_t mst_endgame_freed = 0x20;
constexpr std::uint32_t mst_endgame_moved = 0x40;   // sent up a plane to make room
constexpr std::uint32_t mst_obliterated = 0x80;     // removed to make room
// Placing a monster on the map clears these.
constexpr std::uint32_t mst_cleared_on_placing = 0x7d;

// Allocation and release of the extra block and the record. A record is
// freed only when it is on no chain.
monst_extra* alloc_mon_extra();
void ensure_corpse_species_slot(monst* m);
void clear_corpse_species(monst* m);
void alloc_minion_extra(monst* m);
void free_mon_extra(monst* m);
void copy_mon_extra(monst* to, const monst* from);
void dealloc_monst(monst* m);

// Tests of the bit words.
inline bool mon_invisible(const monst* m) { return (m->status1 & ms1_invisible) != 0; }
inline bool mon_hidden(const monst* m) { return (m->status1 & ms1_hidden) != 0; }
inline bool mon_peaceful(const monst* m) { return (m->status2 & ms2_peaceful) != 0; }
inline bool mon_trapped(const monst* m) { return (m->status2 & ms2_trapped) != 0; }
inline int mon_worm_number(const monst* m)
{
    return static_cast<int>((m->status2 & ms2_worm_number) >> ms2_worm_shift);
}
// The species a disguise stands for, or -1.
inline std::int32_t mon_corpse_species(const monst* m)
{
    return m->extra ? m->extra->corpse_species : -1;
}

// The hero's own body: its data is the species of the hero's current form,
// and its disguise is the one the hero shows.
extern monst hero_monst;

// One monster in a save or level file: int32 100, the record, then its
// extras; a null monster (an object that keeps no copy) is an int32 0.
// Writing clears the passing-light bit and sets mnum from data. The
// inventory chain is the caller's to write after it.
void save_monster(int fd, monst* m);
// Reads what save_monster wrote: true with *out the monster (null for the
// int32 0), false for a record no game wrote, with nothing left allocated.
// A short read is fatal, as every short read of the restore layer.
struct stored_monster_links;
bool read_monster(int fd, monst** out, stored_monster_links* links);
