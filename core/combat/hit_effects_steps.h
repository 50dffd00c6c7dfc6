// What the two halves of the hit effects share: the state of one landed
// blow while its damage type works on it, and the small tests both use.
#pragma once

#include "core/objects/kind_numbers.h"

struct monst;
struct species_attack;

struct hit_context {
    monst* m;
    const species_attack* attack;
    int dmg;                        // what the final steps will still take off
    bool uncancelled;               // the special effect gets past worn cancellation
    bool permdmg;                   // the death touch also lowers the maximum
};

// Lets the blow's damage type do its work: -1 to go on to the final steps,
// else the outcome the blow ends with at once.
int apply_damage_type(hit_context& h);

bool hit_mon_cancelled(const monst* m);
bool hit_form_holds_victims();
// The hit points that count: the form's while polymorphed.
int hero_current_hp();
void hit_status_changed();
