// The hero record: the one global description of the player character (place,
// form, properties, attributes, alignment, luck, hit points, standing with the
// god, achievements and conducts), its bit values, and the property tests that
// need nothing but the record itself.
#pragma once
#include <cstdint>

#include "core/dungeon/level_id.h"

struct monst;

// Property numbers: the index of a hero property entry. Entry 0 is never used.
enum property_number : int {
    prop_fire_resistance = 1,
    prop_cold_resistance = 2,
    prop_sleep_resistance = 3,
    prop_disintegration_resistance = 4,
    prop_shock_resistance = 5,
    prop_poison_resistance = 6,
    prop_acid_resistance = 7,
    prop_stoning_resistance = 8,
    prop_drain_resistance = 9,
    prop_sickness_resistance = 10,
    prop_invulnerable = 11,
    prop_magic_resistance = 12,
    prop_stunned = 13,
    prop_confused = 14,
    prop_blinded = 15,
    prop_deaf = 16,
    prop_sick = 17,                 // fatally sick
    prop_stoned = 18,               // turning to stone
    prop_strangled = 19,
    prop_vomiting = 20,
    prop_slippery_fingers = 21,
    prop_slimed = 22,               // turning into slime
    prop_hallucination = 23,
    prop_hallucination_resistance = 24,
    prop_fumbling = 25,
    prop_wounded_legs = 26,
    prop_sleepy = 27,
    prop_hunger = 28,               // voracious hunger
    prop_see_invisible = 29,
    prop_telepathy = 30,
    prop_warning = 31,
    prop_warn_of_monster = 32,      // warned of one monster type or class
    prop_warn_of_undead = 33,
    prop_searching = 34,
    prop_clairvoyant = 35,
    prop_infravision = 36,
    prop_monster_detection = 37,
    prop_adorned = 38,              // worn charisma bonus or malus
    prop_invisible = 39,
    prop_displaced = 40,
    prop_stealth = 41,
    prop_aggravate_monster = 42,
    prop_conflict = 43,
    prop_jumping = 44,
    prop_teleportitis = 45,
    prop_teleport_control = 46,
    prop_levitation = 47,
    prop_flying = 48,
    prop_water_walking = 49,
    prop_swimming = 50,
    prop_magical_breathing = 51,
    prop_passes_walls = 52,
    prop_slow_digestion = 53,
    prop_half_spell_damage = 54,
    prop_half_physical_damage = 55,
    prop_regeneration = 56,         // hit-point regeneration
    prop_energy_regeneration = 57,
    prop_protection = 58,           // extra protection
    prop_protection_from_shape_changers = 59,
    prop_polymorph = 60,
    prop_polymorph_control = 61,
    prop_unchanging = 62,
    prop_fast = 63,                 // very fast
    prop_reflection = 64,
    prop_free_action = 65,
    prop_fixed_abilities = 66,
    prop_life_saving = 67,
};
constexpr int property_count = 68;  // entries in hero.props, entry 0 included

// The English names of the properties, as the timeout listing shows them: one
// row per property in this table's own order, then a row without a name.
struct timed_property_name {
    int prop;                       // property_number
    const char* name;
};
constexpr int timed_property_name_count = 67;
extern const timed_property_name timed_property_names[timed_property_name_count + 1];

// One hero property. The property is in force when extrinsic or intrinsic is
// non-zero and blocked is zero; the tests below say where one of them differs.
struct property {
    // Worn-slot bits (an object's wornmask) of the equipment that gives it.
    std::uint32_t extrinsic;
    // Worn-slot bits of the equipment that cancels it while any bit is set.
    std::uint32_t blocked;
    // A timeout in the low 24 bits and the source bits below.
    std::uint32_t intrinsic;
};

// Bits of property.intrinsic.
constexpr std::uint32_t intrinsic_timeout = 0x00ffffff;     // turns left; 0 = not timed
constexpr std::uint32_t from_role_level = 0x01000000;       // the role's experience table
constexpr std::uint32_t from_race_level = 0x02000000;       // the race's experience table
constexpr std::uint32_t from_outside = 0x04000000;          // eaten, god-given, starting gift
constexpr std::uint32_t intrinsic_permanent = 0x07000000;   // any of the three: for good
constexpr std::uint32_t from_form = 0x10000000;             // the current monster form

// Bit 29 is a marker that no worn item stands for, with one meaning per word:
// on levitation's intrinsic, levitation the hero may end at will, and on any
// intrinsic, the property whose timeout is killing the hero (kept through the
// death sequence); on levitation's and flying's blocked word, a block that no
// item causes (the levitation and flying code owns it); on monster
// detection's extrinsic word, detection from the special source.
constexpr std::uint32_t prop_special = 0x20000000;

