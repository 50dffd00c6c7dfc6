// Combat: the hero's and the monsters' attacks, throwing and firing, and
// weapon skills, as the rest of the game calls them.
#pragma once

// Commands of combat: weapon skills, firing and throwing. Each returns
// non-zero when game time passed.
int enhance_skills_command();
int fire_command();
int throw_command();

// The volley being fired: how many missiles of which kind, and the number of
// the shot in flight. count is 0 while nothing is fired.
struct volley_record {
    int count;
    int kind;
    int shot;
};
extern volley_record current_volley;

struct obj;
// Missiles, spears and the other weapons made to be thrown.
bool is_throwing_weapon(const obj* o);
// A free object falls onto the floor at the hero's square.
void object_lands_here(obj* o, bool quietly);

struct monst;
// The hero attacks the monster in his way (core/combat/hero_melee.h); false
// when the step should go on as a move (a safe pet is displaced instead, or
// a dodging leprechaun left the square).
bool hero_attacks_mon(monst* m);
// The object breaks when it strikes something hard.
bool object_is_fragile(const obj* o);
// The object strikes the iron bars at bars_x, bars_y from x, y.
void hit_iron_bars(obj* o, int x, int y, int bars_x, int bars_y, int hero_hits, int hero_throws);
// The square the hero's last blow was aimed at.
struct hit_spot {
    signed char x, y;
};
extern hit_spot hit_position;
// Under conflict the monster fights another monster next to it: true when
// it fought.
bool mon_fights_under_conflict(monst* m);
struct species_attack;
// The monster's gaze attack against the hero: 0, or 2 when its own
// reflected gaze killed it.
int gaze_at_hero(monst* m, const species_attack* attack);

// The 3x3 blast centred on x, y: zap type, damage, the object class or
// source code of what caused it, and the explosion kind it is drawn as.
void explode(int x, int y, int type, int damage, int source_class, int kind);
// When set, told of every blast before it is carried out, so that a test
// can see what blew up where without the blast's own effects.
extern void (*explosion_watch)(int x, int y, int type, int damage, int source_class, int kind);

struct species;
// The monster attacks the hero with all its attacks: non-zero when the
// attacker died. Until melee comes a monster that would attack does
// nothing more that turn.
int mon_attacks_hero(monst* m);
// The monster wields what its weapon_check asks for: non-zero when that
// took its action.
int mon_equip_weapon(monst* m);
// The monster casts the spell of its attack slot; with both flags off the
// spell is undirected. Non-zero when one was cast.
int mon_casts_spell(monst* m, int attack_slot, bool thinks_found_hero, bool found_hero);
// The missile or launcher the monster would fire, or null.
obj* mon_ranged_weapon(monst* m);
// The monster stands on a clear line with where it believes the hero is.
bool mon_lined_up_with_hero(monst* m);
// One monster attacks another with all its attacks: a mix of the mm_ bits.
// The caller sets attack_not_on_head when the defender stands away from the
// square aimed at (a worm's tail), so that no blow counts as to the head.
constexpr int mm_hit = 0x1;
constexpr int mm_defender_died = 0x2;
constexpr int mm_attacker_died = 0x4;
int mon_attacks_mon(monst* attacker, monst* defender);
extern bool attack_not_on_head;
// The monster swaps places with the other: 1 when they swapped, else 0 (a
// mover turned to stone or saved from death on the way has not swapped),
// with the death bits of mon_attacks_mon.
int mon_displaces_mon(monst* m, monst* other, bool quiet);
// The engulfer expels the hero onto its square.
void eject_swallowed_hero(monst* engulfer, species* sp, bool with_message);

// One item of the monster's stack is used up; the last one leaves its
// inventory and is freed.
void mon_consume_one(monst* m, obj* o);

// The defender's answer to the hero's blow (its passive attack): the alive
// and hit flags or'ed (alive 1, hit 2), or 2 when it turned the hero to
// stone and he died of it.
int passive_response(monst* m, obj* weapon, bool hit, bool alive, int attack_type,
                     bool weapon_destroyed);
// The hero in a monster form attacks with the form's attacks: true while
// the monster lives.
bool hero_form_attacks(monst* m);
// Whether the attacker's form could seduce the defender (either may be
// hero_monst): 0 not, 1 or 2 by the kind of seduction.
int seduction_test(monst* attacker, monst* defender, const species_attack* attack);

// The attacks of a monster's turn other than its blows; each answers an
// attack_ outcome (core/combat/monster_attacks.h). The engulfer swallows
// the hero; the exploder bursts next to where it believes he is.
int engulf_hero(monst* m, const species_attack* attack);
int mon_explodes_at_hero(monst* m, const species_attack* attack, bool found_hero);
// From a distance: spitting venom, breathing, throwing the wielded missiles
// and rays of spells.
int spitmu(monst* m, const species_attack* attack);
int breath_at_hero(monst* m, const species_attack* attack);
int throw_at_hero(monst* m);
int monster_spell_ray(monst* m, const species_attack* attack);

// The camera's demon, if it holds one, comes out at x, y.
void release_camera_demon(obj* camera, int x, int y);
// The monster is thrown up to range squares in the direction dx, dy.
void hurtle_monster(monst* m, int dx, int dy, int range);
// The monster stops wielding the object.
void mon_unwield_obj(monst* m, obj* o);
// The whole stack leaves the monster's inventory, its worn bits and worn
// properties cleared, and is freed.
void mon_consume_all(monst* m, obj* o);

// Filled in by the owner's module: erosion by a blow, the hero's form
// answering a monster's blow, and a form's seduction.
struct species;
// The weapon that struck the victim (hero_monst for the hero) may erode.
void erode_weapon_on_hit(monst* victim, obj* weapon);
// A random piece of the victim's armour erodes: 1 rust, 2 rot, 3 corrosion.
void erode_mon_armor(monst* victim, int erosion);
// The hero's form (form, as it was when the blow began) answers the
// monster's landed blow: an attack_ outcome.
int hero_passive_defense(const species* form, monst* m, const species_attack* attack);
// The monster seduces the hero: true when it left afterwards.
bool seduce_hero(monst* m);

// Filled in by the owner's module: the objects at x, y fly apart with the
// strength; flags say what they may hit and break, only is the one object
// that flies (null: all). The number scattered.
int scatter_objects(int x, int y, int strength, unsigned flags, obj* only);

// Filled in by the owner's module: blindness that just ended comes back
// inside a blinding engulfer; true when it did.
bool reblind_inside_engulfer();
