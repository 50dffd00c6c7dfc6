// Operations on the hero: movement, traps, riding, timers and the hero's
// condition, as the rest of the game calls them.
#pragma once
#include <cstdint>

#include "core/dungeon/level_id.h"
#include "core/dungeon/room_membership.h"

// Commands of the hero: picking up, riding, the timer listing and disarming
// traps. Each returns non-zero when game time passed.
int pickup_command();
int ride_command();
int timeout_command();
int untrap_command();

struct monst;
struct obj;

// The hero's form.
bool hero_is_polymorphed();
// The word for one body part of the hero's current form (the part numbers
// are in core/hero/body_parts.h).
const char* hero_body_part(int part);
// The hero's monster record takes the species of the current form.
void apply_form_properties();
// The word for the hero's death in the current form.
const char* form_death_verb();
// Mode 0 picks a random new form; mode 1 is forced and lets the player choose.
void polymorph_self(int mode);
// The hero takes the form of the species; true when he did.
bool polymorph_into(int species_index);
// The hero turns to stone, killer naming the cause; nothing happens when he
// resists. Non-zero when he was stoned or changed form.
int turn_hero_to_stone(const char* killer);
// The rider's skill is too low to reach the floor from the steed.
void say_cant_reach_from_steed();
void return_to_own_form();
// The hero's own kind (role or race species) has been genocided.
bool hero_kind_genocided();

// Blind, unless the worn eyewear grants sight.
bool hero_is_blind();

// Experience, gold and load.
// The experience points that reach level.
long exp_for_level(int level);
// The quantity of the first coin stack in an object chain (the rest of the
// load: core/hero/capacity.h).
long count_gold_in(const obj* chain);
// The hero's encumbrance level 0..5.
int current_encumbrance();

// Luck and attributes.
// Adds amount to the luck, kept within -10..10.
void adjust_luck(int amount);
// The current value of an attribute (attr_index); strength on the 3..125 scale.
int attr_current(int attr);
// The current strength on the 3..25 scale: 18/xx counts as 19 to 21.
int str_scaled();
// Exercise (true) or abuse (false) of an attribute.
void exercise_attr(int attr, bool exercise);
// The periodic exercise check.
void exerchk();
// The per-turn countdown of temporary attribute changes.
void tick_attr_timers();

// The repeat count and helplessness (the state that goes with it:
// core/hero/helplessness.h). A negative count is helplessness and is never
// shortened by a later, smaller one; 0 also ends a run or travel.
void set_multi_count(int count);
// Asleep for -turns turns; with wake_up_message he is told when he wakes,
// and hears nothing while he sleeps.
void hero_fall_asleep(int turns, bool wake_up_message);
// Ends helplessness with the wake-up text, or text when given, and runs the
// pending after-action callback.
void resume_after_helpless(const char* text);
// Helpless and asleep or fainted.
bool hero_is_unconscious();

// The ring of the hero's last positions.
void reset_hero_track();
void record_hero_track();
struct map_spot;
// The newest square of the hero's track next to x, y: false when none.
bool track_near(int x, int y, map_spot* out);

// The per-turn countdown of the hero's timed properties.
void run_turn_timeouts();

// The hero's square and moves.
void sinking_in_lava_turn();
// The water and lava effects of the hero's square, new_spot when he has just
// come there; true when they moved him or changed his state so that the
// caller should not go on.
bool pool_and_lava_effects(bool new_spot);
void air_level_lightning();
// While running or travelling: where to stop or turn.
void check_run_stop();
// One step in the direction dx, dy of the hero record.
void hero_move_step();
// A hostile monster the hero can see or sense stands next to him.
bool hostile_adjacent();
// Settles which of flying and levitation is in force after either changed.
void update_flight_vs_levitation();
// The rooms and shops the hero is in, with the messages of those he has
// just entered; new_level after a level change, which leaves every room.
void check_room_entry(bool new_level);

// The hero of a new game.
// Settles role, race, gender and alignment and fills the current role and
// race records.
void init_chosen_role();
// Attributes, hit points, energy, starting inventory, skills, known objects.
void init_hero();
// The greeting for the hero by role, with the player's name; a static buffer.
const char* role_greeting(const monst* m);

// Role, race, gender and alignment records. The current role and race
// records are copies of the chosen rows, read by the rest of the game.
struct rank_title_pair {
    const char* male;
    const char* female;             // null when the male one serves
};

struct role_entry {
    const char* english_male;
    const char* english_female;     // null when the male one serves
    const char* name_male;
    const char* name_female;        // null when the male one serves
    rank_title_pair ranks[9];
    const char* gods[3];            // lawful, neutral, chaotic; a leading '_' marks a goddess
    const char* file_code;
    const char* home_level;
    const char* goal_level;
    std::int16_t male_species;
    std::int16_t female_species;    // -1: the male form serves
    std::int16_t pet_species;       // -1: none fixed
    std::int16_t leader_species, guardian_species, nemesis_species;
    std::int16_t enemy_species[2];
    std::int8_t enemy_class[2];
    std::int16_t quest_artifact;
    std::uint16_t allow;            // race, gender and alignment bits
    std::int8_t attr_base[6];
    std::int8_t attr_dist[6];
    std::int8_t hp_growth[6];
    std::int8_t energy_growth[6];
    std::int8_t level_cut;
    std::int8_t initial_record;
    std::int32_t spell_base, spell_heal, spell_shield, spell_armor, spell_stat;
    std::int32_t spell_special, spell_special_penalty;
};

