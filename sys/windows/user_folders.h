// Where the program's files live before any configuration is read: the
// program folder, which is also the data folder, and the tests of whether a
// file is there.
#pragma once

// The folder of the running program, ending in '/', in a 260-byte text.
// A program path that does not fit ends the program ("Unable to get module
// name").
const char* program_folder();
// True when the file's status can be read.
bool file_present(const char* path);
