// The constant species rows and the growth table: compiled into the program,
// read by the game through its working copy and by the build's tools
// directly.
#pragma once
#include <cstdint>

#include "core/monsters/monsters.h"

// Rows 0..380 and the all-zero terminator.
extern const species species_rows[species_count + 1];

// A young form and the form it grows into.
struct growth_pair {
    std::int16_t young;
    std::int16_t grown;
};
constexpr int species_growth_count = 66;
// The pairs and a terminator whose young form is negative.
extern const growth_pair species_growth[species_growth_count + 1];
