// The sysconf statements: each sets one field of the system-option record.
#include "core/options/sysconf_statements.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/options/system_options.h"

namespace {

// Leading blanks skipped, trailing text ignored, no digits 0, as the C
// library's atoi reads; out-of-range digits are held at the int's limits
// instead of being undefined.
int number_of(const char* value)
{
    // strtol holds an out-of-range number at long's own limits. Where long is wider than int the
    // two tests below finish the clamping; where both are the same width they never fire.
    long n = std::strtol(value, nullptr, 10);
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

// The field must hold null or an allocated text, since its old value is freed. The value must not
// point into that old text, which is gone before the copy is made.
void replace_text(char*& field, const char* value)
{
    std::free(field);
    field = dup_string(value);
}

// Both bounds are inclusive. The refusal may be null only where the bounds span the whole int
// range, because number_of cannot then give a value outside them.
struct ranged_field {
    sysconf_field field;
    std::int32_t system_options_record::*member;
    int minimum, maximum;
    const char* refusal;
};

// The error texts carry no full stop: the error collection adds one.
constexpr ranged_field ranged_fields[] = {
    {sysconf_field::max_players, &system_options_record::max_players, 0, 25,
     "Illegal value in MAXPLAYERS (maximum is 25)"},
    {sysconf_field::persmax, &system_options_record::persmax, 1, INT_MAX,
     "Illegal value in PERSMAX (minimum is 1)"},
    {sysconf_field::pers_is_uid, &system_options_record::pers_is_uid, 0, 1,
     "Illegal value in PERS_IS_UID (must be 0 or 1)"},
    {sysconf_field::entrymax, &system_options_record::entrymax, 10, INT_MAX,
     "Illegal value in ENTRYMAX (minimum is 10)"},
    {sysconf_field::pointsmin, &system_options_record::pointsmin, 1, INT_MAX,
     "Illegal value in POINTSMIN (minimum is 1)"},
    {sysconf_field::statue_name_rank, &system_options_record::statue_name_rank, 1, INT_MAX,
     "Illegal value in MAX_STATUENAME_RANK (minimum is 1)"},
    {sysconf_field::accessibility, &system_options_record::accessibility, 0, 1,
     "Illegal value in ACCESSIBILITY (not 0,1)"},
    {sysconf_field::portable_device_paths, &system_options_record::portable_device_paths, 0, 1,
     "Illegal value in portable_device_paths (not 0,1)"},
    {sysconf_field::check_save_uid, &system_options_record::check_save_uid, INT_MIN, INT_MAX,
     nullptr},
    {sysconf_field::check_plname, &system_options_record::check_player_name, INT_MIN, INT_MAX,
     nullptr},
    {sysconf_field::panictrace_libc, &system_options_record::panic_trace_libc, INT_MIN, INT_MAX,
     nullptr},
    {sysconf_field::panictrace_gdb, &system_options_record::panic_trace_gdb, INT_MIN, INT_MAX,
     nullptr},
};

struct text_field {
    sysconf_field field;
    char* system_options_record::*member;
};

// Wizards and debug files have no row here: the switch in set_sysconf_field answers them before
// this table is searched.
constexpr text_field text_fields[] = {
    {sysconf_field::shellers, &system_options_record::shellers},
    {sysconf_field::explorers, &system_options_record::explorers},
    {sysconf_field::dump_log_file, &system_options_record::dump_log_file},
    {sysconf_field::generic_users, &system_options_record::generic_users},
    {sysconf_field::support, &system_options_record::support},
    {sysconf_field::recover, &system_options_record::recover},
    {sysconf_field::gdb_path, &system_options_record::gdb_path},
    {sysconf_field::grep_path, &system_options_record::grep_path},
};

// Keeps the raw text and derives the contact list from it. The list is rebuilt only when the text
// has a character other than blank or tab: for two spaces strspn and strlen both give 2, so it is
// left alone.
void set_wizards(const char* value)
{
    replace_text(system_options.wizards, value);
    // "*" lets everyone in: there is no one to name as a contact.
    if (*value && std::strcmp(value, "*") != 0 && std::strspn(value, " \t") < std::strlen(value))
    {
        std::free(system_options.wizard_list);
        system_options.wizard_list = english_word_list(value);
    }
}

} // namespace

// Fields with rules of their own are settled in the switch; the others are looked up in the text
// table, then in the ranged table. Only the seduce case looks at user_file.
bool set_sysconf_field(sysconf_field field, const char* value, bool user_file)
{
    // A missing value acts as an empty one: a text field becomes "", and a number reads as 0,
    // which max_players accepts and persmax refuses.
    if (!value)
        value = "";
    switch (field) {
    case sysconf_field::wizards:
        set_wizards(value);
        return true;
    // An ignored value still counts as success. While the environment has not been looked up (0),
    // the file's text is stored, and debug_file_enabled may replace it later.
    case sysconf_field::debug_files:
        // The environment's DEBUGFILES, once looked up, wins over the file.
        if (system_options.debug_files_from_env != 1)
            replace_text(system_options.debug_files, value);
        return true;
    case sysconf_field::bones_pools: {
        int n = number_of(value);
        // Out-of-range values are clamped without an error, unlike the ranged fields: -3 becomes 0
        // and 15 becomes 10.
        system_options.bones_pools = n <= 0 ? 0 : n > 10 ? 10 : n;
        return true;
    }
    case sysconf_field::seduce: {
        int n = number_of(value);
        // The raw number is tested, so a user file is refused 2 or -1 as well as 1.
        if (user_file && n != 0) {
            config_error_printf("%s", "Illegal value in SEDUCE");
            return false;
        }
        system_options.seduce = n != 0 ? 1 : 0;
        seduce_changed(system_options.seduce);
        return true;
    }
    default:
        break;
    }
    for (const text_field& row : text_fields) {
        if (row.field == field) {
            replace_text(system_options.*row.member, value);
            return true;
        }
    }
    for (const ranged_field& row : ranged_fields) {
        if (row.field != field)
            continue;
        int n = number_of(value);
        // Tested before the store, so a refusal keeps the old value. For entrymax, "abc" reads as
        // 0, is below 10 and is refused.
        if (n < row.minimum || n > row.maximum) {
            config_error_printf("%s", row.refusal);
            return false;
        }
        system_options.*row.member = n;
        return true;
    }
    // Reached only by a field with neither a case nor a table row, so a new enumerator needs one
    // of them.
    impossible("set_sysconf_field: unknown field %d", static_cast<int>(field));
    return false;
}
