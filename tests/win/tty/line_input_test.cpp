// The console port's line editor and extended-command reader on the
// recording console: erasing two-byte characters whole, ESC, the kill key,
// the length limit, and completing a command's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/command_table.h"
#include "core/frame/message.h"
#include "tests/win/tty/port_fixture.h"
#include "win/tty/line_input.h"

namespace {

using LineInput = tty_port_test;

struct line_case {
    const char* name;
    std::string typed;
    std::string line;
};

class TypedLine : public tty_port_test, public testing::WithParamInterface<line_case> {};

TEST_P(TypedLine, GivesTheLine)
{
    keys(GetParam().typed);
    char buffer[256];
    tty_getlin("名前は？", buffer);
    EXPECT_EQ(std::string(buffer), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Lines, TypedLine,
    testing::Values(line_case{"plain", "abc\n", "abc"},
                    line_case{"backspace_takes_a_byte", "ab\bc\n", "ac"},
                    line_case{"backspace_takes_a_two_byte_character_whole", "x漢\b\n", "x"},
                    line_case{"esc_empties_the_line_and_goes_on", "ab\033c\n", "c"},
                    line_case{"esc_on_an_empty_line_cancels", "ab\033\033", "\033"},
                    line_case{"ctrl_u_empties_the_line", "ab\x15" "c\n", "c"},
                    line_case{"eighty_bytes_at_most", std::string(81, 'x') + "\n", std::string(80, 'x')},
                    line_case{"a_two_byte_character_in_the_last_two_bytes", std::string(78, 'x') + "あ\n",
                              std::string(78, 'x') + "あ"},
                    // Its first byte would be the 80th: neither byte is kept,
                    // and what is typed after it still counts.
                    line_case{"a_two_byte_character_with_one_byte_of_room_is_refused",
                              std::string(79, 'x') + "あb\n", std::string(79, 'x') + "b"}),
    [](const testing::TestParamInfo<line_case>& info) { return std::string(info.param.name); });

TEST_F(LineInput, ErasingATwoByteCharacterClearsBothColumns)
{
    keys("x漢\b\n");
    char buffer[256];
    tty_getlin("名前は？", buffer);
    EXPECT_EQ(trimmed(row_at_read(3, 0)), utf8(u8"名前は？ x漢"));
    EXPECT_EQ(trimmed(row_at_read(4, 0)), utf8(u8"名前は？ x"));
}

TEST_F(LineInput, CtrlPShowsTheHistoryAndThenThePromptWithTheLineAgain)
{
    iflags.msg_window = 'f';
    msg_plain("%s", "古いメッセージ");
    // A blank for the message's "--More--", then 'a', Ctrl-P, a blank to
    // close the history, 'b' and Enter.
    keys({' ', 'a', 16, ' ', 'b', '\n'});
    char buffer[256];
    tty_getlin("名前は？", buffer);
    EXPECT_STREQ(buffer, "ab");
    ASSERT_EQ(script.screens.size(), 6u);
    std::string history;
    for (const std::string& shown : script.screens[3])
        history += trimmed(shown) + "|";
    EXPECT_NE(history.find("Message History"), std::string::npos) << history;
    EXPECT_NE(history.find(utf8(u8"古いメッセージ")), std::string::npos) << history;
    EXPECT_EQ(trimmed(row_at_read(4, 0)), utf8(u8"名前は？ a"));
}

int row_of(const char* name)
{
    for (int i = 0; extended_command_table[i].name; ++i) {
        if (std::string(extended_command_table[i].name) == name)
            return i;
    }
    return -1;
}

TEST_F(LineInput, APrefixOfOneOfferedCommandIsCompleted)
{
    keys("pr\n");
    EXPECT_EQ(tty_get_ext_cmd(), row_of("pray"));
    EXPECT_EQ(trimmed(row_at_read(2, 0)), "# pray");
    // The cursor stays after what was typed.
    EXPECT_EQ(script.cursors[2], std::make_pair(4, 0));
}

TEST_F(LineInput, ACommandTypedInCapitalsIsFound)
{
    keys("PRAY\n");
    EXPECT_EQ(tty_get_ext_cmd(), row_of("pray"));
}

TEST_F(LineInput, ASharedPrefixCompletesNothing)
{
    keys("se\n");
    EXPECT_EQ(tty_get_ext_cmd(), -1);
    EXPECT_EQ(trimmed(row(0)), utf8(u8"se:拡張コマンドエラー"));
}

} // namespace
