// Monsters: the species table, the per-species vitals, and the monster
// services the rest of the game calls. The monster record is in
// core/monsters/monst.h, the constant rows in core/monsters/species_rows.h.
#pragma once
#include <cstdint>

#include "core/monsters/monst.h"
#include "core/monsters/monster_turn.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monster_kills.h"
#include "core/monsters/monster_remains.h"
#include "core/monsters/monster_hiding.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/move_choices.h"
#include "core/monsters/species_numbers.h"

struct map_spot;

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

// Bits of sp_gen; the low three bits are the frequency 0..5.
constexpr std::uint16_t gen_frequency = 0x7;
constexpr std::uint16_t gen_no_corpse = 0x10;
constexpr std::uint16_t gen_genocidable = 0x20;
constexpr std::uint16_t gen_large_groups = 0x40;
constexpr std::uint16_t gen_small_groups = 0x80;
constexpr std::uint16_t gen_never_random = 0x200;
constexpr std::uint16_t gen_hell_only = 0x400;
constexpr std::uint16_t gen_never_in_hell = 0x800;
constexpr std::uint16_t gen_unique = 0x1000;

// Bits of sp_resists and sp_conveys.
constexpr std::uint8_t res_fire = 0x1;
constexpr std::uint8_t res_cold = 0x2;
constexpr std::uint8_t res_sleep = 0x4;
constexpr std::uint8_t res_disintegration = 0x8;
constexpr std::uint8_t res_shock = 0x10;
constexpr std::uint8_t res_poison = 0x20;
constexpr std::uint8_t res_acid = 0x40;
constexpr std::uint8_t res_stoning = 0x80;

// sp_flags1: body and locomotion.
constexpr std::uint32_t m1_flies = 0x1;
constexpr std::uint32_t m1_swims = 0x2;
constexpr std::uint32_t m1_amorphous = 0x4;
constexpr std::uint32_t m1_passes_walls = 0x8;
constexpr std::uint32_t m1_clings = 0x10;
constexpr std::uint32_t m1_tunnels = 0x20;
constexpr std::uint32_t m1_needs_pick = 0x40;
constexpr std::uint32_t m1_conceals = 0x80;
constexpr std::uint32_t m1_hides = 0x100;
constexpr std::uint32_t m1_amphibious = 0x200;
constexpr std::uint32_t m1_breathless = 0x400;
constexpr std::uint32_t m1_no_take = 0x800;
constexpr std::uint32_t m1_no_eyes = 0x1000;
constexpr std::uint32_t m1_no_hands = 0x2000;
constexpr std::uint32_t m1_no_limbs = 0x6000;       // both bits
constexpr std::uint32_t m1_no_head = 0x8000;
constexpr std::uint32_t m1_mindless = 0x10000;
constexpr std::uint32_t m1_humanoid = 0x20000;
constexpr std::uint32_t m1_animal = 0x40000;
constexpr std::uint32_t m1_slithy = 0x80000;
constexpr std::uint32_t m1_unsolid = 0x100000;
constexpr std::uint32_t m1_thick_hide = 0x200000;
constexpr std::uint32_t m1_lays_eggs = 0x400000;
constexpr std::uint32_t m1_regenerates = 0x800000;
constexpr std::uint32_t m1_sees_invisible = 0x1000000;
constexpr std::uint32_t m1_teleports = 0x2000000;
constexpr std::uint32_t m1_teleport_control = 0x4000000;
constexpr std::uint32_t m1_acidic = 0x8000000;
constexpr std::uint32_t m1_poisonous = 0x10000000;
constexpr std::uint32_t m1_eats_meat = 0x20000000;
constexpr std::uint32_t m1_eats_plants = 0x40000000;
constexpr std::uint32_t m1_eats_metal = 0x80000000;

