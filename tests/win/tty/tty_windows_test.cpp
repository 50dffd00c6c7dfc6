// The console port's windows on the recording console: the twenty window
// slots, the geometry of new windows, the map window's blocking display and
// text on the base window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/frame/alloc.h"
#include "core/options/file_names.h"
#include "tests/support/scratch_dir.h"
#include "tests/win/tty/port_fixture.h"

namespace {

using TtyWindowsSlots = tty_port_test;

// The port's start made the base window; the standing windows took the next
// slots.
int windows_in_use()
{
    // An empty slot is a null pointer; the base window and the standing windows count as used.
    int n = 0;
    for (tty_window* w : tty_windows)
        n += w != nullptr;
    return n;
}

// Slots are freed in the order 3, 1 and must come back as 1, 3, so the slot number decides and not
// which was freed first.
TEST_F(TtyWindowsSlots, ADestroyedWindowFreesTheLowestSlotForTheNextRequest)
{
    int in_use = windows_in_use();
    std::vector<int> made;
    // The loop stops at exactly full, since one more request would end the program. The test needs
    // at least four free slots, because it uses made[3].
    while (windows_in_use() < tty_window_slots)
        made.push_back(tty_create_dvwindow(WIN_TEXT));
    EXPECT_EQ(static_cast<int>(made.size()), tty_window_slots - in_use);
    tty_destroy_dvwindow(made[3]);
    tty_destroy_dvwindow(made[1]);
    EXPECT_EQ(tty_create_dvwindow(WIN_MENU), made[1]);
    EXPECT_EQ(tty_create_dvwindow(WIN_MENU), made[3]);
    // The two reused slots carry their old numbers again, so this loop destroys each window once.
    for (int window : made)
        tty_destroy_dvwindow(window);
}

// Points the trouble prefix at a scratch folder, so that the tests can read the paniclog left by a
// program that ended.
class TtyWindowsSlotsDeath : public tty_port_test {
protected:
    void SetUp() override
    {
        tty_port_test::SetUp();
        // The entry is heap memory owned by the table: the old string is freed before the copy
        // replaces it, and TearDown frees the copy.
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = dup_string(folder.prefix().c_str());
    }
    void TearDown() override
    {
        std::free(prefix_dirs[TROUBLEPREFIX]);
        // A null entry keeps later code from using or freeing the released string again.
        prefix_dirs[TROUBLEPREFIX] = nullptr;
        tty_port_test::TearDown();
    }
    scratch_dir folder;
};

TEST_F(TtyWindowsSlotsDeath, The21stWindowEndsTheProgramWithNoWindowSlots)
{
    // EXPECT_EXIT runs the block in a child process, so this process keeps its windows. The empty
    // pattern accepts whatever the child prints; the log file is what proves the reason.
    EXPECT_EXIT(
        {
            for (int i = 0; i <= tty_window_slots; ++i)
                tty_create_dvwindow(WIN_TEXT);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_NE(read_file_bytes(folder.file("paniclog")).find("panic No window slots!"), std::string::npos);
}

TEST_F(TtyWindowsSlotsDeath, AWindowKindOutsideTheSixEndsTheProgram)
{
    EXPECT_EXIT(tty_create_dvwindow(7), testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_NE(read_file_bytes(folder.file("paniclog")).find("Tried to create window type 7"), std::string::npos);
}

struct history_case {
    int asked;
    int kept;
};

class MessageHistorySize : public tty_port_test, public testing::WithParamInterface<history_case> {};

// Asking for 10 gives 20, 100 gives 60, and 35 stays. The option itself must change too, not just
// the window's row count.
TEST_P(MessageHistorySize, IsClampedTo20To60AndWrittenBack)
{
    iflags.msghistory = GetParam().asked;
    int window = tty_create_dvwindow(WIN_MESSAGE);
    EXPECT_EQ(tty_window_of(window)->rows, GetParam().kept);
    EXPECT_EQ(iflags.msghistory, GetParam().kept);
    EXPECT_EQ(tty_window_of(window)->used_rows, 0);
    tty_destroy_dvwindow(window);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MessageHistorySize,
                         testing::Values(history_case{10, 20}, history_case{100, 60}, history_case{35, 35}));

struct status_case {
    int console_rows;
    int statuslines;
    int first_row;
};

class StatusPlace : public tty_port_test, public testing::WithParamInterface<status_case> {
protected:
    // Replaces the base SetUp instead of adding to it, so the port starts once, with the row count
    // of the case.
    void SetUp() override { start(80, GetParam().console_rows); }
};

// 24 rows less 3 lines gives row 21, while 50 less 3 would give 47 and is held at 22. A count of 7
// is not taken as it stands, which would give row 17; the window lands at 22, as with two lines.
TEST_P(StatusPlace, IsAtTheBottomButNeverBelowRow22)
{
    iflags.statuslines = GetParam().statuslines;
    int window = tty_create_dvwindow(WIN_STATUS);
    EXPECT_EQ(tty_window_of(window)->row_offset, GetParam().first_row);
    tty_destroy_dvwindow(window);
}

INSTANTIATE_TEST_SUITE_P(Rows, StatusPlace,
                         testing::Values(status_case{24, 2, 22}, status_case{24, 3, 21}, status_case{50, 3, 22},
                                         status_case{24, 7, 22}));

TEST_F(TtyWindowsSlots, ShowingTheMapBlockingWithAnEmptyTopLineStillAsksForMore)
{
    // One key answers the one prompt expected; the teardown fails if it is left unread.
    keys(" ");
    tty_display_dvwindow(map_window, true);
    ASSERT_EQ(script.screens.size(), 1u);
    EXPECT_EQ(trimmed(row_at_read(0, 0)), "--More--");
}

TEST_F(TtyWindowsSlots, TextOnTheBaseWindowLandsLineByLineAndWrapsAtTheLastColumn)
{
    tty_curs(tty_base_window, 1, 5);
    tty_putstr(tty_base_window, 0, "日本語の表示");
    std::string wide(85, 'x');
    tty_putstr(tty_base_window, 0, wide.c_str());
    EXPECT_EQ(trimmed(row(5)), utf8(u8"日本語の表示"));
    // The compressed text runs to the column before the last and wraps.
    EXPECT_EQ(trimmed(row(6)), std::string(79, 'x'));
    // Of the 85 characters 79 fit on the row above, which leaves 6.
    EXPECT_EQ(trimmed(row(7)), std::string(6, 'x'));
}

} // namespace
