// Choosing a window port by name, and what the live table answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/options/flags.h"

namespace {

// The callbacks below are plain function pointers and can carry no state, so what they record
// lives at namespace scope. SetUp empties both lists, which lets each test compare them whole.
std::vector<std::string> printed;
std::vector<int> setup_calls;

void record_print(const char* text) { printed.emplace_back(text); }
void print_to_stderr(const char* text) { std::fprintf(stderr, "%s\n", text); }
void no_wait() {}
void alpha_setup(int replacing) { setup_calls.push_back(replacing); }
// Adding 10 tells beta's calls from alpha's in the shared list: beta chosen is recorded as 10,
// beta replaced as 11.
void beta_setup(int replacing) { setup_calls.push_back(10 + replacing); }

// The empty braces zero every other member, so a port made here has no capabilities and null
// procedures until a test fills them in.
port_procs named(const char* name)
{
    port_procs p{};
    p.name = name;
    return p;
}

port_procs colour_port()
{
    port_procs p = named("Alpha");
    p.caps = WC_COLOR;
    for (auto& flag : p.colour_flags)
        flag = 1;
    // One colour is off while the capability is on, so a test can tell the per-colour flag from
    // the capability.
    p.colour_flags[3] = 0;
    return p;
}

const port_procs alpha = colour_port();
const port_procs beta = named("beta");
const port_procs hidden = named("-hidden");
const port_procs plus = named("+plus");

// The null row ends the table. The hidden entry stands between the two choosable ones, so the list
// of choices must step over it and still join "Alpha, beta" correctly.
const port_entry three_ports[] = {
    {&alpha, alpha_setup}, {&hidden, nullptr}, {&beta, beta_setup}, {&plus, nullptr}, {nullptr, nullptr}};
const port_entry one_port[] = {{&alpha, nullptr}, {nullptr, nullptr}};
const port_entry no_ports[] = {{nullptr, nullptr}};

class ChoosePort : public ::testing::Test {
protected:
    void SetUp() override
    {
        printed.clear();
        setup_calls.clear();
        port_list = three_ports;
        // A real port, whose raw printer records what it is given.
        live_port = beta;
        live_port.raw_print = record_print;
        live_port.wait_synch = no_wait;
        windows_up = false;
    }
};

TEST_F(ChoosePort, PicksByNameIgnoringCaseAndTellsTheSetUpProcedures)
{
    // The live beta was copied in by SetUp, not chosen, so replacing it adds no 11 to the list.
    choose_port("ALPHA");
    ASSERT_STREQ(live_port.name, "Alpha");
    choose_port("Beta");
    ASSERT_STREQ(live_port.name, "beta");
    // Chosen (0), then replaced (1) before the new one is told it was chosen.
    EXPECT_EQ(setup_calls, (std::vector<int>{0, 1, 10}));
}

TEST_F(ChoosePort, NeverChoosesANameBeginningWithDashOrPlus)
{
    choose_port("-hidden");
    choose_port("+plus");
    EXPECT_STREQ(live_port.name, "beta");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], "config_error_add: Window type -hidden not recognized.  Choices are:  Alpha, beta.");
}

TEST_F(ChoosePort, UnknownNameWithARealPortLiveKeepsItAndCutsLongNames)
{
    choose_port(std::string(300, 'x').c_str());
    EXPECT_STREQ(live_port.name, "beta");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "config_error_add: Window type " + std::string(49, 'x') + " not recognized.  Choices are:  Alpha, beta.");
}

TEST_F(ChoosePort, TheCutOfALongNameKeepsWholeCharacters)
{
    // The character after the 48 x's takes more than one byte, so a cut at 49 bytes would split
    // it. It has to go entirely, leaving 48.
    choose_port((std::string(48, 'x') + "表" + std::string(20, 'y')).c_str());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "config_error_add: Window type " + std::string(48, 'x') + " not recognized.  Choices are:  Alpha, beta.");
}

TEST_F(ChoosePort, OnlyOneEntryNamesTheOnlyChoice)
{
    port_list = one_port;
    choose_port("curses");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "config_error_add: Window type curses not recognized.  The only choice is: Alpha.");
}

TEST_F(ChoosePort, UnknownNameWhileSafeStartupIsLiveEndsWithZero)
{
    live_port = *get_safe_port_record(1);
    // A death test runs in a child process and matches its stderr; text put in the printed vector
    // would be lost with the child.
    live_port.raw_print = print_to_stderr;
    EXPECT_EXIT(choose_port("curses"), ::testing::ExitedWithCode(0), "Window type curses not recognized");
}

TEST_F(ChoosePort, EmptyListEndsWithOne)
{
    port_list = no_ports;
    live_port.raw_print = print_to_stderr;
    EXPECT_EXIT(choose_port("tty"), ::testing::ExitedWithCode(1), "No window types supported\\?");
}

TEST(PortHasColour, NeedsTheOptionTheCapabilityAndTheColourFlag)
{
    live_port = alpha;
    iflags.color = true;
    EXPECT_TRUE(port_has_colour(1));
    EXPECT_FALSE(port_has_colour(3));
    // Colour 16 lies just past the 0 to 15 walked below, so the answer must be false for an index
    // out of range too.
    EXPECT_FALSE(port_has_colour(16));
    iflags.color = false;
    EXPECT_FALSE(port_has_colour(1));
    iflags.color = true;
    live_port = *get_hangup_port_record();
    for (int colour = 0; colour < 16; ++colour)
        EXPECT_FALSE(port_has_colour(colour)) << colour;
}

TEST(MenuId, AllZeroOnlyWhenNothingWasGiven)
{
    EXPECT_TRUE(menu_id_is_zero(menu_id{}));
    EXPECT_TRUE(menu_id_is_zero(menu_id_of_int(0)));
    EXPECT_FALSE(menu_id_is_zero(menu_id_of_char('a')));
    static int target;
    // The pointer has to come back unchanged, because the caller compares or follows it later.
    EXPECT_EQ(menu_id_of_ptr(&target).a_cptr, &target);
}

} // namespace
