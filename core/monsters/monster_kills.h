// Kills by the hero: the one routine behind every monster the hero slays,
// with its message, remains, luck, alignment and experience.
#pragma once

struct monst;

// Kill flags of slay_monster_flags, ORed.
constexpr int kill_quiet = 0x1;        // no kill message; treasure falls silently
constexpr int kill_no_corpse = 0x2;    // neither corpse nor treasure
constexpr int kill_no_conduct = 0x4;   // the kill leaves the hero's conduct alone

// The hero kills the monster.
void slay_monster_flags(monst* m, int flags);
// The hero kills the monster, with the normal messages.
void slay_monster(monst* m);