// Attribute indices of the six attribute arrays.
enum attr_index : int {
    attr_str = 0,  // "強さ"; 3..125, with 18/xx encoded above 18
    attr_int = 1,  // "知力"
    attr_wis = 2,  // "賢さ"
    attr_dex = 3,  // "素早さ"
    attr_con = 4,  // "耐久力"
    attr_cha = 5,  // "魅力"
};
constexpr int attr_count = 6;

// What holds the hero in place (trap_kind, with trap_turns left).
enum hold_kind : int {
    hold_bear_trap = 0,
    hold_pit = 1,
    hold_web = 2,
    hold_lava = 3,
    hold_in_floor = 4,
    hold_buried_ball = 5,
};

// Bits of dest_flags: the level change scheduled for the end of the turn.
constexpr std::uint8_t dest_at_stairs = 0x01;
constexpr std::uint8_t dest_falling = 0x02;
constexpr std::uint8_t dest_portal = 0x04;
constexpr std::uint8_t dest_pending = 0x40;      // always set, so a pending change is never 0
constexpr std::uint8_t dest_remove_trap = 0x80;  // the portal argument was negative

// Bits of sick_kind.
constexpr std::uint32_t sick_food_poisoning = 0x1;
constexpr std::uint32_t sick_illness = 0x2;

// Bits of ball_chain_felt: what the blind hero remembers by touch.
constexpr std::uint32_t felt_ball = 0x1;   // only when the ball is not carried
constexpr std::uint32_t felt_chain = 0x2;

// Bits of state_bits.
constexpr std::uint32_t state_engulfed = 0x1;
constexpr std::uint32_t state_underwater = 0x2;
constexpr std::uint32_t state_hidden = 0x4;        // under an object or on the ceiling
constexpr std::uint32_t state_own_female = 0x8;    // the own form's sex, kept while polymorphed
constexpr std::uint32_t state_invulnerable = 0x10; // while praying
constexpr std::uint32_t state_buried = 0x20;
constexpr std::uint32_t state_food_sense = 0x40;   // senses whether food is safe to eat

// Bits of achievements, from which the score files compose "achieve".
constexpr std::uint32_t ach_amulet = 0x1;        // picked up the Amulet (kind 188)
constexpr std::uint32_t ach_bell = 0x2;          // picked up the bell (238)
constexpr std::uint32_t ach_book = 0x4;          // picked up the book (382)
constexpr std::uint32_t ach_candelabrum = 0x8;   // picked up the candelabrum (237)
constexpr std::uint32_t ach_hell = 0x10;         // arrived in a hellish dungeon from outside one
constexpr std::uint32_t ach_ascended = 0x20;
constexpr std::uint32_t ach_prize_1 = 0x40;      // the prize of the level that marks it with 1
constexpr std::uint32_t ach_prize_2 = 0x80;      // the prize of a level that marks it with 2 or 3
constexpr std::uint32_t ach_medusa = 0x100;      // Medusa (species 280) died

// Bits of events.
constexpr std::uint32_t ev_minor_oracle = 0x1;
constexpr std::uint32_t ev_major_oracle = 0x2;
constexpr std::uint32_t ev_read_novel = 0x4;        // the experience reward is given once
constexpr std::uint32_t ev_quest_called = 0x8;      // arrival text shown on the quest's home level
constexpr std::uint32_t ev_quest_expelled = 0x10;   // the quest's entry portal is gone
constexpr std::uint32_t ev_quest_completed = 0x20;
constexpr std::uint32_t ev_tune_mask = 0xc0;        // drawbridge tune: 1 guessing began, 2 known
constexpr int ev_tune_shift = 6;
constexpr std::uint32_t ev_castle_bridge = 0x100;   // the castle drawbridge lowered or destroyed
constexpr std::uint32_t ev_invoked = 0x200;
constexpr std::uint32_t ev_entered_gehennom = 0x400;
constexpr std::uint32_t ev_crowned_mask = 0x1800;   // crowned: 1 lawful, 2 neutral, 3 chaotic
constexpr int ev_crowned_shift = 11;
constexpr std::uint32_t ev_harassment = 0x2000;     // harass_countdown runs
constexpr std::uint32_t ev_felt_vibration = 0x4000; // at the invocation position
constexpr std::uint32_t ev_amulet_offered = 0x8000; // on the high altar

// Bits of carrying: the special objects the hero carries.
constexpr std::uint32_t carry_amulet = 0x1;          // object kind 188
constexpr std::uint32_t carry_bell = 0x2;            // 238
constexpr std::uint32_t carry_book = 0x4;            // 382
constexpr std::uint32_t carry_candelabrum = 0x8;     // 237
constexpr std::uint32_t carry_quest_artifact = 0x10;

// One weapon or spell skill of the hero, indexed by skill number.
struct skill_entry {
    std::int8_t skill_level;        // current level, 0 restricted .. 6 grand master
    std::int8_t skill_max;          // the highest level this hero may reach
    std::uint16_t skill_practice;   // accumulated practice
};
constexpr int skill_count = 39;
constexpr int max_skill_advances = 60;

