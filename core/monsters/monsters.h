// Monsters: the species table, the per-species vitals, and the monster
// services the rest of the game calls. The monster record is in core/monst.h.
#pragma once
#include <cstdint>

#include "core/monsters/monst.h"

// One attack slot of a species: type, damage type, dice count and sides.
struct species_attack {
    std::uint8_t type;
    std::uint8_t damage_type;
    std::uint8_t dice;
    std::uint8_t sides;
};
constexpr int species_attack_count = 6;

// One row of the species table.
struct species {
    const char* sp_name;
    std::uint8_t sp_class;          // monster class 1..59
    std::int8_t sp_level;
    std::int8_t sp_speed;           // 12 is normal, 0 immobile
    std::int8_t sp_ac;
    std::uint8_t sp_mr;
    std::int8_t sp_align;           // -128 unaligned
    std::uint16_t sp_gen;           // generation flags and frequency
    species_attack sp_attacks[species_attack_count];
    std::uint16_t sp_corpse_wt;
    std::uint16_t sp_nutrition;
    std::uint8_t sp_sound;
    std::uint8_t sp_size;
    std::uint8_t sp_resists;
    std::uint8_t sp_conveys;
    std::uint32_t sp_flags1;
    std::uint32_t sp_flags2;
    std::uint16_t sp_flags3;
    std::uint8_t sp_difficulty;
    std::uint8_t sp_color;
};
constexpr int species_count = 381;
// Rows 0..380 and an empty terminator.
extern species species_table[species_count + 1];

// Bits of sp_gen.
constexpr std::uint16_t gen_no_corpse = 0x10;

// Monster classes the frame tests.
constexpr int S_EEL = 57;                // sea creatures: they lose hit points out of water

// Species the frame names by number.
constexpr int PM_WIZARD = 341;           // the wizard role's own species
constexpr int PM_GRID_BUG = 115;          // "グリッドバグ": moves only orthogonally

// Per species: births, deaths and the gone flags; saved with the game.
struct species_vitals_entry {
    std::uint8_t born;
    std::uint8_t died;
    std::uint8_t vital_flags;
};
extern species_vitals_entry species_vitals[species_count];

// Bits of vital_flags.
constexpr std::uint8_t vital_extinct = 0x1;
constexpr std::uint8_t vital_genocided = 0x2;
constexpr std::uint8_t vital_eggs_known = 0x8;
constexpr std::uint8_t vital_no_corpse = 0x10;

// The species row's index 0..380; a pointer outside the table is fatal.
int monsndx(const species* row);

// The monster phase: every monster with 12 or more movement points acts
// once; true when some monster may still move.
bool monsters_take_turns();
// Once per turn for every living monster: its timed states count down.
void monster_timers_tick();
// The movement points a monster receives for a new turn.
int monster_move_allowance(monst* m);

// Creates a monster of the species (null for random) at x, y (0, 0 for a
// random spot) with the creation flags; null when none was made.
monst* makemon(species* sp, int x, int y, int flags);
// The hero's starting pet, next to the hero.
void make_starting_pet();
void move_monster_next_to_hero(monst* m);

// The lycanthropic hero changes into the animal form.
void hero_were_transform();
// One intervention of the arch-enemy after the hero became a demigod.
void wizard_intervention();
// The Amulet's effects while the hero carries it.
void amulet_warnings();

// The debug consistency check of the monster lists.
void monster_list_sanity();

// Species flag bits the display reads.
constexpr std::uint32_t m1_mindless = 0x10000;      // sp_flags1
constexpr std::uint16_t m3_infravisible = 0x200;    // sp_flags3

// Species the display names by number.
constexpr int PM_TENGU = 54;             // what a disguise as an unknown corpse shows
constexpr int PM_LONG_WORM_TAIL = 326;   // "ロングワームの尻尾": how tail segments are shown

// Long worms: whether the hero sees any segment of the worm, and the redraw
// of the squares of its tail (every segment but the head).
bool worm_segment_in_sight(const monst* worm);
void redraw_worm_tail(monst* worm);

// The monsters bound for other levels, and those travelling with the hero
// during a level change (empty at all other times); both linked by nmon.
extern monst* migrating_monsters;
extern monst* mydogs;
