// A line typed byte by byte into a fixed buffer, as the line editors keep it:
// under a byte limit, and never ending inside a two-byte character, whether
// the limit refuses a character or an erase takes one away.
#pragma once

struct typed_line {
    char* text;         // terminated at length, unless a suggestion follows it
    int length;         // the bytes typed
    int limit;          // the most bytes the line holds
    bool refused_lead;  // the byte before was a lead byte with no room for its second
};

// Offers a typed key; true when it was stored and the line ends after it.
// Refused: keys outside ' '..highest, any byte once the line is full, a lead
// byte that leaves no room for its second byte, and the byte right after such
// a lead byte (its second byte, which alone would be some other character).
bool typed_line_store(typed_line& line, int key, int highest);

// Takes the last character off the line, both bytes of a two-byte one, and
// returns how many bytes went (0 for an empty line). rub_out is called for
// each byte before it goes, with line.length already moved onto it.
int typed_line_erase(typed_line& line, void (*rub_out)(const typed_line& line));

// Empties the line.
void typed_line_clear(typed_line& line);
