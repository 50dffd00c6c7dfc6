// Arriving on a square: what the square does to the hero once something put
// him there (terrain that stops floating, water and lava, rooms, a sink, the
// objects and the trap there, melting ice, a monster hiding on the spot), the
// vibration of the invocation spot and the riders' corpses rising.
#pragma once

// What the hero's square does to him; pick_up asks for the automatic
// pick-up of what lies there.
void hero_spot_effects(bool pick_up);
// The hero's square stops or frees levitation and flight.
void update_flight_block();
// A levitating hero comes down hard onto a sink, or only wobbles.
void fall_onto_sink();
// The word for what is overhead: the sky where the level has no ceiling.
const char* ceiling_word();
// The hero feels the invocation spot under him.
void vibration_at_invocation_spot();
// The riders' corpses at x, y come back to life; message, when given, is
// shown once before. True when the last revival succeeded.
bool revive_rider_corpses(int x, int y, const char* message);
// pool_and_lava_effects and at_invocation_spot live with the hero's other
// operations (core/hero/hero_actions.h).
