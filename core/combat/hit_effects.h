// What a monster's blow that landed does to the hero, damage type by damage
// type, and the small steps other attacks share with it: the hit message,
// worn magic cancellation, hit points lost to a monster, the disease touch,
// a grab that slides off a greased garment, lost speed and a pudding's split.
#pragma once

struct monst;
struct species;
struct species_attack;

// One landed attack of the monster: an attack_ outcome of
// core/combat/monster_attacks.h, or the answer of the hero's passive defence.
int mon_hits_hero(monst* m, const species_attack* attack);
// The message of a landed blow.
void report_mon_hit(monst* m, const species_attack* attack);
// 0..3: how much of a monster's special effects the wearer's worn items
// stop. Pass hero_monst for the hero.
int magic_cancellation(monst* wearer);
// The monster's damage comes off the hero's hit points, or his form's.
void hero_takes_mon_damage(monst* m, int n);
// What carried the poison: "武器", "接触", "にらみ", "噛みつき" or "突きさし".
const char* poison_source_word(monst* attacker, const species_attack* attack);
// The touch of a diseased monster of the kind: true when the hero fell ill.
bool disease_touch(const species* sp);
// The monster's grab slid off a greased or slippery garment.
bool grab_slides_off(monst* m, const species_attack* attack);
// The hero loses his own speed.
void hero_slows_down();
// The hero in a pudding's form divides: the new pet, or null.
monst* clone_hero();
