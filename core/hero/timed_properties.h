// The hero's timed properties turn by turn: luck drifting back, the
// countdowns of stoning, sliming, vomiting and strangling with their
// messages, the form, face, spell-protection and gallop counters, the end
// of each timed property, and the lightning of the air level.
// run_turn_timeouts, air_level_lightning and slime_burns_off are declared
// with the hero's actions (core/hero/hero_actions.h), where their callers
// find them.
#pragma once

struct killer_record;

// The hero trips while fumbling: over what lies on his square, on ice, or
// in the saddle.
void fumble_trip();
// The hero dies of the timed property's end (an end_reason cause); the
// property stays marked as the killer while the death sequence runs.
void die_of_timed_property(int cause, int property);
// Sliming ends: the hero becomes a green slime and dies in that form.
// record is the sliming killer, freed here (null when none).
void turn_into_slime(killer_record* record);

// The messages of the turns before the crisis, each by its own timeout.
void stoning_dialogue();
void slime_dialogue();
void vomiting_dialogue();
void strangling_dialogue();
void levitation_dialogue();
void phasing_dialogue();
