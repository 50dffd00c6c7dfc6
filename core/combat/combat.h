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
// The hero attacks the monster in his way; false when he did not (a safe
// pet is displaced instead). Until melee comes every other monster takes
// the action and nothing more.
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
