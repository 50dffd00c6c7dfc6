// Worn slots: the slot masks of an object's wornmask, the hero's slot
// objects, putting objects into slots and taking them out, the look-ups from
// a mask to what is worn, and the skip marks of passes that treat each object
// once.
#pragma once
#include <cstdint>

struct monst;
struct obj;

// Slot masks. They are named mask_* so that the names of the slots
// themselves stay free for the objects in them.
constexpr std::uint32_t mask_armor = 0x1;
constexpr std::uint32_t mask_cloak = 0x2;
constexpr std::uint32_t mask_helmet = 0x4;
constexpr std::uint32_t mask_shield = 0x8;
constexpr std::uint32_t mask_gloves = 0x10;
constexpr std::uint32_t mask_boots = 0x20;
constexpr std::uint32_t mask_shirt = 0x40;
constexpr std::uint32_t mask_any_armor = 0x7f;
constexpr std::uint32_t mask_weapon = 0x100;
constexpr std::uint32_t mask_quiver = 0x200;
constexpr std::uint32_t mask_swap_weapon = 0x400;
constexpr std::uint32_t mask_amulet = 0x10000;
constexpr std::uint32_t mask_left_ring = 0x20000;
constexpr std::uint32_t mask_right_ring = 0x40000;
constexpr std::uint32_t mask_eyewear = 0x80000;
constexpr std::uint32_t mask_saddle = 0x100000;
constexpr std::uint32_t mask_ball = 0x200000;
constexpr std::uint32_t mask_chain = 0x400000;
// With mask_armor: the dragon armour that became the hero's skin.
constexpr std::uint32_t mask_skin = 0x20000000;

// The hero's slots: what he wears or holds in each, or null. The iron ball
// and chain (uball, uchain) are slots too and live with the objects.
extern obj* worn_armor;
extern obj* worn_cloak;
extern obj* worn_helmet;
extern obj* worn_shield;
extern obj* worn_gloves;
extern obj* worn_boots;
extern obj* worn_shirt;
extern obj* worn_left_ring;
extern obj* worn_right_ring;
extern obj* wielded_weapon;
extern obj* swap_weapon;
extern obj* quivered;
extern obj* worn_amulet;
extern obj* worn_eyewear;
// The eyewear is a blindfold or a towel: lenses are the one eyewear the
// wearer sees through.
bool eyewear_covers_eyes(const obj* eyewear);
// Dragon armour that is the hero's skin while he is a dragon; no table row.
extern obj* worn_skin;
// True while the hands are empty or hold no proper melee weapon.
extern bool not_weapon_wielded;

// One row of the slot table: a mask and the slot it names.
struct worn_slot_row {
    std::uint32_t mask;
    obj** slot;
};
// The 16 slots in their fixed visiting order, then a row with mask 0.
extern const worn_slot_row worn_slot_table[17];

// Puts o (or nothing) into every slot whose mask shares a bit with mask,
// releasing what was there.
void Setworn(obj* o, std::uint32_t mask);
// Takes o out of every slot it fills.
void release_worn_slot(obj* o);
// What the creature wears in the slot, or null. For a monster the first
// object of its inventory whose wornmask shares a bit with mask; for the
// hero's own record mask must be one of the seven armour masks.
obj* which_armor(const monst* creature, std::uint32_t mask);
// The object of the first slot whose mask shares a bit with mask, or null.
obj* worn_item_for_mask(std::uint32_t mask);
// Every slot the object could be worn or held in.
std::uint32_t possible_worn_slots(const obj* o);

// The hand slots. The setters put an object (or nothing) into a slot; the
// clearers empty it when its object is lost.
void set_wield_slot(obj* o);
void set_swap_slot(obj* o);
void set_quiver_slot(obj* o);
void clear_wield_slot();
void clear_swap_slot();
void clear_quiver_slot();
// Ends two-weapon combat, with its message, when it is on.
void end_two_weapon();
// Worn armour that is being taken off; in transition also while it is
// being put on.
bool armor_being_taken_off(const obj* o);
bool armor_in_transition(const obj* o);

// Skip marks.
void flag_obj_skipped(obj* o);
void flag_list_skipped(obj* list, bool on);
obj* take_next_unskipped(obj* list);

// The hero may fight with two weapons now; false with the reason shown.
bool two_weapon_allowed();
