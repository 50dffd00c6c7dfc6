// Level files: one file per visited level in the level directory, named
// after lock_name with the ledger number as its extension. The level-0 file
// is held exclusively for the whole game, which is how a second game under
// the same name sees this one running. Also the compression hooks and the
// block copy the save and recovery code share.
#pragma once
#include <cstddef>

#include "platform/host_files.h"

// A descriptor, or a negative value with the reason in error (when given).
int level_file_create(int ledger, char* error = nullptr, std::size_t error_size = 0);
int level_file_open(int ledger, char* error = nullptr, std::size_t error_size = 0);
// The held level-0 descriptor, opened (or opened again) with mode; a file
// another game holds is refused.
int open_levelfile_exclusively(const char* full_name, int ledger, host_open_mode mode);
// Closing the held level-0 descriptor opens level 0 again for reading, so
// the file stays held; any other descriptor is closed.
int level_file_close(int fd);
// Gives up the level-0 file: -1 when none was held.
int release_level0_file();
// Deletes the level's file; a ledger other than 0 only when its file exists.
void level_file_remove(int ledger);

// Called after a save or bones file is written or kept and before one is
// opened; no file is compressed by this program.
void compress_file_hook(const char* full_name);
void decompress_file_hook(const char* full_name);
// Copies from one descriptor to the other in 512-byte blocks up to the end;
// false when a read fails or a write comes up short.
bool copy_file_bytes(int from, int to);
