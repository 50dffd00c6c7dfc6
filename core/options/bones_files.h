// Bones files: a dead hero's level offered to later games, in the bones
// directory. A bones level is written under a temporary name and then
// moved to its bones name, so no game ever reads half of one.
#pragma once
#include <cstddef>

#include "core/dungeon/level_id.h"

// The temporary file for the level's bones, or a negative value with the
// reason in error (when given). bones_id (when given) receives the id.
int bones_file_create(const level_id& level, const char** bones_id, char* error = nullptr,
                      std::size_t error_size = 0);
// Gives the temporary file the level's bones name.
void bones_file_commit(const level_id& level);
// The level's bones file for reading, or a negative value.
int bones_file_open(const level_id& level, const char** bones_id);
// True when the level's bones file was deleted.
bool bones_file_remove(const level_id& level);
// The full name of the current bones file after the compression hook.
const char* bones_file_compress();
