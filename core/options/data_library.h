// The data library: the one way game data files are read. A file is looked
// for in the packed archive first and else read as a plain file of the
// data directory.
#pragma once

struct data_handle;

// A handle on the named data file, or null when there is none. The mode
// must begin with 'r'.
data_handle* dlb_open_data(const char* name, const char* mode);
// One line into buffer, with its newline, at most size - 1 bytes, as
// fgets reads; null at the end.
char* dlb_get_line(char* buffer, int size, data_handle* handle);
// Closes and frees the handle; 0 on success.
int dlb_close_data(data_handle* handle);
