// The ISAAC64 generator: one stream's state, its seeding and the generation
// step that refills a block of 256 results. The game's random streams and
// every draw built on them live in core/rng.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int ISAAC64_WORDS = 256;
// Seeds longer than this many bytes are cut.
constexpr std::size_t ISAAC64_SEED_MAX = 2048;

struct isaac64_state {
    std::uint64_t results[ISAAC64_WORDS];
    std::uint64_t memory[ISAAC64_WORDS];
    std::uint64_t a, b, c;
    int count;  // results not yet handed out, 0..256
};

// (Re)seeds the state from the seed bytes (little-endian 64-bit words) and
// leaves a fresh block of 256 results, none handed out yet.
void isaac64_init(isaac64_state& state, const unsigned char* seed, std::size_t n);
// The same from a 32-bit seed, least significant byte first.
void isaac64_init(isaac64_state& state, std::uint32_t seed);
// One generation step: fills all 256 results and sets the count to 256.
void isaac64_generate(isaac64_state& state);
// The next value: a block is handed out from its last result to its first.
std::uint64_t isaac64_next(isaac64_state& state);
