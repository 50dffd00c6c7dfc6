// Direction, count and question input: counts with erasing and limits, the
// direction question and its help, prompts cut to the port's limit without
// splitting a character, and the typed confirmation.
#include "core/commands/input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/commands/command_table.h"
#include "core/commands/dispatch.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/monsters.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

// What the port was asked, and the typed lines it answers with.
std::vector<std::string> questions;
// Used up from the front; when empty, asked_getlin answers with escape.
std::deque<std::string> typed_lines;

// Returns the next typed key without checking it against the choices, so a test can also send a
// key that was not offered. With no key left it gives the default, like a player who just accepts
// it.
char asked_yn(const char* question, const char* /*choices*/, char def)
{
    questions.push_back(question);
    if (recording_port.keys.empty())
        return def;
    char key = static_cast<char>(recording_port.keys.front());
    recording_port.keys.pop_front();
    return key;
}

void asked_getlin(const char* prompt, char* buf)
{
    questions.push_back(prompt);
    // The line is copied before it is taken off the queue, since removing it destroys the
    // original.
    std::string line = typed_lines.empty() ? "\033" : typed_lines.front();
    if (!typed_lines.empty())
        typed_lines.pop_front();
    std::strcpy(buf, line.c_str());
}

// Nearly everything the input code reads is global, so each test starts from cleared records and a
// fresh key layout, whatever ran before it.
class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed first; the two question entries are then replaced so that the prompts can be
        // checked word for word.
        install_recording_port(true);
        live_port.yn_function = asked_yn;
        live_port.getlin = asked_getlin;
        questions.clear();
        typed_lines.clear();
        hero = {};
        game_flags = {};
        iflags = {};
        program_state = {};
        command_context = {};
        click_queue = nullptr;
        // Comes after the options are cleared, because the layout follows the number pad options
        // in iflags.
        reset_key_layout(true);
        reset_key_layout(false);
        // Points the directory for trouble files at this test's scratch directory, where the
        // prompt test finds its paniclog. The entry owns a heap string, so the old one is freed
        // before it is replaced; freeing null is harmless.
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = dup_string(scratch_.prefix().c_str());
    }

    void TearDown() override
    {
        std::free(prefix_dirs[TROUBLEPREFIX]);
        // Null keeps the next SetUp from freeing the same string twice.
        prefix_dirs[TROUBLEPREFIX] = nullptr;
        reset_key_layout(true);
    }

    static void type(const std::string& keys)
    {
        // Taken as unsigned, so bytes from 0x80 up are queued as positive numbers. Keys are added
        // behind any that are still waiting.
        for (unsigned char c : keys)
            recording_port.keys.push_back(c);
    }

    static std::vector<std::string> messages() { return recording_port.lines_on(message_window); }

    scratch_dir scratch_;
};

// Counts.

struct count_case {
    const char* what;
    std::string keys;
    // Null lets any key end the count; otherwise only these do and other keys are skipped.
    const char* allowed;
    char first_key;
    // 0 means no maximum.
    long maximum;
    // Put into the count before the call, to show whether read_count writes to it.
    long count_before;
    char key;                           // what read_count gives back
    long count;
    std::vector<std::string> shown;     // the message lines, when checked
    bool check_shown;
};

TEST_F(Input, CountReadsDigitsUntilAnotherKey)
{
    // In the first case a lone first digit shows nothing. The display starts at "12", the erasing
    // gives "1" and the 3 makes 13. In the overflow case eighteen nines fit, the nineteenth resets
    // the count to 0 and the remaining six give 999999. "99999" stops at the maximum of 32767, and
    // a first key of '2' followed by "5" makes 25.
    const count_case cases[] = {
        {"takes back a digit and shows each step", "12\b3s", nullptr, 0, 0, 0, 's', 13,
         {"数: 12", "数: 1", "数: 13"}, true},
        {"erased to nothing shows an empty count", "7\x7fs", nullptr, 0, 0, 0, 's', 0, {"数: "}, true},
        {"stops at its maximum", "99999x", nullptr, 0, 32767, 0, 'x', 32767, {}, false},
        // The nineteenth nine no longer fits: the count starts again from 0.
        {"overflowing starts over", std::string(25, '9') + "x", nullptr, 0, 0, 0, 'x', 999999, {}, false},
        {"ended by escape leaves the count alone", "42\033", nullptr, 0, 0, 7, '\033', 7, {}, false},
        {"ignores keys outside the allowed ones", "3zqb", "ab", 0, 0, 0, 'b', 3, {}, false},
        {"starts with the first key given", "5a", nullptr, '2', 0, 0, 'a', 25, {}, false},
    };
    for (const count_case& c : cases) {
        // Keys and recorded calls are cleared for each case, so leftover keys are not read and
        // messages() holds only this case's lines.
        recording_port.keys.clear();
        recording_port.calls.clear();
        type(c.keys);
        long count = c.count_before;
        EXPECT_EQ(read_count(c.allowed, c.first_key, c.maximum, &count, false), c.key) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        if (c.check_shown) {
            EXPECT_EQ(messages(), c.shown) << c.what;
        }
    }
}

