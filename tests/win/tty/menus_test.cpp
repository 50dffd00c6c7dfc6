// Menus and text windows of the console port on the recording console:
// pages and their selectors, picking with letters, counts, group keys,
// search and the page keys, where a narrow menu is drawn, and data files
// shown page by page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/frame/alloc.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"
#include "tests/support/data_archive.h"
#include "tests/support/scratch_dir.h"
#include "tests/win/tty/port_fixture.h"
#include "win/tty/menus.h"

namespace {

using Menus = tty_port_test;

std::string item_text(int i)
{
    // The number is padded to two digits, so every item up to 99 has the same width and a search
    // for "item 2" does not match "item 02".
    char text[32];
    std::snprintf(text, sizeof text, "item %02d", i);
    return text;
}

// A menu of count selectable items "item 01" .. with identifiers 1 ..,
// group keys from groups (by item, 0 for none).
int make_menu(int count, const char* prompt, const std::string& groups = "")
{
    // The caller owns the window and must destroy it. The selector passed for each item is 0,
    // which leaves the port to hand out the letters, and a groups string shorter than the menu
    // gives the remaining items no group key.
    int window = tty_create_dvwindow(WIN_MENU);
    tty_start_menu(window);
    for (int i = 1; i <= count; ++i) {
        menu_id id = menu_id_of_int(i);
        char group = static_cast<std::size_t>(i - 1) < groups.size() ? groups[static_cast<std::size_t>(i - 1)] : 0;
        tty_add_menu(window, NO_GLYPH, &id, 0, group, 0, item_text(i).c_str(), false);
    }
    tty_end_menu(window, prompt);
    return window;
}

// The items picked, as "identifier:count".
std::vector<std::string> picked(int n, menu_pick* picks)
{
    // Takes ownership of picks and frees it. A cancelled menu gives n = -1, so the loop does not
    // run and the list is empty; freeing a null pointer is harmless. A count of -1 stands for an
    // item picked without a typed count.
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::to_string(picks[i].item.a_int) + ":" + std::to_string(picks[i].count));
    std::free(picks);
    return out;
}

std::vector<std::string> select(int window, int how, int* result = nullptr)
{
    // An empty list can mean that nothing was picked or that the menu was cancelled. Callers that
    // need to tell them apart pass result, which receives 0 or -1.
    menu_pick* picks = nullptr;
    int n = tty_select_menu(window, how, &picks);
    if (result)
        *result = n;
    return picked(n, picks);
}

TEST_F(Menus, ThirtyItemsAndAPromptOn24RowsMakeTwoPagesLetteredFromAEach)
{
    int window = make_menu(30, "どれにしますか？");
    tty_window* w = tty_window_of(window);
    EXPECT_EQ(w->page_count, 2);
    // 23 lines a page: the prompt, an empty line and 21 items; then 9.
    EXPECT_EQ(std::string(w->page_starts[1]->text), "a - item 22");

    // Keys must be queued before the menu runs, because it reads them from the script. The script
    // keeps one screen per key read: read 0 is the first page, and read 1 is the second page that
    // ">" brought up.
    keys(">a\n");
    EXPECT_EQ(select(window, PICK_ANY), (std::vector<std::string>{"22:-1"}));
    EXPECT_EQ(trimmed(row_at_read(0, 0)), utf8(u8" どれにしますか？"));
    EXPECT_EQ(trimmed(row_at_read(0, 2)), " a - item 01");
    EXPECT_EQ(trimmed(row_at_read(0, 22)), " u - item 21");
    EXPECT_EQ(trimmed(row_at_read(0, 23)), " (1/2)");
    EXPECT_EQ(trimmed(row_at_read(1, 0)), " a - item 22");
    // The second page holds nine items in rows 0 to 8, so its page mark follows directly in row 9
    // and not on the bottom row as on the full page.
    EXPECT_EQ(trimmed(row_at_read(1, 9)), " (2/2)");
    tty_destroy_dvwindow(window);
}

