// Objects: the object record, the object-kind table, and the inventory and
// object services the rest of the game calls.
#pragma once
#include <cstdint>

// Object classes (obj.oclass and the kind rows).
enum object_class : std::int8_t {
    CLASS_STRANGE = 1,
    CLASS_WEAPON = 2,
    CLASS_ARMOR = 3,
    CLASS_RING = 4,
    CLASS_AMULET = 5,
    CLASS_TOOL = 6,
    CLASS_FOOD = 7,
    CLASS_POTION = 8,
    CLASS_SCROLL = 9,
    CLASS_SPELLBOOK = 10,
    CLASS_WAND = 11,
    CLASS_COIN = 12,
    CLASS_GEM = 13,
    CLASS_ROCK = 14,
    CLASS_BALL = 15,
    CLASS_CHAIN = 16,
    CLASS_VENOM = 17,
};
constexpr int object_class_count = 18;  // also "no class" in look-ups

// Armour categories, kept in the kind row's skill byte for armour.
enum armor_category : std::int8_t {
    ARM_SUIT = 0,
    ARM_SHIELD = 1,
    ARM_HELM = 2,
    ARM_GLOVES = 3,
    ARM_BOOTS = 4,
    ARM_CLOAK = 5,
    ARM_SHIRT = 6,
};

struct obj_extra;
struct monst;

// One object. Allocated one at a time; belongs to the list its location code names.
struct obj {
    obj* nobj;                      // next object of the list the object is on
    union {
        obj* nexthere;              // on the floor: next object of the square's pile
        obj* container;             // contained: the container
        monst* carrier;             // in a monster's inventory: the monster
    };
    obj* cobj;                      // first object of a container's contents
    std::uint32_t o_id;             // never 0
    std::int8_t x, y;
    std::int16_t otyp;              // kind number, row of object_kinds
    std::uint32_t owt;              // weight of the whole stack with contents
    std::int32_t quan;
    std::int8_t enchant;            // enchantment, charges, or a per-kind value
    std::int8_t oclass;
    char letter;                    // inventory letter while the hero carries it
    std::int8_t artifact;           // 0 for an ordinary object
    std::int8_t where;              // location code
    std::int8_t timed;              // timers attached
    std::uint32_t state;            // state bits
    std::int32_t species;           // of a corpse, egg, tin, statue, figurine or glob; -1 none
    std::int32_t use_count;         // times a spellbook has been studied
    std::uint32_t oeaten;           // nutrition left in a partly eaten item; 0 untouched
    std::int32_t age;               // monster turn of creation, or fuel, or another time
    std::uint32_t wornmask;         // worn and wielded slot bits; 0 when not worn
    obj_extra* extra;
};

// One row of the object-kind table: what is the same for every object of a kind.
struct object_kind {
    std::int16_t name_index;        // the true name in kind_names
    std::int16_t desc_index;        // the description shown while unidentified
    char* called;                   // the name the player gave the kind, or null
    std::uint32_t kind_bits;
    std::int8_t skill;              // weapon skill; armour category for armour; school for books
    std::uint8_t property;          // hero property while worn or wielded; 0 none
    std::int8_t kind_class;
    std::int8_t delay;
    std::uint8_t color;
    std::int16_t prob;
    std::uint16_t weight;
    std::int16_t cost;
    std::int8_t small_damage, large_damage;
    std::int8_t bonus1, bonus2;
    std::uint16_t nutrition;
};
constexpr int object_kind_count = 453;
// Rows 0..452 and the terminator.
extern object_kind object_kinds[object_kind_count + 1];

// Kinds the frame names by number.
constexpr int KIND_SHURIKEN = 8;
constexpr int KIND_SKELETON_KEY = 196;
constexpr int KIND_CREDIT_CARD = 198;
constexpr int KIND_TALLOW_CANDLE = 199;
constexpr int KIND_WAX_CANDLE = 200;
constexpr int KIND_CRYSTAL_BALL = 206;
constexpr int KIND_BLINDFOLD = 208;
constexpr int KIND_TOWEL = 209;
constexpr int KIND_LEASH = 211;
constexpr int KIND_STETHOSCOPE = 212;
constexpr int KIND_MAGIC_MARKER = 217;
constexpr int KIND_PICK_AXE = 234;
constexpr int KIND_UNICORN_HORN = 236;

