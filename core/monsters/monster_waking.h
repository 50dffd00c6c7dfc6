// Waking monsters (one the hero disturbs, or all within earshot), a peaceful
// monster turning hostile with the reactions of those who watch it, and the
// town watch as one body.
#pragma once

struct monst;

// The hero disturbs the monster; by_attack also angers it.
void wake_monster(monst* m, bool by_attack);
// Wakes the monsters close enough to hear the hero.
void wake_monsters_near_hero();
// Wakes every living monster whose squared distance to x, y is below
// distance_squared; 0 wakes the whole level.
void wake_monsters_near_spot(int x, int y, int distance_squared);
// A peaceful monster turns hostile, as after an attack when by_attack.
void anger_monster(monst* m, bool by_attack);
// A watchman or the watch captain.
bool is_watch_member(const monst* m);
// Every peaceful watch member turns hostile: false when there was none.
bool anger_town_watch(bool silent);
// Every living watch member becomes peaceful.
void pacify_town_watch();