class TallConsole : public tty_port_test {
protected:
    // Replaces the base SetUp() instead of extending it, so the console is started once, with 60
    // rows. On 24 rows the 52 items would be split and the letters would begin again at 'a' on
    // each page.
    void SetUp() override { start(80, 60); }
};

TEST_F(TallConsole, FiftyTwoItemsOnOnePageTakeTheSmallThenTheCapitalLetters)
{
    int window = make_menu(52, nullptr);
    tty_window* w = tty_window_of(window);
    EXPECT_EQ(w->page_count, 1);
    // The letters are read from the item list without running the menu, so they are already
    // assigned once tty_end_menu() returns.
    std::string letters;
    for (tty_menu_item* item = w->items; item; item = item->next)
        letters += item->selector;
    EXPECT_EQ(letters, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    tty_destroy_dvwindow(window);
}

TEST_F(Menus, ALetterInAPickOneMenuReturnsItsItemAtOnce)
{
    int window = make_menu(3, nullptr);
    keys("b");
    EXPECT_EQ(select(window, PICK_ONE), (std::vector<std::string>{"2:-1"}));
    // One screen means one key was read: the letter alone ends a pick-one menu, with no Enter
    // after it.
    EXPECT_EQ(script.screens.size(), 1u);
    tty_destroy_dvwindow(window);
}

TEST_F(Menus, ALetterInAPickAnyMenuTogglesTheMark)
{
    int window = make_menu(3, nullptr);
    keys("bb\n");
    EXPECT_TRUE(select(window, PICK_ANY).empty());
    // Three short items are drawn at column 40, beside the map.
    EXPECT_EQ(row_at_read(1, 1).substr(40, 12), " b + item 02");
    EXPECT_EQ(row_at_read(2, 1).substr(40, 12), " b - item 02");
    tty_destroy_dvwindow(window);
}

// One typed sequence on a three-item menu. result is the menu's own return value: the number of
// picks, or -1 when cancelled, which picks alone can't show.
struct count_case {
    const char* name;
    std::string typed;
    std::vector<std::string> picks;
    int result;
};

class MenuCount : public tty_port_test, public testing::WithParamInterface<count_case> {};

TEST_P(MenuCount, GivesThePicks)
{
    const count_case& c = GetParam();
    int window = make_menu(3, nullptr);
    keys(c.typed);
    int result = 0;
    EXPECT_EQ(select(window, PICK_ANY, &result), c.picks);
    EXPECT_EQ(result, c.result);
    tty_destroy_dvwindow(window);
}

// Digits build up a count for the next letter, so "12c" gives item 3 a count of 12, and a count of
// 0 leaves the item unmarked. The first ESC after a digit drops just that count, so the "b" after
// it picks with -1; with no count pending, ESC cancels the menu. "a@" marks item 1 and then
// inverts all three, leaving 2 and 3.
INSTANTIATE_TEST_SUITE_P(Counts, MenuCount,
    testing::Values(count_case{"a_count_before_a_letter", "3b\n", {"2:3"}, 1},
                    count_case{"two_digits", "12c\n", {"3:12"}, 1},
                    count_case{"zero_then_a_letter_does_nothing", "0b\n", {}, 0},
                    count_case{"esc_ends_only_the_count", "3\033b\n", {"2:-1"}, 1},
                    count_case{"a_second_esc_cancels", "3\033\033", {}, -1},
                    count_case{"select_all_and_unselect_one", ".a\n", {"2:-1", "3:-1"}, 2},
                    count_case{"invert_all", "a@\n", {"2:-1", "3:-1"}, 2}),
    [](const testing::TestParamInfo<count_case>& info) { return std::string(info.param.name); });

TEST_F(Menus, ACountIsMarkedWithAHash)
{
    int window = make_menu(3, nullptr);
    keys("3b\n");
    select(window, PICK_ANY);
    // The reads are for "3", "b" and Enter, so read 2 is the first screen on which the count has
    // been applied.
    EXPECT_EQ(row_at_read(2, 1).substr(40, 12), " b # item 02");
    tty_destroy_dvwindow(window);
}

TEST_F(Menus, OnTheLastPageABlankFinishesAndPageKeysAndEnterDoNotInAMenuWithoutPicking)
{
    int window = make_menu(3, nullptr);
    // A single page is also the last page. ">" and Enter are read and ignored, and the blank ends
    // the menu, which makes three reads; the result is 0 and not the -1 of a cancelled menu.
    keys(">\n ");
    int result = 0;
    EXPECT_TRUE(select(window, PICK_NONE, &result).empty());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(script.screens.size(), 3u);
    tty_destroy_dvwindow(window);
}

TEST_F(Menus, EnterFinishesAMenuThatAllowsPicking)
{
    int window = make_menu(3, nullptr);
    keys("\n");
    EXPECT_TRUE(select(window, PICK_ANY).empty());
    EXPECT_EQ(script.screens.size(), 1u);
    tty_destroy_dvwindow(window);
}

TEST_F(Menus, ASearchTogglesTheItemsWhoseTextMatches)
{
    int window = make_menu(12, nullptr);
    // The first Enter ends the search text and the second finishes the menu. Read 2 is the one for
    // that first Enter, so the typed "1" is already on the prompt line. "item 01" matches as well
    // as 10, 11 and 12.
    keys(":1\n\n");
    EXPECT_EQ(select(window, PICK_ANY), (std::vector<std::string>{"1:-1", "10:-1", "11:-1", "12:-1"}));
    EXPECT_EQ(trimmed(row_at_read(2, 0)), "Search for: 1");
    tty_destroy_dvwindow(window);
}

TEST_F(Menus, AGroupKeyInvertsItsGroup)
{
    // Items 1 and 3 have the group key 'X' and item 2 has the character '0'. Item 4 lies beyond
    // the string and has none. "X" therefore marks 1 and 3 alone.
    int window = make_menu(4, nullptr, "X0X");
    keys("X\n");
    EXPECT_EQ(select(window, PICK_ANY), (std::vector<std::string>{"1:-1", "3:-1"}));
    tty_destroy_dvwindow(window);
}

// The picks "from:-1" .. "to:-1".
std::vector<std::string> picks_of(int from, int to)
{
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back(std::to_string(i) + ":-1");
    return out;
}

// Keys typed into the two-page menu and the picks expected from them. how is part of the case
// because the bulk keys and the search act differently in a pick-one menu.
struct page_key_case {
    const char* name;
    int how;
    std::string typed;
    std::vector<std::string> picks;
};

class TwoPageMenu : public tty_port_test, public testing::WithParamInterface<page_key_case> {};

// Thirty items on 24 rows: items 1 to 21 on the first page, 22 to 30 on the
// second, each page lettered from 'a'.
TEST_P(TwoPageMenu, PageAndBulkKeysGiveThePicks)
{
    const page_key_case& c = GetParam();
    int window = make_menu(30, "どれにしますか？");
    keys(c.typed);
    EXPECT_EQ(select(window, c.how), c.picks);
    tty_destroy_dvwindow(window);
}

// Letters refer to the page on show: after ">", "a" is item 22 and "b" is item 23. The keys ",",
// "\" and "~" act on that page, while ".", "-" and "@" act on the whole menu, so ".>\" clears 22
// to 30 and leaves 1 to 21. In a search "?" stands for one character, so "item 2?" finds 20 to 29.
// A search in a pick-one menu returns its first match without a further Enter.
INSTANTIATE_TEST_SUITE_P(Keys, TwoPageMenu,
    testing::Values(page_key_case{"next_page", PICK_ANY, ">a\n", {"22:-1"}},
                    page_key_case{"back_a_page", PICK_ANY, "><a\n", {"1:-1"}},
                    page_key_case{"last_page", PICK_ANY, "|b\n", {"23:-1"}},
                    page_key_case{"first_page", PICK_ANY, "|^b\n", {"2:-1"}},
                    page_key_case{"no_page_before_the_first", PICK_ANY, "<^a\n", {"1:-1"}},
                    page_key_case{"no_page_after_the_last", PICK_ANY, ">>a\n", {"22:-1"}},
                    page_key_case{"a_blank_turns_the_page", PICK_ANY, " a\n", {"22:-1"}},
                    page_key_case{"select_the_page", PICK_ANY, ">,\n", picks_of(22, 30)},
                    page_key_case{"unselect_only_the_page", PICK_ANY, ".>\\\n", picks_of(1, 21)},
                    page_key_case{"invert_the_page", PICK_ANY, "a>b<~\n", [] {
                                      // "a" marks item 1 and "b" on the second page marks 23. Back
                                      // on the first page, "~" turns 1 off and 2 to 21 on; 23 is
                                      // on the other page and keeps its mark.
                                      auto p = picks_of(2, 21);
                                      p.push_back("23:-1");
                                      return p;
                                  }()},
                    page_key_case{"select_all", PICK_ANY, ".\n", picks_of(1, 30)},
                    page_key_case{"unselect_all_from_the_second_page", PICK_ANY, ".>-\n", {}},
                    page_key_case{"invert_all", PICK_ANY, "a>@\n", picks_of(2, 30)},
                    page_key_case{"bulk_keys_pick_nothing_in_a_pick_one_menu", PICK_ONE, ",.~@b", {"2:-1"}},
                    page_key_case{"a_search_reaches_the_other_page", PICK_ANY, ":item 2?\n\n", picks_of(20, 29)},
                    page_key_case{"a_search_in_a_pick_one_menu_takes_the_first", PICK_ONE, ":item 2\n", {"20:-1"}},
                    page_key_case{"esc_cancels", PICK_ANY, "a>\033", {}}),
    [](const testing::TestParamInfo<page_key_case>& info) { return std::string(info.param.name); });

struct placement_case {
    int width;
    int column;
};

class MenuPlacement : public tty_port_test, public testing::WithParamInterface<placement_case> {};

TEST_P(MenuPlacement, FollowsTheMenuWidth)
{
    const placement_case& c = GetParam();
    int window = tty_create_dvwindow(WIN_MENU);
    tty_start_menu(window);
    // An empty identifier makes the line unselectable, so no letter is put before the text and the
    // menu is just two columns wider than it.
    const menu_id none{};
    tty_add_menu(window, NO_GLYPH, &none, 0, 0, 0, std::string(static_cast<std::size_t>(c.width - 2), 'w').c_str(),
                 false);
    tty_end_menu(window, nullptr);
    // ESC closes the menu after one read; its window still exists, so the column can be checked
    // before it is destroyed.
    keys({27});
    select(window, PICK_NONE);
    EXPECT_EQ(tty_window_of(window)->col_offset, c.column);
    EXPECT_EQ(row_at_read(0, 0).substr(static_cast<std::size_t>(c.column), 2), " w");
    tty_destroy_dvwindow(window);
}

// On 80 columns these cases fit 80 - width - 1, held between 0 and 40: width 30 would give 49 and
// is held to 40, 60 gives 19, 79 gives 0, and 80 would give -1 and is held to 0.
INSTANTIATE_TEST_SUITE_P(Widths, MenuPlacement,
                         testing::Values(placement_case{30, 40}, placement_case{60, 19}, placement_case{79, 0},
                                         placement_case{80, 0}));

class DataFiles : public tty_port_test {
protected:
    void SetUp() override
    {
        tty_port_test::SetUp();
        // The prefix string is owned by prefix_dirs, so the old one is freed and the new one is a
        // heap copy. It must be in place before dlb_init(), which looks for its archive there.
        std::free(prefix_dirs[DATAPREFIX]);
        prefix_dirs[DATAPREFIX] = dup_string(folder.prefix().c_str());
        // Data files are read through the data library, which opens on an
        // archive; with no members every file is a plain one.
        write_archive_file(folder.file("dvdat366"), {});
        ASSERT_TRUE(dlb_init());
    }
    void TearDown() override
    {
        // The library is shut down while its directory prefix is still valid. The pointer is then
        // cleared so that a later free() of the same entry is harmless.
        dlb_shutdown();
        std::free(prefix_dirs[DATAPREFIX]);
        prefix_dirs[DATAPREFIX] = nullptr;
        tty_port_test::TearDown();
    }
    void write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps each "\n" a single byte on Windows. The temporary stream closes at the
        // end of the statement, so the file is complete before it is displayed.
        std::ofstream(folder.file(name), std::ios::binary) << text;
    }
    scratch_dir folder;
};

