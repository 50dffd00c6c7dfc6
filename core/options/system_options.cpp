// The system-option record and its defaults.
#include "core/options/system_options.h"

#include <cstdlib>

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
