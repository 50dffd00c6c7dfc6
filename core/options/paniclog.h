// The panic log: an append-only text file "paniclog" in the trouble
// directory, one line per internal error, fatal error or start-up problem,
// for the people who look after an installation.
#pragma once
#include <cstddef>
#include <ctime>

// Appends one line for a report of the given type with its reason.
void write_paniclog(const char* type, const char* reason);
// The same, stamped with the given local time.
void write_paniclog_at(const char* type, const char* reason, std::time_t when);
// The line for a report made at the broken-down time when, newline included.
void format_paniclog_line(char* buf, std::size_t size, const char* type, const char* reason,
                          const std::tm& when);