TEST_F(DataFiles, ATabIsExpandedToTheNextMultipleOfEight)
{
    write("news", "a\tb\n漢字\tc\n");
    keys(" ");
    tty_display_file("news", false);
    // "a" fills column 0 and the tab adds seven blanks to reach column 8. The two wide characters
    // fill four columns, so the same tab adds only four.
    EXPECT_EQ(trimmed(row_at_read(0, 0)), "a       b");
    EXPECT_EQ(trimmed(row_at_read(0, 1)), utf8(u8"漢字    c"));
    EXPECT_EQ(trimmed(row_at_read(0, 23)), "--More--");
}

std::string numbered_lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST_F(DataFiles, ALongFileIsShownAPageAtATime)
{
    write("help", numbered_lines(40));
    keys("  ");
    tty_display_file("help", true);
    ASSERT_EQ(script.screens.size(), 2u);
    EXPECT_EQ(trimmed(row_at_read(0, 0)), "line 1");
    EXPECT_EQ(trimmed(row_at_read(0, 22)), "line 23");
    EXPECT_EQ(trimmed(row_at_read(0, 23)), "--More--");
    EXPECT_EQ(trimmed(row_at_read(1, 0)), "line 24");
    EXPECT_EQ(trimmed(row_at_read(1, 16)), "line 40");
}

