// Plug-in libraries through dlopen, looked up only in one known folder: the
// program's own, or the folder a test names. Symbols bind at load time so a
// broken plug-in fails here rather than in the middle of a game.
#include "platform/host_library.h"

#include <dlfcn.h>

#include "platform/host_process.h"

struct host_library {
    void* handle;
};

namespace {

std::string& folder_override()
{
    static std::string folder;
    return folder;
}

void set_error(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

} // namespace

void host_set_library_folder(const std::string& folder)
{
    folder_override() = folder;
}

host_library* host_load_library(const std::string& name, std::string* error)
{
    if (name.empty()) {
        set_error(error, "no library name given");
        return nullptr;
    }
    // '/' is this host's only separator and never the second byte of a
    // Shift_JIS character; a 0x5C in a name is "表" or "ソ", not a separator.
    if (name.find('/') != std::string::npos) {
        set_error(error, "library name \"" + name + "\" holds a path separator; only a bare name is loaded");
        return nullptr;
    }
    std::string folder = folder_override().empty() ? host_program_folder() : folder_override();
    // Without a folder dlopen would search the system's library path, which
    // is not where a plug-in of this program lives.
    if (folder.empty()) {
        set_error(error, "the program's folder is unknown");
        return nullptr;
    }
    if (folder.back() != '/')
        folder += '/';
    std::string path = folder + "lib" + name + ".so";

    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        set_error(error, why ? why : "cannot load " + path);
        return nullptr;
    }
    return new host_library{handle};
}

void* host_library_symbol(host_library* lib, const char* symbol)
{
    if (!lib || !symbol)
        return nullptr;
    return ::dlsym(lib->handle, symbol);
}

void host_unload_library(host_library* lib)
{
    if (!lib)
        return;
    ::dlclose(lib->handle);
    delete lib;
}
