// The option records, holding their built-in defaults until the options are read.
#include "core/options/flags.h"

game_flags_record game_flags;
iflags_record iflags;
