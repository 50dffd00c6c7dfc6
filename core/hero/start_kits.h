// The starting kits: each role's list of starting objects, the extra lists
// that the hero start hands out by chance, role or mode, and the kinds a race
// gets in place of the plain ones.
#pragma once
#include <cstdint>

// One entry of a starting list; a list ends with an entry of class 0.
struct start_item {
    std::int16_t kind;              // 0: a random kind of the class
    std::int8_t enchant;            // start_as_made keeps the value the object was made with
    std::int8_t oclass;
    std::uint8_t count;             // 1..63 objects of the entry
    std::uint8_t blessing;          // start_uncursed, start_blessed or start_as_made
};

constexpr std::int8_t start_as_made = 127;
constexpr std::uint8_t start_uncursed = 0;
constexpr std::uint8_t start_blessed = 1;
constexpr std::uint8_t start_bless_as_made = 2;  // as made, but never cursed

// The longest list, its end entry included.
constexpr int max_start_items = 12;

// The extra lists.
enum start_extra : int {
    extra_tin_opener,
    extra_magic_marker,
    extra_oil_lamp,
    extra_blindfold,
    extra_instrument,
    extra_food,
    extra_leash,
    extra_towel,
    extra_wishing,
    extra_gold,
    start_extra_count,
};

// The list of the role whose male species is given (327..341), or null.
const start_item* role_start_list(int male_species);
const start_item* extra_start_list(int extra);

// The kind a hero of the race (its species) gets in place of kind: kind
// itself when the race has no substitute for it.
int race_substitute(int race_species, int kind);

// The Monk's spellbook is one of three, the elven instrument one of six.
constexpr int monk_spellbook_count = 3;
extern const std::int16_t monk_spellbooks[monk_spellbook_count];
constexpr int elven_instrument_count = 6;
extern const std::int16_t elven_instruments[elven_instrument_count];
