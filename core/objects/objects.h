// Objects: the object record, the object-kind table, and the inventory and
// object services the rest of the game calls.
#pragma once
#include <cstdint>

#include "core/objects/worn_slots.h"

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

// Materials (kind bits 12..16).
enum material_code : std::uint8_t {
    MAT_NONE = 0, MAT_LIQUID = 1, MAT_WAX = 2, MAT_VEGETABLE = 3, MAT_FLESH = 4, MAT_PAPER = 5,
    MAT_CLOTH = 6, MAT_LEATHER = 7, MAT_WOOD = 8, MAT_BONE = 9, MAT_DRAGON_HIDE = 10, MAT_IRON = 11,
    MAT_METAL = 12, MAT_COPPER = 13, MAT_SILVER = 14, MAT_GOLD = 15, MAT_PLATINUM = 16,
    MAT_MITHRIL = 17, MAT_PLASTIC = 18, MAT_GLASS = 19, MAT_GEMSTONE = 20, MAT_STONE = 21,
};
constexpr int material_count = 22;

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
// Rows 0..452 and the terminator. The per-game working copy: filled from the
// constant rows by init_object_kinds, then shuffled and saved with the game.
extern object_kind object_kinds[object_kind_count + 1];

// Kind bits (object_kind.kind_bits). Bits 17..31 are zero in every row.
constexpr std::uint32_t kb_identified = 1u << 0;
constexpr std::uint32_t kb_stackable = 1u << 1;
constexpr std::uint32_t kb_shows_stats = 1u << 2;
constexpr std::uint32_t kb_known_at_start = 1u << 3;
constexpr std::uint32_t kb_magical = 1u << 4;
constexpr std::uint32_t kb_has_charges = 1u << 5;
constexpr std::uint32_t kb_one_of_a_kind = 1u << 6;
constexpr std::uint32_t kb_unwishable = 1u << 7;
constexpr std::uint32_t kb_bulky = 1u << 8;
constexpr std::uint32_t kb_hard = 1u << 9;
constexpr int kb_direction_shift = 10;
constexpr std::uint32_t kb_direction_mask = 3u << kb_direction_shift;
constexpr int kb_material_shift = 12;
constexpr std::uint32_t kb_material_mask = 0x1Fu << kb_material_shift;
constexpr std::uint32_t kb_used_mask = (1u << 17) - 1;

// Wand and spellbook directions (kind bits 10..11).
constexpr int DIR_NONE = 1, DIR_IMMEDIATE = 2, DIR_RAY = 3;

inline bool kind_has(const object_kind& k, std::uint32_t bit) { return (k.kind_bits & bit) != 0; }
inline void kind_set(object_kind& k, std::uint32_t bit, bool on)
{
    k.kind_bits = on ? (k.kind_bits | bit) : (k.kind_bits & ~bit);
}
inline int kind_direction(const object_kind& k)
{
    return static_cast<int>((k.kind_bits & kb_direction_mask) >> kb_direction_shift);
}
inline void set_kind_direction(object_kind& k, int d)
{
    k.kind_bits = (k.kind_bits & ~kb_direction_mask)
                  | ((static_cast<std::uint32_t>(d) << kb_direction_shift) & kb_direction_mask);
}
inline int kind_material(const object_kind& k)
{
    return static_cast<int>((k.kind_bits & kb_material_mask) >> kb_material_shift);
}
inline void set_kind_material(object_kind& k, int m)
{
    k.kind_bits = (k.kind_bits & ~kb_material_mask)
                  | ((static_cast<std::uint32_t>(m) << kb_material_shift) & kb_material_mask);
}
inline bool kind_identified(int kind) { return kind_has(object_kinds[kind], kb_identified); }

// The names table: one {true name, description} pair per row; a null name
// marks a row that only lends its description, a null description a kind
// without an unidentified appearance.
struct kind_name_pair {
    const char* name;
    const char* description;
};
extern kind_name_pair kind_names[object_kind_count];
// The first row of each class, filled at initialisation and saved with the
// kind data.
extern std::int32_t class_first_kind[object_class_count];
// The discovered kinds: the slots from class_first_kind[c] on belong to
// class c, in the order of discovery; the first 0 ends a class's entries.
extern std::int16_t discoveries[object_kind_count];

