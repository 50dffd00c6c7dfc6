// A monster's attacks on the hero: whether it may attack at all, the one
// to-hit target of its turn, its six slots in order, the slot each attacker
// really uses, and the messages of a monster's miss.
#pragma once

struct monst;
struct obj;
struct species_attack;

// What one attack slot came to, for every attack step against the hero.
constexpr int attack_missed = 0;
constexpr int attack_hit = 1;
constexpr int attack_attacker_died = 2;
constexpr int attack_attacker_left = 3;    // teleported, fled or removed: no more slots

// The weapon of the weapon slot being made, or null; read by the hit
// effects and the hero's passive defence for that slot only.
extern obj* mon_attack_weapon;
// The d20-style roll of that weapon slot.
extern int mon_attack_roll;

// mon_attacks_hero itself is declared in core/combat/combat.h.

// The attack the attacker (a monster, or the hero's own body hero_monst)
// makes with slot i against the defender: the species' own slot, or a
// changed copy written into spare. outcomes holds the slots before i.
const species_attack* form_attack_at(monst* attacker, monst* defender, int i,
                                     const int* outcomes, species_attack* spare);
// The monster's blow missed the hero; near_miss when the roll equalled the
// target.
void report_mon_miss(monst* m, bool near_miss, const species_attack* attack);
// The monster struck at where it wrongly believes the hero is.
void report_wild_miss(monst* m, const species_attack* attack);
// The monster swings or thrusts the weapon it wields.
void announce_weapon_swing(monst* m, obj* weapon);
