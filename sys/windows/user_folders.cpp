// The program folder, the default prefix directories and the templates and
// documents brought from the program folder into the per-user folders.
//
// On this host the profile folder is the user's configuration folder, the
// local folder the user's state folder and the shared folder the user's data
// folder: scores, bones and locks are kept per user, never in a folder that
// every user of the machine writes to.
#include "sys/windows/user_folders.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/frame/alloc.h"
#include "core/options/config_errors.h"
#include "core/options/config_reader.h"
#include "core/options/file_names.h"
#include "core/options/system_options.h"
#include "platform/host_files.h"
#include "platform/host_process.h"
#include "sys/windows/system_layer.h"

namespace {

constexpr std::size_t folder_size = 260;

char program_folder_text[folder_size] = "";

// The program's own folder and the version part of the game's folders.
constexpr const char* game_folder_part = "Delvora/";
constexpr const char* version_folder_part = "3.6/";

std::string joined(const char* folder, const char* name)
{
    return std::string(folder ? folder : "") + (name ? name : "");
}

// A folder text must fit its 260 bytes with its NUL.
void check_folder_length(const std::string& folder)
{
    if (folder.size() + 1 > folder_size)
        fatal_error_exit("Folder path too long: %s", folder.c_str());
}

// The game's folder below one of the host's folders, created, with the
// version part when asked.
std::string game_folder_below(host_folder which, bool versioned)
{
    std::string base = host_known_folder(which);
    if (base.empty())
        fatal_error_exit("%s", "Unable to get known folder path");
    std::string folder = base + "/" + game_folder_part;
    check_folder_length(folder);
    create_folder(folder.c_str());
    if (versioned) {
        folder += version_folder_part;
        check_folder_length(folder);
        create_folder(folder.c_str());
    }
    return folder;
}

void set_prefix(int prefix, const std::string& folder)
{
    std::free(prefix_dirs[prefix]);
    prefix_dirs[prefix] = dup_string(folder.c_str());
}

// A "sysconf" in the program folder that sets portable_device_paths keeps
// every file of the game in the program folder. Its settings are only
// looked at here: the real reading comes later.
bool portable_install()
{
    const std::string sysconf = joined(program_folder(), "sysconf");
    if (!file_present(sysconf.c_str()))
        return false;
    config_error_begin(true, sysconf.c_str(), false);
    const bool read = read_configuration_file(sysconf.c_str(), config_source_system);
    config_error_end();
    const bool portable = read && system_options.portable_device_paths == 1;
    sysconf_free();
    sysconf_defaults();
    return portable;
}

} // namespace

const char* program_folder()
{
    if (!program_folder_text[0]) {
        // The host gives the folder with its separator; room is kept for the
        // separator rule to add one.
        std::string folder = host_program_folder();
        if (folder.empty() || folder.size() + 2 > sizeof program_folder_text)
            fatal_error_exit("%s", "Unable to get module name");
        std::memcpy(program_folder_text, folder.c_str(), folder.size() + 1);
        append_separator(program_folder_text);
    }
    return program_folder_text;
}

bool file_present(const char* path)
{
    return path && host_file_exists(path);
}

bool file_present_in(const char* folder, const char* name)
{
    if (!folder || !*folder)
        return false;
    return file_present(joined(folder, name).c_str());
}

void create_folder(const char* path)
{
    // The game's folders hold the player's saves and configuration: only the
    // player may look in.
    if (!host_make_dirs(path, true))
        fatal_error_exit("Unable to create directory '%s'", path);
}

void set_default_prefixes()
{
    const std::string program = program_folder();
    if (portable_install()) {
        for (int prefix = 0; prefix < PREFIX_COUNT; ++prefix)
            set_prefix(prefix, program);
        return;
    }
    const std::string profile = game_folder_below(host_folder::config, false);
    const std::string profile_version = game_folder_below(host_folder::config, true);
    const std::string local_version = game_folder_below(host_folder::state, true);
    const std::string shared_version = game_folder_below(host_folder::data, true);

    set_prefix(VORNPREFIX, profile_version);
    set_prefix(LEVELPREFIX, local_version);
    set_prefix(SAVEPREFIX, local_version);
    set_prefix(BONESPREFIX, shared_version);
    set_prefix(DATAPREFIX, program);
    set_prefix(SCOREPREFIX, shared_version);
    set_prefix(LOCKPREFIX, shared_version);
    set_prefix(SYSCONFPREFIX, shared_version);
    set_prefix(CONFIGPREFIX, profile);
    set_prefix(TROUBLEPREFIX, profile_version);
}

void copy_if_missing(const char* dest_folder, const char* dest_name, const char* source_folder,
                     const char* source_name)
{
    const std::string dest = joined(dest_folder, dest_name);
    const std::string source = joined(source_folder, source_name);
    if (!file_present(source.c_str()))
        fatal_error_exit("Unable to copy file '%s' as it does not exist", source.c_str());
    if (file_present(dest.c_str()))
        return;
    if (!host_copy_file(source, dest, false, true))
        fatal_error_exit("Failed to copy '%s' to '%s'", source.c_str(), dest.c_str());
}

void refresh_file(const char* dest_folder, const char* dest_name, const char* source_folder,
                  const char* source_name, bool backup)
{
    const std::string dest = joined(dest_folder, dest_name);
    const std::string source = joined(source_folder, source_name);
    const std::string backup_name = dest + ".save";
    if (!file_present(source.c_str()))
        fatal_error_exit("Unable to copy file '%s' as it does not exist", source.c_str());
    // A copy keeps its source's time, so only a newer source is worth
    // copying again.
    const bool present = file_present(dest.c_str());
    if (present && host_file_mtime(source) <= host_file_mtime(dest))
        return;
    if (present && backup)
        host_copy_file(dest, backup_name, true, true);
    if (!host_copy_file(source, dest, true, true))
        fatal_error_exit("Failed to update '%s' to '%s'", source.c_str(), dest.c_str());
}

void install_system_templates()
{
    prefix_fixed[SYSCONFPREFIX] = true;
    const char* system = prefix_dirs[SYSCONFPREFIX];
    const char* data = prefix_dirs[DATAPREFIX];
    // "symbols" still holds the time of the template it was copied from
    // unless the player edited it; the installed template's time must be
    // read before this start brings a newer one in.
    const long long installed = host_file_mtime(joined(system, "symbols.template"));
    const long long symbols = host_file_mtime(joined(system, "symbols"));
    const bool symbols_unedited = symbols < 0 || symbols == installed;

    refresh_file(system, "sysconf.template", data, "sysconf.template", false);
    refresh_file(system, "symbols.template", data, "symbols.template", false);
    copy_if_missing(system, "sysconf", data, "sysconf.template");
    if (symbols_unedited)
        refresh_file(system, "symbols", data, "symbols.template", true);
}

void install_user_template()
{
    prefix_fixed[CONFIGPREFIX] = true;
    const char* config = prefix_dirs[CONFIGPREFIX];
    const char* data = prefix_dirs[DATAPREFIX];
    refresh_file(config, ".ydelvorarc.template", data, ".ydelvorarc.template", false);
    copy_if_missing(config, ".ydelvorarc", data, ".ydelvorarc.template");
}

void install_documents()
{
    const char* documents = prefix_dirs[VORNPREFIX];
    const char* data = prefix_dirs[DATAPREFIX];
    refresh_file(documents, "Guidebook.txt", data, "Guidebook.txt", false);
    refresh_file(documents, "opthelp", data, "opthelp", false);
}
