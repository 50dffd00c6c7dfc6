// Where the program's files live before any configuration is read: the
// program folder (also the data folder), the per-user folders the ten prefix
// directories point at by default, and the shipped templates and documents
// brought into them at start-up.
#pragma once

// The folder of the running program, ending in '/', in a 260-byte text.
// A program path that does not fit ends the program ("Unable to get module
// name").
const char* program_folder();
// True when the file's status can be read.
bool file_present(const char* path);
// False for an empty folder; else file_present of folder and name joined.
bool file_present_in(const char* folder, const char* name);
// Creates the folder (and any missing parent); one that exists already is
// no error, any other failure ends the program.
void create_folder(const char* path);

// Fills the prefix table with its defaults: everything in the program folder
// when a "sysconf" there sets portable_device_paths, else the per-user
// folders below the host's configuration, state and data folders.
void set_default_prefixes();

// Brings "sysconf.template" and "symbols.template" into the system
// configuration folder, creates "sysconf" when missing and refreshes
// "symbols" (keeping a "symbols.save"), unless the player edited it.
void install_system_templates();
// Brings ".ydelvorarc.template" into the user configuration folder and
// creates ".ydelvorarc" from it when missing.
void install_user_template();
// Refreshes "Guidebook.txt" and "opthelp" in folder 0.
void install_documents();

// Copies source to destination when the destination is missing. A missing
// source or a failed copy ends the program.
void copy_if_missing(const char* dest_folder, const char* dest_name, const char* source_folder,
                     const char* source_name);
// Copies source over destination when the destination is missing or the
// source is newer; the copy keeps the source's time. With backup, an existing
// destination is first copied to its name + ".save". A missing source or a
// failed copy ends the program.
void refresh_file(const char* dest_folder, const char* dest_name, const char* source_folder,
                  const char* source_name, bool backup);
