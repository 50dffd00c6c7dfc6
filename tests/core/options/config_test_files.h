// A scratch system and user configuration folder, the raw prints of the
// recording port, and files written in either encoding, for the suites of
// the configuration reader, the system options and the symbol-set file.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/frame/alloc.h"
#include "core/options/file_names.h"
#include "core/options/pattern_rules.h"
#include "core/options/system_options.h"
#include "platform/host_text.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

class ConfigFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(false);
        sysconf_defaults();
        for (int i = 0; i < PREFIX_COUNT; ++i) {
            saved_dirs_[i] = prefix_dirs[i];
            saved_fixed_[i] = prefix_fixed[i];
            prefix_dirs[i] = nullptr;
            prefix_fixed[i] = false;
        }
        prefix_dirs[SYSCONFPREFIX] = dup_string(dir.prefix().c_str());
        prefix_dirs[CONFIGPREFIX] = dup_string(dir.prefix().c_str());
        prefix_dirs[TROUBLEPREFIX] = dup_string(dir.prefix().c_str());
    }
    void TearDown() override
    {
        for (int i = 0; i < PREFIX_COUNT; ++i) {
            std::free(prefix_dirs[i]);
            prefix_dirs[i] = saved_dirs_[i];
            prefix_fixed[i] = saved_fixed_[i];
        }
        free_pickup_rules();
        free_menu_colors();
        free_message_types();
        sysconf_free();
        sysconf_defaults();
    }

    // Writes the bytes as they are (the literals of the tests are Shift_JIS).
    std::string write_file(const std::string& name, const std::string& bytes)
    {
        std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Writes the Shift_JIS text converted to UTF-8.
    std::string write_utf8_file(const std::string& name, const std::string& sjis)
    {
        std::string utf8;
        EXPECT_TRUE(host_cp932_to_utf8(sjis, utf8));
        return write_file(name, utf8);
    }

    std::vector<std::string> printed() const
    {
        return recording_port.texts(port_call_kind::raw_print);
    }

    scratch_dir dir;

private:
    char* saved_dirs_[PREFIX_COUNT] = {};
    bool saved_fixed_[PREFIX_COUNT] = {};
};

// The folder the build put the program and its templates in.
inline std::string built_program_folder()
{
    const char* build = std::getenv("YD_TEST_BUILD_DIR");
    return std::string(build ? build : ".") + "/bin/";
}
