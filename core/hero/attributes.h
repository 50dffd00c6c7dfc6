// The hero's six attributes and what moves them (explicit changes, exercise
// and abuse, temporary changes, poison, the rolls of a new hero), luck and
// the luck bonus, the alignment record and alignment changes, and the
// intrinsics the role and race grant by experience level. attr_current,
// str_scaled, adjust_luck, exercise_attr, exerchk and tick_attr_timers are
// declared with the hero's actions, where their many callers find them.
#pragma once

#include "core/hero/hero_actions.h"

struct obj;

// Rows of the role table, in its order; the current role is found by its
// male species.
enum role_row : int {
    role_archeologist = 0, role_barbarian, role_caveman, role_healer, role_knight, role_monk,
    role_priest, role_rogue, role_ranger, role_samurai, role_tourist, role_valkyrie, role_wizard,
};
// Rows of the race table.
enum race_row : int { race_human = 0, race_elf, race_dwarf, race_gnome, race_orc };
// The role and race rows the current records were copied from; -1 before a
// choice was made.
int current_role_row();
int current_race_row();

// The current value equals the lowest or highest it can have now.
bool attr_at_limit(int attr);

// Message modes of adjust_attr: 0 speaks fully, positive says nothing,
// negative only keeps quiet about a change that changed nothing.
// Adds change to the attribute's base; true when the current value changed.
bool adjust_attr(int attr, int change, int msg_mode);
// Strength gained from a potion, a meal or the like; amount 0 chooses one.
// The gain message is shown only when quiet is set.
bool raise_strength(obj* source, int amount, bool quiet);
// Strength lost without a message; what would take the base below 3 costs
// hit points instead.
bool lose_strength(int amount);

// The exercise that hunger, load and the hero's condition bring, every 5
// and 10 turns.
void exerper();

// A new hero: the role's starting values plus points spread by its weights.
void init_attributes(int points);
// A new human form: the peaks shift at random and the bases follow.
void redistribute_attributes();

// Recomputes the luck bonus from the carried luck items.
void update_luck_bonus();
// The sign of the carried luck items' sum: blessed ones count up, cursed
// ones down, uncursed ones up only when count_uncursed.
int carried_luck_sign(bool count_uncursed);

void adjust_align_record(int change);
// Reasons of change_alignment.
enum align_change_reason : int { align_conversion = 0, align_helm_on = 1, align_helm_off = 2 };
void change_alignment(int alignment, int reason);

// Grants or takes away the role's and race's level intrinsics between two
// levels, then gives or takes weapon-skill slots (not for the new hero).
void level_change_intrinsics(int old_level, int new_level);

// Poisoning by source (its name), on attribute attr: killer names the
// death, deadliness how likely a fatal dose is (0 never kills), thrown for
// a poisoned missile.
void hero_poisoned(const char* source, int attr, const char* killer, int deadliness, bool thrown);
void poison_attr_message(int attr, bool exclaim);

// Where a held intrinsic comes from: 0 unknown or temporary, 1 birth by
// role, 2 birth by race, 3 from outside, 4 experience, 5 the current form,
// 6 lycanthropy.
int intrinsic_origin(int prop);
// Its wording for the debug-mode attribute report ("%sによって" and the
// like), or the empty text outside debug mode; -15, -35 and -39 ask for the
// item that blocks or grants sight, clairvoyance and invisibility. The text
// lives until the next call.
const char* intrinsic_source_text(int prop);