struct race_entry {
    const char* english;
    const char* noun;
    const char* adjective;
    const char* plural;
    const char* file_code;
    const char* individual_male;    // null except for humans
    const char* individual_female;
    std::int16_t male_species;
    std::int16_t female_species;    // -1: the male form serves
    std::int16_t mummy_species, zombie_species;
    std::uint16_t allow, self_mask, friendly_mask, hostile_mask;
    std::int8_t attr_min[6];
    std::int8_t attr_max[6];
    std::int8_t hp_growth[6];
    std::int8_t energy_growth[6];
};

struct gender_entry {
    const char* adjective;
    const char* he;
    const char* him;
    const char* his;
    const char* file_code;
    const char* english;
    std::uint16_t allow;
};

struct align_entry {
    const char* noun;
    const char* adjective;
    const char* file_code;
    const char* english;
    std::uint16_t allow;
    std::int8_t value;
};

// Allow-mask bits of the genders.
constexpr std::uint16_t allow_male = 0x1000;
constexpr std::uint16_t allow_female = 0x2000;
constexpr std::uint16_t allow_neuter = 0x4000;

extern role_entry current_role;
extern race_entry current_race;
// The hero's role is the one whose player-monster row is role_species.
inline bool hero_role_is(int role_species) { return current_role.male_species == role_species; }
// Rows 0 male, 1 female, 2 neuter (monsters only).
extern const gender_entry gender_table[3];
// Rows 0 lawful, 1 neutral, 2 chaotic, 3 unaligned (display only).
extern const align_entry align_table[4];

// Whether the hero may step from x, y by dx, dy: mode 0 is the real step
// (with its messages), 1 a silent test, 2 and 3 the travel route search.
bool check_move_allowed(int x, int y, int dx, int dy, int mode);
// The debug consistency checks of the timer queue and of ball and chain.
void timer_sanity();
void bc_sanity_check();

// Traps on the current level.
enum trap_kind : int {
    TRAP_ARROW = 1,
    TRAP_DART = 2,
    TRAP_FALLING_ROCK = 3,
    TRAP_SQUEAKY_BOARD = 4,
    TRAP_BEAR = 5,
    TRAP_LAND_MINE = 6,
    TRAP_ROLLING_BOULDER = 7,
    TRAP_SLEEPING_GAS = 8,
    TRAP_RUST = 9,
    TRAP_FIRE = 10,
    TRAP_PIT = 11,
    TRAP_SPIKED_PIT = 12,
    TRAP_HOLE = 13,
    TRAP_TRAP_DOOR = 14,
    TRAP_TELEPORT = 15,
    TRAP_LEVEL_TELEPORT = 16,
    TRAP_MAGIC_PORTAL = 17,
    TRAP_WEB = 18,
    TRAP_STATUE = 19,
    TRAP_MAGIC = 20,
    TRAP_ANTI_MAGIC = 21,
    TRAP_POLYMORPH = 22,
    TRAP_VIBRATING_SQUARE = 23,
};

// One trap, on the level's chain level_traps.
struct trap {
    trap* next;
    std::int8_t x, y;               // x 1..79
    level_id dest_level;            // of a level teleporter or magic portal; 255,255 none
    std::uint8_t launch_x, launch_y;    // of a rolling boulder trap; 255 none
    std::uint32_t kind : 5;         // trap_kind
    std::uint32_t seen : 1;         // the hero knows of it
    std::uint32_t once : 1;         // it has fired before
    std::uint32_t made_by_hero : 1;
    std::uint16_t kind_value;       // the kind's own value: a note, a path end, joined pits
};
extern trap* level_traps;

// The trap at x, y of the current level, or null.
trap* trap_at(int x, int y);
// x, y is the invocation position of the invocation level.
bool at_invocation_spot(int x, int y);
// Frees the hero from the trap holding him, with its message when announce.
void release_hero_from_trap(bool announce);
// The trap at the hero's square acts on him; flags 64 while a failed disarm
// set it off.
void dotrap(trap* t, int flags);
// The hero falls into the water or the lava of his square; true when that
// moved him or ended his turn there.
bool fall_into_water();
bool fall_into_lava();
// Levitation begins, or ends for the intrinsic bits in intrinsic_mask and the
// outside sources in extrinsic_mask (0x100000 there keeps the landing quiet);
// stop_floating is non-zero when the hero came down.
void start_floating();
int stop_floating(std::uint32_t intrinsic_mask, std::uint32_t extrinsic_mask);
// The hero touches a wielded petrifying corpse; text begins the message.
void hero_touches_petrifier(const char* text);
// Chooses where a rolling boulder trap's boulders start and stocks them;
// false when no launch spot was found.
bool find_launch_spot(trap* t, int x, int y, int object_kind, int count);

