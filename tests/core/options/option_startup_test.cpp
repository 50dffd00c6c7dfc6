// The order of the start-up sources: defaults, "sysconf", then the user's
// file or the file the options variable names, then the variable's options.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/objects/objects.h"
#include "core/options/config_reader.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/option_startup.h"
#include "core/options/system_options.h"
#include "platform/host_process.h"
#include "sys/windows/game_main.h"
#include "tests/core/options/config_test_files.h"

namespace {

// Runs each start-up case with both option variables unset, so that the settings of the machine
// cannot leak into the results, and puts them back afterwards. The two vectors run in parallel,
// one entry per variable in the order in which SetUp visits the names.
class OptionStartup : public ConfigFiles {
protected:
    void SetUp() override
    {
        ConfigFiles::SetUp();
        for (const char* name : {"DELVORAOPTIONS", "VORNOPTIONS"}) {
            const char* old = host_getenv(name);
            // The text is copied before the variable is unset, because the pointer into the
            // environment need not survive the change.
            saved_env_.push_back(old ? old : "");
            // The saved text is empty both for an unset variable and for an empty one, so whether
            // it existed is recorded separately.
            had_env_.push_back(old != nullptr);
            host_unsetenv(name);
        }
        sysconf_errors_not_fatal = false;
    }
    void TearDown() override
    {
        // The order must match the list in SetUp, since the saved entries are found by index.
        const char* names[] = {"DELVORAOPTIONS", "VORNOPTIONS"};
        for (int i = 0; i < 2; ++i) {
            if (had_env_[static_cast<std::size_t>(i)])
                host_setenv(names[i], saved_env_[static_cast<std::size_t>(i)].c_str());
            else
                host_unsetenv(names[i]);
        }
        sysconf_errors_not_fatal = false;
        // Start-up writes to global option records, so the defaults are put back before the next
        // test reads them.
        option_defaults();
        ConfigFiles::TearDown();
    }
    std::string template_text(const char* name)
    {
        // Binary mode hands over the bytes of the template as they are, line ends included.
        std::ifstream in(built_program_folder() + name, std::ios::binary);
        EXPECT_TRUE(in) << name << " beside the program";
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private:
    std::vector<std::string> saved_env_;
    std::vector<bool> had_env_;
};

TEST_F(OptionStartup, ErrorsInSysconfAreShownByLineAndEndTheProgram)
{
    write_file("sysconf", "#1\n#2\n#3\n#4\n#5\n#6\nOPTIONS=foo,bar\n");
    // With this switch on, start-up returns after the errors, and the printed lines can be
    // examined in this process.
    sysconf_errors_not_fatal = true;
    options_startup();
    EXPECT_EQ(printed(), (std::vector<std::string>{"\nOPTIONS=foo,bar",
                                                   " * Line 7: Unknown option 'bar'.",
                                                   " * Line 7: Unknown option 'foo'.",
                                                   "\n2 errors in sysconf.\n"}));
    sysconf_errors_not_fatal = false;
    // EXPECT_EXIT runs the call in a child process, so the exit with code 1 does not end the test
    // program.
    EXPECT_EXIT(options_startup(), testing::ExitedWithCode(1), "");
}

TEST_F(OptionStartup, ARefusedSysconfValueKeepsItsDefault)
{
    // The value 9 is one below the minimum of 10.
    write_file("sysconf", "ENTRYMAX=9\n");
    sysconf_errors_not_fatal = true;
    options_startup();
    EXPECT_EQ(system_options.entrymax, 100);
    EXPECT_EQ(printed(), (std::vector<std::string>{
                             "\nENTRYMAX=9", " * Line 1: Illegal value in ENTRYMAX (minimum is 10).",
                             "\n1 error in sysconf.\n"}));
}

TEST_F(OptionStartup, AMissingSysconfEndsTheProgram)
{
    // The child's recorded calls are lost when it exits. EXPECT_EXIT matches its pattern against
    // standard error, so the message has to be echoed there.
    recording_port.echo_raw_to_stderr = true;
    EXPECT_EXIT(options_startup(), testing::ExitedWithCode(1), "Unable to open SYSCF_FILE\\.");
}

TEST_F(OptionStartup, AFileNamedByTheVariableReplacesTheUserFile)
{
    write_file("sysconf", "");
    write_file(".ydelvorarc", "NAME=fromrc\n");
    const std::string mine = write_file("myopts", "NAME=frommine\n");
    // The variable may name a file with or without a leading "@"; both forms must lead to the same
    // file.
    for (const std::string& value : {"@" + mine, mine}) {
        // Without this, the second round could pass on the name left by the first.
        player_name[0] = '\0';
        host_setenv("DELVORAOPTIONS", value.c_str());
        options_startup();
        EXPECT_STREQ(player_name, "frommine") << value;
    }
}

TEST_F(OptionStartup, TheVariablesOptionsComeAfterTheUserFileAndWin)
{
    write_file("sysconf", "");
    write_file(".ydelvorarc", "OPTIONS=!color,verbose\nNAME=fromrc\n");
    host_setenv("DELVORAOPTIONS", "color,!verbose");
    // This value disagrees with DELVORAOPTIONS on purpose. Color ends on, so VORNOPTIONS has no
    // say while DELVORAOPTIONS is set.
    host_setenv("VORNOPTIONS", "!color");
    options_startup();
    // The variable holds options and not a file name, so the user's file is still read and its
    // NAME stays in force.
    EXPECT_STREQ(player_name, "fromrc");
    EXPECT_TRUE(iflags.color);
    EXPECT_FALSE(game_flags.verbose);
    EXPECT_TRUE(printed().empty()) << testing::PrintToString(printed());
}

TEST_F(OptionStartup, ALongVariableValueIsParsedWhole)
{
    write_file("sysconf", "");
    // The statements take effect from the last to the first: the leading
    // "!color" is applied last.
    std::string value = "!color";
    // The loop stops at 200004 bytes, with 33333 statements that turn color on behind the one that
    // turns it off.
    while (value.size() < 200000)
        value += ",color";
    host_setenv("DELVORAOPTIONS", value.c_str());
    options_startup();
    EXPECT_FALSE(iflags.color);
}

TEST_F(OptionStartup, TheShippedTemplatesReadWithoutAConfigurationError)
{
    write_file("sysconf", template_text("sysconf.template"));
    write_file(".ydelvorarc", template_text(".ydelvorarc.template"));
    write_file("symbols", template_text("symbols.template"));
    options_startup();
    EXPECT_TRUE(printed().empty()) << testing::PrintToString(printed());
    EXPECT_TRUE(game_flags.time);
}

TEST_F(OptionStartup, UtfEightAndShiftJisUserFilesGiveTheSameValues)
{
    write_file("sysconf", "");
    // In Shift_JIS the second byte of both ソ and 表 is 0x5C, the code of the backslash. Reading the
    // text byte by byte would take it for an escape and damage the name or the fruit.
    const std::string text = "NAME=勇者ソ\nOPTIONS=fruit:表示のりんご\n";
    std::string names[2], fruits[2];
    // The first round writes the text in Shift_JIS and the second in UTF-8, over the same file.
    for (int i = 0; i < 2; ++i) {
        if (i == 0)
            write_file(".ydelvorarc", text);
        else
            write_utf8_file(".ydelvorarc", text);
        options_startup();
        // Start-up overwrites these globals in the next round, so the results are copied out.
        names[i] = player_name;
        fruits[i] = user_fruit_name;
    }
    EXPECT_EQ(names[0], "勇者ソ");
    EXPECT_EQ(names[1], names[0]);
    EXPECT_EQ(fruits[0], "表示のりんご");
    EXPECT_EQ(fruits[1], fruits[0]);
}

TEST(PlayMode, DebugModeStaysOnlyForTheNameWizard)
{
    struct play_case {
        const char* name;
        bool debug, explore;    // asked for
        bool debug_after, explore_after;
    };
    // A request for debug mode under a name other than "wizard" is turned into explore mode
    // instead of being dropped.
    const play_case cases[] = {
        {"wizard", true, false, true, false},
        {"Wizard", true, false, false, true},   // the name is compared exactly
        {"hero", true, false, false, true},
        {"hero", false, true, false, true},     // without debug mode nothing changes
        {"wizard", false, false, false, false},
    };
    // This test has no fixture, so it saves and restores the globals it touches by hand.
    char saved_name[sizeof player_name];
    std::memcpy(saved_name, player_name, sizeof player_name);
    for (const play_case& c : cases) {
        std::strcpy(player_name, c.name);
        game_flags.debug_mode = c.debug;
        game_flags.explore_mode = c.explore;
        // The flag is set before every row so that clearing it can be seen. It is cleared in the
        // rows that ask for debug mode, whether or not the name allows it, and stays set in the
        // others.
        iflags.deferred_explore_mode = true;
        apply_play_mode();
        EXPECT_EQ(game_flags.debug_mode, c.debug_after) << c.name << ' ' << c.debug;
        EXPECT_EQ(game_flags.explore_mode, c.explore_after) << c.name << ' ' << c.debug;
        EXPECT_EQ(iflags.deferred_explore_mode, !c.debug) << c.name << ' ' << c.debug;
        EXPECT_STREQ(player_name, c.name);
    }
    std::memcpy(player_name, saved_name, sizeof player_name);
    game_flags.debug_mode = false;
    game_flags.explore_mode = false;
    iflags.deferred_explore_mode = false;
}

} // namespace