// sp_flags2: kind and behaviour.
constexpr std::uint32_t m2_no_poly = 0x1;
constexpr std::uint32_t m2_undead = 0x2;
constexpr std::uint32_t m2_lycanthrope = 0x4;
constexpr std::uint32_t m2_human = 0x8;
constexpr std::uint32_t m2_elf = 0x10;
constexpr std::uint32_t m2_dwarf = 0x20;
constexpr std::uint32_t m2_gnome = 0x40;
constexpr std::uint32_t m2_orc = 0x80;
constexpr std::uint32_t m2_demon = 0x100;
constexpr std::uint32_t m2_mercenary = 0x200;
constexpr std::uint32_t m2_lord = 0x400;
constexpr std::uint32_t m2_prince = 0x800;
constexpr std::uint32_t m2_minion = 0x1000;
constexpr std::uint32_t m2_giant = 0x2000;
constexpr std::uint32_t m2_shapeshifter = 0x4000;
constexpr std::uint32_t m2_male = 0x10000;
constexpr std::uint32_t m2_female = 0x20000;
constexpr std::uint32_t m2_neuter = 0x40000;
constexpr std::uint32_t m2_proper_name = 0x80000;
constexpr std::uint32_t m2_always_hostile = 0x100000;
constexpr std::uint32_t m2_always_peaceful = 0x200000;
constexpr std::uint32_t m2_domestic = 0x400000;
constexpr std::uint32_t m2_wanders = 0x800000;
constexpr std::uint32_t m2_follows = 0x1000000;
constexpr std::uint32_t m2_nasty = 0x2000000;
constexpr std::uint32_t m2_strong = 0x4000000;
constexpr std::uint32_t m2_throws_rocks = 0x8000000;
constexpr std::uint32_t m2_likes_gold = 0x10000000;
constexpr std::uint32_t m2_likes_gems = 0x20000000;
constexpr std::uint32_t m2_likes_objects = 0x40000000;
constexpr std::uint32_t m2_likes_magic = 0x80000000;

// sp_flags3: wants, waiting and vision. Any of the five wants makes the
// species covetous.
constexpr std::uint16_t m3_wants_amulet = 0x1;
constexpr std::uint16_t m3_wants_bell = 0x2;
constexpr std::uint16_t m3_wants_book = 0x4;
constexpr std::uint16_t m3_wants_candelabrum = 0x8;
constexpr std::uint16_t m3_wants_artifact = 0x10;
constexpr std::uint16_t m3_covetous = 0x1f;
constexpr std::uint16_t m3_waits_for_hero = 0x40;
constexpr std::uint16_t m3_keeps_close = 0x80;
constexpr std::uint16_t m3_infravision = 0x100;
constexpr std::uint16_t m3_infravisible = 0x200;
constexpr std::uint16_t m3_displaces = 0x400;

// Attack types of species_attack.type.
enum : int {
    AT_NONE = 0, AT_CLAW = 1, AT_BITE = 2, AT_KICK = 3, AT_BUTT = 4, AT_TOUCH = 5,
    AT_STING = 6, AT_HUG = 7, AT_SPIT = 10, AT_ENGULF = 11, AT_BREATH = 12,
    AT_EXPLODE = 13, AT_BOOM = 14, AT_GAZE = 15, AT_TENTACLE = 16,
    AT_WEAPON = 254, AT_MAGIC = 255,
};

// Voices of species.sp_sound that the code tests: the quest's cast, and the
// few that change a monster's turn.
enum : int {
    voice_shriek = 15, voice_bribe = 28, voice_cuss = 29, voice_leader = 31, voice_nemesis = 32,
    voice_guardian = 33,
};

// Damage types of species_attack.damage_type that the species and combat code test.
enum : int {
    AD_PHYS = 0, AD_MAGIC_MISSILE = 1, AD_FIRE = 2, AD_COLD = 3, AD_SHOCK = 6,
    AD_ACID = 8, AD_BLIND = 11, AD_DRAIN_LEVEL = 15, AD_STICKY = 19, AD_RUST = 24,
    AD_WRAP = 28, AD_CORRODE = 42, AD_RANDOM_BREATH = 242,
    AD_SLEEP = 4, AD_POISON_STR = 7, AD_STUN = 12, AD_SLOW = 13, AD_PARALYSE = 14,
    AD_DRAIN_ENERGY = 16, AD_LEGS = 17, AD_STONE = 18, AD_STEAL_GOLD = 20,
    AD_STEAL_ITEM = 21, AD_SEDUCE = 22, AD_TELEPORT = 23, AD_CONFUSE = 25, AD_DIGEST = 26,
    AD_HEAL = 27, AD_LYCANTHROPY = 29,
    AD_POISON_DEX = 30, AD_POISON_CON = 31, AD_BRAIN_EAT = 32, AD_DISEASE = 33,
    AD_DECAY = 34, AD_SEDUCE_MORE = 35, AD_DEATH_TOUCH = 37, AD_PESTILENCE = 38,
    AD_FAMINE = 39, AD_SLIME = 40, AD_DISENCHANT = 41, AD_STEAL_AMULET = 252, AD_CURSE = 253,
};

