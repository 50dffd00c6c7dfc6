// Monsters that hide (under objects, in water, on the ceiling, behind a
// mimic's disguise) and the end of it, a holder letting the hero go, and a
// few reactions of those moments: a shriek, a gaze, a smell.
#pragma once

struct monst;
struct species;

// A disguised monster shows itself.
void reveal_disguised_monster(monst* m);
// A hiding species hides again: true when it did.
bool rehide_monster(monst* m);
// Hides the monster (or, for hero_monst, the hero in his form) at its square
// when it can hide there: true when it is now hidden.
bool try_conceal_monster(monst* m);
// After a level is read back, its hiders hide again as if unseen.
void rehide_on_restore(monst* m);
// The monster holding or engulfing the hero lets him go.
void release_hero_hold(monst* m);
// A shrieker shrieks, a gazer gazes.
void monster_responds(monst* m);
// The message for a healing spell of the object kind that hits a mimic
// disguised as an object.
void mimic_healing_message(monst* m, int spell_kind);
// The hero smells a monster of the species: true when he was told of it.
bool smell_monster(const species* sp);
