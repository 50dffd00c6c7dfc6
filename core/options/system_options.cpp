// The system-option record and its defaults, the check that "sysconf"
// exists, and the DEBUGFILES filter of debug traces.
#include "core/options/system_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/utilities.h"
#include "core/options/file_names.h"
#include "platform/host_process.h"

system_options_record system_options = {};

namespace {

void free_text(char*& text)
{
    std::free(text);
    text = nullptr;
}

} // namespace

void sysconf_defaults()
{
    system_options = system_options_record{};
    system_options.seduce = 1;
    system_options.check_save_uid = 1;
    system_options.persmax = 3;
    system_options.entrymax = 100;
    system_options.pointsmin = 1;
    system_options.statue_name_rank = 10;
    seduce_changed(1);
}

void sysconf_free()
{
    free_text(system_options.support);
    free_text(system_options.recover);
    free_text(system_options.wizards);
    free_text(system_options.wizard_list);
    free_text(system_options.explorers);
    free_text(system_options.shellers);
    free_text(system_options.generic_users);
    free_text(system_options.debug_files);
    free_text(system_options.dump_log_file);
    free_text(system_options.gdb_path);
    free_text(system_options.grep_path);
}

void seduce_changed(int /*value*/) {}

void require_sysconf()
{
    prefix_fixed[SYSCONFPREFIX] = true;
    std::FILE* probe = std::fopen(fqname("sysconf", SYSCONFPREFIX, 0), "r");
    if (!probe) {
        raw_print_fmt("%s", "Unable to open SYSCF_FILE.\n");
        terminate_game(1);
    }
    std::fclose(probe);
}

namespace {

// The tag stands in the setting as a word of its own: at the start or after
// a blank or '/', and followed by a blank or the end. Only the first place
// the tag occurs is judged.
bool tag_stands_alone(const char* setting, const char* tag)
{
    const char* at = std::strstr(setting, tag);
    if (!at)
        return false;
    const bool starts = at == setting || at[-1] == ' ' || at[-1] == '/';
    const char after = at[std::strlen(tag)];
    return starts && (after == ' ' || after == '\0');
}

} // namespace

bool debug_file_enabled(const char* tag, bool wildcards)
{
    if (!tag || !*tag)
        return false;
    if (system_options.debug_files_from_env == 0) {
        if (const char* env = host_getenv("DEBUGFILES")) {
            std::free(system_options.debug_files);
            system_options.debug_files = dup_string(env);
            system_options.debug_files_from_env = 1;
        } else {
            system_options.debug_files_from_env = -1;
        }
    }
    const char* setting = system_options.debug_files;
    if (!setting || !*setting)
        return false;
    if (wildcards && wildcard_match(setting, tag))
        return true;
    return tag_stands_alone(setting, tag);
}
