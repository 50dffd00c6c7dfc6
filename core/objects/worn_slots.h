// Worn slots: the slot masks of an object's wornmask and the look-up of what
// a creature wears in a slot.
#pragma once
#include <cstdint>

struct monst;
struct obj;

constexpr std::uint32_t worn_armor = 0x1;
constexpr std::uint32_t worn_cloak = 0x2;
constexpr std::uint32_t worn_helmet = 0x4;
constexpr std::uint32_t worn_shield = 0x8;
constexpr std::uint32_t worn_gloves = 0x10;
constexpr std::uint32_t worn_boots = 0x20;
constexpr std::uint32_t worn_shirt = 0x40;
constexpr std::uint32_t worn_any_armor = 0x7f;
constexpr std::uint32_t worn_weapon = 0x100;
constexpr std::uint32_t worn_quiver = 0x200;
constexpr std::uint32_t worn_swap_weapon = 0x400;
constexpr std::uint32_t worn_amulet = 0x10000;
constexpr std::uint32_t worn_left_ring = 0x20000;
constexpr std::uint32_t worn_right_ring = 0x40000;
constexpr std::uint32_t worn_eyewear = 0x80000;
constexpr std::uint32_t worn_saddle = 0x100000;
constexpr std::uint32_t worn_ball = 0x200000;
constexpr std::uint32_t worn_chain = 0x400000;

// What the creature wears in the slot, or null. For a monster the first
// object of its inventory whose wornmask shares a bit with mask; for the
// hero's own record mask must be one of the seven armour masks.
obj* which_armor(const monst* creature, std::uint32_t mask);
