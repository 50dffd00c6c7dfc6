// The system options: settings of the installation rather than of the
// player, from the system configuration file "sysconf". Texts are allocated
// copies or null.
#pragma once
#include <cstdint>

struct system_options_record {
    char* support;          // who to tell about a fatal error
    char* recover;          // how to recover a game after a fatal error
    char* wizards;
    char* wizard_list;      // wizards formatted as a contact list
    char* explorers;
    char* shellers;
    char* generic_users;
    char* debug_files;
    char* dump_log_file;
    std::int32_t debug_files_from_env;  // 0 not looked up, 1 from the environment, -1 not there
    std::int32_t max_players;
    std::int32_t seduce;
    std::int32_t check_save_uid;
    std::int32_t check_player_name;
    std::int32_t bones_pools;
    std::int32_t persmax;
    std::int32_t pers_is_uid;
    std::int32_t entrymax;
    std::int32_t pointsmin;
    std::int32_t statue_name_rank;
    char* gdb_path;
    char* grep_path;
    std::int32_t panic_trace_gdb;
    std::int32_t panic_trace_libc;
    std::int32_t accessibility;
    std::int32_t portable_device_paths;
};
extern system_options_record system_options;

void sysconf_defaults();
void sysconf_free();
// Called whenever the seduce setting is set.
void seduce_changed(int value);

// Makes sure "sysconf" exists in the (now fixed) system configuration
// folder; when it cannot be opened, says so and ends the program with 1.
void require_sysconf();

// Whether debug traces carrying tag are shown (the DEBUGFILES setting, from
// the environment when it has it, else from "sysconf"). With wildcards the
// whole tag is matched against the setting as a '*'/'?' pattern; otherwise
// the tag must stand in the setting as a whole word.
bool debug_file_enabled(const char* tag, bool wildcards);
