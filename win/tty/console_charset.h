// What the characters held in the console's cells look like on a Unicode
// terminal: single bytes, two-byte characters of code page 932, and the map
// symbols of symbol sets drawn in the IBM or DEC line-drawing code pages.
#pragma once
#include <cstdint>

// Symbol-set handling codes that change how map symbols are drawn.
constexpr int symbol_handling_ibm = 1;
constexpr int symbol_handling_dec = 2;

// What a single cell stores for a map symbol byte: the byte itself, or, when
// the symbol set's handling draws that byte in the IBM or DEC line-drawing
// code page, the byte with the handling in its high byte, so that it is not
// taken for a character of the game's own code page.
std::uint16_t stored_symbol_byte(unsigned char byte, int handling);

// How a single cell's stored value is drawn. A byte is read as code page 932
// reads single bytes (ASCII, and half-width katakana at 0xA1..0xDF); other
// high bytes as Latin-1; control bytes never reach the terminal.
char32_t single_cell_char(std::uint16_t stored);

// The wide character of a two-byte character of code page 932; "？" for a
// pair that is no character there.
char32_t two_byte_char(unsigned char lead, unsigned char trail);
