// The option records, holding their built-in defaults until the options are read.
#include "core/options/flags.h"

#include <cstdlib>

// Gives the shared option records and the loose option texts their storage, and releases the heap
// texts iflags owns.
game_flags_record game_flags;
iflags_record iflags;

char dogname[64];
char catname[64];
char horsename[64];
char preferred_pet;
char role_text[32];
char race_letter;

void free_option_texts()
{
    // Holds the fields' addresses, so the loop can null each one after freeing it; a repeated call
    // then frees only nulls.
    char** texts[] = {
        &iflags.tile_file, &iflags.font_map, &iflags.font_message, &iflags.font_text,
        &iflags.font_menu, &iflags.font_status, &iflags.wc_foregrnd_menu,
        &iflags.wc_backgrnd_menu, &iflags.wc_foregrnd_message, &iflags.wc_backgrnd_message,
        &iflags.wc_foregrnd_status, &iflags.wc_backgrnd_status, &iflags.wc_foregrnd_text,
        &iflags.wc_backgrnd_text,
    };
    for (char** text : texts) {
        std::free(*text);
        *text = nullptr;
    }
}
