// Invented words for monsters: the colours and liquids a hallucinating hero
// sees, random monster names (some from the "bogusmon" data file), orc clan
// names, and the person names ghosts and the tribute joke use.
#pragma once

struct monst;

// The word itself, or for a hallucinating hero (or a null word) a random
// hallucinatory colour drawn from the display stream.
const char* color_or_halluc(const char* word);
// The word of display colour 0..15; empty for any other value.
const char* color_word(int color);
// The same with the liquids, drawn from the core stream.
const char* liquid_or_halluc(const char* word);
// A colour word of a random display colour (core stream); a hallucinating
// hero gets a hallucinatory one.
const char* random_color_word();
// A random species name or invented name, drawn from the display stream so
// that nothing the game decides moves; code, when given, receives the
// marker of an invented name (0 for none). In a static buffer.
const char* random_mon_name(char* code);
// A random line of "bogusmon" in buffer (256 bytes): "bogon" when there is
// none; a leading marker from "-_+|=" goes to code and off the name.
const char* bogus_mon_name(char* buffer, char* code);
// One of the ghost names, or now and then the player's own.
const char* random_ghost_name();
const char* rogue_tribute_name();
// An invented orc name of three or four syllables, into buffer (256 bytes).
char* random_orc_name(char* buffer);
// Names the monster "Orcname of Place", or the orc name and suffix; nothing
// happens when the name would not fit or neither is given.
void orc_clan_name(monst* m, const char* place, const char* suffix);
