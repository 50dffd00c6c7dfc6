// The start-up of the real program up to where a terminal is needed: what
// each kind of command line ends with, what a fresh user's folders get, and
// the missing files that end a start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/sys/windows/program_run.h"

namespace {

namespace fs = std::filesystem;

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The files of the game below a fresh HOME, without the folders themselves.
std::vector<std::string> files_below(const scratch_dir& home)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(home.prefix()))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), home.prefix()).string());
    std::sort(names.begin(), names.end());
    return names;
}

struct ending_case {
    std::vector<std::string> args;
    int status;
    const char* shown;      // must be in the output
    const char* not_shown;  // must not be
};

class ProgramEnding : public ::testing::TestWithParam<ending_case> {};

TEST_P(ProgramEnding, EndsAsTheCommandLineAsks)
{
    const ending_case& c = GetParam();
    scratch_dir home;
    const host_child_result r = run_program(home, c.args);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.signal, 0) << r.output;
    EXPECT_EQ(r.exit_status, c.status) << r.output;
    EXPECT_TRUE(holds(r.output, c.shown)) << r.output;
    if (c.not_shown) {
        EXPECT_FALSE(holds(r.output, c.not_shown)) << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramEnding,
    ::testing::Values(ending_case{{"--version"}, 0, "Delvora Version 3.6", nullptr},
                      ending_case{{"-s"}, 0, "", "Unknown switch"},
                      ending_case{{"-version:foo", "-s"}, 0, "version can only be extended", "Unknown switch"},
                      ending_case{{"-windows", "-s"}, 0, "", "Unknown switch"},
                      ending_case{{"-zz"}, 0, "\nUnknown switch: -zz", nullptr},
                      ending_case{{"-zz"}, 0, "Usage:\nDelvora [-d dir] -s", nullptr},
                      // Without a terminal a real start gets as far as the console.
                      ending_case{{"-u", "Yuki", "-@"}, 1, "not a terminal", nullptr}));

TEST(ProgramStart, ScoresListingCreatesTheFoldersButNoGameFile)
{
    scratch_dir home;
    const host_child_result r = run_program(home, {"-s"});
    ASSERT_EQ(r.exit_status, 0) << r.output;
    const std::vector<std::string> expected = {
        ".config/Delvora/.ydelvorarc",
        ".config/Delvora/.ydelvorarc.template",
        // The new score file is noted in the panic log.
        ".config/Delvora/3.6/paniclog",
        ".local/share/Delvora/3.6/record",
        ".local/share/Delvora/3.6/symbols",
        ".local/share/Delvora/3.6/symbols.template",
        ".local/share/Delvora/3.6/sysconf",
        ".local/share/Delvora/3.6/sysconf.template",
    };
    EXPECT_EQ(files_below(home), expected);
    EXPECT_TRUE(fs::is_directory(home.file(".local/state/Delvora/3.6")));
    EXPECT_TRUE(fs::is_directory(home.file(".config/Delvora/3.6")));
}

TEST(ProgramStart, ConfigurationErrorsEndTheStart)
{
    scratch_dir home;
    fs::create_directories(home.file(".config/Delvora"));
    std::ofstream(home.file(".config/Delvora/.ydelvorarc")) << "OPTIONS=nosuch\n";
    const host_child_result r = run_program(home, {"-u", "Yuki"});
    EXPECT_EQ(r.exit_status, 1) << r.output;
    EXPECT_TRUE(holds(r.output, "nosuch")) << r.output;
    EXPECT_TRUE(holds(r.output, "Exiting.")) << r.output;
}

// A program folder holding everything the build puts beside the program
// but the one file named.
class ProgramFolderWithout : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramFolderWithout, MissingShippedFileEndsTheStart)
{
    scratch_dir program_folder;
    for (const auto& entry : fs::directory_iterator(built_program_folder()))
        if (entry.is_regular_file() && entry.path().filename() != GetParam())
            fs::copy_file(entry.path(), program_folder.file(entry.path().filename().string()),
                          fs::copy_options::copy_symlinks);
    fs::permissions(program_folder.file("Ydelvora"), fs::perms::owner_all);
    scratch_dir home;
    const host_child_result r = run_program(home, {"-u", "Yuki"}, program_folder.file("Ydelvora"));
    EXPECT_EQ(r.exit_status, 1) << r.output;
    if (std::string(GetParam()) == "dvdat366") {
        EXPECT_TRUE(holds(r.output, "Delvora was unable to open the required file \"dvdat366\"")) << r.output;
        EXPECT_TRUE(holds(r.output, "dlb_init failure.")) << r.output;
    } else {
        EXPECT_TRUE(holds(r.output, "Unable to copy file '" + program_folder.prefix() + GetParam()
                                        + "' as it does not exist"))
            << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramFolderWithout,
                         ::testing::Values("dvdat366", "Guidebook.txt", "opthelp", "symbols.template"));

} // namespace
