// Bones files: creating under the temporary name, committing, opening and
// deleting, by the names of the file-name rules.
#include "core/options/bones_files.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "core/frame/message.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/level_files.h"
#include "platform/host_files.h"

namespace {

// Creates, renames, opens and deletes the bones file of a level through the host file calls. Each
// function that takes a level first rebuilds bones_file_name from it through set_bones_name.
// bones_file_compress takes no level and uses whatever name the last such call left behind, so it
// has to follow one of them.
const char* set_bones_name(const level_id& level, const char** bones_id)
{
    const char* id = build_bones_name(bones_file_name, level);
    if (bones_id)
        *bones_id = id;
    return id;
}

} // namespace

int bones_file_create(const level_id& level, const char** bones_id, char* error, std::size_t error_size)
{
    const char* id = set_bones_name(level, bones_id);
    const char* temp = build_bones_temp_name();
    int fd = host_open(fqname(temp, BONESPREFIX, 0), host_open_mode::create);
    if (fd < 0 && error && error_size > 0)
        std::snprintf(error, error_size, "Cannot create bones \"%s\", id %s (errno %d).", temp, id, errno);
    return fd;
}

void bones_file_commit(const level_id& level)
{
    set_bones_name(level, nullptr);
    // Both names are copied into strings, so the second fqname call cannot disturb the first
    // result. A failed rename is reported in debug mode only.
    const std::string to = fqname(bones_file_name, BONESPREFIX, 1);
    const std::string from = fqname(build_bones_temp_name(), BONESPREFIX, 0);
    if (!host_rename(from, to) && game_flags.debug_mode)
        msg_plain("couldn't rename %s to %s.", from.c_str(), to.c_str());
}

int bones_file_open(const level_id& level, const char** bones_id)
{
    set_bones_name(level, bones_id);
    const char* full = fqname(bones_file_name, BONESPREFIX, 0);
    // The hook runs before the open because the open asks for the file under its plain name.
    decompress_file_hook(full);
    return host_open(full, host_open_mode::read);
}

bool bones_file_remove(const level_id& level)
{
    set_bones_name(level, nullptr);
    return host_remove(fqname(bones_file_name, BONESPREFIX, 0));
}

const char* bones_file_compress()
{
    const char* full = fqname(bones_file_name, BONESPREFIX, 0);
    compress_file_hook(full);
    return full;
}