// Gems: 411..432 are the valuable ones, whose share is rewritten per level.
constexpr int KIND_DILITHIUM = 411;
constexpr int KIND_DIAMOND = 412;
constexpr int KIND_SAPPHIRE = 415;
constexpr int KIND_EMERALD = 417;
constexpr int KIND_TURQUOISE = 418;
constexpr int KIND_AQUAMARINE = 420;
constexpr int KIND_FLUORITE = 429;
constexpr int LAST_VALUABLE_GEM = 432;
constexpr int KIND_WATER = 297;
constexpr int KIND_WAND_NOTHING = 388;
constexpr int KIND_AMULET_OF_YENDOR = 188;
constexpr int KIND_BOOK_OF_THE_DEAD = 382;
constexpr int KIND_BELL_OF_OPENING = 238;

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
// Finishes putting on boots: the after-action callback of their delay.
int boots_put_on();
// Picks up on the hero's square (core/objects/pickup.h): a mode of 1 or more
// is the automatic pick-up on arrival, 0 the pick-up command, -n the command
// with the count n. 1 when something was tried: the action took time.
int pick_up_here(int mode);
// Tells what lies on the hero's square: one object in a message, more in a
// window. count is the number of objects there (0: count them), picked_some
// whether something was just taken from the pile.
void describe_objects_here(int count, bool picked_some);
// Tells the port that the inventory changed, unless updates are held back.
void refresh_inventory_window();
// Once the hero can see, the inventory items he had not yet seen are seen.
void notice_unseen_inventory();
// Destroys the cached inventory menu window, when there is one.
void close_inv_menu_window();
void recalc_hero_ac();
// A monster's armour class: its species' own, less what its worn armour adds.
int mon_armor_class(const monst* m);
// The first inventory object that gives the hero the property, or null.
obj* source_of_property(int prop);
// After an alignment change or a new form: every held artifact is touched
// again; drop mode 0 none, 1 all, 2 weapons.
void retouch_held_items(int drop_mode);
// The per-turn step of slippery fingers: slippery held items may slip away.
void slippery_fingers_drop();
// The carried artifact key that warns of traps tells how warm it feels.
void master_key_trap_sense();
// The hero's inventory (core/objects/inventory.cpp).
// Adds a free object: merged into a like stack, else lettered and linked.
// The caller must go on with the result: after a merge o has been freed.
obj* addinv(obj* o);
// Whether the newcomer may merge into the stack.
bool stacks_compatible(obj* stack, obj* newcomer);
// Merges *newcomer into *stack and frees it: 1 when merged, else 0. *stack
// may be replaced by a new record when it takes the newcomer's name.
int merge_stacks(obj** stack, obj** newcomer);
// Unlinks an inventory object; it is free afterwards, its slots untouched.
void remove_from_invent(obj* o);
// Hands a newly obtained object to the hero, dropping it when it cannot be
// held: the object when held, null when it ended up on the floor. drop_format
// takes drop_arg; hold_suffix follows the inventory line of a kept object.
obj* take_into_pack(obj* o, const char* drop_format, const char* drop_arg,
                    const char* hold_suffix);
// Uses up one item of an inventory stack, the stack itself when it is the last.
void consume_one_unit(obj* o);
// Takes an inventory stack out of every slot and the inventory, and frees it.
void consume_whole_stack(obj* o);
// Uses up count items of a floor stack, billing or charging for them in a shop.
void consume_floor_object(obj* o, long count);
// Takes the object out of its list and frees it; the four objects the
// invocation needs are never discarded.
void discard_object(obj* o);
// Discards every object of the square's pile but the chain.
void discard_all_at(int x, int y);
// The first object of the list o could merge with, or null.
obj* find_stack_partner(obj* list, obj* o);
// Merges a floor object into a like object of its square's pile.
void merge_into_floor_pile(obj* o);
// The object's inventory letter, the letters given anew first while they do
// not stick to objects.
char letter_of(obj* o);
// Takes one charge, with the usage fee first when with_fee is set.
void spend_one_charge(obj* o, bool with_fee);
// The word written after sums of money.
const char* currency_word(long amount);
// The index 0..51 of the inventory letter handed out last; new letters are
// searched for after it. 51 at program start, never saved.
extern int last_letter_index;
// Prints the object's inventory line with the suffix, as if it held quan
// items.
void print_inv_entry(obj* o, const char* suffix, long quan);
// Identifying the pack: the objects of the list not fully identified; how
// many (0: all) carried objects to identify, with learning credited; one
// object identified and its inventory line printed (1).
int count_unidentified(obj* list);
void identify_in_pack(int how_many, bool learning);
int identify_one(obj* o);
// Forgets the two halves of the last stack split.
void forget_last_split();
// Clears the skip mark of every object.
void clear_all_skip_flags();