// Fills the working copy from the constant rows: once at program start and
// again at the top of every new game, so that what one game wrote into its
// rows (the quest cast's voice, flags and alignment) never reaches the next.
void species_table_init();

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
// Gives the monster the species; a slower species scales down the movement
// points it has left.
void assign_mon_species(monst* m, species* row);
// The grown form of the first growth pair whose young form is index, and the
// young form of the first pair whose grown form is index; else index itself.
int grown_form(int index);
int younger_form(int index);
// Whether repeated steps (grown_form or younger_form) lead from one species
// to the other.
bool form_chain_reaches(int from, int to, int (*step)(int));
// The same species, or one grows into the other within one class.
bool species_grow_related(int a, int b);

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
// The hit points one experience level is worth to the monster.
int mon_level_hp_roll(monst* m);
// The random-species choice cache: -1 marks it for a full rebuild, an
// ordinary species index takes that species out of it.
void flush_species_choice_cache(int index);
void move_monster_next_to_hero(monst* m);
// The hero stumbles onto a disguised mimic, which is revealed.
void bump_into_mimic(monst* m);

// The lycanthropic hero changes into the animal form.
void hero_were_transform();
// One intervention of the arch-enemy after the hero became a demigod.
void wizard_intervention();
// The Amulet's effects while the hero carries it.
void amulet_warnings();

// The debug consistency check of the monster lists.
void monster_list_sanity();

// Long worms: whether the hero sees any segment of the worm, and the redraw
// of the squares of its tail (every segment but the head).
bool worm_segment_in_sight(const monst* worm);
void redraw_worm_tail(monst* worm);

// The monsters bound for other levels, and those travelling with the hero
// during a level change (empty at all other times); both linked by nmon.
extern monst* migrating_monsters;
extern monst* mydogs;

// Creation flags of makemon, ORed; other bits are ignored.
constexpr int makemon_no_inventory = 0x1;
constexpr int makemon_no_wait = 0x2;           // no waiting or announcing strategy
constexpr int makemon_no_birth_count = 0x4;
constexpr int makemon_ignore_water = 0x8;      // the spot tests accept water
constexpr int makemon_adjacent_ok = 0x10;      // an occupied spot gives way to the nearest free one
constexpr int makemon_angry = 0x20;
constexpr int makemon_no_name = 0x40;          // a ghost stays nameless
constexpr int makemon_with_egd = 0x100;
constexpr int makemon_with_epri = 0x200;
constexpr int makemon_with_eshk = 0x400;
constexpr int makemon_with_emin = 0x800;
constexpr int makemon_with_edog = 0x1000;
constexpr int makemon_make_asleep = 0x2000;
constexpr int makemon_no_group = 0x4000;       // a single monster, never a group
// Services of monster creation and death that the level builders call.
// A random species of the class, biased toward its weaker members, or null;
// flags are generation bits the caller allows (unique, never random).
species* mkclass(int monster_class, int flags);
// A random ordinary species for the current level, or null.
species* rndmonst();
// The species whose corpse one of this species leaves: the undead leave
// their living form.
int corpse_species_of(int species_index);
// The species an egg of this kind holds, or -1 when it lays none.
int valid_egg_species(int species_index);
// Sends a monster with no room on the level into limbo until the hero
// returns.
void park_monster_in_limbo(monst* m);
// Frees the dead monsters left on the level's monster list.
void dmonsfree();
// What a mimic at its square pretends to be.
void choose_mimic_disguise(monst* m);
// The monster stops wielding its weapon.
void clear_mon_weapon(monst* m);
// The monster turns to stone where it stands.
void monster_turns_to_statue(monst* m);

// Services of the monsters' own turns that the hero's move calls on.
// The weight of what the monster carries.
int mon_carried_weight(const monst* m);
// The most weight the monster's species can carry; at least 1.
int mon_weight_capacity(const monst* m);

