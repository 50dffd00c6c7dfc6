// Runs the real console program as a player would start it, in a fresh HOME
// with the XDG folders unset, without a terminal (so a start that gets that
// far ends where the console would open), for the suites of the start-up.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host_child.h"
#include "tests/support/scratch_dir.h"

// The folder the build puts the program, its data library and its plain
// files in.
inline std::string built_program_folder()
{
    const char* build = std::getenv("YD_TEST_BUILD_DIR");
    return std::string(build ? build : ".") + "/bin/";
}

inline host_child_result run_program(const scratch_dir& home, const std::vector<std::string>& args,
                                     const std::string& program = built_program_folder() + "Ydelvora")
{
    host_child_options options;
    options.args = args;
    options.environment = {{"HOME", home.prefix()},
                           {"XDG_CONFIG_HOME", host_child_unset},
                           {"XDG_STATE_HOME", host_child_unset},
                           {"XDG_DATA_HOME", host_child_unset},
                           {"DELVORAOPTIONS", host_child_unset},
                           {"VORNOPTIONS", host_child_unset},
                           {"YD_SHARED_DIR", host_child_unset}};
    options.timeout_ms = 30000;
    return host_run_child(program, options);
}
