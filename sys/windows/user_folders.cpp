// The program folder and the file-presence test of the start-up folders.
#include "sys/windows/user_folders.h"

#include <cstring>
#include <string>

#include "platform/host_files.h"
#include "platform/host_process.h"
#include "sys/windows/system_layer.h"

namespace {

char program_folder_text[260] = "";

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
