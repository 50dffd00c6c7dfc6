// The option tables and the operations on them.
#include "core/options/option_tables.h"

boolean_option boolean_options[boolean_option_count + 1] = {};
compound_option compound_options[compound_option_count + 1] = {};
const port_option port_options[] = {{nullptr, 0}};
const port_option port_options2[] = {{nullptr, 0}};

bool option_has_flag(const boolean_option& row) { return row.flag.flag || row.flag.byte; }
bool option_flag_value(const boolean_option& row)
{
    return row.flag.flag ? *row.flag.flag : row.flag.byte && *row.flag.byte;
}
void set_option_flag(const boolean_option& row, bool on)
{
    if (row.flag.flag) *row.flag.flag = on;
    if (row.flag.byte) *row.flag.byte = on;
}
const boolean_option* find_boolean_option(const char*) { return nullptr; }
int compound_option_index(const char*) { return -1; }
bool is_port_option(const char*) { return false; }
bool is_port_option2(const char*) { return false; }
bool port_supports_option(const char*) { return false; }
bool port_supports_option2(const char*) { return false; }
void set_option_mod_status(const char*, int) {}
void set_wc_option_mod_status(std::uint32_t, int) {}
void set_wc2_option_mod_status(std::uint32_t, int) {}
void set_duplicate_tracking(bool) {}
