// The compound options whose values are lists of words or letters:
// paranoid_confirmation, pickup_types, disclose, scores and windowcolors.
#pragma once

// The confirmation words with their bits, as the options menu shows them.
struct paranoia_row {
    int bit;
    const char* word;
    int word_minimum;
    const char* synonym;        // null for none
    int synonym_minimum;
};
constexpr int paranoia_row_count = 12;
extern const paranoia_row paranoia_rows[paranoia_row_count];

bool paranoid_confirmation_option(char* opts, bool negated);
bool pickup_types_option(char* opts, bool negated);
bool disclose_option(char* opts, bool negated);
bool scores_option(char* opts);
bool window_colours_option(char* opts, bool negated);
