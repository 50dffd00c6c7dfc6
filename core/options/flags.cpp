// The option records, holding their built-in defaults until the options are read.
#include "core/options/flags.h"

game_flags_record game_flags;
iflags_record iflags;

char dogname[64];
char catname[64];
char horsename[64];
char preferred_pet;
char role_text[32];
char race_letter;
