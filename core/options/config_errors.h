// The configuration-error collection: errors found while a configuration
// source is read are numbered by line, shown as they are found and summed up
// at the end. Collections nest: one can open while another is open.
#pragma once

void config_error_begin(bool from_file, const char* source, bool secure);
// False when reading must stop (no collection open, or a secure one that
// already holds an error).
bool config_error_line(const char* line);
void config_error_add(const char* error);
// The collection's error count; it is closed. 0 when none is open.
int config_error_end();
// Every configuration error added since the program started, in any
// collection: start-up ends once the command line is read when there was one.
int config_errors_counted();