struct obj;

// Light and timers of objects.
// The egg's hatch timer, with turns left (0 draws a fresh time), and the
// figurine's come-to-life timer. No egg hatches and no figurine wakes until
// monsters can be born from them, so neither starts a timer yet.
void start_egg_hatch_timer(obj* egg, long turns);
void start_figurine_timer(obj* figurine);
// The object is on the current level: on its floor, buried in it, inside a
// container there, or carried by a monster on its map.
bool obj_is_local(const obj* o);
// Puts out a burning object: stops its burn timer (when timer_attached) and
// deletes its light source.
void end_burn(obj* o, bool timer_attached);
union light_owner;
// The timer functions of burning objects and of eggs, and the cleanup of a
// burn timer stopped early.
void burn_object(light_owner* arg, long timeout);
void cleanup_burn(light_owner* arg, long timeout);
void hatch_egg(light_owner* arg, long timeout);

// Character selection by name. The role a text names, -1 for none, -2 for a
// random role; and the text added to the filter of the random choice of
// role, race, gender or alignment (false when it names none).
int parse_role_name(const char* text);
bool set_role_filter(const char* text);

// Services of the hero's move that later parts of the game complete.
// Sets dx, dy for the next step of travel; guess takes the nearest square
// when no route reaches the target. False when there is no route.
bool travel_route(bool guess);
// The steed will not go: true, with the reason shown.
bool steed_refuses_move(bool silently);
// Counts the ridden steps towards the riding skill.
void exercise_riding();
// Ball and chain: whether the hero may step to x, y dragging them, and
// where they lie after the move.
bool bc_drag_for_move(int x, int y);
void bc_relocate(int mode);
// When the hero's sight changes, what he remembers under the ball and chain.
void bc_remember_under(int mode);
// A buried ball holds the hero: its square, and putting it back on his chain.
bool find_buried_ball(int* x, int* y);
void rechain_buried_ball();
// Puts ball and chain down at the hero's square; unplacebc takes them off
// the map.
void placebc();
void unplacebc();
// Going down stairs punished: the carried ball drops and may drag the hero;
// letting go of a carried ball.
void ball_drags_hero_downstairs();
void release_carried_ball(bool startled);
// One turn of climbing out of the pit the hero is in.
void climb_from_pit();
// Puts the monster on the level's monster grid at x, y.
void map_place_mon(monst* m, int x, int y);
// Whether the monster's body takes a saddle, and putting one on it.
bool mon_can_be_saddled(const monst* m);
void fit_saddle_on(obj* saddle, monst* m);
// A shopkeeper stands in the way of the doorway x, y.
bool shopkeeper_blocks_door(int x, int y);
// The land mine goes off.
void blow_up_land_mine(trap* t);

// The hero gets off the steed, for the reason (0 none in particular, 1 fell,
// 2 thrown off, 3 the steed changed its appearance).
void steed_dismount(int reason);

// The monster turns to stone, as the hero's kill when by_hero.
void turn_mon_to_stone(monst* m, bool by_hero);

// Fire burns off the slime the hero is turning into: true when it did.
bool slime_burns_off();
// The hero loses energy, n points or more.
void drain_hero_energy(int n);
// Filled in by the owner's module: the creature (hero_monst for the hero)
// is let out of the bear trap or web holding it, or set upon by the pit,
// hole or trap door under it; learned is set when the hero knows what
// happened. True when something did.
bool free_from_holding_trap(monst* creature, bool* learned);
bool trigger_floor_trap_under(monst* creature, bool forced, bool* learned);

// Services of the traps that later parts of the game complete.
// The statue of the statue trap at x, y comes to life; with shatter it
// breaks instead.
void trigger_statue_trap(trap* t, int x, int y, bool shatter);
// Water reaches the object (nothing happens for null); name, when given,
// names it in the messages. 0 when the object was left untouched.
int wet_object(obj* o, const char* name, bool forced);
// The flames of a fire trap, or of the trapped box, reach the hero.
void fire_trap_on_hero(obj* box);
// One of the magic trap's random effects on the hero.
void magic_trap_effect(trap* t);
// The steed takes its share of the trap the hero set off: 0 nothing for
// it, 1 handled, 2 it died.
int steed_triggers_trap(trap* t, obj* missile);
// The trap's missile, or its blow of damage (which always lands), reaches
// the monster: true when it died.
bool trap_hits_mon(int trap_level, monst* m, obj* missile, int damage, bool no_corpse);
// An object of the kind rolls or flies from x1, y1 towards x2, y2: 0 when
// nothing was launched.
int launch_object(int kind, int x1, int y1, int x2, int y2, int style);
// The object goes to the corpse, on the chain, of the monster with that id.
void put_obj_at_corpse_of(std::uint32_t mon_id, obj* chain, obj* o);
// The iron ball lying on the floor falls on the hero's head.
void ball_falls_on_head();
