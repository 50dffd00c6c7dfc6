// Questions about a species or a monster: attacks, body, senses, race,
// resistances, how it moves, and the turning of text into a species or a
// monster class.
#pragma once
#include "core/monsters/monsters.h"

struct obj;

// Look-ups. Both take any bytes and never read past the text's end or its
// first 255 bytes.
// The species for the text, or -1; a text that names no species but begins
// with a role's rank title gives that role's species.
int species_from_name(const char* text);
// The monster class for the text, or 0; *species is set to -1 first and to
// the species index when the text named one.
int monclass_from_text(const char* text, int* species);
// The species the creature counts as for its race: the hero's race row in
// his own form, else its current species.
const species* race_species_of(const monst* m);

// A species' attack slots.
bool has_attack_type(const species* sp, int type);
// The first slot with the attack type and, unless -1, the damage type; or null.
const species_attack* find_attack_slot(const species* sp, int type, int damage_type);
bool has_damage_type(const species* sp, int damage_type);
const species_attack* find_damage_slot(const species* sp, int damage_type, int type);
bool lacks_real_attacks(const species* sp);
bool has_ranged_attack(const species* sp);
bool holds_victims(const species* sp);
// The species glows: a light source goes with each of its monsters.
bool species_gives_light(const species* sp);

// Body and senses of a species.
bool slips_out_of_armor(const species* sp);
bool bursts_out_of_armor(const species* sp);
int horn_count(const species* sp);
bool no_vomit_kind(const species* sp);
bool silver_harms_species(const species* sp);
bool hates_light(const monst* m);
bool has_sense_of_smell(const species* sp);
bool passes_iron_bars(const species* sp);
bool becomes_stone_golem(const species* sp);
bool can_follow_tracks(const species* sp);
bool races_match(const species* a, const species* b);
// A unicorn proper (not a horse): the kind that keeps off the hero's lines,
// goes only for real gems and is sacred to those of its alignment.
bool is_unicorn(const species* sp);
// The most damage the defender's passive defence can do to the attacker in
// one round of its melee attacks.
int max_passive_damage(const monst* defender, const monst* attacker);
// What fire did to the species, for "%sは%s！".
const char* burn_description(const species* sp, const species_attack* attack);
// How the species moves, staggers and came out; the default verb when no
// line of the verb table matches.
const char* movement_verb(const species* sp, const char* default_verb);
const char* stagger_verb(const species* sp, const char* default_verb);
const char* emerge_verb(const species* sp, const char* default_verb);

// Questions about a monster; the hero's own body record counts as one.
bool silver_hurts_monster(const monst* m);
// 0 male, 1 female, 2 neuter.
int mon_gender(const monst* m);
int mon_pronoun_kind(const monst* m, bool ignore_sight);
bool strangulation_possible(const monst* m);
bool can_blow_horn(const monst* m);
bool can_speak_aloud(const monst* m);
bool follows_hero_between_levels(const monst* m);
bool immune_to_level_drain(const monst* m);
bool has_magic_resistance(const monst* m);
bool immune_to_blinding(const monst* m);
// attacker and item may be null.
bool can_be_blinded_by(const monst* attacker, const monst* victim, int attack_type, const obj* item);
