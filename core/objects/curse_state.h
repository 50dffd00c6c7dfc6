// Curse state and altered shop goods: blessing and cursing with their side
// effects on luck, weight, figurines, two-handed weapons and light, the two
// material tests, and the charge for shop goods the hero has altered.
#pragma once

#include "core/objects/objects.h"

// Alteration kinds: the shopkeeper's verb for what was done to his goods.
enum alteration_kind : int {
    ALT_CANCEL = 0, ALT_DRAIN, ALT_UNCHARGE, ALT_UNBLESS, ALT_UNCURSE, ALT_DISENCHANT,
    ALT_DEGRADE, ALT_DILUTE, ALT_ERASE, ALT_BURNT, ALT_NEUTRALIZE, ALT_DESTROY, ALT_USEUP,
    ALT_EAT, ALT_OPEN, ALT_BREAKLOCK, ALT_RUST, ALT_ROT, ALT_CORRODE,
};
constexpr int alteration_kind_count = 19;

// +1 blessed, -1 cursed, 0 otherwise.
int buc_sign(const obj* o);
void make_blessed(obj* o);
void make_cursed(obj* o);
void remove_blessing(obj* o);
void lift_curse(obj* o);
void mark_buc_known(obj* o, bool known);
// The light-giving artifact's light after a change of curse state, with its
// message when the hero notices.
void report_light_change(obj* o, int old_radius);
bool burns_easily(const obj* o);
bool decays_organic(const obj* o);
void bill_for_alteration(obj* o, int kind);
// Charges the hero for a shop object being used up or altered, by billing a
// copy of it.
void shop_dummy_copy(obj* o);
