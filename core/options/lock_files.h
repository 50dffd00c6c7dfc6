// Lock files: shared files (the score files, the check for a game in
// progress) are serialised by an empty file named after the locked file
// with "_lock" appended, in the lock directory, held open exclusively while
// the lock is held. Locks do not nest.
#pragma once

// Takes the lock of file name (which lives in directory prefix; that path
// is only shown), trying retries - 1 times 50 ms apart. True when held.
bool acquire_file_lock(const char* name, int prefix, int retries);
// Gives up the lock of name and deletes its lock file.
void release_file_lock(const char* name);