// Commands of objects and the inventory. Each returns non-zero when game
// time passed.
int adjust_command();
int naming_menu_cmd();              // "call" and "name"
int inventory_command();
int inventory_by_type();
int invoke_command();
int show_discoveries();
int show_class_discoveries();
int look_command();                 // what lies here
int loot_command();
int put_on_command();
int quiver_command();
int remove_command();
int show_all_in_use();
int show_amulet_worn();
int show_armour_worn();
int show_gold();
int show_rings_worn();
int show_tools_in_use();
int show_weapons_wielded();
int swap_weapons_command();
int take_off_command();
int take_off_all_command();
int tip_command();
int two_weapon_command();
int wear_command();
int wield_command();

// The object-kind table of a new game, its descriptions shuffled; before the
// hero's starting inventory is made.
void init_object_kinds();
// Marks every artifact as not yet created; before the hero is set up.
void init_artifacts();

// The inventory and the hero's load.
// The hero's encumbrance level 0..5, with a message when it changed.
int report_load_change();
// Re-applies the put-on effects of one worn object, or of all with null.
void reapply_worn_effects(obj* o);
// Mode 1: the automatic pick-up on the hero's square at the start of a game.
void pick_up_here(int mode);
// Tells the port that the inventory changed, unless updates are held back.
void refresh_inventory_window();
// Destroys the cached inventory menu window, when there is one.
void close_inv_menu_window();
void recalc_hero_ac();
// The per-turn step of slippery fingers: slippery held items may slip away.
void slippery_fingers_drop();
// The carried artifact key that warns of traps tells how warm it feels.
void master_key_trap_sense();
// Forgets the two halves of the last stack split.
void forget_last_split();
// Clears the skip mark of every object.
void clear_all_skip_flags();

// Forgets a queued or interrupted armour take-off.
void reset_take_off_queue();
// The debug consistency check of every object list.
void obj_sanity_check();

// Kinds the display names by number.
constexpr int KIND_CORPSE = 240;
constexpr int KIND_BOULDER = 447;
constexpr int KIND_STATUE = 448;

// The iron ball and its chain while the hero is punished; both null otherwise.
// The hero's inventory chain.
extern obj* invent;
extern obj* uball;
extern obj* uchain;

// The first object of that kind in the pile at x, y, or null.
obj* find_kind_at(int kind, int x, int y);
// Tells how the glow of the wielded warning artifact changes for a new count
// of warned-of monsters nearby.
void warning_glow_report(int count);

// Location codes (obj.where): the list an object is on.
enum obj_where : std::int8_t {
    OBJ_FREE = 0,
    OBJ_FLOOR = 1,
    OBJ_CONTAINED = 2,
    OBJ_INVENT = 3,
    OBJ_MINVENT = 4,
    OBJ_MIGRATING = 5,
    OBJ_BURIED = 6,
    OBJ_ONBILL = 7,
};

// Bits of obj.state.
constexpr std::uint32_t os_cursed = 0x1;
constexpr std::uint32_t os_blessed = 0x2;
constexpr std::uint32_t os_lit = 0x80000;     // a burning light source

// Kinds that burn.
constexpr int KIND_BRASS_LANTERN = 201;
constexpr int KIND_OIL_LAMP = 202;
constexpr int KIND_MAGIC_LAMP = 203;
constexpr int KIND_CANDELABRUM = 237;         // its enchant counts the candles attached
constexpr int KIND_POT_OIL = 296;

// The object is the light-giving artifact.
bool arti_emits_light(const obj* o);
// The object's plain name.
const char* obj_base_name(const obj* o);

// Puts a free object on the map at x, y, on top of the square's pile and on
// the floor chain; remove_object takes a floor object off them again.
void place_object(obj* o, int x, int y);
void remove_object(obj* o);

// Named fruits: the player's own fruit name and the fruits the game named.
struct fruit_entry {
    char name[32];
    std::int32_t fid;
    fruit_entry* next;
};
extern fruit_entry* fruit_chain;
extern char user_fruit_name[32];
// The present fruit name came from the game, not from the player.
extern bool made_fruit;
// The fruit of that name; not exact: else the longest fruit name that begins
// the text and is followed by its end or a blank. highest, when given,
// receives the highest fruit id seen.
fruit_entry* fruit_by_name(const char* name, bool exact, int* highest);
// The name of an object kind, or null while the kind names are not built.
const char* object_kind_name(int kind);
// The kind's current appearance (its shuffled description), or null for a
// kind without one.
const char* kind_description(int kind);
// Gives the inventory letters anew, in inventory order.
void reassign_inventory_letters();
