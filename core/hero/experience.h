// Experience and levels: the points each level needs, what a kill is worth,
// the rise and loss of one level with the hit points and energy each level
// brought, and the random experience within a level. exp_for_level is
// declared with the hero's actions.
#pragma once

struct monst;

constexpr int highest_hero_level = 30;

// After experience was added: rises at most one level when it is enough.
void check_level_up();
// One level up; by_experience is clear for a potion or the like.
void gain_exp_level(bool by_experience);
// One level down; killer names the death at level 1 ("#levelchange": the
// debug command, neither resisted nor deadly).
void lose_exp_level(const char* killer);
// Adds experience and score (four points a point of experience, plus
// extra), each saturating at the largest int; the new score.
int add_exp_and_score(int gain, int extra);
// The experience a kill of m is worth, killed the count-th of its species.
int exp_for_kill(const monst* m, int count);
// Hit points and energy a new level brings (at level 0 the starting
// amounts), recorded for the level they leave.
int hp_for_new_level();
int energy_for_new_level();
// Energy scaled by how the role takes to magic.
int level_energy_by_role(int amount);
// Random experience within the current level (gaining: the potion at level
// 30 never lowers it).
int random_exp_in_level(bool gaining);
