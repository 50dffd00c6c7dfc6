// The ten prefix directories and the names of every file the program keeps
// outside the data library.
#pragma once

enum prefix_index : int {
    VORNPREFIX = 0, LEVELPREFIX, SAVEPREFIX, BONESPREFIX, DATAPREFIX,
    SCOREPREFIX, LOCKPREFIX, SYSCONFPREFIX, CONFIGPREFIX, TROUBLEPREFIX,
    PREFIX_COUNT
};

// Each a folder ending in a separator, or null when unset.
extern char* prefix_dirs[PREFIX_COUNT];
// A fixed entry is no longer changed by configuration statements.
extern bool prefix_fixed[PREFIX_COUNT];

extern char player_name[32];
extern char lock_name[64];
extern char save_file_name[72];
extern char config_file_name[256];

// The prefix text followed by the name, in one of four 512-byte buffers; the
// name itself when nothing is to be added or it would not fit.
const char* fqname(const char* name, int prefix, int buffer);
// Copies at most 255 bytes of text into config_file_name.
void store_config_name(const char* text);
// Appends ".e" to the save file's name, for the save made after a fatal error.
void build_error_save_name();
