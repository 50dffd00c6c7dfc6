// Weapon damage and the fighting bonuses: what an object does to a monster,
// its to-hit against one, the extra harm of blessed and silver worn items,
// the hero's strength, dexterity, skill and riding bonuses, a towel's
// wetness, and the word for what kind of weapon an object is.
#pragma once
#include <cstdint>

struct monst;
struct obj;

// One roll of the object's damage against the target, never below 0.
int weapon_damage_roll(obj* o, monst* target);
// The object's own to-hit bonus against the target.
int weapon_hit_value(obj* o, monst* target);
// Extra damage of a blessed or silver worn item in the slots of mask (the
// cloak, body armour and shirt count as one, gloves and rings as another).
// The attacker is a monster or hero_monst. When out_mask is given it
// receives the slot whose silver applied, for silver_ring_sear_message.
int worn_item_damage_bonus(monst* attacker, monst* target, std::uint32_t mask,
                           std::uint32_t* out_mask);
// Tells of the silver ring in ring_mask searing the target.
void silver_ring_sear_message(monst* attacker, monst* target, std::uint32_t ring_mask);
// The hero's to-hit and damage bonuses from strength and dexterity (or from
// the level of the form he has taken).
int attr_hit_bonus();
int attr_dam_bonus();
// The hero's to-hit and damage bonuses from the skill of the object (null:
// bare hands), two-weapon combat and riding.
int weapon_hit_bonus(obj* o);
int weapon_dam_bonus(obj* o);
// The word for the kind of weapon the object is, in a fresh name buffer.
char* weapon_kind_word(obj* o);
// A towel dries (lose) or gets wetter (gain): an amount of 0 or below is a
// change by that much, a positive one the new wetness. With show the hero
// is told when he notices.
void towel_lose_wetness(obj* towel, int amount, bool show);
void towel_gain_wetness(obj* towel, int amount, bool show);