// Forgets a queued or interrupted armour take-off.
void reset_take_off_queue();
// The hero drops the alternate weapon of two-weapon combat.
void drop_alternate_weapon();
// Adds (on) or removes the properties a monster has from a worn object.
void apply_mon_worn_props(monst* m, obj* o, bool on, bool silent);
// The debug consistency check of every object list.
void obj_sanity_check();

// Kinds the display names by number.
constexpr int KIND_CORPSE = 240;
constexpr int KIND_BOULDER = 447;
constexpr int KIND_STATUE = 448;
constexpr int KIND_GOLD_PIECE = 410;

// The iron ball and its chain while the hero is punished; both null otherwise.
// The hero's inventory chain.
extern obj* invent;
// The objects waiting to arrive on another level, and the used-up shop goods
// kept for the bill (core/objects/object_lists.cpp).
extern obj* migrating_objects;
extern obj* bill_objects;
// The object in flight and the object being kicked: never left pointing at
// a freed record.
extern obj* thrownobj;
extern obj* kickedobj;
extern obj* uball;
extern obj* uchain;

// The first object of that kind in the pile at x, y, or null
// (core/objects/object_queries.cpp).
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

// Bits of obj.state; bits 28..31 are always zero.
constexpr std::uint32_t os_cursed = 1u << 0;
constexpr std::uint32_t os_blessed = 1u << 1;
constexpr std::uint32_t os_unpaid = 1u << 2;
constexpr std::uint32_t os_shop_free = 1u << 3;
constexpr std::uint32_t os_stats_known = 1u << 4;
constexpr std::uint32_t os_appearance_seen = 1u << 5;
constexpr std::uint32_t os_buc_known = 1u << 6;
constexpr std::uint32_t os_proof_known = 1u << 7;
constexpr int os_erosion_shift = 8;                 // 2 bits
constexpr int os_erosion2_shift = 10;               // 2 bits
constexpr std::uint32_t os_erodeproof = 1u << 12;
constexpr std::uint32_t os_locked = 1u << 13;
constexpr std::uint32_t os_broken = 1u << 14;
constexpr std::uint32_t os_trapped = 1u << 15;      // on missiles: poisoned
constexpr int os_recharge_shift = 16;               // 3 bits
constexpr std::uint32_t os_lit = 1u << 19;          // a burning light source
constexpr std::uint32_t os_glob = 1u << 20;
constexpr std::uint32_t os_greased = 1u << 21;
constexpr std::uint32_t os_keep_apart = 1u << 22;
constexpr std::uint32_t os_thrown_by_hero = 1u << 23;
constexpr std::uint32_t os_being_used = 1u << 24;
constexpr std::uint32_t os_skip_mark = 1u << 25;
constexpr std::uint32_t os_contents_known = 1u << 26;
constexpr std::uint32_t os_lock_known = 1u << 27;
constexpr std::uint32_t os_used_mask = (1u << 28) - 1;

inline bool obj_has(const obj* o, std::uint32_t bit) { return (o->state & bit) != 0; }
inline void obj_set(obj* o, std::uint32_t bit, bool on)
{
    o->state = on ? (o->state | bit) : (o->state & ~bit);
}
// Worn or held in an armour, weapon, accessory or saddle slot; the iron
// ball and chain do not count.
inline bool is_worn_item(const obj* o)
{
    return (o->wornmask & (mask_any_armor | mask_weapon | mask_quiver | mask_swap_weapon
                           | mask_amulet | mask_left_ring | mask_right_ring | mask_eyewear
                           | mask_saddle)) != 0;
}
// Touching the corpse now (forced, or blind) without gloves and without
// resistance would turn the hero to stone.
bool would_petrify_touch(const obj* corpse, bool forced);

inline int obj_state_field(const obj* o, int shift, int width)
{
    return static_cast<int>((o->state >> shift) & ((1u << width) - 1));
}
inline void set_obj_state_field(obj* o, int shift, int width, int value)
{
    const std::uint32_t mask = ((1u << width) - 1) << shift;
    o->state = (o->state & ~mask) | ((static_cast<std::uint32_t>(value) << shift) & mask);
}

