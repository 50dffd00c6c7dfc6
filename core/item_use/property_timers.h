// The hero's timed conditions: the arithmetic on the 24-bit timeout of a
// property word, and one setter per condition that reports the change and
// keeps the status lines, vision and the delayed killers in step with it.
#pragma once
#include <cstdint>

// n kept within 0..intrinsic_timeout, the largest timeout the low 24 bits of
// a property word hold.
long clamp_timeout(long n);
// The word's timeout plus amount, clamped.
long timeout_plus(std::uint32_t word, long amount);
// Puts clamp_timeout(n) into the timeout bits of *word, keeping its source
// bits; returns the new word.
std::uint32_t set_prop_timeout(std::uint32_t* word, long n);
// For properties without a setter of their own.
std::uint32_t add_prop_timeout(std::uint32_t* word, long amount);

// Each setter puts the condition's timeout to turns (0 ends it). With show,
// the change is reported unless the hero is unaware of it; a caller that
// lengthens a condition passes timeout_plus of its word.
void set_blind_timer(long turns, bool show);
void set_confusion_timer(long turns, bool show);
void set_stun_timer(long turns, bool show);
void set_deaf_timer(long turns, bool show);
void set_vomit_timer(long turns, bool show);
void set_slippery_timer(long turns);
// With a blocker mask (an item that blocks hallucination put on, turns 0, or
// taken off) only the blocker bits change. True when the hero's
// hallucination changed.
bool set_halluc_timer(long turns, bool show, std::uint32_t blocker_mask);
// kinds: sick_ bits. A positive turns starts or worsens the sickness; 0
// cures the kinds given, and the rest of the sickness lasts twice as long.
void set_sick_timer(long turns, const char* cause, bool show, std::uint32_t kinds);
// message (shown as it is) reports the change of state; null for none.
void set_slime_timer(long turns, const char* message);
// killer and its format name the death once the stoning ends it; a running
// countdown keeps its first killer.
void set_stoning_timer(long turns, const char* message, int killer_format, const char* killer);
