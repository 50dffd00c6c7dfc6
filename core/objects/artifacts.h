// Artifacts: what an artifact does for the one who wields, wears or carries
// it.
#pragma once
#include <cstdint>

struct obj;

// The alignment of create_artifact that lets the object's kind decide.
constexpr int artifact_no_alignment = -128;
// Makes the object (or, for null, a new object of the alignment) an
// artifact; failing, returns the object given. No artifact row exists yet,
// so every attempt fails.
obj* create_artifact(obj* o, int alignment);

// The object changes the hero's luck while carried.
bool brings_luck(const obj* o);

struct monst;
// The slot mask of apply_artifact_powers for an artifact merely carried.
constexpr unsigned artifact_carried_mask = 0x1000;
// Switches on or off the powers the artifact gives in the slots of mask.
void apply_artifact_powers(obj* o, bool on, unsigned mask);
// Whether the toucher (hero_monst for the hero) may hold the object.
bool artifact_touch_check(obj* o, monst* toucher);
// The first object of the master-key artifact's kind in the monster's
// inventory (null: the hero's) that works as a good key for its holder.
obj* carried_master_key(const monst* m);

// The artifact row (1..33) has not been discovered yet.
bool artifact_undiscovered(int row);
// The row's glow colour as an adverb, and the verb of the glow for a count
// of warned-of monsters.
const char* glow_color_word(int row);
const char* glow_verb(int count);

// The object is an artifact whose defence has that damage type.
bool arti_defends_against(int damage_type, const obj* o);
// The object is an artifact that protects its carrier against that damage
// type.
bool arti_carried_protects(int damage_type, const obj* o);

// The artifact's extra damage against the target: 0 when it has none that
// applies, else 1..its bonus, or value (at least 1) for one that doubles.
int artifact_dam_bonus(obj* o, monst* target, int value);
// The artifact's to-hit bonus against the target (a monster or hero_monst).
int artifact_hit_bonus(obj* o, monst* target);

// The artifact's special hit on the defender (a monster or hero_monst):
// extra damage, killing blows, draining. True when it did something special;
// the damage may have changed and the defender may be dead.
bool artifact_hit_effects(monst* attacker, monst* defender, obj* o, int* damage, int roll);
// The object can hurt a shade: silver, or an artifact that harms the undead.
bool harms_shades(const obj* o);

// The item shields its wearer from a monster's special effects; worn says
// whether it is in a slot where it counts.
bool arti_protects(const obj* o, bool worn);

// Power bits of an artifact row.
constexpr std::uint32_t POW_SEARCHING = 0x200;
// The object is an artifact whose powers share a bit with powers.
bool arti_has_power(const obj* o, std::uint32_t powers);
// The object is an artifact whose invoked power is that property or power.
bool arti_has_invoke_power(const obj* o, int power);
