// The prefix table and the joining of prefixes and file names.
#include "core/options/file_names.h"

#include <cstring>

#include "core/frame/message.h"
#include "sys/windows/system_layer.h"

char* prefix_dirs[PREFIX_COUNT] = {};
bool prefix_fixed[PREFIX_COUNT] = {};
char player_name[32] = "";
char lock_name[64] = "";
char save_file_name[72] = "";
char config_file_name[256] = "";

const char* fqname(const char* name, int prefix, int buffer)
{
    static char buffers[4][512];
    if (!name || prefix < 0 || prefix >= PREFIX_COUNT || !prefix_dirs[prefix])
        return name;
    if (buffer < 0 || buffer > 3) {
        impossible("Invalid fqn_filename_buffer specified: %d", buffer);
        buffer = 0;
    }
    const char* dir = prefix_dirs[prefix];
    char expanded[256];
    if (std::strchr(dir, '%') || std::strchr(dir, '~'))
        dir = expand_env_refs(dir, expanded);
    if (std::strlen(dir) + std::strlen(name) >= sizeof buffers[0]) {
        impossible("fqname too long: %s + %s", dir, name);
        return name;
    }
    std::strcpy(buffers[buffer], dir);
    std::strcat(buffers[buffer], name);
    return buffers[buffer];
}

void store_config_name(const char* text)
{
    std::strncpy(config_file_name, text, sizeof config_file_name - 1);
    config_file_name[sizeof config_file_name - 1] = '\0';
}

void build_error_save_name()
{
    std::size_t length = std::strlen(save_file_name);
    if (length + 2 < sizeof save_file_name)
        std::strcpy(save_file_name + length, ".e");
}
