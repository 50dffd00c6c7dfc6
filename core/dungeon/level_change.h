// The level change: the level being left goes into its level file, the
// destination comes back from its file or is built, the hero is placed by
// his way of arrival, and the arrival messages and level events follow.
// goto_level and checkpoint_current_level are declared with the dungeon's
// services (core/dungeon/dungeon.h), where their callers find them.
#pragma once

struct monst;

// Creates the current level's file for writing: its descriptor, or -1
// after the reason was shown.
int rewrite_current_level_file();
// A monster stands where the arriving hero was put: one of the two steps
// aside, or the monster is moved, sent elsewhere on the level or into
// limbo.
void resolve_arrival_collision(monst* m);
// A first arrival on the astral plane: its minions' hostility, the
// player-monsters and the guardian angel.
void astral_arrival();