// The hero. The save file stores this record as 1,476 bytes, field by field in
// the order below; "file:" notes mark where the stored form differs from the
// members (reserved bytes, written as zero and ignored on reading, and the
// 4-byte pointer words).
struct hero_record {
    std::uint8_t x, y;              // the hero's square: column 1..79, row 0..20
    std::int8_t dx, dy;             // direction of the current command, -1..1
    std::int8_t dz;                 // -1 up, 1 down, 0 none
                                    // file: 1 reserved byte
    std::uint8_t travel_x, travel_y;
    std::uint8_t prev_x, prev_y;    // the square before the last move
    level_id cur_level;
    level_id prev_level;            // where the last level change came from
    level_id sched_level;           // a level change due at the end of the turn
    std::uint8_t dest_flags;        // dest_ bits; 0 when no change is due
    std::uint8_t moved;             // the action this turn was a move, or an attempt while held
                                    // file: 2 reserved bytes
    std::int32_t run_turn_balance;  // turns taken while running a corridor, kept in -2..2
    std::int32_t exp_level;         // 1..30; 0 only while the game is being set up
    std::int32_t max_exp_level;
    std::int32_t trap_turns;        // turns the hero stays held; 0 when free
    std::int32_t trap_kind;         // hold_kind; set together with trap_turns

    // Room numbers as the map cells store them, each list NUL-terminated and
    // at most 4 long, so the fifth byte is always 0.
    char rooms[5];                  // the rooms that contain the hero's square
    char prev_rooms[5];             // rooms before the last move
    char entered_rooms[5];          // rooms entered by the last move
    char shops[5];                  // those of rooms that are shops
    char prev_shops[5];
    char entered_shops[5];
    char left_shops[5];
                                    // file: 1 reserved byte
    std::int32_t nutrition;
    std::int32_t hunger_state;      // derived from nutrition by the hunger code

    property props[property_count]; // indexed by property number; file: 12 bytes each

    std::int32_t confuse_touch;     // melee hits left that confuse (the hands glow)
    std::uint32_t sick_kind;        // sick_ bits of the sickness being timed
    std::int32_t night_vision_range;// sight in unlit places; 1 at start
    std::int32_t xray_range;        // -1 when none
    std::int32_t ball_under_glyph;  // remembered glyph under the iron ball
    std::int32_t chain_under_glyph; // remembered glyph under the chain
    std::int32_t ball_chain_order;  // which lies on top when they share a square
    std::uint32_t ball_chain_felt;  // felt_ bits, set when blindness begins

    std::int32_t base_form;         // species of the own form (the role's male or female)
    std::int32_t cur_form;          // species of the current form; base_form when not polymorphed
    std::int32_t form_hp, form_hp_max;
    std::int32_t form_turns_left;   // 0 in the own form
    std::int8_t saved_attr_base[attr_count];  // own values, kept while polymorphed
    std::int8_t saved_attr_max[attr_count];
    std::int32_t lycanthropy;       // species whose disease the hero carries; -1 none
    std::int32_t face_blind_turns;  // part of the blindness timeout due to the face (a pie, venom)
    std::int32_t engulfed_turns;    // length of the current engulfing, at least 2
    std::uint32_t state_bits;       // state_ bits
    std::int32_t harass_countdown;  // turns to the next harassment while ev_harassment is set
    std::uint32_t achievements;     // ach_ bits
    std::uint32_t events;           // ev_ bits
    std::uint32_t carrying;         // carry_ bits

    // Conduct counters: how often each voluntary conduct has been broken.
    std::int32_t conduct_meat;      // non-vegetarian food eaten
    std::int32_t conduct_animal_food;
    std::int32_t conduct_food;      // anything eaten
    std::int32_t conduct_religion;  // prayer, sacrifice, altar use
    std::int32_t conduct_weapon_hits;
    std::int32_t conduct_kills;
    std::int32_t conduct_literacy;  // texts read or written
    std::int32_t conduct_poly_objects;
    std::int32_t conduct_poly_self;
    std::int32_t conduct_wishes;
    std::int32_t conduct_artifact_wishes;

    // Set by the options before the record is filled; a new game keeps them
    // and bones_loaded.
    std::uint8_t born_blind;        // option "blind"
    std::uint8_t nudist;            // option "nudist"
                                    // file: 2 reserved bytes
    std::int32_t bones_loaded;      // bones levels loaded in this game

    std::int8_t attr_base[attr_count];
    std::int8_t attr_exercise[attr_count];
    std::int8_t attr_bonus[attr_count];      // from worn items
    std::int8_t attr_max[attr_count];
    std::int8_t attr_temp[attr_count];       // hunger weakness, wounded legs and the like
    std::int8_t attr_temp_turns[attr_count];

