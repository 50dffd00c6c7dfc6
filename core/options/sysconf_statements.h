// The statements of "sysconf" that set the system options: texts, range-tested
// numbers, and SEDUCE, which a user file may only switch off.
#pragma once

enum class sysconf_field {
    wizards, shellers, explorers, debug_files, dump_log_file, generic_users, bones_pools,
    support, recover, check_save_uid, check_plname, seduce, max_players, persmax,
    pers_is_uid, entrymax, pointsmin, statue_name_rank, panictrace_libc, panictrace_gdb,
    gdb_path, grep_path, accessibility, portable_device_paths,
};

// Applies one statement's value. A refused value is a configuration error
// and leaves the field as it was; false then.
bool set_sysconf_field(sysconf_field field, const char* value, bool user_file);