// The optional parts of an object, allocated zeroed when first needed.
struct obj_extra {
    char* given_name;               // the object's own name
    monst* saved_monster;           // a monster kept with a corpse, statue or figurine
    std::uint32_t* monster_id;      // an attached monster's id
    std::int32_t* number;           // an attached number
    char* mail_command;             // the command a delivered message carries
};

// The text name of a location code; "unknown" outside 0..7.
const char* where_name(int where);

// Kinds that burn.
constexpr int KIND_BRASS_LANTERN = 201;
constexpr int KIND_OIL_LAMP = 202;
constexpr int KIND_MAGIC_LAMP = 203;
constexpr int KIND_CANDELABRUM = 237;         // its enchant counts the candles attached
constexpr int KIND_POT_OIL = 296;

// The object is the light-giving artifact.
bool arti_emits_light(const obj* o);
// The object's plain name: what the hero knows of it, in a name buffer
// (core/objects/object_names.h). Naming an object the hero can see marks its
// appearance seen.
const char* obj_base_name(obj* o);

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
fruit_entry* fruit_by_index(int fid);
// The player's fruit, followed by "ジュース" with juice, in a name buffer.
const char* pref_fruit_text(bool juice);
// Rebuilds the list by id: ascending leaves the lowest id first. An id
// outside 1..127 or a repeated one is an internal error, and the list stays.
void reorder_fruit(bool ascending);

// An object's own name, stored in its extra part. A name longer than
// given_name_limit bytes is cut to that, or one less where the cut would
// split a two-byte character; an empty text removes the name. Nothing
// changes on an artifact, or when a created artifact of the kind bears the
// name already. Returns o.
constexpr int given_name_limit = 62;
obj* set_obj_name(obj* o, const char* text);
// Room for a name of size - 1 bytes, the extra part made when missing; size
// 0 frees the name.
void set_obj_name_len(obj* o, int size);
void free_obj_name_text(obj* o);
// The name, or the empty text.
const char* obj_given_name(const obj* o);
// Raised while the naming command stores a name: the name counts as written.
extern int naming_via_command;

// Artifacts by name. No artifact row is built yet: no name makes an object
// an artifact, and no artifact exists.
// Marks (on) or unmarks the object as the artifact of that name.
void artifact_exists(obj* o, const char* name, bool on);
bool artifact_exists_named(int kind, const char* name);
// The artifact row's name for 1..33, else the empty text.
const char* artifact_name_at(int row);
// The hero still has something to learn about the object.
bool not_fully_identified(const obj* o);
// The true name of an object kind, or null before the kinds are initialised.
const char* object_kind_name(int kind);
// The kind's current appearance (its shuffled description), or null for a
// kind without one.
const char* kind_description(int kind);

// Kind initialisation, shuffling and discoveries.
// Called once at program start; the table needs nothing then.
void init_object_kind_module();
struct level_id;
// The valuable gems' share for a level (null: no level yet).
void set_gem_probs(const level_id* level);
// set_gem_probs for the hero's current level; on level creation and change.
void init_level_gem_probs();
// The rows whose descriptions are shuffled together with the kind.
void kind_shuffle_range(int kind, int* low, int* high);
void shuffle_descriptions(int low, int high, bool with_material);
void shuffle_all_descriptions();
// Gives each kind the tile of the kind whose description it now shows.
void shuffle_object_tiles();
void note_discovery(int kind, bool mark_identified, bool credit_hero);
void forget_discovery(int kind);
bool is_discovery_listed(int kind);
// The naming command's renaming of a discovered kind.
void rename_discovery();
// The boots kind that now looks like "雪靴", or -1.
int find_snow_boots();
// The class's heading name into buffer (at least 64 bytes); returns buffer.
char* class_name_copy(int object_class, char* buffer);
// Save modes: either write bit writes the kind data, the free bit lets go
// of the called names.
constexpr int SAVE_WRITE = 0x1, SAVE_COUNT = 0x2, SAVE_FREE = 0x4;
void save_kind_data(int fd, int mode);
void restore_kind_data(int fd);

// The 64-byte stored object record with its extra parts; the reader refuses
// a record no game could have written. Both go through the save writer and
// the restore reader.
void save_object(int fd, const obj* o);
// A new object read from the file, its list links cleared; has_contents
// tells whether a contents chain follows.
obj* read_object(int fd, bool* has_contents);
void dealloc_obj(obj* o);

