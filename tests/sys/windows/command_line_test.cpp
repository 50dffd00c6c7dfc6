// The command line: early options found wherever they stand and taken out,
// the debug switches, the ordinary switches, and the ends of bad ones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/frame/port.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "sys/windows/command_line.h"
#include "sys/windows/game_main.h"
#include "tests/support/recording_port.h"

namespace {

// An argument vector the functions may reorder, program name first.
struct argument_vector {
    // The program name goes in before any pointer is taken. A later insert could move the strings,
    // and short strings keep their characters inside themselves, so pointers gathered earlier
    // would dangle.
    explicit argument_vector(std::vector<std::string> args) : texts(std::move(args))
    {
        texts.insert(texts.begin(), "Ydelvora");
        for (std::string& t : texts)
            pointers.push_back(t.data());
        // Ends the vector with a null at index argc, as main receives it.
        // IsTakenOutWhereverItStands checks that this still holds after an option is removed.
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(texts.size()); }
    char** argv() { return pointers.data(); }
    // Reads through the pointers and not the texts, because the functions under test rearrange
    // only the pointers. The count is the argument count after the call, program name included,
    // and must not reach past the null.
    std::vector<std::string> left(int count) const
    {
        std::vector<std::string> out;
        for (int i = 1; i < count; ++i)
            out.emplace_back(pointers[static_cast<std::size_t>(i)]);
        return out;
    }
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

class CommandLine : public ::testing::Test {
protected:
    // The switches write to globals that outlive a test, so each one starts from a known value.
    // The news flag starts true because -n is expected to clear it, and the role starts at -1 so
    // that an index such as 9 or 11 can only come from a switch.
    void SetUp() override
    {
        install_recording_port(false);
        debug_switches = {};
        iflags.debug_immediateflips = false;
        game_flags.initial_role = game_flags.initial_race = -1;
        game_flags.debug_mode = game_flags.explore_mode = game_flags.random_all = false;
        iflags.news = true;
        player_name[0] = '\0';
        requested_port_type[0] = '\0';
        game_directory[0] = '\0';
    }
    // Joins the raw prints without separators, so a message can be found even if it was printed in
    // several pieces.
    std::string raw_output() const
    {
        std::string all;
        for (const std::string& t : recording_port.texts(port_call_kind::raw_print))
            all += t;
        return all;
    }
};

// The result is the return value of check_early_option. In the table it is 2 for a bare option, 1
// for an accepted or extended value, and 0 when nothing matched or the value is missing. What is
// left excludes the program name.
struct early_case {
    std::vector<std::string> args;
    int kind;
    int result;
    std::vector<std::string> left;
};

class EarlyOption : public CommandLine, public ::testing::WithParamInterface<early_case> {};

TEST_P(EarlyOption, IsTakenOutWhereverItStands)
{
    const early_case& c = GetParam();
    argument_vector v(c.args);
    int argc = v.argc();
    // The count is passed by reference and shrinks with the vector. For "-u x -vers" it goes from
    // 4 to 3, so left(3) yields "-u" and "x", and index 3 must hold the null.
    EXPECT_EQ(check_early_option(argc, v.argv(), c.kind), c.result);
    EXPECT_EQ(v.left(argc), c.left);
    EXPECT_EQ(v.argv()[argc], nullptr);
}

// A result of 0 does not prove that the vector is untouched: "-windows" without a value returns 0
// and is still removed, while "-showpath", one letter short, returns 0 and stays. The plain "-d
// /tmp" must not be mistaken for the early debug option.
INSTANTIATE_TEST_SUITE_P(
    Table, EarlyOption,
    ::testing::Values(
        early_case{{"--version"}, early_version, 2, {}},
        early_case{{"-u", "x", "-vers"}, early_version, 2, {"-u", "x"}},
        // Shorter than the row's four letters: no early option at all.
        early_case{{"-ver"}, early_version, 0, {"-ver"}},
        early_case{{"-version:foo", "-s"}, early_version, 1, {"-s"}},
        early_case{{"-windows", "-s"}, early_windows, 0, {"-s"}},
        early_case{{"-s", "--windows:cursorblink"}, early_windows, 1, {"-s"}},
        early_case{{"-showpaths"}, early_showpaths, 2, {}},
        early_case{{"-showpath"}, early_showpaths, 0, {"-showpath"}},
        early_case{{"-u", "x", "-debug:test"}, early_debug, 1, {"-u", "x"}},
        early_case{{"-d", "/tmp"}, early_debug, 0, {"-d", "/tmp"}}));

// The return value 1 for an unknown value is covered by the table; here only the printed
// explanation counts.
TEST_F(CommandLine, VersionWithAnotherValueSaysHowItExtends)
{
    argument_vector v({"-version:foo"});
    int argc = v.argc();
    check_early_option(argc, v.argv(), early_version);
    EXPECT_NE(raw_output().find("-version can only be extended with -version:paste."), std::string::npos);
}

// The three flags are the state expected after the text is applied, with ttystatus set beforehand
// and the other two clear.
struct debug_case {
    const char* text;
    bool test, ttystatus, immediateflips;
};

class DebugSwitches : public CommandLine, public ::testing::WithParamInterface<debug_case> {};

TEST_P(DebugSwitches, FollowTheirNegations)
{
    // Starts true so that a negation has something to clear. A text that never names ttystatus
    // must leave it true, which shows that unnamed switches keep their values.
    debug_switches.ttystatus = true;
    set_debug_switches(GetParam().text);
    EXPECT_EQ(debug_switches.test, GetParam().test);
    EXPECT_EQ(debug_switches.ttystatus, GetParam().ttystatus);
    EXPECT_EQ(iflags.debug_immediateflips, GetParam().immediateflips);
}

// Both "!" and "no" negate, and negations cancel in pairs: "!!test" turns test on. Blanks around a
// part are ignored, and unknown or empty parts, as in "bogus,,", change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DebugSwitches,
    ::testing::Values(debug_case{"immediateflips,!test", false, true, true},
                      debug_case{" test , nottystatus ", true, false, false},
                      debug_case{"!!test", true, true, false},
                      debug_case{"bogus,,", false, true, false},
                      // A part over 128 bytes is passed over whole.
                      debug_case{"test,!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
                                 "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!ttystatus",
                                 true, true, false}));

// Values are given both ways, as the next argument with "-u Yuki" and attached with "-pValkyrie".
// The early debug option stands in the same vector and must take effect without being reported as
// unknown, and the trailing "rest" must not end the run.
TEST_F(CommandLine, SwitchesSetTheStartingChoices)
{
    argument_vector v({"-debug:immediateflips", "-u", "Yuki", "-pValkyrie", "-X", "-n", "-@", "-wtty", "rest"});
    process_command_line(v.argc(), v.argv());
    EXPECT_STREQ(player_name, "Yuki");
    EXPECT_EQ(game_flags.initial_role, 11);
    EXPECT_TRUE(game_flags.explore_mode);
    EXPECT_FALSE(game_flags.debug_mode);
    EXPECT_FALSE(iflags.news);
    EXPECT_TRUE(game_flags.random_all);
    EXPECT_STREQ(requested_port_type, "tty");
    EXPECT_TRUE(iflags.debug_immediateflips);
    // The caller's vector is left as it was.
    EXPECT_STREQ(v.argv()[1], "-debug:immediateflips");
}

// A role name straight after the dash works like -p with that name, and the parser goes on to the
// next switch. The expected 9 depends on the order of the roles, as does the 11 for Valkyrie
// above.
TEST_F(CommandLine, DashAndARoleNameChoosesThatRole)
{
    argument_vector v({"-Samurai", "-D"});
    process_command_line(v.argc(), v.argv());
    EXPECT_EQ(game_flags.initial_role, 9);
    EXPECT_TRUE(game_flags.debug_mode);
}

TEST_F(CommandLine, NameIsCutAtAWholeCharacter)
{
    // 30 bytes, then a two-byte character that would end at byte 32.
    const std::string name = std::string(30, 'a') + "雪";
    // The character is dropped whole, leaving 30 bytes. A cut by byte count alone could keep its
    // first byte and end the name in half a character.
    argument_vector v({"-u" + name});
    process_command_line(v.argc(), v.argv());
    EXPECT_EQ(std::string(player_name), std::string(30, 'a'));
}

// A port name that is too long is dropped and not shortened, so the buffer keeps the empty string
// from SetUp.
TEST_F(CommandLine, OverlongPortTypeIsNotRecorded)
{
    argument_vector v({"-w" + std::string(20, 'x')});
    process_command_line(v.argc(), v.argv());
    EXPECT_STREQ(requested_port_type, "");
}

// The parser has to step over the folder it has taken. The "-u Ken" behind it shows that reading
// resumes at the right argument.
TEST_F(CommandLine, DirectoryMayFollowAsItsOwnArgument)
{
    argument_vector v({"-d", "/srv/game", "-u", "Ken"});
    process_command_line(v.argc(), v.argv());
    EXPECT_STREQ(game_directory, "/srv/game");
    EXPECT_STREQ(player_name, "Ken");
}

// With -u last there is no argument to take. Unlike a missing folder after -d, this only prints a
// message and returns, and the -n before it still counts.
TEST_F(CommandLine, MissingNameIsReportedAndPassedOver)
{
    argument_vector v({"-n", "-u"});
    process_command_line(v.argc(), v.argv());
    EXPECT_FALSE(iflags.news);
    EXPECT_NE(raw_output().find("Player name expected after -u"), std::string::npos);
}

using CommandLineDeathTest = CommandLine;

TEST_F(CommandLineDeathTest, BadSwitchesEndWithTheirMessages)
{
    // EXPECT_EXIT runs the call in a child process and matches only what that child writes to
    // standard error, so the recorded prints must be echoed there.
    recording_port.echo_raw_to_stderr = true;
    {
        // An unknown switch ends with status 0 after the usage text, while the two -d errors below
        // end with status 1.
        argument_vector v({"-zz"});
        EXPECT_EXIT(process_command_line(v.argc(), v.argv()), ::testing::ExitedWithCode(0),
                    "Unknown switch: -zz(.|\n)*Usage:");
    }
    {
        argument_vector v({"-d" + std::string(300, 'x')});
        EXPECT_EXIT(process_command_line(v.argc(), v.argv()), ::testing::ExitedWithCode(1),
                    "Flag -d directory name is too long.");
    }
    {
        argument_vector v({"-d"});
        EXPECT_EXIT(process_command_line(v.argc(), v.argv()), ::testing::ExitedWithCode(1),
                    "Flag -d must be followed by a directory name.");
    }
}

} // namespace
