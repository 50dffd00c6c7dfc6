// Combat: the hero's and the monsters' attacks, throwing and firing, and
// weapon skills, as the rest of the game calls them.
#pragma once

// Commands of combat: weapon skills, firing and throwing. Each returns
// non-zero when game time passed.
int enhance_skills_command();
int fire_command();
int throw_command();
