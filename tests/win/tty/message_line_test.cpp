// The message line of the console port on the recording console: joining
// messages, "--More--", ESC suppression and the death message, one-key
// questions with counts, and the message history in its recall styles.
#include <gtest/gtest.h>

#include <string>

#include "core/commands/input.h"
#include "core/frame/message.h"
#include "tests/win/tty/port_fixture.h"
#include "win/tty/message_line.h"

namespace {

using MessageLine = tty_port_test;

// Texts of a given byte length: two-byte characters, one ASCII byte when odd.
const char* const kana30 = "あいうえおかきくけこさしすせそ";            // 30 bytes
// The pairs sit on either side of the joining limit. Two 30-byte texts and two blanks make 62
// bytes, and "--More--" brings that to 70 of 80 columns. Two 35-byte texts make 72, and the prompt
// would fill the row to its last column.
const char* const kana30b = "たちつてとなにぬねのはひふへほ";           // 30 bytes
const char* const kana35 = "あいうえおかきくけこさしすせそたちX";      // 35 bytes
const char* const kana35b = "なにぬねのはひふへほまみむめもやゆY";     // 35 bytes

TEST_F(MessageLine, Two30ByteMessagesShareTheTopLineTwoBlanksApart)
{
    // The byte length depends on the character set the compiler uses for plain literals. With
    // three bytes a character this text would be 45 bytes long and the test would no longer check
    // the limit.
    ASSERT_EQ(std::strlen(kana30), 30u);
    msg_plain("%s", kana30);
    msg_plain("%s", kana30b);
    EXPECT_EQ(trimmed(row(0)), utf8(u8"あいうえおかきくけこさしすせそ  たちつてとなにぬねのはひふへほ"));
    EXPECT_TRUE(script.screens.empty()) << "nothing waited for a key";
}

TEST_F(MessageLine, ASecond35ByteMessageWaitsBehindMoreAfterTheFirst)
{
    ASSERT_EQ(std::strlen(kana35), 35u);
    // The blank answers the "--More--" that the second message causes. Read 0 therefore shows the
    // first message with its prompt, and the second is on the top line only once that key is
    // taken.
    keys(" ");
    msg_plain("%s", kana35);
    msg_plain("%s", kana35b);
    ASSERT_EQ(script.screens.size(), 1u);
    EXPECT_EQ(trimmed(row_at_read(0, 0)), utf8(u8"あいうえおかきくけこさしすせそたちX--More--"));
    EXPECT_EQ(trimmed(row(0)), utf8(u8"なにぬねのはひふへほまみむめもやゆY"));
}

TEST_F(MessageLine, AMessageWiderThanTheConsoleTakesSeveralRowsAndAMore)
{
    std::string long_text;
    for (int i = 0; i < 100; ++i)
        long_text += "語";
    keys(" ");
    msg_plain("%s", long_text.c_str());
    ASSERT_EQ(script.screens.size(), 1u);
    // Rows of at most 78 bytes: 39 characters, 39, 22 and the prompt.
    std::string row39;
    // The expected row is built in UTF-8, the form in which the fixture returns rows, whereas the
    // message itself is made from plain literals.
    for (int i = 0; i < 39; ++i)
        row39 += reinterpret_cast<const char*>(u8"語");
    EXPECT_EQ(trimmed(row_at_read(0, 0)), row39);
    EXPECT_EQ(trimmed(row_at_read(0, 1)), row39);
    EXPECT_NE(row_at_read(0, 2).find("--More--"), std::string::npos) << row_at_read(0, 2);
}

TEST_F(MessageLine, EscAtMoreDropsTheRestUntilAKeyIsReadButNotTheDeathMessage)
{
    keys({27});
    msg_plain("%s", kana35);
    msg_plain("%s", kana35b);   // the "--More--" here is answered with ESC
    msg_plain("%s", "dropped");
    // ESC clears the top line and suppresses what follows, so neither kana35b nor "dropped"
    // appears.
    EXPECT_EQ(trimmed(row(0)), "");
    // The flag lets one message through the suppression, and showing that message resets it.
    program_state.death_message_next = true;
    msg_plain("%s", "あなたは死んだ．");
    EXPECT_EQ(trimmed(row(0)), utf8(u8"あなたは死んだ．"));
    EXPECT_FALSE(program_state.death_message_next);
    // Both texts still went into the port's history.
    std::vector<std::string> history;
    // Passing true starts at the oldest entry, false moves on to the next, and null ends the walk.
    for (const char* t = tty_history_get(true); t; t = tty_history_get(false))
        history.push_back(t);
    ASSERT_GE(history.size(), 2u);
    // Suppressed messages are still joined by the usual rule: 35 + 2 + 7 bytes fit on one line, so
    // they form one entry. The death message is the last entry, which puts the joined one second
    // from the end.
    EXPECT_EQ(history[history.size() - 2], std::string(kana35b) + "  dropped");
}

// One question and the keys typed at it. typed holds integers so that ESC can be given as 27, and
// count is what question_count must hold afterwards, 0 when no count was given.
struct question_case {
    const char* name;
    const char* choices;
    char def;
    std::vector<int> typed;
    char answer;
    long count;
};

class Question : public tty_port_test, public testing::WithParamInterface<question_case> {};

TEST_P(Question, TakesItsAnswerFromTheKeys)
{
    const question_case& c = GetParam();
    for (int key : c.typed)
        script.keys.push_back(key);
    EXPECT_EQ(tty_yn_function("続けますか？", c.choices, c.def), c.answer);
    EXPECT_EQ(question_count, c.count);
}

// ESC answers 'q' if that is offered and otherwise 'n', whatever the default. A count needs '#'
// among the choices and starts with '#' or directly with a digit: '#', '1', '2' gives 12. A count
// of 0 turns into 'n' even though the default is 'y', and ESC inside a count returns to the
// question, which then takes the 'y'.
INSTANTIATE_TEST_SUITE_P(Answers, Question,
    testing::Values(question_case{"esc_picks_q", "ynq", 'n', {27}, 'q', 0},
                    question_case{"esc_picks_n", "yn", 'y', {27}, 'n', 0},
                    question_case{"enter_picks_the_default", "yn", 'n', {'\n'}, 'n', 0},
                    question_case{"a_key_not_offered_rings_and_waits", "yn", 'n', {'x', 'y'}, 'y', 0},
                    question_case{"upper_case_is_lowered", "yn", 'n', {'Y'}, 'y', 0},
                    question_case{"a_count", "yn#", 'n', {'#', '1', '2', '\n'}, '#', 12},
                    question_case{"a_count_from_a_digit", "yn#", 'n', {'7', '\n'}, '#', 7},
                    question_case{"a_count_of_zero_is_no", "yn#", 'y', {'#', '0', '\n'}, 'n', 0},
                    question_case{"a_cancelled_count_reads_again", "yn#", 'n', {'#', 27, 'y'}, 'y', 0}),
    [](const testing::TestParamInfo<question_case>& info) { return std::string(info.param.name); });

TEST_F(MessageLine, AQuestionShowsItsChoicesAndDefaultAndKeepsTheAnswerOnTheTopLine)
{
    keys("y");
    tty_yn_function("続けますか？", "ynq", 'n');
    ASSERT_EQ(script.screens.size(), 1u);
    EXPECT_EQ(trimmed(row_at_read(0, 0)), utf8(u8"続けますか？ [ynq] (n)"));
    // The screen was recorded before the key was taken and so lacks the answer; top_line is
    // checked after the call and has it appended.
    EXPECT_STREQ(top_line, "続けますか？ [ynq] (n) y");
}

TEST_F(MessageLine, SingleRecallAtAQuestionShowsTheMessageBeforeAndAnyKeyBringsTheQuestionBack)
{
    iflags.msg_window = 's';
    msg_plain("%s", "古いメッセージ");
    // A blank for the message's "--More--", Ctrl-P, a key that ends the
    // recall, then the answer.
    keys({' ', 16, 'z', 'y'});
    EXPECT_EQ(tty_yn_function("続けますか？", "yn", 'n'), 'y');
    // The four reads are the "--More--", the question, the recalled message and the question
    // again. The 'z' is used up by ending the recall and is not tried as an answer.
    ASSERT_EQ(script.screens.size(), 4u);
    EXPECT_EQ(trimmed(row_at_read(2, 0)), utf8(u8"古いメッセージ"));
    EXPECT_EQ(trimmed(row_at_read(3, 0)), utf8(u8"続けますか？ [yn] (n)"));
}

// A message too long to share the top line with another.
std::string numbered(int i)
{
    // Nine bytes and thirty dots make 39, so two of these with two blanks between them would
    // already fill all 80 columns.
    return "message " + std::to_string(i) + std::string(30, '.');
}

// Messages one to five through the message window, the last on the top line.
void five_messages()
{
    for (int i = 1; i <= 5; ++i) {
        if (i > 1)
            script.keys.push_back(' ');   // the "--More--" after the one before
        msg_plain("%s", numbered(i).c_str());
    }
}

// The rows of a screen without the blanks around their text, joined by '|'.
std::string stripped_rows(const std::vector<std::string>& rows)
{
    std::string all;
    for (std::string line : rows) {
        line = trimmed(line);
        // A row of blanks has no first non-blank character, so its whole length is erased and it
        // adds just the '|'. That is how an empty row shows up as "||" in the expected texts.
        line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        all += line + "|";
    }
    return all;
}

TEST_F(MessageLine, FullRecallListsTheHistoryOldestFirstAndTheTopLineLast)
{
    iflags.msg_window = 'f';
    five_messages();
    // This blank closes the history window. The screen recorded at that read is the last one,
    // which is why back() holds the list.
    keys(" ");
    tty_doprev_message();
    ASSERT_FALSE(script.screens.empty());
    const std::string all = stripped_rows(script.screens.back());
    const std::string expected = "Message History||" + numbered(1) + "|" + numbered(2) + "|" + numbered(3) + "|"
        + numbered(4) + "|" + numbered(5) + "|";
    // The list is searched for within the joined rows, so rows before and after it don't matter,
    // but its order and the empty row under the heading do.
    EXPECT_NE(all.find(expected), std::string::npos) << all;
}

TEST_F(MessageLine, ReversedRecallBeginsWithTheTopLine)
{
    iflags.msg_window = 'r';
    five_messages();
    keys(" ");
    tty_doprev_message();
    // The same five messages as in the full recall, now expected from five down to one.
    const std::string all = stripped_rows(script.screens.back());
    const std::string expected = "Message History||" + numbered(5) + "|" + numbered(4) + "|" + numbered(3) + "|"
        + numbered(2) + "|" + numbered(1) + "|";
    EXPECT_NE(all.find(expected), std::string::npos) << all;
}

TEST_F(MessageLine, SingleRecallStepsBackOneMessagePerCtrlPAndWrapsToTheTopLine)
{
    iflags.msg_window = 's';
    msg_plain("%s", numbered(1).c_str());
    keys(" ");
    msg_plain("%s", numbered(2).c_str());
    EXPECT_EQ(trimmed(row(0)), numbered(2));
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        tty_doprev_message();
        shown.push_back(trimmed(row(0)));
    }
    // The first call shows the top line itself, the second the message before it. With two
    // messages the third call is past the oldest and wraps round to message 2.
    EXPECT_EQ(shown, (std::vector<std::string>{numbered(2), numbered(1), numbered(2), numbered(1)}));
}

