// The game's random numbers: two ISAAC64 streams, the core stream that decides
// everything that changes the game and the display stream for effects that
// only change what is shown, and the family of draws built on them.
#pragma once
#include <cstdint>

// A draw operation that names a stream: rn2 for the core stream,
// rn2_display for the display stream.
using rng_draw_op = int (*)(int);

// Set by the system seed when the seed came from the system's random source;
// clear when it fell back to the clock. Never saved.
extern bool strong_seed;

// Row 0 or 1 of the stream table, or -1 when no row holds op.
int rng_stream_index(rng_draw_op op);
// (Re)seeds the stream op names; an op that names no stream is fatal.
void init_isaac64(std::uint32_t seed, rng_draw_op op);
void seed_rng_stream_with(std::uint32_t seed, rng_draw_op op);
// Seeds the stream with a fresh value of the system seed.
void seed_rng_stream(rng_draw_op op);
// As seed_rng_stream, but only while the seeds come from the system's random
// source: a program seeded from the clock keeps its streams running.
void reseed_rng_stream(rng_draw_op op);

// Every draw but rn2_display uses the core stream. The arguments named n, x
// and sides must be at least 1 and count at least 0; a draw given less
// reports it as an internal error, draws nothing and gives 0.
int rn2(int n);                     // 0..n-1
int rn2_display(int n);             // 0..n-1 from the display stream
int rn_1_to(int n);                 // 1..n
int rn_dice(int count, int sides);  // the sum of count rolls of 1..sides
int rn_exp_level(int x);            // 1..5, or up to a third of a high hero level
int rn_luck(int n);                 // 0..n-1, good luck pushing it toward 0
int rn_spread(int v);               // v scaled up or down at random
