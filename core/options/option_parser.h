// The option parser: one option text (comma-separated statements from an
// OPTIONS statement, the options variable or the options menu) turned into
// changes of the option state. Errors go to the open configuration-error
// collection.
#pragma once
#include <cstddef>

// True while start-up sources are parsed; false for every change in play.
extern bool opt_initial;
// True while a configuration file is parsed.
extern bool opt_from_file;
// Set by statements whose change needs the map or screen redrawn; the
// options menu reads and clears it.
extern bool redraw_after_options;
// What the value functions return for a statement without a value; compare
// the pointer, never the text.
extern char* const empty_option_value;
inline bool has_value(const char* value)
{
    return value != empty_option_value;
}
// Reports a value its option does not know; false.
bool unknown_parameter(const char* name, const char* value);

constexpr std::size_t option_statement_max = 128;

// True when every statement of text was accepted. text is cut in place.
bool parse_option_text(char* text, bool initial, bool from_file);

bool match_option_name(const char* text, const char* name, int minimum, bool value_allowed);
char* option_value(char* text, bool optional);
char* startup_option_value(const char* name, char* text, bool optional);
void refuse_in_play(const char* name);
// Copies up to a comma, the end of source or n-1 bytes, never splitting a
// character, and terminates the copy.
void copy_option_value(char* destination, const char* source, std::size_t n);

// The value of align, role, character, race and gender; null when refused.
char* role_option_value(bool negated, const char* name, char* text);

// The S_ statements and the SYMBOLS lines; set 0 primary, 1 rogue level.
bool parse_symbol_overrides(char* text, int set);
int symbol_value(const char* text);
struct symbol_name_entry;
const symbol_name_entry* find_symbol_name(const char* text);

// Attribute 0..7 or -1; colour 0..15, or 16 when the text names none.
int text_attribute_by_name(const char* text, bool complain);
int colour_by_name(const char* text);
// The default symbols of a zero-terminated list of object classes.
void oc_to_str(const char* classes, char* destination);
