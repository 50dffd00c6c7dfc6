// Hit-point loss and helplessness: every loss of hit points outside combat's
// own bookkeeping, the low-hit-point warning, and the state that goes with a
// helpless hero (the reason, the text on waking and the action that finishes
// once he can move again). set_multi_count, hero_fall_asleep,
// resume_after_helpless and hostile_adjacent are declared with the hero's
// actions, where their callers find them.
#pragma once
#include <cstdint>

// The hero loses amount hit points (a negative amount heals, and may raise
// the maximum). Should he die, killer names the death in killer_format (0
// "killed by", 1 "killed" with no article, 2 no prefix).
void hero_lose_hp(int amount, const char* killer, int killer_format);
// The warning that the hero is close to death, at most once in 51 turns.
void low_hp_wail();

// What the hero was doing when he became helpless, for the death
// description ("鉄球に引きずられている時に"); null when nothing.
extern const char* helpless_reason;
// Shown when helplessness ends; null gives the standard text, "" none.
extern const char* wake_up_text;
// Run once when helplessness ends (finishing putting on armour and the
// like); null when nothing is pending.
using after_action_proc = int (*)();
extern after_action_proc after_action;
// The turn of the last low-hit-point warning.
extern std::int32_t last_low_hp_warning_turn;
