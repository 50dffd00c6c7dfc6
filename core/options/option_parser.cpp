// The option parser.
#include "core/options/option_parser.h"

bool opt_initial = false;
bool opt_from_file = false;
bool redraw_after_options = false;
namespace {
char empty_marker[1] = "";
}
char* const empty_option_value = empty_marker;

bool parse_option_text(char*, bool initial, bool from_file)
{
    opt_initial = initial;
    opt_from_file = from_file;
    return true;
}
bool match_option_name(const char*, const char*, int, bool) { return false; }
char* option_value(char*, bool) { return empty_option_value; }
char* startup_option_value(const char*, char*, bool) { return empty_option_value; }
void refuse_in_play(const char*) {}
void copy_option_value(char* destination, const char*, std::size_t n)
{
    if (n) destination[0] = '\0';
}
bool parse_symbol_overrides(char*, int) { return false; }
int symbol_value(const char*) { return 0; }
const symbol_name_entry* find_symbol_name(const char*) { return nullptr; }
int text_attribute_by_name(const char*, bool) { return -1; }
int colour_by_name(const char*) { return 16; }
void oc_to_str(const char*, char* destination) { destination[0] = '\0'; }
