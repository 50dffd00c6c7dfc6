// The species a name stands for, from the constant rows alone: the game's
// look-up and the build's data compilers share it.
#pragma once
#include <cstddef>

// A look-up works on at most this many bytes of its text, terminator
// included.
constexpr std::size_t species_text_size = 256;
// Copies the first species_text_size - 1 bytes of text, or fewer to keep the
// last character whole, and terminates the copy.
void species_text_copy(char (&out)[species_text_size], const char* text);

// The species index for the text, or -1. The text may be any bytes; at most
// its first 255 are read, cut on a whole character. One leading "a ", "an "
// or "the " goes, an English plural is undone, the English alternate names
// are tried, then the rows in index order: a whole name wins, else the
// longest name the text continues after with "の". ASCII letters match
// either case; the bytes of a two-byte character match only themselves.
int species_by_name(const char* text);
