// What a hit on a monster does once the hero's blow, kick or throw has
// landed: the damage of whatever struck, the special effects of the object,
// the messages, the kill, and the shade that most objects pass through.
#pragma once

struct monst;
struct obj;

// How the object struck (the thrown argument below).
constexpr int hit_melee = 0;
constexpr int hit_thrown = 1;   // thrown or fired, or an object falling on the monster
constexpr int hit_kicked = 2;
constexpr int hit_applied = 3;  // a polearm or the like at range
constexpr int hit_dragged_ball = 4;

// The object (null: bare hands) has hit the monster; roll is the d20 roll of
// the hit. True when the monster survived. A priest or a peaceful member of
// the town watch hit this way takes it badly.
bool hit_mon_with_obj(monst* m, obj* o, int thrown, int roll);
// The hit itself, for hit_mon_with_obj only.
bool resolve_weapon_hit(monst* m, obj* o, int thrown, int roll);
// The charge with a lance from the saddle: 1 a joust, -1 a joust that breaks
// the lance, 0 none.
int joust_result(monst* m, obj* lance);
// One of the hero's confusing touches is spent on the monster.
void spend_confusing_touch(monst* m);
// The object (null: none) is one of those that hurt the shade.
bool shade_affecting_obj(const obj* o);
// The attack passed harmlessly through a shade: true then, with its message
// when verbose. attacker and defender are monsters or hero_monst.
bool attack_passes_shade(monst* attacker, monst* defender, obj* o, bool thrown_form,
                         bool verbose);