// Services of pets, eating, picking up, wanting and long worms that monster
// movement calls on.
// One step of a pet's turn: 0 it did not move, 1 it moved or acted, 2 died.
int pet_move_step(monst* pet, int after);
// The monster would go for the object because it knows how to use it.
bool mon_wants_item(const monst* m, const obj* o);
// At the monster's square: 0 nothing, 1 ate (or swallowed), 2 died of it.
int eat_metal_at_spot(monst* m);
int engulf_objects_at_spot(monst* m);
void mon_picks_up_gold(monst* m);
// One item of the object classes (class numbers ending in 0; null: the
// items it wants): true when it picked one up.
bool mon_picks_up_items(monst* m, const char* classes);
// How many of the stack the monster may take; 0 none.
long mon_can_carry_count(monst* m, obj* o);
// A long worm's tail follows the head that moved, or shrinks by one
// segment when the worm stayed put.
void advance_worm(monst* worm);
void worm_stays_put(monst* worm);
// A diagonal step from x1, y1 to x2, y2 crosses a long worm's body.
bool worm_cross(int x1, int y1, int x2, int y2);
// The monster's square kills it (water, lava): true when it died.
bool terrain_hazard_for_monster(monst* m);
// A trap at the monster's square acts on it: 0 nothing, 1 trapped, 2 died,
// 3 left the level.
int mintrap(monst* m);
// The hero's abuse of a pet is noted.
void provoke_pet_abuse(monst* m);
// A pet's growl and yelp.
void monster_growl(monst* m);
void monster_yelp(monst* m);

// The level's monster chain (fmon). The dead stay linked, counted here,
// until dmonsfree frees them at the end of the monster phase.
extern std::int32_t dead_monsters_pending;
// Takes the monster off fmon (and off the map); with a destination it is
// pushed on that chain, else its nmon is cleared. Fatal when it is not on
// fmon.
void relmon(monst* m, monst** destination);
// Puts new_m, a reallocated copy with an extra block of its own, in old_m's
// place, and frees old_m.
void replmon(monst* old_m, monst* new_m);
// A monster that finds no free spot on the level: in the endgame room is
// made for it, elsewhere it waits in limbo. True when it was placed.
bool no_room_for_monster(monst* m);
bool elemental_clog(monst* m);
bool clog_can_remove(const monst* m);
// Sends the monster to the level of the ledger number; arrival kind 0 a
// random spot, 1 near where it was.
void migrate_monster(monst* m, int ledger, int arrival_kind);
// Consistency checks of one record, reported through impossible.
void monster_record_sanity(monst* m, bool check_genocide, const char* label);

// Placing a monster at or near a square.
// Within one step of x, y; a grid bug is never adjacent diagonally.
bool mon_adjacent_to(const monst* m, int x, int y);
// 0 failed, 1 placed, 2 placed after moving the monster at x, y away.
int move_monster_to_spot(monst* m, int x, int y, bool move_other);
// Next to the hero on a square in his line of sight, when one is found.
void move_mon_into_hero_view(monst* m);

// Services of the monsters' turns and travels the phase calls on.
// One monster's turn; its result is what the turn reported.
int monster_turn_with_alert(monst* m);
// The per-turn recovery of a monster.
void monster_recovers(monst* m, bool hero_nearby);
// A shape-changer may take another form; message_flag 2 when the hero
// notices it.
void shapechanger_maybe_change(monst* m, int message_flag);
// A lycanthrope may change between its forms.
void were_turn_change(monst* m);
// The items that must stay on the level are dropped before it leaves.
void drop_special_items(monst* m);
// Puts the monster on the migrating chain for the level of the ledger
// number; arrival null when it has no set position there.
monst* send_monster_to_level(monst* m, int ledger, int arrival_kind, const map_spot* arrival);
// Long worms: the whole tail leaves the map, and a new record's tail is put
// on the grid in place of old_worm's (null when there is none).
void lift_worm_tail(monst* worm);
void put_worm_tail_on_grid(monst* worm, monst* old_worm);
// A monster of a level the hero left makes up for the turns that passed
// there: its healing, its timeouts, its tameness wearing off.
void catch_up_elapsed_turns(monst* m, long turns);
// An elemental on the endgame plane of its own element.
bool elemental_in_own_plane(const species* sp);

// Shape-changers, starting inventories, long worms and the monsters' belief
// about the hero's position, which creation calls on.
// The species a shape-changer of this species takes its forms from; -1 none.
int shapechanger_kind_of(int species_index);
// The monster takes another form (sp null: a random one): true when it did.
bool change_monster_form(monst* m, species* sp, bool polymorph_spot, bool shown);
// A new object of the kind in the monster's inventory; its enchantment.
int give_mon_object(monst* m, int kind);
void give_starting_weapons(monst* m);
void give_starting_items(monst* m);
// The lowest free worm number 1..31, or 0.
int free_worm_number();
void init_worm_segments(monst* worm, int count);
int worm_tail_length(const monst* worm);
void place_worm_tail_randomly(monst* worm, int x, int y);