// Directions.

TEST_F(Input, DownNeedsNoHorizontalStepAndIsNeverConfused)
{
    hero.props[prop_confused].intrinsic = 100;
    hero.props[prop_stunned].intrinsic = 100;
    seed_rng_stream_with(7, rn2);
    // Confusion works by chance, so a single correct answer could be luck. Twenty in a row, from a
    // fixed seed, show that a vertical direction is left alone.
    for (int i = 0; i < 20; ++i) {
        type(">");
        ASSERT_TRUE(ask_direction(nullptr));
        EXPECT_EQ(hero.dz, 1);
        EXPECT_EQ(hero.dx, 0);
        EXPECT_EQ(hero.dy, 0);
    }
    // Without a prompt of its own the call asks the default question.
    EXPECT_EQ(questions.front(), "どの方向？");
}

TEST_F(Input, SelfKeysChooseTheHeroHimself)
{
    for (const char* key : {".", "s"}) {
        // Starting from 1 shows that the answer sets both steps to 0 rather than leaving them as
        // they were.
        hero.dx = hero.dy = 1;
        type(key);
        EXPECT_TRUE(ask_direction("どちらに投げる？"));
        EXPECT_EQ(hero.dx, 0);
        EXPECT_EQ(hero.dy, 0);
        EXPECT_EQ(hero.dz, 0);
    }
}

TEST_F(Input, OrthogonalFormCannotTurnDiagonally)
{
    hero.cur_form = PM_GRID_BUG;
    // 'y' points northwest, which this form cannot do, so the answer is refused. 'h' is straight
    // west and goes through.
    type("y");
    EXPECT_FALSE(ask_direction(nullptr));
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたは向きに自分自身を指定できない．"}));
    type("h");
    EXPECT_TRUE(ask_direction(nullptr));
    EXPECT_EQ(hero.dx, -1);
}

TEST_F(Input, OrthogonalFormRandomDirectionsAreOrthogonal)
{
    hero.cur_form = PM_GRID_BUG;
    seed_rng_stream_with(11, rn2);
    for (int i = 0; i < 100; ++i) {
        random_direction();
        // Exactly one of the two steps may be nonzero. This rules out diagonals and standing still
        // alike.
        ASSERT_TRUE((hero.dx == 0) != (hero.dy == 0)) << hero.dx << "," << hero.dy;
    }
}

TEST_F(Input, StrangeDirectionWithoutCmdassist)
{
    iflags.cmdassist = false;
    type("x");
    EXPECT_FALSE(ask_direction(nullptr));
    EXPECT_EQ(messages(), (std::vector<std::string>{"ずいぶんと奇妙な方向だ！"}));
}

TEST_F(Input, EscapeEndsTheQuestionSilently)
{
    type("\033");
    EXPECT_FALSE(ask_direction(nullptr));
    EXPECT_TRUE(messages().empty());
}

TEST_F(Input, StrangeDirectionWithCmdassistOpensTheHelpWindow)
{
    iflags.cmdassist = true;
    type("x");
    EXPECT_FALSE(ask_direction(nullptr));
    // The window number is not known beforehand, so it is taken from the recorded creation of a
    // text window, whose attr holds the window type.
    int window = WIN_NONE;
    for (const port_call& call : recording_port.calls)
        if (call.kind == port_call_kind::create_dvwindow && call.attr == WIN_TEXT)
            window = call.window;
    ASSERT_NE(window, WIN_NONE);
    std::vector<std::string> lines = recording_port.lines_on(window);
    // Stops the test before the fixed indexes below could reach past the end.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "cmdassist: 無効な方向指定です！");
    EXPECT_EQ(lines[2], "有効な方向指定は:");
    EXPECT_EQ(lines[3], "          y  k  u");
    EXPECT_EQ(lines[4], "           \\ | / ");
    EXPECT_EQ(lines[5], "          h- . -l");
    EXPECT_EQ(lines.back(),
              "(このメッセージを表示したくない場合は設定ファイルに !cmdassist を設定してください．)");
}