TEST_F(MessageLine, AWrappedHistoryKeepsTheNewestMessages)
{
    iflags.msghistory = 60;
    // The window is created again so that the new msghistory takes effect; changing the option
    // alone would leave the existing window's history as it was.
    tty_destroy_dvwindow(message_window);
    message_window = tty_create_dvwindow(WIN_MESSAGE);
    for (int i = 1; i <= 70; ++i)
        tty_history_put(("message " + std::to_string(i)).c_str(), false);
    std::vector<std::string> history;
    for (const char* t = tty_history_get(true); t; t = tty_history_get(false))
        history.push_back(t);
    // The ring holds 60; the newest is still the top line, stored first.
    ASSERT_EQ(history.size(), 60u);
    // 70 messages in a ring of 60 push out the first ten, so 11 is the oldest left.
    EXPECT_EQ(history.front(), "message 11");
    EXPECT_EQ(history.back(), "message 70");
}

TEST_F(MessageLine, RestoredHistoryGoesBeforeTheMessagesOfThisRun)
{
    msg_plain("%s", "this run");
    tty_history_put("saved 1", true);
    tty_history_put("saved 2", true);
    // A null text ends the restoring. The saved messages are handed over after "this run" was
    // shown, yet must come out before it and in the order they were given.
    tty_history_put(nullptr, true);
    std::vector<std::string> history;
    for (const char* t = tty_history_get(true); t; t = tty_history_get(false))
        history.push_back(t);
    EXPECT_EQ(history, (std::vector<std::string>{"saved 1", "saved 2", "this run"}));
}

TEST_F(MessageLine, AOneLineChoiceReturnsItsKeyOrNothing)
{
    keys("a");
    // The offered letter is returned as the answer; a blank dismisses the line and gives 0.
    EXPECT_EQ(tty_message_choice('a', PICK_ONE, "a - 剣"), 'a');
    keys(" ");
    EXPECT_EQ(tty_message_choice('a', PICK_ONE, "a - 剣"), 0);
}

} // namespace
