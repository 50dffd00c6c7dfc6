// Item use: applying tools, eating, drinking, reading, engraving, doors and
// locks, furniture, digging and kicking, as the rest of the game calls them.
#pragma once

#include "core/item_use/healing.h"
#include "core/item_use/property_timers.h"

// Commands of item use. Each returns non-zero when game time passed.
int apply_command();
int close_command();
int dip_command();
int drink_command();                // "quaff"
int eat_command();
int engrave_command();
int force_command();
int jump_command();
int kick_command();
int open_command();
// The "read" command (scrolls and spellbooks). Not read_command: that name
// is the dispatcher's reader of one command's keys.
int read_item_command();
int rub_command();
int sit_command();
int wizbury();                      // debug mode: buries the objects around the hero

// Eating: the per-turn hunger, the meal in progress.
void burn_nutrition();
// Hunger states (hero.hunger_state).
enum hunger_state_value : int {
    hunger_satiated = 0,
    hunger_not_hungry = 1,
    hunger_hungry = 2,
    hunger_weak = 3,
    hunger_fainting = 4,
    hunger_fainted = 5,
    hunger_starved = 6,
};
// The hunger of a new hero, or of one whose hunger was cured: nutrition 900,
// not hungry, and no weakness left.
void reset_hunger();
// Ends the punishment: the chain leaves the map and is freed, and the ball
// and chain slots are emptied.
void end_punishment();
// When the current meal's time has run out, finishes it silently: true then.
bool finish_meal_if_due(bool stopping);
// Marks the current meal for a reset at its next step.
void reset_eat();
// Helpless from hunger.
bool hero_fainted();
// Once the hero stops hallucinating, a disguise he keeps up as something
// else is shown as what it is.
void mimic_hallucination_changed();

// Engravings under the hero: read when sensed, smudged by count characters.
void show_engraving_at(int x, int y);
void hero_smudges_engraving(int count);

// Leashed pets: true when every one can follow the hero to his new square;
// otherwise those left behind are pulled from old_x, old_y.
bool leashes_allow_move();
void tug_leashes(int old_x, int old_y);

// Places the objects waiting to arrive on the level (the wizard kit).
void deliver_arriving_objects(int flag);

// Forget a lock being picked or forced, and a trap being set.
void clear_pick_state();
void clear_trap_setting();

// Whether the hero can reach the floor of his square; check_pit also asks
// about the edge of a known pit or hole.
bool floor_within_reach(bool check_pit);
// The word for what lies underfoot at x, y ("床", "地面", ...).
const char* surface_word(int x, int y);
// What a levitating hero is told about the square far below him: floating
// above what, or, while the floor or the lava holds him, held by it.
void say_floating_above(const char* what);

struct obj;
// Forgets the lock-picking target unless its box is carried (null: any box).
void clear_pick_if_stale(obj* box);
// The value scaled by the part of a partly eaten food that is left.
long scale_by_eaten(long value, const obj* food);
// Appends what the tin holds to buffer (256 bytes).
void tin_contents_text(obj* tin, int species, char* buffer);
// What a tin holds: -1 spinach, -2 a random variety of its species' meat.
// Tin varieties come with eating; until then a tin keeps only its species.
void choose_tin_kind(obj* tin, int variety);
// The slogan printed on a T-shirt, written into buffer (256 bytes); returns
// buffer.
const char* tshirt_slogan(obj* shirt, char* buffer);

// Engravings, graves and burying, as the level builders use them. Kinds of
// engraving: 1 dust, 4 graffiti.
constexpr int engraving_dust = 1;
constexpr int engraving_graffiti = 4;
// No engraving is kept yet: the text is dropped.
void add_engraving(int x, int y, const char* text, long turn, int kind);
void smudge_engraving_at(int x, int y, int count, bool magical);
// Whether a readable engraving at x, y says text (strict: exactly), and
// deleting the engraving at x, y.
bool engraving_reads(const char* text, int x, int y, bool strict);
void erase_engraving_at(int x, int y);
// A random engraving text in buffer (256 bytes), or null when there is none.
const char* pick_random_engraving(char* buffer);
// Turns the square into a grave; its headstone says text (a random epitaph
// when null) once engravings are kept.
void place_grave(int x, int y, const char* text);
// Buries the object under its square; freed tells whether it was freed.
void bury_an_obj(obj* o, bool* freed);
// The buried objects at x, y come to the surface.
void unearth_objs(int x, int y);

union light_owner;
// The timer function of a figurine that comes to life where it is.
void fig_transform(light_owner* arg, long timeout);

struct monst;
// The wielded digging tool is swung in the hero's direction; non-zero when
// time passed.
int swing_digging_tool();
// The leash on the monster comes off, with its message when announce.
void release_leash(monst* m, bool announce);
// The objects lying at x, y are buried under the square.
void bury_objs(int x, int y);
// The hero drinks the potion: its effect without the drinking command's
// bookkeeping. Non-zero when the potion is used up.
int quaff_effect(obj* potion);
struct monst;
// The monster digs through what is at its square: true when it died.
bool mdig_tunnel(monst* m);
// The hero's digging and lock picking as the town watch sees them: true
// while he digs; true while he picks a lock, with the lock's square; the
// watch's reaction to digging at x, y (m the watchman, or null).
bool hero_is_digging();
bool hero_picking_lock(int* x, int* y);
void watchmen_see_digging(monst* m, int x, int y, bool zap);

// The potion shatters on the target (a monster or hero_monst) with its
// effect and is used up; how: 0 the hero bashes with it, 1 thrown by the
// hero, 2 thrown by a monster at the hero, 3 a missile struck it.
void potion_shatters_on(monst* target, obj* potion, int how);

// The eater's tentacles reach the victim's brain (hero_monst for the hero):
// non-zero when it ate. damage, when given, is added to.
int mon_eats_brains(monst* eater, monst* victim, bool visible, int* damage);
// The hero forgets percent of the levels he has seen, and of the object
// kinds he knows.
void forget_levels(int percent);
void forget_objects(int percent);
// The hero's nutrition drops by n.
void reduce_nutrition(int n);
// The hero loses one intrinsic at random.
void lose_random_intrinsic();

// Filled in by the owner's module: the hero vomits now; and whether the meal
// he is eating may cure the condition of the property (a hero not eating
// has none).
void start_vomiting();
bool tin_cures_threat(int property);

// Amnesia on a level the hero comes back to: all (1) of its remembered map
// is forgotten; its traps are unseen again, but for holes and one under the
// hero.
void forget_level_map(int all);
void forget_level_traps();

// Filled in by the owner's module: the other objects at x, y fall with the
// hero (but for except) to level dlevel below.
void rest_of_pile_falls(obj* except, int x, int y, int dlevel);
