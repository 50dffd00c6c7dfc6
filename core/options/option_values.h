// The values of the compound options: for each statement the parser hands
// over, what it accepts, which field changes and what it reports.
#pragma once

// True when a compound option (or a menu command key, a status highlight or
// a graphics set) took the statement; accepted then tells whether it was
// accepted. duplicate: the statement repeats a compound option of the file
// being read.
bool parse_compound_option(char* opts, bool negated, bool duplicate, bool& accepted);

// The value of the warnings option: up to six symbols, levels 0..5.
bool warning_symbols_option(char* opts, const char* name);
// The symbol of one warning level 0..5, in both symbol sets.
void set_warning_symbol(int level, unsigned char ch);
