// The safe-startup port's console mode and the hang-up port's answers.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "core/frame/internal_ports.h"
#include "core/frame/port.h"

namespace {

port_procs tty_named()
{
    port_procs p{};
    p.name = "tty";
    return p;
}

std::deque<int> keys;
int fake_key()
{
    if (keys.empty())
        return -1;
    int key = keys.front();
    keys.pop_front();
    return key;
}

int old_exits = 0;
void old_exit(const char* text)
{
    ++old_exits;
    EXPECT_EQ(text, nullptr);
}
const char* old_history(bool) { return "old message"; }

TEST(SafeStartupPort, ConsoleModePrintsLinesAndWaitsForAnAcknowledgement)
{
    live_port = *get_safe_port_record(1);
    live_port.dvgetch = fake_key;
    keys = {'x', 'q', ' ', 'z'};
    ::testing::internal::CaptureStdout();
    live_port.raw_print("hello");
    live_port.wait_synch();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "hello\n--More--");
    // Only the space ended the wait: 'z' is still unread.
    EXPECT_EQ(keys, std::deque<int>{'z'});
}

TEST(SafeStartupPort, MoreWaitEndsAtTheEndOfInput)
{
    live_port = *get_safe_port_record(1);
    live_port.dvgetch = fake_key;
    keys = {'x'};
    ::testing::internal::CaptureStdout();
    live_port.wait_synch();
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(keys.empty());
}

TEST(SafeStartupPort, StubsAnswerWithEscapeAndNoWindow)
{
    const port_procs& safe = *get_safe_port_record(0);
    EXPECT_STREQ(safe.name, "safe-startup");
    EXPECT_EQ(safe.create_dvwindow(WIN_MENU), WIN_NONE);
    EXPECT_EQ(safe.yn_function("?", "yn", 'y'), 27);
    menu_pick* picks = reinterpret_cast<menu_pick*>(1);
    EXPECT_EQ(safe.select_menu(1, PICK_ONE, &picks), 0);
    EXPECT_EQ(picks, nullptr);
    EXPECT_FALSE(safe.suspend_allowed());
}

TEST(SafeStartupPort, StubModeStaysSilentAfterAConsoleMode)
{
    get_safe_port_record(1);
    port_procs stubs = *get_safe_port_record(0);
    ::testing::internal::CaptureStdout();
    stubs.raw_print("hello");
    stubs.wait_synch();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(stubs.dvgetch(), 27);
}

TEST(SafeStartupPort, InstallingTwiceKeepsTheLiveCopy)
{
    live_port = tty_named();
    install_safe_startup_port();
    ASSERT_STREQ(live_port.name, "safe-startup");
    live_port.raw_print = nullptr;
    install_safe_startup_port();
    EXPECT_EQ(live_port.raw_print, nullptr);
}

TEST(HangupPort, AnswersWithoutTouchingTheDeadInterface)
{
    live_port = tty_named();
    live_port.exit_dvwindows = old_exit;
    live_port.history_get = old_history;
    windows_up = true;
    old_exits = 0;
    switch_to_hangup_port();

    ASSERT_STREQ(live_port.name, "hup");
    EXPECT_EQ(live_port.yn_function("Really?", "yn", 'y'), 'y');
    EXPECT_EQ(live_port.yn_function("Really?", "yn", 0), 27);
    char line[256] = "junk";
    live_port.getlin("Name?", line);
    EXPECT_STREQ(line, "\033");
    EXPECT_EQ(live_port.create_dvwindow(WIN_TEXT), -1);
    EXPECT_EQ(live_port.dvgetch(), 27);
    menu_pick* picks = nullptr;
    EXPECT_EQ(live_port.select_menu(1, PICK_ONE, &picks), -1);
    // The save code still reads the old port's message history.
    EXPECT_STREQ(live_port.history_get(true), "old message");

    // The first exit takes the old windows down through the saved procedure, once.
    live_port.exit_dvwindows("bye");
    live_port.exit_dvwindows(nullptr);
    EXPECT_EQ(old_exits, 1);
    EXPECT_FALSE(windows_up);
}

TEST(GenericStatus, InitAllocatesEmptyFieldsAndCreatesTheStatusWindow)
{
    live_port = *get_safe_port_record(0);
    generic_status_enablefield(3, "gold", "%s", true);
    generic_status_init();
    EXPECT_EQ(status_window, WIN_NONE);  // the safe port has no windows to give
    for (const generic_status_field& field : generic_status) {
        ASSERT_NE(field.value, nullptr);
        EXPECT_STREQ(field.value, "");
        EXPECT_FALSE(field.enabled);
    }
    EXPECT_STREQ(generic_status[3].name, "gold");
    // Started again without a finish: the leak checker sees the first texts.
    generic_status_init();
    generic_status_finish();
    EXPECT_EQ(generic_status[0].value, nullptr);
}

} // namespace
