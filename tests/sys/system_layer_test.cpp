// The shared system layer: environment references, separators, the waits
// and the fatal system error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/internal_ports.h"
#include "core/port.h"
#include "sys/windows/system_layer.h"
#include "tests/support/program_hooks_fake.h"

namespace {

// Checks the system layer's text helpers against fixed buffers, and its exit paths through a
// captured print and a child process. The tests change process-wide state such as the environment,
// live_port and pause_at_exit, so each sets what it depends on first.
struct env_case {
    const char* text;
    const char* expected;
};

class ExpandEnvRefs : public ::testing::TestWithParam<env_case> {};

TEST_P(ExpandEnvRefs, ReplacesEachReference)
{
    setenv("YD_APPDATA", "/home/u/data", 1);
    unsetenv("YD_UNSET");
    char buf[256];
    EXPECT_STREQ(expand_env_refs(GetParam().text, buf), GetParam().expected);
}

// An unset variable expands to nothing, and an unclosed reference is dropped with its name. The
// last case matters because the second byte of 表 in Shift_JIS equals a backslash.
INSTANTIATE_TEST_SUITE_P(Cases, ExpandEnvRefs, ::testing::Values(
    env_case{"%YD_APPDATA%/x", "/home/u/data/x"},
    env_case{"%YD_UNSET%/x", "/x"},
    env_case{"keep/%YD_APPDATA", "keep/"},
    env_case{"", ""},
    env_case{"表\\%YD_APPDATA%", "表\\/home/u/data"}));

// The full expansion would be 200 + 300 + 100 = 600 characters, so the 256-byte buffer runs out
// inside the value.
TEST(ExpandEnvRefs, StaysWithinTheBuffer)
{
    std::string value(300, 'v');
    setenv("YD_LONG", value.c_str(), 1);
    char buf[256];
    std::string text = std::string(200, 'a') + "%YD_LONG%" + std::string(100, 'b');
    expand_env_refs(text.c_str(), buf);
    EXPECT_LE(std::string(buf).size(), 255u);
    EXPECT_EQ(std::string(buf).substr(0, 200), std::string(200, 'a'));
}

// A separator after "C:" or an empty path would change its meaning to a root folder.
TEST(AppendSeparator, AddsOneOnlyWhereNeeded)
{
    char folder[32] = "games";
    append_separator(folder);
    EXPECT_STREQ(folder, "games/");
    append_separator(folder);
    EXPECT_STREQ(folder, "games/");
    char drive[8] = "C:";
    append_separator(drive);
    EXPECT_STREQ(drive, "C:");
    char empty[4] = "";
    append_separator(empty);
    EXPECT_STREQ(empty, "");
}

std::vector<std::string> printed;
void record_print(const char* text) { printed.emplace_back(text); }

TEST(WaitForEnter, PrintsNothingWithoutPauseAtExit)
{
    live_port = *get_safe_port_record(0);
    live_port.raw_print = record_print;
    printed.clear();
    pause_at_exit = false;
    wait_for_enter("to continue");
    EXPECT_TRUE(printed.empty());
    pause_at_exit = true;
    wait_for_enter("to continue");
    pause_at_exit = false;
    EXPECT_EQ(printed, std::vector<std::string>{"Hit <Enter> to continue."});
}

// EXPECT_EXIT runs the call in a child process, and the anchored pattern rejects extra text on
// standard error.
TEST(FatalErrorExit, ConsolePortPrintsBetweenLineEndsAndExitsWithOne)
{
    live_port = port_procs{};
    live_port.name = "tty";
    windows_up = false;
    EXPECT_EXIT(fatal_error_exit("Unable to create directory '%s'", "/x"),
                ::testing::ExitedWithCode(1), "^\nUnable to create directory '/x'\n$");
}

} // namespace