// Services of naming, the inventory menu and artifacts that the
// discoveries lists call.
// The kind's true name for lists.
const char* kind_name(int kind);
// The class's heading (class 1..17, or '>' for contained objects): "未払いの"
// in front when unpaid, the class symbol after it with show_symbol. Valid
// until the next call.
const char* class_header_text(int object_class, bool unpaid = false, bool show_symbol = false);
// The kind may be given a called name.
bool kind_is_callable(int kind);
// Asks for the called name of the object's kind.
void call_object_type(obj* o);
// Adds the discovered artifacts to the discoveries window; the number added.
int list_discovered_artifacts(int window);
// Gives the inventory letters anew, in inventory order.
void reassign_inventory_letters();

// Making objects (core/objects/object_creation.cpp). Every maker returns a
// new object, never null. init fills in the kind's random state; artifact
// allows a random upgrade to an artifact. Making a kind outside the classes
// of real objects with init is fatal.
struct species;
obj* mksobj(int kind, bool init, bool artifact);
// A random object of the class (0 for a class drawn by the level).
obj* make_random_obj(int object_class, bool artifact);
// The same, put on the map at x, y.
obj* make_random_obj_at(int object_class, int x, int y, bool artifact);
obj* make_kind_at(int kind, int x, int y, bool init, bool artifact);
// Gold on the square, added to the coins already lying there; an amount
// below 1 is drawn by depth.
obj* make_gold_at(long amount, int x, int y);
// A corpse (KIND_CORPSE) or statue (KIND_STATUE) at x, y, or at a random
// spot for 0, 0; of the source monster's or the given species, else of the
// species mksobj drew.
obj* make_body_or_statue(int kind, monst* source, const species* sp, int x, int y, bool init);
// A corpse or statue of the species (-1 for a random one) on the square.
obj* make_corpse_at(int species_index, int x, int y, bool init);
obj* make_statue_at(int species_index, int x, int y, bool init);
// A species for a random corpse, egg, tin, statue or figurine.
int random_species();
int random_statue_species();
// The starting contents of a new container.
void fill_container(obj* box);
// Nothing when already blessed or cursed; else 1 in n blessed or cursed.
void random_bless_or_curse(obj* o, int n);
// A caller-owned record for naming and showing a kind: no id, on no list.
void init_dummy_obj(obj* record, int kind, long quantity);
// A kind of first..last drawn by probability; uniform when all are 0.
int pick_kind_in_range(int first, int last);

// Queries of the inventory and the piles (core/objects/object_queries.cpp).
obj* find_carried_kind(int kind);
obj* carried_novel();
bool carrying_lizard_corpse();
// The next object of the kind after o, along the square's pile (by_square)
// or along the list o is on.
obj* next_obj_of_kind(obj* o, int kind, bool by_square);
// The first coin object of the pile at x, y, or null.
obj* gold_at_square(int x, int y);
bool obj_in_pile_at(const obj* o, int x, int y);
// The object with the id on the list or, at any depth, in a container on it.
obj* find_id_in_list(std::uint32_t id, obj* list);

// A novel's title: index -1 (or null) draws one and stores it there. Null
// while no title is kept.
const char* pick_novel_title(std::int32_t* index);
// The stack's weight, contents included, set anew.
void update_object_weight(obj* o);
// A boulder lies on the square.
bool boulder_at(int x, int y);

// Containers and looting.
// The weight the container loses when o, inside it, leaves it.
long delta_cwt(obj* container, obj* o);
// Loots the monster's inventory (the engulfer's, from inside it); *asked
// is the pick-up mode going in, looted (may be null) tells whether anything
// was taken. Non-zero when time passed.
int loot_adjacent_monster(monst* m, int* asked, bool* looted);
// The corpse comes back to life as its monster, wherever it lies; true when
// it did (the corpse is gone).
bool revive_corpse(obj* corpse);
// The monster puts on the best armour it carries; creation: while it is
// being made, when it dresses at once.
void mon_wear_best(monst* m, bool creation);
// The monster's permanent speed changes (1: one step faster, -1 slower).
void change_mon_speed(monst* m, int change, obj* cause);
// Objects of the migrating chain marked for the monster's kind are handed to
// it: count of them, or all with flag 0x4.
void hand_migrating_objects_to(monst* m, int count, int flags);

// One of the hero's worn armour pieces at random, or null.
obj* pick_random_armor_piece();