TEST_F(DataFiles, EscAtTheFirstMoreEndsTheFile)
{
    write("help", numbered_lines(40));
    keys({27});
    tty_display_file("help", false);
    EXPECT_EQ(script.screens.size(), 1u);
}

TEST_F(DataFiles, AMissingFileIsReportedWhenAskedToComplain)
{
    tty_display_file("nothing-here", true);
    // The complaint is an ordinary message on the top line, so no key is needed.
    EXPECT_EQ(trimmed(row(0)), "Cannot open \"nothing-here\".");
}

TEST_F(DataFiles, AMissingFileIsSkippedSilentlyOtherwise)
{
    tty_display_file("nothing-here", false);
    EXPECT_EQ(trimmed(row(0)), "");
    EXPECT_TRUE(script.screens.empty());
}

TEST_F(Menus, ATextLineWiderThanTheConsoleIsCutAtItsLastBlankInReach)
{
    int window = tty_create_dvwindow(WIN_TEXT);
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += "word" + std::to_string(i) + "xxxx ";   // 10 bytes each
    tty_putstr(window, 0, text.c_str());
    tty_window* w = tty_window_of(window);
    ASSERT_EQ(w->used_rows, 2);
    // The last blank at or before index 79 is at 79 itself.
    EXPECT_EQ(std::string(w->lines[0] + 1), text.substr(0, 79));
    // The text of a stored line starts at its second byte. The blank at 79 where the line is cut
    // belongs to neither part, so the second begins at 80; its 19 bytes stop before the final
    // blank at 99.
    EXPECT_EQ(std::string(w->lines[1] + 1), text.substr(80, 19));
    tty_destroy_dvwindow(window);
}

} // namespace
