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
