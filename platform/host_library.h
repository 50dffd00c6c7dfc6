// Loading a plug-in shared object by name from the program's own folder.
#pragma once
#include <string>

struct host_library;
// name is a bare name ("dvdefkey"); the layer adds the folder, "lib" and ".so"
// ("<program folder>/libdvdefkey.so"). A name holding the path separator '/'
// is refused, so a name from an option can never reach another folder; any
// other byte, 0x5C the second byte of a Shift_JIS character among them, is
// part of the name.
// Null on failure, with the reason in error (when error is not null).
host_library* host_load_library(const std::string& name, std::string* error);
// Null when lib is null or does not export symbol.
void* host_library_symbol(host_library* lib, const char* symbol);
void host_unload_library(host_library* lib);

// Test facility: load from folder instead of the program's folder; an empty
// folder goes back to the program's own.
void host_set_library_folder(const std::string& folder);