TEST_F(Input, HelpForAMistypedControlKeyNamesIt)
{
    iflags.cmdassist = true;
    // 'd' where ^D (kick) was meant.
    EXPECT_TRUE(direction_help('d', 0, "無効な方向指定です！"));
    // The first recorded call already concerns the help window, so its number leads to the lines.
    std::vector<std::string> lines = recording_port.lines_on(recording_port.calls[0].window);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Are you trying to use ^D as specified in the Guidebook?");
}

TEST_F(Input, PrefixHelpForTheStairsKeys)
{
    iflags.cmdassist = false;
    // Returns true even with cmdassist off, because the pairing of prefix and key has an
    // explanation of its own. '<' cannot be rushed towards, and '.' would mean fighting oneself.
    EXPECT_TRUE(direction_help('<', SK_RUSH, nullptr));
    EXPECT_TRUE(direction_help('.', SK_FIGHT, nullptr));
    EXPECT_EQ(messages(), (std::vector<std::string>{"上方向に突進することはできない．",
                                                    "自分自身に戦うことはできない．"}));
}

TEST_F(Input, AdjacentSpotStaysOnTheMap)
{
    int x = 0, y = 0;
    type("k");
    // From row 0 a step up leads to row -1, off the map, so the given message appears. The step
    // down gives row 1, and the spot is written to x and y.
    EXPECT_FALSE(ask_adjacent_spot(nullptr, "そこは地図の外だ．", 5, 0, &x, &y));
    EXPECT_EQ(messages(), (std::vector<std::string>{"そこは地図の外だ．"}));
    type("j");
    EXPECT_TRUE(ask_adjacent_spot(nullptr, nullptr, 5, 0, &x, &y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 1);
}

TEST_F(Input, DirectionIndexesAndWords)
{
    // Indexes 0 to 7 go clockwise from west: 3 is northeast, 5 southeast and 7 southwest. 9 is up,
    // 10 is already outside the range, and no step at all gives -1.
    EXPECT_EQ(dir_from_delta(-1, 0), 0);
    EXPECT_EQ(dir_from_delta(1, 1), 5);
    EXPECT_EQ(dir_from_delta(0, 0), -1);
    EXPECT_STREQ(direction_word(7), "southwest");
    EXPECT_STREQ(direction_word(9), "up");
    EXPECT_STREQ(direction_word(10), "invalid");
    int dx = 0, dy = 0;
    delta_from_dir(&dx, &dy, 3);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, -1);
}

struct map_xy_case {
    int x, y;
    bool valid;
};

class MapBounds : public ::testing::TestWithParam<map_xy_case> {};

TEST_P(MapBounds, OnTheMap)
{
    EXPECT_EQ(valid_map_xy(GetParam().x, GetParam().y), GetParam().valid);
}

// The squares lie on both sides of each edge: columns run from 1 to 79 and rows from 0 to 20, so
// column 0 is off the map but row 0 is on it.
INSTANTIATE_TEST_SUITE_P(Squares, MapBounds,
                         ::testing::Values(map_xy_case{0, 5, false}, map_xy_case{80, 5, false},
                                           map_xy_case{1, 0, true}, map_xy_case{79, 20, true},
                                           map_xy_case{40, -1, false},
                                           map_xy_case{40, 21, false}));

// Questions.

TEST_F(Input, LongPromptIsCutToThePortsLimit)
{
    std::string prompt(200, 'a');
    type("y");
    EXPECT_EQ(ask_choice(prompt.c_str(), "yn", 'n'), 'y');
    ASSERT_EQ(questions.size(), 1u);
    // 124 bytes of the prompt plus the three dots make up the limit of 127.
    EXPECT_EQ(questions[0].size(), 127u);
    EXPECT_EQ(questions[0].substr(124), "...");
    std::string log = read_file_bytes(scratch_.file("paniclog"));
    EXPECT_NE(log.find("Query truncated: "), std::string::npos);
}

