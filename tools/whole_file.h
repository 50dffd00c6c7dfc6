// Whole-file reading and writing for the build's tools: each input is read
// at once, and each output is written beside its place and renamed over, so
// a failed step never leaves half a file where the next step looks for one.
#pragma once
#include <string>

// Appends the file's bytes; false when it cannot be opened or a read fails.
bool read_whole_file(const std::string& path, std::string& bytes);

// False when the file cannot be written whole; nothing is left behind then.
bool write_whole_file(const std::string& path, const std::string& bytes);
