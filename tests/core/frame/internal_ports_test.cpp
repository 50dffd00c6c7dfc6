// The safe-startup port's console mode and the hang-up port's answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/display/glyphs.h"
#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/options/file_names.h"
#include "core/options/system_options.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

// Everything but the name is null, so a call that still reached this port would crash instead of
// passing unnoticed.
port_procs tty_named()
{
    port_procs p{};
    p.name = "tty";
    return p;
}

std::deque<int> keys;
// Plays back the queued keys. Once they run out it returns -1, the end of input, just as a closed
// console would.
int fake_key()
{
    if (keys.empty())
        return -1;
    int key = keys.front();
    keys.pop_front();
    return key;
}

int old_exits = 0;
// Expects a null text although the hang-up test says goodbye with "bye": the old interface is
// taken down without the farewell.
void old_exit(const char* text)
{
    ++old_exits;
    EXPECT_EQ(text, nullptr);
}
const char* old_history(bool) { return "old message"; }

TEST(SafeStartupPort, ConsoleModePrintsLinesAndWaitsForAnAcknowledgement)
{
    live_port = *get_safe_port_record(1);
    // The wait reads its keys through the live port, so replacing this one entry is enough to
    // script the keyboard.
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
    // No acknowledging key is queued. After 'x' the source gives -1, and that must end the wait,
    // or the test would never return.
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
    // 27 is the escape character. The default 'y' is not taken as the answer here, unlike in the
    // hang-up port.
    EXPECT_EQ(safe.yn_function("?", "yn", 'y'), 27);
    // A value that is neither null nor usable and is never followed. It shows that the stub itself
    // writes null, so a caller finds no picks to free.
    menu_pick* picks = reinterpret_cast<menu_pick*>(1);
    EXPECT_EQ(safe.select_menu(1, PICK_ONE, &picks), 0);
    EXPECT_EQ(picks, nullptr);
    EXPECT_FALSE(safe.suspend_allowed());
}

TEST(SafeStartupPort, StubModeStaysSilentAfterAConsoleMode)
{
    // Console mode is asked for first, to show that the request for stub mode brings the silent
    // procedures back and nothing of the console remains.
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
    // Marks the live copy. A second installation that copied the record again would bring
    // raw_print back, so the null that survives proves it did nothing.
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
    // The caller's default is the answer when there is one; with 0 as the default, the answer is
    // escape.
    EXPECT_EQ(live_port.yn_function("Really?", "yn", 'y'), 'y');
    EXPECT_EQ(live_port.yn_function("Really?", "yn", 0), 27);
    // The old content must be overwritten, so that the caller gets a lone escape and not stale
    // text as the name.
    char line[256] = "junk";
    live_port.getlin("Name?", line);
    EXPECT_STREQ(line, "\033");
    EXPECT_EQ(live_port.create_dvwindow(WIN_TEXT), -1);
    EXPECT_EQ(live_port.dvgetch(), 27);
    menu_pick* picks = nullptr;
    // A menu gives -1 here, where the safe-startup port answers the same call with 0.
    EXPECT_EQ(live_port.select_menu(1, PICK_ONE, &picks), -1);
    // The save code still reads the old port's message history.
    EXPECT_STREQ(live_port.history_get(true), "old message");

    // The first exit takes the old windows down through the saved procedure, once.
    live_port.exit_dvwindows("bye");
    // Passes null, which old_exit's own check would accept, so only the counter below can catch a
    // repeated takedown.
    live_port.exit_dvwindows(nullptr);
    EXPECT_EQ(old_exits, 1);
    EXPECT_FALSE(windows_up);
}

TEST(GenericStatus, InitAllocatesEmptyFieldsAndCreatesTheStatusWindow)
{
    live_port = *get_safe_port_record(0);
    // Named and enabled before the start, to show that the start turns each field off but keeps
    // this name.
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
    // Finishing leaves the values null, so no pointer to a freed text stays behind.
    EXPECT_EQ(generic_status[0].value, nullptr);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------
// The dump log: opened under the expanded DUMPLOGFILE name, and while
// redirected the menus and text windows of the end of the game land in it.

class DumpLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        std::snprintf(player_name, sizeof player_name, "%s", "Yuki Ono");
        // %n stands for the player name, which holds a blank on purpose, since a blank has to be
        // replaced in the file name.
        system_options.dump_log_file = dup_string((dir.prefix() + "dump-%n.txt").c_str());
    }
    void TearDown() override
    {
        // Closes the dump before the folder goes, also when a test stopped early. The first test
        // has closed it already, so closing twice has to work.
        close_dump_file();
        std::free(system_options.dump_log_file);
        system_options.dump_log_file = nullptr;
        player_name[0] = '\0';
    }
    scratch_dir dir;
};

TEST_F(DumpLog, MenusAndTextsAreWrittenWhileRedirected)
{
    open_dump_file(1700000000);
    redirect_to_dump(true);
    EXPECT_TRUE(writing_dump_log);
    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.start_menu(window);
    const menu_id none = {};
    // An entry without a selector letter is written as a heading, with one blank before its text.
    // The next entry has the letter 'a' and comes out as "  a - " and the text.
    live_port.add_menu(window, glyph_count, &none, 0, 0, 0, "持ち物", false);
    live_port.add_menu(window, 1, &none, 'a', 0, 0, "短剣", false);
    live_port.end_menu(window, nullptr);
    menu_pick* picks = reinterpret_cast<menu_pick*>(1);
    EXPECT_EQ(live_port.select_menu(window, PICK_NONE, &picks), 0);
    // The pointer started out non-null, so this null was written by the call.
    EXPECT_EQ(picks, nullptr);
    live_port.putstr(window, 0, "さようなら");
    redirect_to_dump(false);
    EXPECT_FALSE(writing_dump_log);

    // Off again, the port's own procedures are back; a forwarded line
    // reaches both.
    write_dump_and_forward(1, 0, "最後の行", false);
    // The last argument keeps a line from the port: the file gets both lines, the window only the
    // first.
    write_dump_and_forward(1, 0, "ファイルだけ", true);
    EXPECT_EQ(recording_port.lines_on(1), std::vector<std::string>{"最後の行"});
    // Text may still be buffered, so the file is closed before it is read back.
    close_dump_file();

    // The blank of the name became '_'.
    EXPECT_EQ(read_file_bytes(dir.file("dump-Yuki_Ono.txt")),
              std::string(" 持ち物\n  a - 短剣\n\nさようなら\n最後の行\nファイルだけ\n"));
}

TEST_F(DumpLog, WithoutAFileNothingIsRedirected)
{
    std::free(system_options.dump_log_file);
    // The folder in this path does not exist, so the file cannot be opened and no dump is active.
    system_options.dump_log_file = dup_string((dir.prefix() + "no/such/folder/dump").c_str());
    open_dump_file(1700000000);
    // Kept to compare with: had the redirection gone ahead without a file, putstr would differ
    // afterwards.
    const port_procs before = live_port;
    redirect_to_dump(true);
    EXPECT_FALSE(writing_dump_log);
    EXPECT_EQ(live_port.putstr, before.putstr);
    // With no file open, the line must still reach the window.
    write_dump_and_forward(1, 0, "画面へ", false);
    EXPECT_EQ(recording_port.lines_on(1), std::vector<std::string>{"画面へ"});
}

} // namespace
