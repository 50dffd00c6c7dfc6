// How much the hero can carry and how burdened he is: the carrying capacity,
// the encumbrance level the inventory's weight gives, the small inventory
// counters and the hit point that fighting under a heavy load costs.
// current_encumbrance and count_gold_in are declared with the hero's
// actions, where their callers find them.
#pragma once

// Encumbrance levels, as current_encumbrance gives them.
enum encumbrance_level : int {
    UNENCUMBERED = 0,
    BURDENED = 1,
    STRESSED = 2,
    STRAINED = 3,
    OVERTAXED = 4,
    OVERLOADED = 5,
};

// The most anyone can carry below the first level of burden.
constexpr int max_carry_capacity = 1000;

// The weight the hero can carry unburdened, 0..1000.
int carry_capacity();
// The inventory's weight minus carry_capacity(): negative while below it.
// Remembers the capacity for the two tests below.
int inv_weight_over_cap();
// The level the hero would have carrying extra more.
int encumbrance_if_added(int extra);
// How far the inventory's weight is above three times the capacity, the
// most that can be carried at all.
int weight_over_max_load();
// True, after the text (or the standard refusal without one), while the
// hero is overtaxed or worse: the caller then refuses the action.
bool too_burdened_to_act(const char* text);
// The inventory entries; the gold entry only with include_gold.
int count_inventory(bool include_gold);
// Called when the hero attacks: the turn's hunger, then a strained hero pays
// a hit point or faints. True when the hero is now helpless.
bool exertion_penalty();

// The capacity inv_weight_over_cap last computed.
extern int remembered_capacity;