// Services of pets, meals and the arch-enemy that waking calls on.
// A pet's record notes the turn the hero last called it.
void set_pet_whistle_turn(monst* m, long turn);
// A pet's record notes that the hero killed it.
void note_pet_killed_by_hero(monst* m);
// Ends any meal the monster is eating.
void end_monster_meal(monst* m);
// Every monster on the hero's side of the wizard's tower wakes and stirs.
void rouse_all_monsters();

// Services of item use, bribes and the arch-enemy that a monster's turn
// calls on. The item choices are true when one was made; the applications
// are non-zero when the monster died or must not be handled further.
bool pick_defensive_item(monst* m);
int apply_defensive_item(monst* m);
bool pick_misc_item(monst* m);
int apply_misc_item(monst* m);
bool pick_offensive_item(monst* m);
int apply_offensive_item(monst* m);
// A demon's call for help, a lycanthrope's change of form, and its call to
// its pack: the number of the pack that came and, of those, seen; name
// receives what came (it starts as what to say when nothing is seen).
void summon_minion_help(monst* m);
void were_change_shape(monst* m);
int call_were_pack(monst* m, char* name, int name_size, int* seen);
// The noise the monster's kind makes when it calls for help.
const char* growl_word(const monst* m);
// A demon's offer to be paid off: 1 when it will not attack.
int demon_parley(monst* demon);
// A covetous monster's tactics: 1 when they used its move.
int covetous_tactics(monst* m);
// The arch-enemy, a minion or a demon insults the hero.
void taunt_hero(monst* m);
// Every tail segment of the worm next to the hero strikes him.
void worm_tail_strikes_hero(monst* worm);

// Services of later modules that a monster's death calls on.
// The monster drops what it carries on its square (nothing is kept by a
// monster off the map); with redisplay its square is shown anew, with pet a
// pet keeps what it chose to keep.
void mon_drops_inventory(monst* m, bool redisplay, bool pet);
// The arch-enemy has died.
void note_wizard_death();
// A pet saved from death takes a fresh look at the hero; genocided when its
// own kind is gone.
void reassess_revived_pet(monst* m, bool genocided);
// A long worm gives back its number and its tail.
void release_worm_number(monst* worm);
// A blow at x, y may cut the long worm in two; slice for an edged weapon.
void cutworm(monst* worm, int x, int y, bool slice);

// The monster splits; the copy takes half its hit points and stands at x, y
// (0, 0: next to it). The copy, or null when none could be made.
monst* clone_mon(monst* m, int x, int y);
// A monster turning to stone eats a cure when it can: true when it did.
bool mon_cures_stoning(monst* m, bool by_hero);

// Thefts, the hero's lycanthropy and new pets.
// The monster snatches some of the hero's gold.
void mon_snatches_gold(monst* m);
// The monster steals an item and writes its name into taken (at least
// mon_name_buffer_size bytes): -1 the thief died, 0 nothing taken, else 1.
int mon_steals_from_hero(monst* m, char* taken);
// The hero carries the lycanthropy of the species.
void set_hero_lycanthropy(int species_index);
// The monster becomes the hero's pet, its pet extension filled.
void init_pet_state(monst* m);
// The monster takes a special quest object from the hero.
void mon_steals_quest_item(monst* m);

// Filled in by the owner's module: the monster (hero_monst for the hero)
// splits in two; cause is the monster that made it, null for water. True
// when it did.
bool divide_monster(monst* m, monst* cause);

// Filled in by the owner's module: the hero's lycanthropy is cured, and he
// leaves a lycanthrope form; with tell, the cure is announced.
void cure_hero_lycanthropy(bool tell);

// Before the hero leaves a level every living monster there is stamped
// with the current monster turn, from which its catch-up is counted.
void stamp_monsters_last_move();
// Filled in by the owner's module: the followers next to the hero are
// gathered before he leaves a level (pets_only: no other kind), and arrive
// with the monsters migrating to the new level; the endgame's
// player-monsters (count of them, special: the astral plane's), the
// guardian angel, and the arch-enemy's return.
void gather_followers(bool pets_only);
void losedogs();
void populate_player_monsters(int count, bool special);
void grant_guardian_angel();
void arch_wizard_returns();