TEST_F(Input, CutPromptKeepsWholeCharacters)
{
    // One ASCII byte, then two-byte characters: byte 124 is a second byte.
    std::string prompt = "a";
    while (prompt.size() < 200)
        prompt += "本";
    ask_choice(prompt.c_str(), nullptr, 0);
    ASSERT_EQ(questions.size(), 1u);
    const std::string& sent = questions[0];
    // Cutting at 124 would keep half a character, so the cut moves back to 123 bytes, the 'a' and
    // 61 whole characters. With the dots that is 126, one below the limit.
    EXPECT_EQ(sent.size(), 126u);
    EXPECT_EQ(sent.substr(sent.size() - 3), "...");
    std::string head = sent.substr(0, sent.size() - 3);
    EXPECT_FALSE(splits_sjis_pair(head.c_str(), static_cast<int>(head.size())));
    // The kept part must be the unchanged beginning of the prompt.
    EXPECT_EQ(prompt.compare(0, head.size(), head), 0);
}

TEST_F(Input, QuestionGoesIntoTheMessageHistoryWhenThePortKeepsItOut)
{
    // The slot about to be filled. After one question the index has moved on by one, wrapping at
    // the end, and this slot holds the question together with the key that answered it.
    int before = msg_history.next;
    type("y");
    ask_choice("続ける？", "yn", 'n');
    ASSERT_EQ(msg_history.next, (before + 1) % msg_history_slots);
    ASSERT_NE(msg_history.slots[before], nullptr);
    EXPECT_STREQ(msg_history.slots[before], "続ける？ y");
}

TEST_F(Input, PlainConfirmationIsY)
{
    type("y");
    EXPECT_TRUE(confirm_yes_no(false, "本当に？"));
    // Only the small 'y' confirms; a capital one counts as no.
    type("Y");
    EXPECT_FALSE(confirm_yes_no(false, "本当に？"));
    EXPECT_FALSE(confirm_yes_no(false, "本当に？"));  // the default 'n'
}

TEST_F(Input, ParanoidConfirmationNeedsYes)
{
    typed_lines = {"y"};
    // A single "y" is not enough here and is taken as no, without a second question. The whole
    // word is needed, though blanks around it and letter case do not matter.
    EXPECT_FALSE(confirm_yes_no(true, "本当にやめる？"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "本当にやめる？ (yes) [no]");

    typed_lines = {"  YeS "};
    EXPECT_TRUE(confirm_yes_no(true, "本当にやめる？"));
}

TEST_F(Input, ParanoidConfirmWantsYesOrNo)
{
    // With this bit set, anything but "yes" or "no" is asked again, and the repeated question
    // opens with a reminder of the two answers.
    game_flags.confirm_actions |= 0x1;
    typed_lines = {"y", "no"};
    EXPECT_FALSE(confirm_yes_no(true, "本当にやめる？"));
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "本当にやめる？ (yes|no)");
    EXPECT_EQ(questions[1], "\"Yes\" or \"No\": 本当にやめる？ (yes|no)");

    questions.clear();
    typed_lines = {"y", "maybe", "yes"};
    EXPECT_TRUE(confirm_yes_no(true, "本当にやめる？"));
    EXPECT_EQ(questions.size(), 3u);

    questions.clear();
    typed_lines = {};
    for (int i = 0; i < 10; ++i)
        typed_lines.push_back("y");
    EXPECT_FALSE(confirm_yes_no(true, "本当にやめる？"));
    // The question is put six times, the first and five repeats. After that it counts as refused,
    // with four of the ten lines still unread.
    EXPECT_EQ(questions.size(), 6u);
}

TEST_F(Input, ParanoidEscapeRefusesAtOnce)
{
    game_flags.confirm_actions |= 0x1;
    // Escape is a refusal even where other answers would be asked again.
    typed_lines = {"\033"};
    EXPECT_FALSE(confirm_yes_no(true, "本当にやめる？"));
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(Input, LongParanoidPromptEndsInEllipsisAndFits)
{
    game_flags.confirm_actions |= 0x1;
    std::string prompt;
    while (prompt.size() < 160)
        prompt += "長";
    prompt += "\n二行目";
    // The "y" forces the repeated question. Its longer opening leaves less room for the prompt, so
    // two different cuts are tested.
    typed_lines = {"y", "no"};
    confirm_yes_no(true, prompt.c_str());
    ASSERT_EQ(questions.size(), 2u);
    for (const std::string& q : questions) {
        EXPECT_LE(q.size(), 127u);
        // Text after the line break is dropped.
        EXPECT_EQ(q.find("二行目"), std::string::npos);
        // The choices must survive the cutting, so the prompt is shortened in front of them. The
        // dots begin where the kept text ends, and that place must not split a character.
        std::size_t cut = q.find("...? (yes|no)");
        ASSERT_NE(cut, std::string::npos) << q;
        EXPECT_FALSE(splits_sjis_pair(q.c_str(), static_cast<int>(cut)));
    }
}

} // namespace
