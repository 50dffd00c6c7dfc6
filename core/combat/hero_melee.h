// The hero's blow: the checks that may call an attack off, the to-hit
// number, one weapon or two in turn, the cleaving sweep, and what follows a
// single roll. hero_attacks_mon itself is declared in core/combat/combat.h.
#pragma once

struct monst;
struct obj;
struct species_attack;

// hit_position (core/combat/combat.h) is not the attacked monster's own
// square: a long worm's tail was struck.
extern bool hit_off_head;
// The wielded blade that thirsts for blood attacks a peaceful monster
// without the question; cleared at every attack.
extern bool override_confirm;

// True when the attack is called off (told why, or asked and refused).
bool check_before_attack(monst* m, obj* weapon);
// The lawful knight's and the samurai's code, on the first blow of a sequence.
void check_knightly_conduct(monst* m);
// The number a d20 roll must stay below. counter counts the blows of the
// sequence (the code is checked on the first); armor_penalty receives what
// a monk's body armour took off.
int hero_to_hit(monst* m, int attack_type, obj* weapon, int* counter, int* armor_penalty);
// The attack in the hero's own form, with one weapon or two: true while the
// monster lives.
bool hero_weapon_attack(monst* m, const species_attack* attack);
// The sweep across three squares: true while the aimed-at monster lives.
bool hitum_cleave(monst* m, const species_attack* attack);
// One rolled blow, hit or miss: true while the monster lives. hit is
// cleared when the blow did no harm after all.
bool resolve_melee_roll(monst* m, obj* weapon, bool* hit, int to_hit, int armor_penalty,
                        const species_attack* attack, int roll);
// The miss; armor_to_blame when the monk's armour made it one.
void report_melee_miss(monst* m, const species_attack* attack, bool armor_to_blame);