    std::int8_t align_type;         // 1 lawful, 0 neutral, -1 chaotic
                                    // file: 3 reserved bytes
    std::int32_t align_record;
    std::int8_t align_base;         // changed by conversion
    std::int8_t align_birth;
    std::int8_t luck;               // -10..10
    std::int8_t luck_bonus;         // from carried luck items: +3, -3 or 0
    std::int8_t hit_bonus;          // from worn rings
    std::int8_t damage_bonus;       // from worn rings
    std::int8_t armor_class;
    std::uint8_t spell_protection;        // armour-class bonus of the protection spell
    std::uint8_t spell_protection_turns;  // turns until it drops by one
    std::uint8_t spell_protection_period; // turns between two drops
                                    // file: 2 reserved bytes
    std::int32_t hp, hp_max;
    std::int32_t energy, energy_max;
    std::int8_t hp_gains[30];       // gained at each level below 30; entry 0 the starting roll
    std::int8_t energy_gains[30];

    std::int32_t god_anger;
    std::int32_t gifts;             // artifacts the god has given
    std::int32_t divine_protection; // armour-class bonus bought from temple priests
    std::int32_t prayer_timeout;    // 300 at start
    std::int32_t start_gold;
                                    // file: 4 reserved bytes
    std::int32_t experience;
    std::int32_t score_points;
    std::int32_t record_cleansed_turn;  // a donation last cleared a negative record
    std::int32_t asleep_since;      // monster_turn_counter when he fell asleep; 0 awake
    std::int32_t vault_turns;       // turns inside a closed vault; 0 outside

    // file: 4 bytes each, as raw values; restoring sets them again from the
    // monster ids the game state stores beside the record.
    monst* ustuck;                  // holding or engulfing the hero
    monst* usteed;                  // ridden by the hero

    std::int32_t gallop_turns;      // turns the steed keeps galloping
    std::int32_t ride_turns;        // since riding was last exercised (every 100)
    std::int32_t deaths;            // life-saved deaths included
    std::int32_t rise_as;           // species the dead hero rises as; -1 none
    std::int32_t skill_slots;       // not yet spent
    std::int32_t skills_advanced_count;             // at most max_skill_advances
    std::uint8_t skill_advance_order[max_skill_advances];
    skill_entry skills[skill_count];                // file: 4 bytes each
    std::uint8_t two_weapon;        // 1 while fighting with two weapons
                                    // file: 3 reserved bytes
};

extern hero_record hero;

// Property tests on the record alone. A test that also asks the worn items,
// the current form's species or the steed lives with the code that owns those.

// Any source, blocked or not.
inline bool prop_held(int n) {
    return hero.props[n].extrinsic != 0 || hero.props[n].intrinsic != 0;
}

// Held and not blocked.
inline bool prop_in_force(int n) {
    return prop_held(n) && hero.props[n].blocked == 0;
}

// Turns left on the property's timeout; 0 when it is not timed.
inline std::uint32_t prop_timeout(int n) {
    return hero.props[n].intrinsic & intrinsic_timeout;
}

// The hero has the property for good, from his role, race or outside.
inline bool prop_permanent(int n) {
    return (hero.props[n].intrinsic & intrinsic_permanent) != 0;
}

// Resistance from any source stops it; a worn item alone never makes the
// hero hallucinate.
inline bool hero_is_hallucinating() {
    return hero.props[prop_hallucination].intrinsic != 0
        && !prop_held(prop_hallucination_resistance);
}

inline bool hero_is_deaf() {
    return prop_held(prop_deaf);
}

inline bool hero_sees_invisible() {
    return prop_in_force(prop_see_invisible);
}

inline bool hero_has_infravision() {
    return prop_in_force(prop_infravision);
}

// Telepathy of any source works only while blind; worn telepathy works at
// short range with open eyes too.
inline bool hero_has_telepathy() {
    return prop_in_force(prop_telepathy);
}

inline bool hero_has_extrinsic_telepathy() {
    const property& p = hero.props[prop_telepathy];
    return p.extrinsic != 0 && p.blocked == 0;
}

inline bool hero_detects_monsters() {
    return prop_in_force(prop_monster_detection);
}

inline bool hero_has_warning() {
    return prop_in_force(prop_warning);
}

inline bool hero_warned_of_monster() {
    return prop_in_force(prop_warn_of_monster);
}

inline bool hero_protected_from_shape_changers() {
    return prop_in_force(prop_protection_from_shape_changers);
}

// A mummy wrapping in the cloak slot blocks invisibility from every source.
inline bool hero_is_invisible() {
    return prop_in_force(prop_invisible);
}

// Levitation from any source stops counting while something holds it down.
inline bool hero_is_levitating() {
    return prop_in_force(prop_levitation);
}
